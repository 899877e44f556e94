/*
 * Fills the entry form for one of the graph kinds 0 to 8, runs read_entry() and checks what it
 * leaves in the shared settings, the cancelled flag and the list of messages. A test announces
 * with answer_messages() how many messages it expects before it calls read_entry(). Because the
 * settings outlive a call, many tests first write marker values such as 9, 7 or -1, so that a
 * field left alone can be told from one written. Together the tests fix an order: functions are
 * read first, then empty range boxes are refused, then the pairs are evaluated and stored, and
 * counts and factor come last.
 */
#include "entry_fixture.h"

#include "graph/shell/entry_layout.h"
#include "graph/shell/entry_validation.h"
#include "platform/forms/list_box.h"
#include "platform/forms/text_box.h"

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace {

// The icon of no_range is the same for every kind tested. The other two get theirs through
// with_icon() before they are compared: 64 for kind 0 and 16 for the rest.
const ShownMessage no_function{"You must enter an expression for the function.", "DATA ERROR", 0};
const ShownMessage no_range{"You must have a value in each range box.", "DATA ERROR", 64};
const ShownMessage range_order{"The 'End' value must be greater than the 'Start'.", "DATA ERROR", 0};

ShownMessage with_icon(ShownMessage m, int icon)
{
    m.icon = icon;
    return m;
}

} // namespace

using Validation = EntryFormTest;

