// Snapshots of the control pasted into the corners of the drawing picture.
#include "surface_host_fixture.h"

#include "graph/state/mesage_box.h"
#include "graph/surface_host/surface_host.h"
#include "platform/forms/check_box.h"
#include "platform/forms/command_button.h"
#include "platform/forms/label.h"
#include "platform/forms/picture_box.h"
#include "platform/forms/tab_strip.h"
#include "platform/forms/text_box.h"
#include "platform/forms/responder.h"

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
        text = mesage_box::shared().Label1.text();
        Responder::click(&mesage_box::shared(), "Command1");
    });
    entry->Command1[7]->click(); // BR of the z = f(x,y) frame
    EXPECT_NE(text.find("The surface could not be added to the display"), std::string::npos) << text;
    EXPECT_NE(text.find("/nonexistent/plotwise/sv.bmp"), std::string::npos) << text;
    EXPECT_EQ(pic1->image(), before);
    EXPECT_TRUE(entry->Label8[1]->visible()) << "the paste group waits for a snapshot that works";
}
