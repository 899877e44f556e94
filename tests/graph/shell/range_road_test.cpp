// What a person types into the ranges, on the road a person takes: keys
// into the boxes, a click on the plot button, and a box answered with its
// OK. A range that gives no number is refused before anything is drawn; a
// 3D function defined over its ranges is drawn wherever its kind's fixed
// trial point lies.
#include "entry_fixture.h"

#include "graph/shell/PX_graph.h"
#include "graph/shell/PX_mdi.h"
#include "graph/shell/plot_command.h"
#include "graph/state/program_state.h"
#include "graph/support/started_program_test.h"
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

#include <string>
#include <utility>
#include <vector>

using forms::Responder;

namespace {

class RangeRoad : public StartedProgramTest {
protected:
    void SetUp() override
    {
        StartedProgramTest::SetUp();
        if (!status_flags.frames_shown)
            g->pic1_MouseDown(1, 0, 0, 0);
        g->TabStrip1->select(7); // "y= f(x)"
        for (std::size_t k : {0, 6})
            for (forms::TextBox* b : {g->Text1[k], g->text4[k], g->Text5[k], g->Text6[k], g->Text7[k]})
                if (b)
                    boxes_.push_back(b);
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
        StartedProgramTest::TearDown();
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

    // Types each text into its box; null leaves a box alone.
    void type(std::vector<std::pair<forms::TextBox*, const char*>> boxes)
    {
        for (const auto& [box, text] : boxes)
            if (text)
                Responder::type(box->widget(), "", text);
    }


private:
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

TEST_F(RangeRoad, A3dFunctionDefinedOverItsRangesIsNotRefusedAtATrialPointOutsideThem)
{
    struct Row {
        const char* function;
        const char* x_start;
        const char* x_end;
        const char* y_start;
        const char* y_end;
        const char* message; // null: drawn without a word
    };
    const std::vector<Row> rows = {
        {"z = sqr(1 - y)", "-1", "1", "-3", "1", nullptr}, // fails at y = 1.1 only
        {"z = sqr(1 - x)", "-3", "1", "-1", "1", nullptr},
        {"z = sqr(x - 5)", "-3", "1", "-1", "1", "There is an error in the function."},
        // Drawn where the picture shows it: centred on the origin, x from 2
        // to 3 lies beyond the picture, and the plot says so.
        {"z = log(x - 1)", "2", "3", "-1", "1",
         "No point of the graph can be drawn: each one fails or lies outside the picture."},
    };
    g->TabStrip1->select(1); // "z=f(x,y)"
    for (const Row& r : rows) {
        SCOPED_TRACE(r.function);
        clear_picture();
        type({{g->Text1[0], r.function},
              {g->text4[0], r.x_start},
              {g->Text5[0], r.x_end},
              {g->Text6[0], r.y_start},
              {g->Text7[0], r.y_end}});
        std::vector<ShownMessage> seen;
        if (r.message)
            answer_messages(seen, 1);
        press_plot();
        if (r.message) {
            ASSERT_EQ(seen.size(), 1u);
            EXPECT_EQ(seen[0].text, r.message);
            EXPECT_EQ(seen[0].title, "FUNCTION ERROR");
        } else {
            EXPECT_EQ(status_flags.cancelled, PX_main::False);
            EXPECT_GT(drawn_pixels(), 8000) << "the surface is drawn, not only the axes (some 2000 pixels)";
        }
    }
}
