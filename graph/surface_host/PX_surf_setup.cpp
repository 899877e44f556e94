/*
 * Lays out the surface set-up form and carries colours and font settings between the control, the
 * program's state and the form's boxes. Opening the form reads the control's present values into
 * the boxes before showing it. A colour or font picked in the common dialog goes to the control at
 * once, and the matching swatch or box is updated with it. The free functions reach the boxes
 * through the control registry rather than the form's members, so they do nothing to a box that is
 * not registered.
 */
#include "graph/surface_host/surface_setup.h"

#include "graph/state/program_state.h"
#include "graph/surface_host/surface_control.h"
#include "platform/forms/common_dialog.h"
#include "platform/runtime/number_text.h"
#include "platform/runtime/runtime_error.h"

#include <QString>

#include <cmath>

namespace {

constexpr std::int32_t grey = 0xE0E0E0;

// The control's colour properties by the index of their button.
constexpr std::array<std::u16string_view, 4> colour_properties = {u"TextColor", u"AxisColor", u"BackColor",
                                                                  u"ForeColor"};
// Kept in the order of colour_properties: one index picks the caption, the property, the swatch
// and the entry in surface_colours. Index 2, for example, is BACK COLOUR and BackColor.
constexpr std::array<const char*, 4> colour_captions = {"TEXT COLOUR", "AXES COLOUR", "BACK COLOUR", "SURFACE COLOUR"};

// May be null; the helpers below test the result before using it.
forms::Control* slot(std::size_t n) { return registries.control_registry[n]; }

// dynamic_cast passes a null through, so an empty slot and a control of another type both come
// back as nullptr.
forms::CommonDialog* dialog() { return dynamic_cast<forms::CommonDialog*>(slot(control_slot::cdc1)); }

// The four swatches hold consecutive registry slots, so index 2 is colour_swatches + 2. Colours
// are kept as doubles in the state and narrowed to a 32-bit integer only for painting.
void paint_swatch(int i, double colour)
{
    if (auto* swatch = dynamic_cast<forms::PictureBox*>(
            slot(control_slot::colour_swatches + static_cast<std::size_t>(i))))
        swatch->set_back_colour(static_cast<std::int32_t>(colour));
}

void show_text(std::size_t n, const std::string& text)
{
    if (forms::Control* c = slot(n))
        c->set_text(text);
}

void show_flag(std::size_t n, bool on)
{
    if (forms::Control* c = slot(n))
        c->set_value(on ? 1 : 0);
}

std::string size_text(double size) { return runtime::double_text(size); }

forms::Label& label(forms::Form& f, const char* name, const char* text, std::int32_t left, std::int32_t top,
                    std::int32_t width)
{
    forms::Label& l = f.add<forms::Label>(&f, name);
    l.set_text(text);
    l.set_back_colour(grey);
    l.move(left, top, width, 300);
    return l;
}

// The index tells apart buttons that share a name, as the four Command1 buttons do with 0 to 3; a
// button with a name of its own passes -1.
forms::CommandButton& button(forms::Form& f, const char* name, int index, const char* text, std::int32_t left,
                             std::int32_t top, std::int32_t width)
{
    forms::CommandButton& b = f.add<forms::CommandButton>(&f, name, index);
    b.set_text(text);
    b.move(left, top, width, 420);
    return b;
}

} // namespace

PX_surf_setup::PX_surf_setup(QMdiArea* area) : Form("PX_surf_setup")
{
    set_mdi_area(area);
    hide_form();
    set_back_colour(grey);
    set_width(8000);
    set_height(4600);
    label(*this, "Label1", "Colours", 300, 150, 2000);
    for (int i = 0; i < 4; ++i) {
        // Rows start at 500, 1020, 1540 and 2060; with buttons 420 high that leaves a gap of 100
        // between them.
        const std::int32_t top = 500 + 520 * i;
        Command1[static_cast<std::size_t>(i)] = &button(*this, "Command1", i,
                                                        colour_captions[static_cast<std::size_t>(i)], 300, top, 2200);
        // i is captured by value, so each button keeps its own index after the loop has ended.
        Command1[static_cast<std::size_t>(i)]->on_click = [this, i] { Command1_Click(i); };
        forms::PictureBox& swatch = add<forms::PictureBox>(this, "Picture1", i);
        swatch.move(2650, top, 700, 420);
        Picture1[static_cast<std::size_t>(i)] = &swatch;
    }
    label(*this, "Label2", "Fonts", 4000, 150, 2000);
    Command2 = &button(*this, "Command2", -1, "SELECT FONT DATA", 4000, 500, 2600);
    Command2->on_click = [this] { Command2_Click(); };
    label(*this, "Label3", "Name", 4000, 1120, 700);
    Text2 = &add<forms::TextBox>(this, "Text2");
    Text2->move(4800, 1060, 2600, 360);
    label(*this, "Label4", "Size", 4000, 1640, 700);
    Text1 = &add<forms::TextBox>(this, "Text1");
    Text1->move(4800, 1580, 900, 360);
    label(*this, "Label5", "pt", 5800, 1640, 400);
    for (int i = 0; i < 2; ++i) {
        forms::CheckBox& c = add<forms::CheckBox>(this, "Check1", i);
        c.set_text(i == 0 ? "Bold" : "Italic");
        c.set_back_colour(grey);
        c.move(4000 + 1500 * i, 2100, 1300, 360);
        Check1[static_cast<std::size_t>(i)] = &c;
    }
    Command3 = &button(*this, "Command3", -1, "CLOSE", 4000, 3500, 1500);
    Command3->on_click = [this] { Command3_Click(); };
    Command4 = &button(*this, "Command4", -1, "CANCEL", 5800, 3500, 1500);
    Command4->on_click = [this] { Command4_Click(); };
}