// A box is refused when its trimmed text equals the prefix of its kind, and one such box is
// enough: kind 1 fails on "y =" although its other two are filled. After a refusal the members
// hold the box texts uncut; after a pass they hold what stands right of the "=", blanks included,
// so "r = t" gives " t".
TEST_F(Validation, FunctionBoxesHoldingOnlyTheirPrefixAreRefused)
{
    struct Row {
        int kind;
        std::vector<const char*> functions;
        int messages; // 0 or 1
        int icon;
        std::vector<std::string> members; // function_text, or function_texts 1..n
    };
    const std::vector<Row> rows = {
        {0, {"z ="}, 1, 64, {"z ="}},
        {0, {" z = "}, 1, 64, {" z = "}},
        // Frame 0's design has two blanks: it is not its prefix, so it passes empty.
        {0, {"z  ="}, 0, 0, {""}},
        {6, {"y ="}, 1, 16, {"y ="}},
        {6, {"y=x"}, 0, 0, {"x"}},
        {1, {"x = u", "y =", "z = v"}, 1, 16, {"x = u", "y =", "z = v"}},
        {4, {"r = t", "a =", "z = t"}, 1, 16, {"r = t", "a =", "z = t"}},
        {4, {"r = t", "a = t", "z = t"}, 0, 0, {" t", " t", " t"}},
        {8, {"x = t", "y = "}, 1, 16, {"x = t", "y = "}},
        {3, {"r = "}, 1, 16, {"r = "}},
        {5, {"z ="}, 1, 16, {"z ="}},
        {5, {"z="}, 0, 0, {""}}, // trimmed, "z=" is not the prefix "z ="
        {7, {"r =   "}, 1, 16, {"r =   "}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE("kind " + std::to_string(r.kind) + " " + r.functions[0]);
        // The ranges are in order and evaluate, so a message can come only from the function
        // boxes.
        enter(r.kind, r.functions, {"0", "1", "0", "1"});
        messages.clear();
        status_flags.cancelled = PX_main::False;
        answer_messages(messages, r.messages);
        read_entry();
        EXPECT_EQ(messages.size(), static_cast<std::size_t>(r.messages));
        if (r.messages) {
            EXPECT_EQ(messages[0], with_icon(no_function, r.icon));
        }
        EXPECT_EQ(status_flags.cancelled, r.messages ? PX_main::True : PX_main::False);
        // Kinds with one function box are read into function_text, those with several into
        // function_texts, so a row checks just the member its kind uses.
        if (r.members.size() == 1)
            EXPECT_EQ(function_settings.function_text, r.members[0]);
        else
            for (std::size_t i = 0; i < r.members.size(); ++i)
                EXPECT_EQ(function_settings.function_texts[i], r.members[i]) << i;
    }
    EXPECT_EQ(service_objects.message_title, "DATA ERROR");
}

// A text without "=" is taken whole. Only the first "=" cuts, so "y = x=2" leaves " x=2", and
// blanks on either side of the function are kept.
TEST_F(Validation, TheFunctionIsTheTextRightOfTheFirstEqualsInLowerCase)
{
    struct Row {
        const char* box;
        const char* function;
    };
    for (const Row& r : std::vector<Row>{{"Sin(x)", "sin(x)"},
                                         {"y = SIN(X)", " sin(x)"},
                                         {"Y=Exp(X)  ", "exp(x)  "},
                                         {"y = x=2", " x=2"}}) {
        enter(6, {r.box}, {"0", "1"});
        read_entry();
        EXPECT_EQ(function_settings.function_text, r.function) << r.box;
        EXPECT_EQ(status_flags.cancelled, PX_main::False);
    }
}

// A range text that gives no number is refused by its box, quoting what was
// typed, before anything is read further; it never counts as 0.
TEST_F(Validation, RangeTextsEvaluateOrAreRefusedByTheirBox)
{
    struct Row {
        const char* start;
        const char* end;
        // 9 is what the range holds before the call, so a row with 9, 9 says that neither end was
        // stored: for "1" and "abc" the good start is not kept either. A pair that is merely out
        // of order is stored and then refused, as 3 and -1 are.
        float start_value; // stored when the pair is read
        float end_value;
        std::string message; // empty: none
    };
    const float pi = std::numbers::pi_v<float>;
    const std::string order = range_order.text;
    const std::string start_x = "The 'Start' value of the x range, ", end_x = "The 'End' value of the x range, ";
    const std::string not_a_number = " is not a number.";
    const std::string too_large = " is beyond what a range can hold.";
    // The largest Single is about 3.4*10^38. 10^40 lies beyond it but fits a double, while 10^400
    // overflows a double too; both must be called too large, not "not a number" as 1/0 is. The
    // last row passes because each end fits, although its width of 6*10^38 does not. Texts are
    // quoted trimmed, so " 1,5 " appears as "1,5".
    const std::vector<Row> rows = {
        {"pi/2", "2*pi", pi / 2, 2 * pi, ""},
        {"-3*pi", "pi", -3 * pi, pi, ""},
        {"abc", "1", 9, 9, start_x + "\"abc\"," + not_a_number},
        {"1", "abc", 9, 9, end_x + "\"abc\"," + not_a_number},
        {"0", "NaN", 9, 9, end_x + "\"NaN\"," + not_a_number},
        {"0", " 1,5 ", 9, 9, end_x + "\"1,5\", is not a number: a decimal point is written \".\"."},
        {"-1,5", "2", 9, 9, start_x + "\"-1,5\", is not a number: a decimal point is written \".\"."},
        {"2", "2", 2, 2, order},
        {"3", "-1", 3, -1, order},
        // Arithmetic faults give no number either.
        {"1/0", "1", 9, 9, start_x + "\"1/0\"," + not_a_number},
        {"0", "1/0", 9, 9, end_x + "\"1/0\"," + not_a_number},
        {"log(-1)", "1", 9, 9, start_x + "\"log(-1)\"," + not_a_number},
        {"1e300", "1", 9, 9, start_x + "\"1e300\"," + not_a_number}, // graph's numbers have no exponent
        // A value beyond a Single is never stored as infinity.
        {"10^300", "1", 9, 9, start_x + "\"10^300\"," + too_large},
        {"-10^40", "1", 9, 9, start_x + "\"-10^40\"," + too_large},
        {"10^400", "1", 9, 9, start_x + "\"10^400\"," + too_large},
        {"0", "10^40", 9, 9, end_x + "\"10^40\"," + too_large},
        {"-3*10^38", "3*10^38", -3e38f, 3e38f, ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.start) + " .. " + r.end);
        enter(6, {"y = x"}, {r.start, r.end});
        function_settings.range_x = {9, 9, 0};
        // The counts are read after the ranges, so a 7 that survives shows that reading stopped at
        // the refused box.
        function_settings.count_2d = 7;
        status_flags.cancelled = PX_main::False;
        messages.clear();
        answer_messages(messages, r.message.empty() ? 0 : 1);
        read_entry();
        EXPECT_EQ(function_settings.range_x.start, r.start_value);
        EXPECT_EQ(function_settings.range_x.end, r.end_value);
        EXPECT_EQ(status_flags.cancelled, r.message.empty() ? PX_main::False : PX_main::True);
        if (!r.message.empty()) {
            EXPECT_EQ(messages, (std::vector<ShownMessage>{{r.message, "DATA ERROR", 16}}));
            EXPECT_EQ(function_settings.count_2d, 7) << "nothing read after the refusal";
        }
    }
    // Called directly, eval_range() gives an empty result alike for a value too large, a fault in
    // the arithmetic and an unfinished expression.
    EXPECT_FALSE(eval_range("10^300").has_value());
    EXPECT_FALSE(eval_range("1/0").has_value());
    EXPECT_FALSE(eval_range("2+").has_value());
    EXPECT_EQ(eval_range("2.5*2"), 5.0) << "a comma-decimal locale does not change what 2.5 means";
}

