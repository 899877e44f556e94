/*
 * Drives the plot command at three depths: the viewport arithmetic of set_viewport, one pass
 * through plot_one, and the whole command through plot_graph. The tests fill an entry frame with
 * enter, set the program's global state, run the call and read back the messages, the status flags
 * and the picture. Together they pin the order within a pass: kind check, reading of the entry,
 * graph limit, clearing, range check, drawing. Answers to message boxes are arranged before the
 * call, because the boxes open while it runs.
 */
#include "entry_fixture.h"

#include "graph/shell/plot_command.h"
#include "graph/shell/viewpoint.h"
#include "platform/forms/colour.h"
#include "platform/forms/label.h"
#include "platform/forms/picture_box.h"
#include "support/responder.h"
#include "platform/forms/screen.h"
#include "platform/forms/text_box.h"

#include <string>
#include <vector>

namespace {

const ShownMessage other_type{"You can't superimpose different TYPES of function.", "FUNCTION ERROR", 16};
const ShownMessage ten_graphs{"You can only superimpose 10 functions.", "FUNCTION ERROR", 64};
const ShownMessage no_range{"You must have a value in each range box.", "DATA ERROR", 64};

constexpr std::int32_t red = forms::rgb(255, 0, 0);
constexpr std::int32_t white = forms::rgb(255, 255, 255);

} // namespace

class PlotCommand : public EntryFormTest {
protected:
    // A red dot in a corner no graph reaches tells whether the picture was cleared.
    void mark_picture() { form->pic1->point(3, 3, red); }
    // Clearing paints this pixel white, so the dot survives only if the pass stopped before the
    // clear or never reached it.
    bool picture_kept() const { return form->pic1->point_colour(3, 3) == red; }
};

TEST_F(PlotCommand, ViewportFigures)
{
    struct Row {
        float fraction;
        std::int16_t mode, side;
        PX_main::Integer size;
        float left, right, top, bottom, centre;
    };
    // On a picture 1024 across, 0.95 gives 972.8, rounded to a size of 973, with a margin of 0.05
    // * 1024 / 2 = 25.6. The far edge is the near edge plus the rounded size, 25.6 + 973 = 998.6,
    // and not 1024 - 25.6. Mode 1 scales half the width, 0.95 * 512 = 486.4, to 486. In mode 0 the
    // side makes no difference.
    const std::vector<Row> rows = {
        {0.95f, 0, 0, 973, 25.6f, 998.6f, 25.6f, 998.6f, 512},
        {0.8f, 0, 1, 819, 102.4f, 921.4f, 102.4f, 921.4f, 512},
        // The half viewports leave the centre to the stereo pair.
        {0.95f, 1, 0, 486, 12.8f, 498.8f, 268.8f, 754.8f, 7},
        {0.95f, 1, 1, 486, 524.4f, 1024 - 13.6f, 268.8f, 754.8f, 7},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.mode) + "/" + std::to_string(r.side) + " at " + std::to_string(r.fraction));
        view_settings.plot_fraction = r.fraction;
        // The 7 is a marker: a row that expects 7 proves the centre was not written, a row that
        // expects 512 proves it was.
        view_settings.viewport_centre_x = view_settings.viewport_centre_y = 7;
        set_viewport(r.mode, r.side);
        EXPECT_EQ(view_settings.viewport_size, r.size);
        EXPECT_FLOAT_EQ(view_settings.viewport_left, r.left);
        EXPECT_FLOAT_EQ(view_settings.viewport_right, r.right);
        EXPECT_FLOAT_EQ(view_settings.viewport_top, r.top);
        EXPECT_FLOAT_EQ(view_settings.viewport_bottom, r.bottom);
        EXPECT_EQ(view_settings.viewport_centre_x, r.centre);
        EXPECT_EQ(view_settings.viewport_centre_y, r.centre);
    }
    // Any other mode changes nothing.
    const PX_main::view_settings_t before = view_settings;
    // The values compared here are those left by the last row of the table.
    set_viewport(2, 0);
    set_viewport(-1, 1);
    EXPECT_EQ(view_settings.viewport_size, before.viewport_size);
    EXPECT_EQ(view_settings.viewport_left, before.viewport_left);
    EXPECT_EQ(view_settings.viewport_bottom, before.viewport_bottom);
}