void PX_surf_setup::Command1_Click(int index)
{
    // A cancelled dialog leaves the colour as it was.
    const std::optional<double> chosen = pick_colour();
    if (!chosen || index < 0 || index > 3)
        return;
    // Stored first, because apply_surface_colour takes the colour from the state and not as an
    // argument.
    surface_view.surface_colours[static_cast<std::size_t>(index)] = *chosen;
    apply_surface_colour(index);
}

void PX_surf_setup::Command2_Click() { pick_surface_font(); }
void PX_surf_setup::Command3_Click() { hide_form(); }
void PX_surf_setup::Command4_Click() { hide_form(); }

// The form is shown last, with its boxes already filled. A property that cannot be read does not
// stop the rest: a colour falls back to the one in surface_view, while a font box keeps what it
// showed before.
void open_surface_setup()
{
    for (int i = 0; i < 4; ++i) {
        com::Variant colour;
        if (surface_control::get(colour_properties[static_cast<std::size_t>(i)], com::VT_R8, colour))
            surface_view.surface_colours[static_cast<std::size_t>(i)] = colour.dblVal;
        // Painted whether or not the read succeeded, so the swatch agrees with the state in both
        // cases.
        paint_swatch(i, surface_view.surface_colours[static_cast<std::size_t>(i)]);
    }
    com::Variant v;
    // The control holds the name as UTF-16, while the boxes take UTF-8.
    if (surface_control::get(u"FontName", com::VT_BSTR, v))
        show_text(control_slot::font_name_box,
                  QString::fromStdU16String(std::u16string(com::bstr_view(v.bstrVal))).toStdString());
    if (surface_control::get(u"FontSize", com::VT_R8, v))
        show_text(control_slot::font_size_box, size_text(v.dblVal));
    if (surface_control::get(u"BoldFont", com::VT_BOOL, v))
        show_flag(control_slot::bold_box, v.boolVal != com::VARIANT_FALSE);
    if (surface_control::get(u"ItalicFont", com::VT_BOOL, v))
        show_flag(control_slot::italic_box, v.boolVal != com::VARIANT_FALSE);
    if (forms::Form* f = registries.forms_registry[form_slot::PX_surf_setup]) {
        f->show_form();
        f->bring_to_front();
    }
}

// Empty when no dialog is registered, when the user cancels and when the dialog raises a runtime
// error, so callers need only one test to leave the colour alone.
std::optional<double> pick_colour()
{
    forms::CommonDialog* cdc = dialog();
    if (!cdc)
        return std::nullopt;
    cdc->flags = forms::cc_rgb_init | forms::cc_full_open;
    try {
        if (!cdc->show_color())
            return std::nullopt;
    } catch (const runtime::RuntimeError&) {
        return std::nullopt;
    }
    return static_cast<double>(cdc->color);
}

// Sends the stored colour to the control and repaints its swatch. An index outside 0 to 3 is
// ignored, which keeps the array accesses within bounds.
void apply_surface_colour(int i)
{
    if (i < 0 || i > 3)
        return;
    const double colour = surface_view.surface_colours[static_cast<std::size_t>(i)];
    surface_control::put(colour_properties[static_cast<std::size_t>(i)], com::Variant::r8(colour));
    paint_swatch(i, colour);
}

// A missing dialog, a cancel or a runtime error leaves the font settings untouched. Otherwise
// name, size, bold and italic are applied together.
void pick_surface_font()
{
    forms::CommonDialog* cdc = dialog();
    if (!cdc)
        return;
    cdc->flags = forms::cf_printer_fonts | forms::cf_scalable_only;
    try {
        if (!cdc->show_font())
            return;
    } catch (const runtime::RuntimeError&) {
        return;
    }
    std::string name = cdc->font_name;
    // With no name from the dialog, the control's present font name is used, so a change of size
    // or style alone does not blank it. The name stays empty only if that read fails too.
    if (name.empty()) {
        com::Variant current;
        if (surface_control::get(u"FontName", com::VT_BSTR, current))
            name = QString::fromStdU16String(std::u16string(com::bstr_view(current.bstrVal))).toStdString();
    }
    apply_surface_font(name, cdc->font_size, cdc->font_bold, cdc->font_italic);
}

// Each property is sent and then shown in its box. The boxes show the values passed in, not values
// read back from the control; open_surface_setup does the reading back.
void apply_surface_font(const std::string& name, double size, bool bold, bool italic)
{
    surface_control::put(u"FontName", com::Variant::string(QString::fromStdString(name).toStdU16String()));
    show_text(control_slot::font_name_box, name);
    surface_control::put(u"FontSize", com::Variant::r8(size));
    show_text(control_slot::font_size_box, size_text(size));
    surface_control::put(u"BoldFont", com::Variant::boolean(bold));
    show_flag(control_slot::bold_box, bold);
    surface_control::put(u"ItalicFont", com::Variant::boolean(italic));
    show_flag(control_slot::italic_box, italic);
}
