#include "graph/shell/PX_graph.h"
#include "graph/shell/PX_mdi.h"
#include "graph/shell/PX_persp.h"
#include "graph/state/program_state.h"
#include "graph/support/started_program.h"
#include "platform/forms/colour.h"
#include "platform/forms/list_box.h"
#include "platform/forms/picture_box.h"
#include "support/responder.h"
#include "platform/forms/tab_strip.h"
#include "platform/forms/text_box.h"
#include "platform/forms/toolbar.h"

#include <QImage>

#include <gtest/gtest.h>

#include <set>

namespace {

using forms::rgb;

void pick(forms::ComboBox& c, int line)
{
    c.combo()->setCurrentIndex(line);
    emit c.combo()->activated(line);
}

// The started program, driven as a user drives it: the viewpoint dialog from
// its toolbar button, the stereo type from its combo, the plot button.
class ViewpointProgram : public ::testing::Test {
protected:
    void SetUp() override
    {
        main_ = &started_program();
        forms::Responder::clear();
        forms::Responder::set_strict(true);
        unanswered_ = forms::Responder::unanswered();
        saved_view_ = view_settings;
        graph_ = dynamic_cast<PX_graph*>(registries.forms_registry[form_slot::PX_graph]);
        persp_ = dynamic_cast<PX_persp*>(registries.forms_registry[form_slot::PX_persp]);
        ASSERT_NE(graph_, nullptr);
        ASSERT_NE(persp_, nullptr);
    }
    void TearDown() override
    {
        EXPECT_EQ(forms::Responder::unanswered(), unanswered_) << "a message box the test did not expect";
        pick(main_->ImageCombo3, 0);
        view_settings = saved_view_;
        const char* defaults[] = {"1600", "45", "35"};
        for (int i = 0; i < 3; ++i)
            persp_->Label1[static_cast<std::size_t>(i)]->set_text(defaults[i]);
        persp_->hide_form();
    }

    void plot_surface(int stereo_line)
    {
        // Whatever tab and mode earlier tests left: the z = f(x,y) tab, one graph.
        graph_->TabStrip1->select(1);
        graph_->TabStrip1_Click();
        if (drawing_options.single_mode == 0)
            main_->Toolbar1().button(12)->click();
        pick(main_->ImageCombo3, stereo_line);
        graph_->Text1[0]->set_text("z  = sin(x)*cos(y)");
        graph_->text4[0]->set_text("-3");
        graph_->Text5[0]->set_text("3");
        graph_->Text6[0]->set_text("-3");
        graph_->Text7[0]->set_text("3");
        graph_->List1[0]->set_value(0);
        main_->Toolbar1().button(11)->click();
        graph_->pic1->flush();
    }
    // The colours drawn in the left or right half of the picture.
    std::set<std::int32_t> colours(bool right_half) const
    {
        const QImage& img = graph_->pic1->image();
        std::set<std::int32_t> found;
        const int half = img.width() / 2;
        for (int y = 0; y < img.height(); y += 1)
            for (int x = right_half ? half : 0; x < (right_half ? img.width() : half); x += 1)
                found.insert(forms::from_qcolor(img.pixelColor(x, y)));
        found.erase(rgb(255, 255, 255));
        return found;
    }

    PX_mdi* main_ = nullptr;
    PX_graph* graph_ = nullptr;
    PX_persp* persp_ = nullptr;
    PX_main::view_settings_t saved_view_;
    int unanswered_ = 0;
};

TEST_F(ViewpointProgram, SurfaceDrawsInEveryStereoType)
{
    plot_surface(0);
    EXPECT_EQ(drawing_options.stereo_type, 1);
    EXPECT_TRUE(colours(false).count(0));
    EXPECT_TRUE(colours(true).count(0));

    // A stereo pair: one black image in each half, nothing else.
    plot_surface(1);
    EXPECT_EQ(drawing_options.stereo_type, 2);
    EXPECT_EQ(colours(false), (std::set<std::int32_t>{0}));
    EXPECT_EQ(colours(true), (std::set<std::int32_t>{0}));
    EXPECT_EQ(plot_state.stereo_pass, 0);

    // Red/blue: cyan, red, and black where red lies over cyan.
    plot_surface(2);
    EXPECT_EQ(drawing_options.stereo_type, 3);
    std::set<std::int32_t> all = colours(false);
    all.merge(colours(true));
    EXPECT_EQ(all, (std::set<std::int32_t>{0, rgb(0, 255, 255), rgb(255, 0, 0)}));
    EXPECT_EQ(plot_state.draw_mode, 13);
}

TEST_F(ViewpointProgram, DialogFromTheToolbarSetsTheNextView)
{
    EXPECT_FALSE(persp_->is_shown());
    main_->Toolbar1().button(6)->click();
    EXPECT_TRUE(persp_->is_shown());
    // A borderless child window of the main window.
    ASSERT_NE(persp_->mdi_frame(), nullptr);
    EXPECT_TRUE(persp_->mdi_frame()->windowFlags() & Qt::FramelessWindowHint);
    // The spins start from what start-up wrote into the labels.
    forms::Responder::click(persp_, "UpDown1(1).up");
    forms::Responder::click(persp_, "UpDown1(2).down");
    EXPECT_EQ(persp_->Label1[1]->text(), "50");
    EXPECT_EQ(persp_->Label1[2]->text(), "30");
    forms::Responder::click(persp_, "Command1");
    EXPECT_FALSE(persp_->is_shown());
    EXPECT_EQ(view_settings.view_angle, 50);
    EXPECT_EQ(view_settings.view_elevation, 30);
    EXPECT_EQ(view_settings.view_distance, 1600);
}

} // namespace