// The refusal names the box of whichever pair holds it: kind 0's y range,
// kind 5's angle (its first pair), with the kind's icon; the pair before is kept.
TEST_F(Validation, ARefusedRangeBoxIsNamedInItsOwnPair)
{
    // The boxes are given as start and end of x, then start and end of y. The pairs are read one
    // after the other and a refusal undoes nothing, so x keeps its -1 when the end of y fails.
    enter(0, {"z = x*y"}, {"-1", "1", "0", "1,5"});
    answer_messages(messages, 1);
    read_entry();
    EXPECT_EQ(messages,
              (std::vector<ShownMessage>{
                  {"The 'End' value of the y range, \"1,5\", is not a number: a decimal point is written \".\".",
                   "DATA ERROR", 64}}));
    EXPECT_EQ(function_settings.range_x.start, -1) << "the x range was read before";
    EXPECT_EQ(status_flags.cancelled, PX_main::True);

    status_flags.cancelled = PX_main::False;
    messages.clear();
    // The angle stands in the second pair of boxes, so "q" is its end; the radius pair, 0 to 2, is
    // sound.
    enter(5, {"z = r"}, {"0", "2", "pi", "q"});
    answer_messages(messages, 1);
    read_entry();
    EXPECT_EQ(messages, (std::vector<ShownMessage>{
                            {"The 'End' value of the a range, \"q\", is not a number.", "DATA ERROR", 16}}));
}

TEST_F(Validation, EveryRangePairIsTestedAndReportedInItsOrder)
{
    // Kind 0 reports with the information icon, the others with the critical one.
    enter(0, {"z = x*y"}, {"1", "0", "5", "5"});
    // Unlike a text that gives no number, a wrong order does not stop the reading: 1 to 0 and 5 to
    // 5, where equal ends count as disorder, each bring a message, and the y range is still
    // stored.
    answer_messages(messages, 2);
    read_entry();
    EXPECT_EQ(messages, (std::vector<ShownMessage>{with_icon(range_order, 64), with_icon(range_order, 64)}));
    EXPECT_EQ(function_settings.range_y.start, 5);
    EXPECT_EQ(status_flags.cancelled, PX_main::True);

    // Kind 5 reads its angle from the second pair and its radius from the first.
    function_settings.count_1 = 7;
    status_flags.cancelled = PX_main::False;
    messages.clear();
    // -pi is about -3.14 and so lies above -4: the angle pair is out of order, while the radius
    // pair is in order and adds no message.
    enter(5, {"z = r"}, {"0", "2", "-pi", "-4"});
    answer_messages(messages, 1);
    read_entry();
    EXPECT_EQ(messages, std::vector<ShownMessage>{with_icon(range_order, 16)});
    EXPECT_EQ(function_settings.range_a.start, -std::numbers::pi_v<float>);
    EXPECT_EQ(function_settings.range_a.end, -4);
    EXPECT_EQ(function_settings.range_r.end, 2) << "the second pair is stored although the first failed";
    EXPECT_EQ(function_settings.count_1, 7) << "counts and factor stay as they were";
}

