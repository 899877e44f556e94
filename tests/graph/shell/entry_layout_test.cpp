/*
 * Compares the built entry form with tables of places, captions, colours, tab texts and resolution
 * lines. One index k stands for a kind and picks the same slot in the arrays of frames, labels,
 * boxes and lists. A null slot means that the kind lacks that control, so the tests check for
 * absence as well as presence. The last test also changes graph_type and refills lists, while the
 * others just read what the form and the settings hold.
 */
#include "entry_fixture.h"

#include "graph/shell/entry_layout.h"
#include "platform/forms/check_box.h"
#include "platform/forms/colour.h"
#include "platform/forms/command_button.h"
#include "platform/forms/frame.h"
#include "platform/forms/label.h"
#include "platform/forms/list_box.h"
#include "platform/forms/tab_strip.h"
#include "platform/forms/text_box.h"

#include <string>
#include <vector>

namespace {

// The fields are in the order top, left, height, width, and the tables rely on it through
// aggregate initialisation: {2000, 1350, 400, 600} is a control 600 wide, 2000 from the top.
// Reordering the fields would silently change the meaning of the rows that name no field.
struct Place {
    std::int32_t top, left, height, width;
    bool operator==(const Place&) const = default;
};

// The control must exist, since the pointer is dereferenced at once; slots that may be null are
// asserted first or reached only for kinds that have them.
Place place_of(const forms::Control* c) { return {c->top(), c->left(), c->height(), c->width()}; }

// Copies the items in list order, so comparing the result checks count, order and text together.
// An empty list gives an empty vector.
std::vector<std::string> lines_of(const forms::ListBox* list)
{
    std::vector<std::string> lines;
    for (int i = 0; i < list->list_count(); ++i)
        lines.push_back(list->list_item(i));
    return lines;
}

} // namespace

using EntryLayout = EntryFormTest;

TEST_F(EntryLayout, EveryFrameHoldsItsCommonControlsAtTheirPlaces)
{
    for (std::size_t k = 0; k < 9; ++k) {
        // Adds the frame number to failures inside this pass, whose own messages name just the
        // control.
        SCOPED_TRACE("frame " + std::to_string(k));
        const PX_graph& g = *form;
        // Holds the controls that all nine frames share. The second-range controls and the extra
        // function boxes exist for some kinds and are checked in the next test.
        const std::vector<std::pair<const forms::Control*, Place>> rows = {
            {g.Label7[k], {200, 200, 400, 5800}},   {g.Text1[k], {560, 100, 400, 7200}},
            {g.Label1[k], {2000, 400, 400, 900}},   {g.text4[k], {2000, 1350, 400, 600}},
            {g.Text5[k], {2000, 2000, 400, 600}},   {g.List1[k], {2800, 1350, 255, 1245}},
            {g.Label3[k], {3100, 1350, 300, 1260}}, {g.Label4[k], {2500, 5000, 500, 840}},
            {g.Text8[k], {2500, 6000, 400, 600}},   {g.Label5[k], {3800, 200, 300, 1200}},
            {g.Label6[k], {3800, 1400, 300, 4600}},
        };
        for (const auto& [control, place] : rows) {
            // ASSERT leaves the test here, before a null pointer is dereferenced below.
            ASSERT_NE(control, nullptr);
            EXPECT_EQ(place_of(control), place) << control->name();
            EXPECT_EQ(control->index(), static_cast<int>(k)) << control->name();
            // Being a child of the frame's widget makes the places relative to that frame, and
            // lets hiding the frame hide the control with it.
            EXPECT_EQ(control->widget()->parentWidget(), g.Frame1[k]->widget()) << control->name();
        }
        EXPECT_EQ(g.Label3[k]->text(), "Resolution");
        EXPECT_EQ(g.Label6[k]->font_size(), 12);
        EXPECT_EQ(g.Label1[k]->font_size(), 9.75);
        EXPECT_EQ(g.Text1[k]->back_colour(), forms::rgb(255, 255, 255));
        EXPECT_EQ(g.List1[k]->back_colour(), forms::rgb(255, 255, 255));
        EXPECT_EQ(g.Label4[k]->back_colour(), forms::rgb(192, 192, 192)) << "frame 0's is greyed by the layout";
        EXPECT_EQ(g.Frame1[k]->back_colour(), forms::rgb(192, 192, 192));
    }
}

