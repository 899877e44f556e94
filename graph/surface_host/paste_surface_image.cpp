/*
 * Copies the surface view into the drawing by way of a temporary bitmap file. The control saves
 * its view to the file, which is loaded into the snapshot picture and deleted, and the picture is
 * then painted into a fixed-size box of the drawing. take_surface_snapshot reports failure through
 * its text argument, while capture_surface_image shows that reason to the user.
 */
#include "graph/surface_host/surface_control.h"
#include "graph/surface_host/surface_host.h"

#include "graph/state/mbx.h"
#include "graph/state/program_state.h"
#include "platform/forms/picture_box.h"

#include <QImage>
#include <QString>

#include <filesystem>

namespace {

// The corner box of the drawing picture a snapshot fills, in its units.
constexpr double box_width = 320;
constexpr double box_height = 460;

// Without a message box service the failure passes silently; callers still get false.
void tell_no_snapshot(const std::string& why)
{
    if (service_objects.message_box_service)
        service_objects.message_box_service->message_box("The surface could not be added to the display: " + why + ".",
                                                         mbx::vb_ok, mbx::icon_information, "SURFACE PLOTS");
}

} // namespace

bool take_surface_snapshot(std::string& why)
{
    // Joined without a separator, so program_folder has to end in one.
    const std::string path = storage_state.program_folder + "sv.bmp";
    com::ControlSite* control = surface_control::site();
    if (!control) {
        why = "surface plots are not available";
        return false;
    }
    com::Variant success;
    com::Variant args[] = {com::Variant::reference(com::VT_VARIANT, &success),
                           com::Variant::string(QString::fromStdString(path).toStdU16String())};
    const com::HRESULT hr = control->call(u"SaveImage", args);
    // The call itself can succeed while the control reports failure through success, so both are
    // tested; a result that is not a boolean counts as failure.
    if (com::failed(hr) || success.vt != com::VT_BOOL || success.boolVal == com::VARIANT_FALSE) {
        why = "the surface view could not be saved as " + path;
        return false;
    }
    QImage snapshot(QString::fromStdString(path));
    std::error_code ignored;
    // The image is already in memory, so the file can go, even if it could not be decoded. The
    // error_code form does not throw when the removal fails.
    std::filesystem::remove(path, ignored);
    auto* picture = registries.picture_registry[picture_slot::surface_snapshot];
    if (snapshot.isNull() || !picture) {
        why = "the saved view " + path + " could not be read";
        return false;
    }
    // Sized to the snapshot before painting, so the whole image fits from the corner at 0, 0.
    picture->resize_surface(snapshot.size());
    picture->scale_pixels();
    picture->paint_picture(snapshot, 0, 0);
    picture->refresh();
    return true;
}

bool capture_surface_image()
{
    std::string why;
    if (take_surface_snapshot(why))
        return true;
    tell_no_snapshot(why);
    return false;
}

// x and y give the box's lower left corner: for 10 and 20 the image covers x 10 to 330 and y 20 to
// 480. If the capture fails, the drawing and the paste buttons stay as they are.
void paste_surface_image(std::int16_t x, std::int16_t y)
{
    if (!capture_surface_image())
        return;
    auto* pic1 = registries.picture_registry[picture_slot::pic1];
    auto* snapshot = registries.picture_registry[picture_slot::surface_snapshot];
    if (pic1 && snapshot) {
        // The drawing's y axis points up: the box's top edge is y + height.
        pic1->paint_picture(snapshot->image(), x, y + box_height, box_width, box_height);
        pic1->refresh();
    }
    show_paste_buttons(false, surface_view.surface_kind);
}