TEST_F(PlotCommand, SuperimposingAnotherKindIsRefusedBeforeTheEntryIsRead)
{
    // The display holds kind 0 and the entry is kind 6, so superimposing has to be refused.
    function_settings.plotted_type = 0;
    drawing_options.superimpose_on = PX_main::True;
    enter(6, {"y = x"}, {"0", "1"});
    // Reading the entry would replace this text, so its survival shows that the kind check comes
    // first.
    function_settings.function_text = "untouched";
    mark_picture();
    answer_messages(messages);
    plot_one();
    EXPECT_EQ(messages, std::vector<ShownMessage>{other_type});
    EXPECT_EQ(status_flags.cancelled, PX_main::True);
    EXPECT_EQ(function_settings.function_text, "untouched");
    EXPECT_EQ(function_settings.plotted_type, 0);
    EXPECT_TRUE(picture_kept());
}

TEST_F(PlotCommand, DrawingOverAFullDisplayIsRefusedAfterTheEntryIsRead)
{
    struct Row {
        bool superimpose;
        PX_main::Integer stereo_pass, anaglyph_pass;
    };
    // Each row turns on one reason to draw over an existing picture: superimposing, the second
    // pass of a stereo pair, or the second anaglyph pass. Each must meet the limit by itself.
    for (const Row& r : std::vector<Row>{{true, 0, 0}, {false, 2, 0}, {false, 0, 2}}) {
        drawing_options.superimpose_on = r.superimpose ? PX_main::True : PX_main::False;
        plot_state.stereo_pass = r.stereo_pass;
        plot_state.anaglyph_pass = r.anaglyph_pass;
        plot_state.graph_count = 10;
        // The same kind as the entry, so the kind check lets the pass through to the limit.
        function_settings.plotted_type = 6;
        enter(6, {"y = x*x"}, {"0", "1"});
        // Emptied so that the text found afterwards must come from this pass: what follows the
        // equals sign, with its leading space.
        function_settings.function_text.clear();
        mark_picture();
        messages.clear();
        answer_messages(messages);
        plot_one();
        EXPECT_EQ(messages, std::vector<ShownMessage>{ten_graphs});
        EXPECT_EQ(status_flags.cancelled, PX_main::True);
        EXPECT_EQ(function_settings.function_text, " x*x");
        EXPECT_TRUE(picture_kept());
        // A refused pass is not counted.
        EXPECT_EQ(plot_state.graph_count, 10);
    }
    // The limit is the program's, not a fixed ten.
    drawing_options.max_graphs = 3;
    // The last row's state still holds, so this refusal comes through the second anaglyph pass
    // with superimposing off. A count equal to the limit is already full.
    plot_state.graph_count = 3;
    messages.clear();
    answer_messages(messages);
    plot_one();
    EXPECT_EQ(messages, (std::vector<ShownMessage>{{"You can only superimpose 3 functions.", "FUNCTION ERROR", 64}}));
}

TEST_F(PlotCommand, AFreshDrawingClearsThePictureEvenWhenTheEntryFails)
{
    // The empty end box is what fails. The clear comes before the range check, so the old picture
    // is lost although nothing new is drawn.
    enter(6, {"y = x"}, {"0", ""});
    function_settings.plotted_type = 3;
    mark_picture();
    answer_messages(messages);
    plot_one();
    EXPECT_EQ(messages, std::vector<ShownMessage>{no_range});
    EXPECT_EQ(status_flags.cancelled, PX_main::True);
    EXPECT_FALSE(picture_kept());
    EXPECT_EQ(form->pic1->point_colour(3, 3), white);
    EXPECT_EQ(function_settings.plotted_type, 3) << "a pass stopped by validation draws nothing";
}

TEST_F(PlotCommand, AValidPassClearsDrawsAndRemembersItsKind)
{
    for (int kind : {6, 7, 2}) {
        SCOPED_TRACE(kind);
        const auto k = static_cast<std::size_t>(kind);
        std::vector<const char*> functions = {"x = t", "y = t", "z = t"};
        // Kind 2 needs a function for each coordinate, while 6 and 7 take a single one.
        if (kind != 2)
            functions = {kind == 6 ? "y = x" : "r = 1"};
        enter(kind, functions, {"0", "1"});
        form->Label5[k]->set_text("7");
        form->Label6[k]->set_text("stored name");
        // An error left over from an earlier evaluation must not cancel a pass whose own entry is
        // valid.
        status_flags.eval_error = PX_main::True;
        mark_picture();
        plot_one();
        EXPECT_EQ(status_flags.cancelled, PX_main::False);
        EXPECT_FALSE(picture_kept());
        EXPECT_EQ(function_settings.plotted_type, kind);
        EXPECT_EQ(form->Label5[k]->text(), "");
        EXPECT_EQ(form->Label6[k]->text(), "");
    }
}