// The test for empty boxes covers all pairs before the first is stored. In the row of kind 0 the x
// pair is complete, yet range_x must keep its 9 because a y box is empty.
TEST_F(Validation, AnEmptyRangeBoxIsRefusedBeforeAnyRangeIsRead)
{
    struct Row {
        int kind;
        std::vector<const char*> ranges;
    };
    for (const Row& r : std::vector<Row>{{6, {"0", ""}},
                                         {6, {"   ", "1"}}, // a box of blanks looks as empty
                                         {0, {"0", "1", "", "1"}},
                                         {3, {"", "1", "0", "1"}},
                                         {5, {"0", "1", "0", ""}},
                                         {2, {"", ""}}}) {
        SCOPED_TRACE(r.kind);
        // The kinds in the table store their first pair in different ranges, so several are
        // marked, whichever of them a row would touch.
        function_settings.range_x = {9, 9, 0};
        function_settings.range_a = {9, 9, 0};
        function_settings.range_t = {9, 9, 0};
        status_flags.cancelled = PX_main::False;
        messages.clear();
        enter(r.kind, {nullptr}, r.ranges);
        // These texts pass the function check, which comes first, so the one message expected can
        // only be about the ranges.
        form->Text1[static_cast<std::size_t>(r.kind)]->set_text(r.kind == 2 ? "x = t" : "q = 1");
        // Text2 is null for a kind with a single function box.
        if (form->Text2[static_cast<std::size_t>(r.kind)]) {
            form->Text2[static_cast<std::size_t>(r.kind)]->set_text("y = t");
            form->Text3[static_cast<std::size_t>(r.kind)]->set_text("z = t");
        }
        answer_messages(messages, 1);
        read_entry();
        EXPECT_EQ(messages, std::vector<ShownMessage>{no_range});
        EXPECT_EQ(status_flags.cancelled, PX_main::True);
        EXPECT_EQ(function_settings.range_x.start, 9);
        EXPECT_EQ(function_settings.range_a.start, 9);
        EXPECT_EQ(function_settings.range_t.start, 9);
    }
    // The last row is kind 2, whose third box held "z = t": the text was already cut at its "="
    // when the ranges were refused.
    EXPECT_EQ(function_settings.function_texts[2], " t") << "the functions were read";
}

