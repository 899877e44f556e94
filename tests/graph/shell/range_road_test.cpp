// A range a person types that gives no number, on the road a person takes:
// keys into the range box, a click on the plot button, and the DATA ERROR
// box answered with its OK, before anything is drawn.
#include "entry_fixture.h"

#include "graph/shell/PX_graph.h"
#include "graph/shell/PX_mdi.h"
#include "graph/shell/plot_command.h"
#include "graph/state/program_state.h"
#include "graph/support/saved_global_sets.h"
#include "graph/support/person_input.h"
#include "graph/support/started_program.h"
#include "graph/support/window_stack.h"
#include "platform/forms/colour.h"
#include "platform/forms/picture_box.h"
#include "platform/forms/tab_strip.h"
#include "platform/forms/text_box.h"
#include "platform/forms/toolbar.h"
#include "support/responder.h"

#include <QApplication>
#include <QImage>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using forms::Responder;

namespace {

class RangeRoad : public ::testing::Test {
protected:
    void SetUp() override
    {
        main = &started_program();
        saved_ = std::make_unique<saved_global_sets>();
        g = &static_cast<PX_graph&>(*registries.forms_registry[form_slot::PX_graph]);
        tab_before_ = g->TabStrip1->selected_index();
        if (!status_flags.frames_shown)
            g->pic1_MouseDown(1, 0, 0, 0);
        g->TabStrip1->select(7); // "y= f(x)"
        boxes_ = {g->Text1[6], g->text4[6], g->Text5[6]};
        for (forms::TextBox* b : boxes_)
            texts_before_.push_back(b->text());
        // The program's window in front with the keyboard, as a person's
        // first click gives it.
        bring_window_forward(main);
        ASSERT_TRUE(window_takes_keys(g->Text1[6]->widget()));
    }
    void TearDown() override
    {
        for (std::size_t i = 0; i < boxes_.size(); ++i)
            boxes_[i]->set_text(texts_before_[i]);
        clear_picture();
        g->TabStrip1->select(tab_before_);
        saved_.reset();
    }
    void press_plot()
    {
        for (int i = 1; i <= main->Toolbar1().button_count(); ++i)
            if (forms::ToolbarButton* b = main->Toolbar1().button(i); b->key() == "plot")
                Responder::click(b->button(), "");
    }
    // Pixels of the drawing picture's kept image that are not white.
    int drawn_pixels() const
    {
        const QImage& image = g->pic1->image();
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += (image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
        return n;
    }

    PX_mdi* main = nullptr;
    PX_graph* g = nullptr;

private:
    std::unique_ptr<saved_global_sets> saved_;
    int tab_before_ = 1;
    std::vector<forms::TextBox*> boxes_;
    std::vector<std::string> texts_before_;
};

} // namespace

TEST_F(RangeRoad, ARangeThatGivesNoNumberIsRefusedByItsBoxBeforeAnythingIsDrawn)
{
    struct Row {
        const char* start;
        const char* end;
        const char* message;
    };
    const std::vector<Row> rows = {
        {"0", "1,5", "The 'End' value of the x range, \"1,5\", is not a number: a decimal point is written \".\"."},
        {"0", "1/0", "The 'End' value of the x range, \"1/0\", is not a number."},
        {"0", "NaN", "The 'End' value of the x range, \"NaN\", is not a number."},
        {"abc", "1", "The 'Start' value of the x range, \"abc\", is not a number."},
    };
    Responder::type(g->Text1[6]->widget(), "", "y = x");
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.start) + " .. " + r.end);
        Responder::type(g->text4[6]->widget(), "", r.start);
        Responder::type(g->Text5[6]->widget(), "", r.end);
        std::vector<ShownMessage> seen;
        answer_messages(seen, 1);
        press_plot();
        EXPECT_EQ(seen, (std::vector<ShownMessage>{{r.message, "DATA ERROR", 16}}));
        EXPECT_EQ(status_flags.cancelled, PX_main::True);
        EXPECT_EQ(drawn_pixels(), 0) << "nothing drawn";
    }
    // The same boxes typed as a decimal point is written draw the line.
    Responder::type(g->Text5[6]->widget(), "", "1.5");
    Responder::type(g->text4[6]->widget(), "", "0");
    press_plot();
    EXPECT_EQ(status_flags.cancelled, PX_main::False);
    EXPECT_EQ(function_settings.range_x.end, 1.5f);
    EXPECT_GT(drawn_pixels(), 100);
}