TEST_F(EntryLayout, EachKindHasItsBoxesCaptionsAndInitialTexts)
{
    struct Row {
        const char* tab;
        const char* key;
        const char* tooltip;
        // The number of entries also fixes how many function boxes the kind has: one entry means
        // Text2 and Text3 must be null.
        std::vector<const char*> functions;
        const char* first;
        const char* second; // null: no second range
        const char* factor;
    };
    // Rows stand in kind order, since the row's position is used as the index into the tabs and
    // the control arrays.
    const std::vector<Row> rows = {
        {"z=f(x,y)", "z3d", "3D, Cartesian surface with hidden line.", {"z  ="}, "X range", "Y range", "Z factor"},
        {"x/y/z=f(u,v)",
         "p3d",
         "3D, parametric surface with hidden line",
         {"x =", "y =", "z ="},
         "U range",
         "V range",
         "Z factor"},
        {"x/y/x=f(t)", "p3l", "3D, parametric line", {"x =", "y =", "z ="}, "T range", nullptr, "Z factor"},
        {"r=f(a,b)", "po3d", "3D, Polar graphs", {"r ="}, "A range", "B range", "Scale factor"},
        {"r/a/z=f(t)", "p3l2", "3D, polar+z", {"r =", "a =", "z ="}, "T range", nullptr, "Z factor"},
        {"z=f(r,a)", "po3d2", "Polar 3D line", {"z ="}, "R range", "A range", "Z factor"},
        {"y= f(x)", "y2d", "2D, Cartesian graphs", {"y ="}, "X range", nullptr, "Y factor"},
        {"r = f(a)", "p2d", "2D, Polar graphs", {"r ="}, "A range", nullptr, "Scale factor"},
        {"x/y = f(t)", "p2t", "2D, parametric graphs", {"x =", "y ="}, "T range", nullptr, "Y factor"},
    };
    const PX_graph& g = *form;
    // The loop below reads tabs 0 to 8, so a wrong count ends the test before it starts.
    ASSERT_EQ(g.TabStrip1->tab_count(), 9);
    for (std::size_t k = 0; k < rows.size(); ++k) {
        SCOPED_TRACE("kind " + std::to_string(k));
        const Row& r = rows[k];
        // These tab getters count from 0, unlike selected_index(), so kind k is passed without
        // adding 1.
        EXPECT_EQ(g.TabStrip1->tab_caption(static_cast<int>(k)), r.tab);
        EXPECT_EQ(g.TabStrip1->tab_key(static_cast<int>(k)), r.key);
        EXPECT_EQ(g.TabStrip1->tab_tooltip(static_cast<int>(k)), r.tooltip);
        const std::array<forms::TextBox*, 3> boxes = {g.Text1[k], g.Text2[k], g.Text3[k]};
        for (std::size_t i = 0; i < 3; ++i) {
            if (i < r.functions.size()) {
                ASSERT_NE(boxes[i], nullptr);
                EXPECT_EQ(boxes[i]->text(), r.functions[i]);
                // Function boxes are stacked 420 apart: tops 560, 980 and 1400, which leaves 20
                // between boxes 400 high. The outer parentheses keep the preprocessor from
                // splitting the braced list at its commas.
                EXPECT_EQ(place_of(boxes[i]), (Place{static_cast<std::int32_t>(560 + 420 * i), 100, 400, 7200}));
            } else {
                // A box that was created and merely hidden would fail here; the slot itself has to
                // be empty.
                EXPECT_EQ(boxes[i], nullptr);
            }
        }
        EXPECT_EQ(g.Label1[k]->text(), r.first);
        EXPECT_EQ(g.Label4[k]->text(), r.factor);
        EXPECT_EQ(g.text4[k]->text(), "");
        EXPECT_EQ(g.Text8[k]->text(), "");
        if (r.second) {
            ASSERT_NE(g.Label2[k], nullptr);
            EXPECT_EQ(g.Label2[k]->text(), r.second);
            EXPECT_EQ(place_of(g.Label2[k]), (Place{2000, 4400, 400, 900}));
            EXPECT_EQ(place_of(g.Text6[k]), (Place{2000, 5350, 400, 600}));
            EXPECT_EQ(place_of(g.Text7[k]), (Place{2000, 6000, 400, 600}));
        } else {
            EXPECT_EQ(g.Label2[k], nullptr);
            EXPECT_EQ(g.Text6[k], nullptr);
            EXPECT_EQ(g.Text7[k], nullptr);
        }
    }
}