TEST_F(Validation, PointCountsFollowTheKindAndTheResolutionLine)
{
    struct Row {
        int kind;
        int line;
        PX_main::Integer count_1, count_2, count_2d; // -1: left as it was
    };
    const std::vector<Row> rows = {
        {0, 0, 128, 32, -1},  {0, 3, 1024, 256, -1}, {1, 0, 256, 64, -1},  {1, 4, 4096, 1024, -1},
        {2, 4, 4096, -1, -1}, {3, 0, 16, 64, -1},    {3, 3, 128, 512, -1}, {4, 2, 1024, -1, -1},
        {5, 1, 32, 128, -1},  {6, 0, -1, -1, 256},   {7, 4, -1, -1, 4096}, {8, 2, -1, -1, 1024},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE("kind " + std::to_string(r.kind) + " line " + std::to_string(r.line));
        // fill_resolution_list() is not told the kind, so the graph type is set before the call.
        function_settings.graph_type = static_cast<PX_main::Integer>(r.kind);
        fill_resolution_list(4); // as the store fills it for a loaded record
        const std::size_t k = static_cast<std::size_t>(r.kind);
        std::vector<const char*> functions = {"x = 1", "y = 1", "z = 1"};
        // The form itself tells how many function boxes a kind has: three with a Text3, two with
        // only a Text2, otherwise one. The texts need not carry the kind's own letters, since only
        // a bare prefix is refused.
        functions.resize(form->Text3[k] ? 3 : form->Text2[k] ? 2 : 1);
        enter(r.kind, functions, {"0", "1", "0", "1"}, nullptr, r.line);
        // Set just before the call, so that the -1 in a row proves the count was not written.
        function_settings.count_1 = function_settings.count_2 = function_settings.count_2d = -1;
        read_entry();
        ASSERT_EQ(status_flags.cancelled, PX_main::False);
        EXPECT_EQ(function_settings.resolution_index, r.line);
        EXPECT_EQ(function_settings.count_1, r.count_1);
        EXPECT_EQ(function_settings.count_2, r.count_2);
        EXPECT_EQ(function_settings.count_2d, r.count_2d);
    }
    // A list with no line selected counts as its first line, never as line -1.
    enter(6, {"y = x"}, {"0", "1"});
    form->List1[6]->set_value(-1);
    read_entry();
    EXPECT_EQ(function_settings.resolution_index, 0);
    EXPECT_EQ(function_settings.count_2d, 256);
}

// The box is not evaluated like a range: reading stops at the first character that cannot continue
// a number, so "12,5" gives 12 and "pi" gives none. An exponent counts here, so "1.5e1x" is 15. No
// number, a zero or a value beyond a Single becomes 1, while a negative factor is kept.
TEST_F(Validation, TheFactorIsTheNumberItsBoxStartsWith)
{
    struct Row {
        const char* text;
        float factor;
    };
    const std::vector<Row> rows = {
        {"0", 1},     {"", 1},        {"abc", 1},    {"2.5cm", 2.5f}, {"-1", -1},   {"  3", 3},
        {"12,5", 12}, {"1.5e1x", 15}, {"+.5", 0.5f}, {"pi", 1},       {"1e300", 1}, {"1e999", 1},
    };
    for (const Row& r : rows) {
        enter(6, {"y = x"}, {"0", "1"}, r.text);
        // 1 is the answer in many rows, so the factor starts from a value that no row expects.
        function_settings.plot_factor = 99;
        read_entry();
        EXPECT_EQ(function_settings.plot_factor, r.factor) << '"' << r.text << '"';
    }
}

TEST_F(Validation, KindZeroKeepsTheMidpointsOfItsRanges)
{
    enter(0, {"z = x"}, {"-1", "3", "2", "pi"});
    read_entry();
    // (-1 + 3) / 2 is exactly 1 and can be compared exactly; the middle of 2 and pi is rounded, so
    // the next check allows for that.
    EXPECT_EQ(function_settings.range_mid_x, 1);
    EXPECT_FLOAT_EQ(function_settings.range_mid_y, (2 + std::numbers::pi_v<float>) / 2);
}

