// Snapshots of the control pasted into the corners of the drawing picture.
#include "surface_host_fixture.h"

#include "graph/state/mesage_box.h"
#include "graph/support/message_boxes.h"
#include "graph/surface_host/surface_host.h"
#include "platform/forms/check_box.h"
#include "platform/forms/command_button.h"
#include "platform/forms/label.h"
#include "platform/forms/picture_box.h"
#include "platform/forms/tab_strip.h"
#include "platform/forms/text_box.h"
#include "support/responder.h"

#include <QApplication>

#include <cmath>
#include <filesystem>

using forms::Responder;

class SurfaceSnapshot : public SurfaceHostTest {
protected:
    void SetUp() override
    {
        SurfaceHostTest::SetUp();
        folder_before = storage_state.program_folder;
    }
    void TearDown() override
    {
        storage_state.program_folder = folder_before;
        SurfaceHostTest::TearDown();
    }
    void hand_over(const char* text)
    {
        entry->TabStrip1->select(1);
        entry->Check1[0]->box()->click();
        entry->Text1[0]->set_text(text);
        send_function_to_control(0);
        // A person sees the surface before pasting it: the first showing of the
        // form gives the control's window its size only once its events have run.
        QApplication::processEvents();
    }

    std::string folder_before;
};

TEST_F(SurfaceSnapshot, ASnapshotThatCannotBeTakenLeavesThePictureAndSaysSo)
{
    hand_over("z = sin(x)*cos(y)");
    storage_state.program_folder = "/nonexistent/plotwise/";
    auto* pic1 = registries.picture_registry[picture_slot::pic1];
    const QImage before = pic1->image().copy();
    std::string text;
    Responder::push([&text](QWidget*) {
        text = message_box_form().Label1.text();
        Responder::click(&message_box_form(), "Command1");
    });
    entry->Command1[7]->click(); // BR of the z = f(x,y) frame
    EXPECT_NE(text.find("The surface could not be added to the display"), std::string::npos) << text;
    EXPECT_NE(text.find("/nonexistent/plotwise/sv.bmp"), std::string::npos) << text;
    EXPECT_EQ(pic1->image(), before);
    EXPECT_TRUE(entry->Label8[1]->visible()) << "the paste group waits for a snapshot that works";
}

namespace {

// Whether two pictures show the same at the same places, compared as
// averages over an 8 x 8 grid of cells, so that scaling leaves them alike
// while a picture turned over or another view does not.
bool alike(const QImage& a, const QImage& b)
{
    const QImage sa = a.scaled(8, 8, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QImage sb = b.scaled(8, 8, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            const QColor p = sa.pixelColor(x, y), q = sb.pixelColor(x, y);
            if (std::abs(p.red() - q.red()) + std::abs(p.green() - q.green()) + std::abs(p.blue() - q.blue()) > 60)
                return false;
        }
    return true;
}

} // namespace

TEST_F(SurfaceSnapshot, EachCornerButtonPaintsTheSnapshotUprightIntoItsBox)
{
    struct Row {
        int button; // Command1 of the z = f(x,y) frame: TL, TR, BL, BR
        double left, bottom;
    };
    const Row rows[] = {{4, 10, 554}, {5, 704, 554}, {6, 10, 10}, {7, 704, 10}};
    auto* pic1 = registries.picture_registry[picture_slot::pic1];
    auto* snapshot = registries.picture_registry[picture_slot::surface_snapshot];
    const std::filesystem::path file = storage_state.program_folder + "sv.bmp";
    for (const Row& r : rows) {
        pic1->clear_picture();
        hand_over("z = sin(x)*cos(y)");
        ASSERT_TRUE(entry->Label8[1]->visible());
        entry->Command1[static_cast<std::size_t>(r.button)]->click();
        EXPECT_FALSE(std::filesystem::exists(file)) << "the snapshot file goes at once";
        EXPECT_FALSE(entry->Label8[1]->visible()) << "the paste group hides after a paste";
        const QImage shot = snapshot->image();
        ASSERT_FALSE(shot.isNull());
        const QImage box = drawing_part(r.left, r.bottom + 460, r.left + 320, r.bottom);
        ASSERT_GT(box.width(), 10);
        // The box shows the whole snapshot, top at the top: upright.
        EXPECT_TRUE(alike(box, shot)) << r.button;
        EXPECT_FALSE(alike(box, shot.mirrored(false, true))) << r.button << ": the view has a top and a bottom";
        // Outside the box the drawing is untouched.
        const double outside[][2] = {{r.left - 4, r.bottom + 230},
                                     {r.left + 160, r.bottom - 4},
                                     {r.left + 160, r.bottom + 464}};
        for (const auto& p : outside) {
            if (p[0] >= 0 && p[1] >= 0 && p[1] <= 1024) {
                EXPECT_EQ(pic1->point_colour(p[0], p[1]), 0xFFFFFF) << r.button << " at " << p[0] << "," << p[1];
            }
        }
    }
}

TEST_F(SurfaceSnapshot, ASecondPasteIntoTheSameCornerPaintsOverTheFirst)
{
    auto* snapshot = registries.picture_registry[picture_slot::surface_snapshot];
    hand_over("z = x*y");
    entry->Command1[6]->click(); // BL
    const QImage first = snapshot->image().copy();
    ASSERT_EQ(surface_form->KVOS1.put(u"BackColor", com::Variant::ui4(0x00FF00)), com::S_OK);
    ASSERT_EQ(surface_form->KVOS1.put(u"ForeColor", com::Variant::ui4(0xFF0000)), com::S_OK);
    hand_over("z = x*y");
    entry->Command1[6]->click();
    const QImage second = snapshot->image();
    ASSERT_NE(first, second);
    const QImage box = drawing_part(10, 470, 330, 10);
    EXPECT_TRUE(alike(box, second));
    EXPECT_FALSE(alike(box, first));
}