TEST_F(PlotCommand, AFunctionJustLoadedKeepsItsRecordLabelsForOnePass)
{
    enter(6, {"y = x"}, {"0", "1"});
    form->Label5[6]->set_text("4");
    form->Label6[6]->set_text("parabola");
    // The flag works once: the first pass spares the labels and resets it, so the second pass
    // blanks them as for any typed function.
    function_settings.from_store = PX_main::True;
    plot_one();
    EXPECT_EQ(function_settings.from_store, PX_main::False);
    EXPECT_EQ(form->Label6[6]->text(), "parabola");
    plot_one();
    EXPECT_EQ(form->Label5[6]->text(), "");
    EXPECT_EQ(form->Label6[6]->text(), "");
}

TEST_F(PlotCommand, ThePlotCommandChoosesThePictureShareByKind)
{
    struct Row {
        int kind;
        PX_main::Integer stereo_type;
        float fraction;
        PX_main::Integer size;
    };
    // The screen's divisor and the view of start-up, so each kind draws.
    view_settings.z_divisor = 0.75f;
    view_coefficients(45);
    // A 2D kind draws one plain pass whatever the stereo type.
    for (const Row& r : std::vector<Row>{{6, 3, 0.8f, 819}, {8, 2, 0.8f, 819}, {7, 1, 0.8f, 819}, {0, 1, 0.95f, 973}}) {
        SCOPED_TRACE(r.kind);
        drawing_options.stereo_type = r.stereo_type;
        // Zeroed for each row, so a figure left by the row before cannot pass for this one's.
        view_settings.plot_fraction = 0;
        view_settings.viewport_size = 0;
        std::vector<const char*> functions = {r.kind == 0 ? "z = x" : "q = t", "y = t"};
        enter(r.kind, functions, {"0", "1", "0", "1"});
        // None of the rows has kind -1, so finding the row's kind afterwards proves that this
        // command drew.
        function_settings.plotted_type = -1;
        plot_graph();
        EXPECT_EQ(view_settings.plot_fraction, r.fraction);
        EXPECT_EQ(view_settings.viewport_size, r.size);
        EXPECT_EQ(function_settings.plotted_type, r.kind) << "one pass was drawn";
    }
}

TEST_F(PlotCommand, InSurfaceModeTheCommandValidatesNothing)
{
    surface_view.surface_mode = 1;
    surface_view.surface_kind = 0;
    // With no function and four empty ranges an ordinary pass would open a message box. Silence,
    // the kept dot and the unchanged kind show that no such pass ran.
    enter(0, {"z ="}, {"", "", "", ""});
    function_settings.plotted_type = 4;
    mark_picture();
    plot_graph(); // an unexpected message box fails the test
    EXPECT_EQ(function_settings.plotted_type, 4);
    EXPECT_TRUE(picture_kept());
}

TEST_F(PlotCommand, ThePointerIsBackWhicheverWayTheCommandEnds)
{
    struct Row {
        const char* end; // range end; "" refuses the entry
        PX_main::Integer surface_mode;
        int messages;
    };
    // The rows are a finished drawing, an empty range end, an end below its start, and surface
    // mode, which ignores the empty end.
    for (const Row& r : std::vector<Row>{{"1", 0, 0}, {"", 0, 1}, {"-1", 0, 1}, {"", 1, 0}}) {
        enter(6, {"y = x"}, {"0", r.end});
        surface_view.surface_mode = r.surface_mode;
        messages.clear();
        answer_messages(messages, r.messages);
        plot_graph();
        EXPECT_EQ(messages.size(), static_cast<std::size_t>(r.messages));
        EXPECT_EQ(forms::Screen::mouse_pointer(), forms::MousePointer::Default) << r.end << " " << r.surface_mode;
    }
}