TEST_F(Validation, ASuperimposedGraphTakesOnlyItsNewFunctions)
{
    // What follows stands for the graph already drawn, whose ranges, count, line and factor the
    // new function must share. The empty start box entered below would be refused if it were
    // looked at, so an unset cancelled flag shows that it is not.
    drawing_options.superimpose_on = PX_main::True;
    function_settings.range_x = {-2, 2, 0.5f};
    function_settings.count_2d = 512;
    function_settings.resolution_index = 1;
    function_settings.plot_factor = 3;
    // Empty and disordered range boxes, another line and factor: none is read.
    enter(6, {"y = COS(x)"}, {"", "5"}, "7", 3);
    read_entry();
    EXPECT_EQ(status_flags.cancelled, PX_main::False);
    EXPECT_EQ(function_settings.function_text, " cos(x)");
    EXPECT_EQ(function_settings.range_x.start, -2);
    EXPECT_EQ(function_settings.range_x.end, 2);
    EXPECT_EQ(function_settings.count_2d, 512);
    EXPECT_EQ(function_settings.resolution_index, 1);
    EXPECT_EQ(function_settings.plot_factor, 3);

    // A factor never set still becomes 1; an empty function is still refused.
    function_settings.plot_factor = 0;
    read_entry();
    // The factor box still says 7, so this 1 replaces the unset factor and is not read from the
    // form.
    EXPECT_EQ(function_settings.plot_factor, 1);
    enter(6, {"y ="}, {});
    answer_messages(messages, 1);
    read_entry();
    EXPECT_EQ(messages, std::vector<ShownMessage>{with_icon(no_function, 16)});
}

// A range typed in order whose points single precision cannot tell apart,
// or whose step is lost beside its ends, is refused with a message that
// names it; ranges from 1E-30 to 1E+30 wide, and wider than a Single, pass.
TEST_F(Validation, RangesSinglePrecisionCannotStepThroughAreRefusedByName)
{
    struct Row {
        int kind;
        std::vector<const char*> ranges;
        const char* message; // none: the ranges pass
    };
    const char* narrow = " is too narrow to plot: single precision cannot tell its points apart.";
    // Near 1 neighbouring Singles lie about 10^-7 apart, so 1 and 1+10^-9 round to the same one;
    // the message is still about width, not order, because the typed values do rise. Near 10^30
    // they lie about 7.6*10^22 apart, so a width of 10^24 holds some 13 steps, far fewer than the
    // 256 points of the coarsest 2D line. The spacing shrinks with the values, which is why 10^-30
    // to 2*10^-30 passes.
    const std::vector<Row> rows = {
        {6, {"1", "1+10^-9"}, "The x range from 1 to 1+10^-9"},
        {6, {"10^30", "10^30+10^24"}, "The x range from 10^30 to 10^30+10^24"},
        {7, {" 1000", "1000.001 "}, "The a range from 1000 to 1000.001"},
        {5, {"0", "3", "1", "1+10^-9"}, "The a range from 1 to 1+10^-9"},
        {0, {"0", "1", "10^20", "10^20*(1+10^-6)"}, "The y range from 10^20 to 10^20*(1+10^-6)"},
        {6, {"-10^30", "10^30"}, nullptr},
        {6, {"0", "10^-30"}, nullptr},
        {8, {"10^-30", "2*10^-30"}, nullptr},
        {6, {"-3*10^38", "3*10^38"}, nullptr},
        {3, {"-pi/2", "pi/2", "0", "2*pi"}, nullptr},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.kind) + ": " + r.ranges[0] + " .. " + r.ranges[1]);
        std::vector<const char*> functions = {"y = x"};
        // Kind 8 has two function boxes, and both need a text that passes before its ranges are
        // looked at.
        if (r.kind == 8)
            functions = {"x = t", "y = t"};
        enter(r.kind, functions, r.ranges);
        status_flags.cancelled = PX_main::False;
        messages.clear();
        answer_messages(messages, r.message ? 1 : 0);
        read_entry();
        EXPECT_EQ(status_flags.cancelled, r.message ? PX_main::True : PX_main::False);
        if (r.message) {
            // The message quotes the trimmed texts of the boxes, not their values: " 1000" appears
            // as 1000 and 1+10^-9 as it was typed.
            const ShownMessage refused{std::string(r.message) + narrow, "DATA ERROR", r.kind == 0 ? 64 : 16};
            EXPECT_EQ(messages, std::vector<ShownMessage>{refused});
        }
    }
}