TEST_F(EntryLayout, SurfaceBoxesAndPasteGroupsStandWhereDesignedAndStartHidden)
{
    const PX_graph& g = *form;
    struct BoxRow {
        int box;
        std::size_t frame;
        const char* caption;
        std::int32_t height;
    };
    // A box's index is not its frame's: box 1 sits in frame 6 and box 2 in frame 5.
    for (const BoxRow& r : std::vector<BoxRow>{{0, 0, "Surface plot", 540},
                                               {1, 6, "Surface of revolution", 420},
                                               {2, 5, "Surface plot", 540}}) {
        const forms::CheckBox* c = g.Check1[static_cast<std::size_t>(r.box)];
        EXPECT_EQ(place_of(c), (Place{1200, 200, r.height, 1500})) << r.box;
        EXPECT_EQ(c->text(), r.caption);
        EXPECT_EQ(c->value(), 0) << "no surface box is set after start-up";
        EXPECT_EQ(c->widget()->parentWidget(), g.Frame1[r.frame]->widget());
    }

    struct ButtonRow {
        int index;
        Place place;
    };
    // In frames 6 and 0 the buttons touch: the second column is one width further, 4920 + 340 =
    // 5260, and the second row one height lower, 1200 + 300 = 1500.
    const std::vector<ButtonRow> buttons = {
        // Frame 6: two columns from 4920, two rows from 1200.
        {0, {1200, 4920, 300, 340}},
        {1, {1200, 5260, 300, 340}},
        {2, {1500, 4920, 300, 340}},
        {3, {1500, 5260, 300, 340}},
        // Frame 0: two columns from 3600.
        {4, {1200, 3600, 300, 340}},
        {5, {1200, 3940, 300, 340}},
        {6, {1500, 3600, 300, 340}},
        {7, {1500, 3940, 300, 340}},
        // Frame 5 keeps its designed places.
        {8, {1230, 4665, 300, 340}},
        {9, {1245, 5010, 300, 340}},
        {10, {1485, 4650, 300, 340}},
        {11, {1545, 4980, 300, 340}},
    };
    // The captions repeat for every four buttons, so index 6 gives 6 % 4 = 2, "BL". Renumbering
    // the buttons would break this link between index and corner.
    const std::array<const char*, 4> corners = {"TL", "TR", "BL", "BR"};
    for (const ButtonRow& r : buttons) {
        const forms::CommandButton* b = g.Command1[static_cast<std::size_t>(r.index)];
        EXPECT_EQ(place_of(b), r.place) << r.index;
        EXPECT_EQ(b->text(), corners[static_cast<std::size_t>(r.index % 4)]);
        EXPECT_FALSE(b->visible()) << r.index;
    }
    EXPECT_EQ(g.Label8[1]->top(), 1200);
    EXPECT_EQ(g.Label8[1]->left(), 2000);
    EXPECT_EQ(g.Label8[1]->height(), 600);
    EXPECT_EQ(g.Label8[0]->top(), 1200);
    EXPECT_EQ(g.Label8[0]->left(), 3440);
    EXPECT_EQ(place_of(g.Label8[2]), (Place{1215, 2715, 525, 1395}));
    for (const forms::Label* l : g.Label8) {
        EXPECT_EQ(l->text(), "Add surface to the display");
        EXPECT_FALSE(l->visible());
    }
}

TEST_F(EntryLayout, StartsWithFrameZeroInFrontAndItsTitle)
{
    // The kind, the visible frame and front_frame() must agree, and all three count from 0.
    EXPECT_EQ(function_settings.graph_type, 0);
    EXPECT_EQ(form->Label7[0]->text(), "3D, Cartesian surface with hidden line.");
    for (std::size_t k = 0; k < 9; ++k)
        EXPECT_EQ(form->Frame1[k]->visible(), k == 0) << k;
    EXPECT_EQ(form->front_frame(), 0);
}

TEST_F(EntryLayout, ResolutionListsByKind)
{
    const std::vector<std::string> big = {"128 x 32", "256 x 64", "512 x 128", "1024 x 256", "2048 x 512"};
    // One step coarser than the other surface lists: it begins at 64 x 16 and stops at 1024 x 256.
    const std::vector<std::string> polar = {"64 x 16", "128 x 32", "256 x 64", "512 x 128", "1024 x 256"};
    const std::vector<std::string> plain = {"128", "256", "512", "1024", "2048"};
    // Copies the first n lines. n must not exceed the size of v, or the end iterator would run
    // past the vector; the calls here take 3 or 4 of five.
    auto first = [](const std::vector<std::string>& v, std::size_t n) {
        return std::vector<std::string>(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(n));
    };
    // The four surface kinds start with four lines, the others with five.
    const std::array<std::vector<std::string>, 9> expected = {
        first(big, 4), first(big, 4), big, first(polar, 4), big, first(polar, 4), plain, plain, plain,
    };
    for (std::size_t k = 0; k < 9; ++k) {
        EXPECT_EQ(lines_of(form->List1[k]), expected[k]) << k;
        EXPECT_EQ(form->List1[k]->value(), 0) << k;
    }
    // There is a single shared copy of the lines, overwritten by each fill, so it shows the latest
    // list and not one per kind.
    EXPECT_EQ(tables.resolution_texts, plain) << "the list filled last is kind 8's";

    // A fill for a loaded record: n lines for the kind now current.
    struct Row {
        PX_main::Integer kind;
        std::int16_t n;
        std::vector<std::string> lines;
    };
    // n is the index of the last line, so n + 1 lines result: 2 gives three lines and 4 gives
    // five. Kind 1 grows from four lines to five and kind 0 shrinks from four to three, so lines
    // left over from the earlier fill would show.
    for (const Row& r : std::vector<Row>{{5, 2, first(polar, 3)}, {7, 4, plain}, {1, 4, big}, {0, 2, first(big, 3)}}) {
        // The fill takes its target list and its texts from graph_type, so the kind has to be set
        // before the call.
        function_settings.graph_type = r.kind;
        fill_resolution_list(r.n);
        EXPECT_EQ(lines_of(form->List1[static_cast<std::size_t>(r.kind)]), r.lines) << r.kind;
        EXPECT_EQ(tables.resolution_texts, r.lines) << r.kind;
    }
}
