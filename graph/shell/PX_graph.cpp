#include "graph/shell/PX_graph.h"

#include "graph/state/program_state.h"
#include "graph/surface_host/surface_host.h"
#include "platform/forms/check_box.h"
#include "platform/forms/colour.h"
#include "platform/forms/command_button.h"
#include "platform/forms/frame.h"
#include "platform/forms/label.h"
#include "platform/forms/list_box.h"
#include "platform/forms/picture_box.h"
#include "platform/forms/tab_strip.h"
#include "platform/forms/text_box.h"

#include <QEvent>
#include <QLineEdit>

#include <string>

namespace {

// What each kind's frame and tab show as designed.
struct frame_design {
    const char* tab_caption;
    const char* tab_key;
    const char* tab_tooltip;
    std::array<const char*, 3> function_boxes; // initial texts; null: no such box
    const char* first_range;
    const char* second_range; // null: the kind has one range
    const char* factor;
};

constexpr std::array<frame_design, PX_graph::frame_count> frame_designs = {{
    {"z=f(x,y)",
     "z3d",
     "3D, Cartesian surface with hidden line.",
     {"z  =", nullptr, nullptr},
     "X range",
     "Y range",
     "Z factor"},
    {"x/y/z=f(u,v)",
     "p3d",
     "3D, parametric surface with hidden line",
     {"x =", "y =", "z ="},
     "U range",
     "V range",
     "Z factor"},
    {"x/y/x=f(t)", "p3l", "3D, parametric line", {"x =", "y =", "z ="}, "T range", nullptr, "Z factor"},
    {"r=f(a,b)", "po3d", "3D, Polar graphs", {"r =", nullptr, nullptr}, "A range", "B range", "Scale factor"},
    {"r/a/z=f(t)", "p3l2", "3D, polar+z", {"r =", "a =", "z ="}, "T range", nullptr, "Z factor"},
    {"z=f(r,a)", "po3d2", "Polar 3D line", {"z =", nullptr, nullptr}, "R range", "A range", "Z factor"},
    {"y= f(x)", "y2d", "2D, Cartesian graphs", {"y =", nullptr, nullptr}, "X range", nullptr, "Y factor"},
    {"r = f(a)", "p2d", "2D, Polar graphs", {"r =", nullptr, nullptr}, "A range", nullptr, "Scale factor"},
    {"x/y = f(t)", "p2t", "2D, parametric graphs", {"x =", "y =", nullptr}, "T range", nullptr, "Y factor"},
}};

constexpr std::int32_t white = forms::rgb(255, 255, 255);
constexpr std::int32_t grey = forms::rgb(192, 192, 192);
constexpr double caption_points = 9.75;
constexpr double record_name_points = 12;

constexpr std::array<const char*, 4> corner_captions = {"TL", "TR", "BL", "BR"};

// The surface group of a frame: which check box, paste label and first corner
// button it holds, and the check box's designed height.
struct surface_group_design {
    int kind;
    int box;
    int label;
    int first_button;
    std::int32_t box_height;
};

constexpr std::array<surface_group_design, 3> surface_groups = {{
    {0, 0, 1, 4, 540}, // indexed by the box
    {6, 1, 0, 0, 420},
    {5, 2, 2, 8, 540},
}};

const char* surface_caption(int box) { return box == 1 ? "Surface of revolution" : "Surface plot"; }

void caption_font(forms::Control& c, double points = caption_points)
{
    c.set_font_name("Arial");
    c.set_font_size(points);
    c.set_font_bold(true);
}

// Key codes of the function keys as the range boxes' handlers see them.
constexpr int key_f1 = 112;
constexpr int key_f12 = 123;

int key_code_of(int qt_key)
{
    if (qt_key >= Qt::Key_F1 && qt_key <= Qt::Key_F12)
        return key_f1 + (qt_key - Qt::Key_F1);
    return qt_key;
}

// The text a function key puts into a range box: F1 "pi", Fn "n*pi", and with
// Shift alone the same negated.
bool function_key_text(int key_code, int shift, std::string& text)
{
    if (key_code < key_f1 || key_code > key_f12)
        return false;
    const int n = key_code - (key_f1 - 1);
    text = n == 1 ? std::string("pi") : std::to_string(n) + "*pi";
    if (shift == forms::shift_mask)
        text = "-" + text;
    return true;
}

bool range_key(forms::TextBox* box, int key_code, int shift)
{
    std::string text;
    if (!box || !function_key_text(key_code, shift, text))
        return false;
    box->set_text(text);
    return true;
}

// Turning the wheel over a tab bar would select another tab without a click,
// leaving the frame and graph_type behind; only clicks select here.
class IgnoreWheel : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject*, QEvent* e) override { return e->type() == QEvent::Wheel; }
};

// Where the function of a function box starts: after its prefix, the
// variable, the "=" and the blanks that follow it, which the program needs
// to stay (no "=": the whole text is the function).
int function_start(const QString& text)
{
    qsizetype at = text.indexOf(QLatin1Char('='));
    if (at < 0)
        return 0;
    for (++at; at < text.size() && text.at(at) == QLatin1Char(' ');)
        ++at;
    return static_cast<int>(at);
}

// A function box entered by Tab selects its function, not its prefix, so
// that what is typed replaces the function and keeps the prefix.
void select_function(QLineEdit& e, Qt::FocusReason reason)
{
    if (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason && reason != Qt::ShortcutFocusReason)
        return;
    const int start = function_start(e.text());
    e.setSelection(static_cast<int>(e.text().size()), start - static_cast<int>(e.text().size()));
    if (start == e.text().size())
        e.deselect();
}

} // namespace

PX_graph::PX_graph() : forms::Form("PX_graph")
{
    // The work area of the whole run: closing its window would leave the
    // program without the function boxes and the drawing.
    set_keeps_open(true);
    // The picture lies under the tab strip and the frames, which cover it
    // until a press on it uncovers it.
    pic1 = &add<forms::PictureBox>(this, "pic1");
    pic1->set_back_colour(white);
    pic1->set_on_mouse_down([this](int button, int shift, double x, double y) { pic1_MouseDown(button, shift, x, y); });

    TabStrip1 = &add<forms::TabStrip>(this, "TabStrip1");
    for (const frame_design& d : frame_designs)
        TabStrip1->add_tab(d.tab_caption, d.tab_key, d.tab_tooltip);
    TabStrip1->on_click = [this] { TabStrip1_Click(); };
    // All nine tabs fit the strip's 8400 twips in one row, none scrolled away.
    TabStrip1->set_font_name("Arial");
    TabStrip1->set_font_size(8.25);
    TabStrip1->tabs()->setStyleSheet(QStringLiteral("QTabBar::tab { padding: 3px 8px; }"));
    // Keys would change tabs the same way.
    TabStrip1->tabs()->setFocusPolicy(Qt::NoFocus);
    wheel_guard_ = std::make_unique<IgnoreWheel>();
    TabStrip1->tabs()->installEventFilter(wheel_guard_.get());

    for (int k = 0; k < frame_count; ++k)
        build_frame(k);
    for (const surface_group_design& g : surface_groups)
        build_surface_group(g.box);

    // Frame 5's paste group keeps its designed places; layout places the others.
    struct place {
        std::int32_t left, top, width, height;
    };
    const place label8_2{2715, 1215, 1395, 525};
    Label8[2]->move(label8_2.left, label8_2.top, label8_2.width, label8_2.height);
    const std::array<place, 4> frame5_buttons = {{
        {4665, 1230, 340, 300},
        {5010, 1245, 340, 300},
        {4650, 1485, 340, 300},
        {4980, 1545, 340, 300},
    }};
    for (std::size_t i = 0; i < frame5_buttons.size(); ++i) {
        const place& p = frame5_buttons[i];
        Command1[8 + i]->move(p.left, p.top, p.width, p.height);
    }
    bring_frame_to_front(0);
}

PX_graph::~PX_graph() = default;

void PX_graph::build_frame(int k)
{
    const frame_design& d = frame_designs[static_cast<std::size_t>(k)];
    const auto i = static_cast<std::size_t>(k);
    forms::Frame& frame = add<forms::Frame>(this, "Frame1", k);
    frame.set_back_colour(grey);
    Frame1[i] = &frame;
    QWidget* inside = frame.box();

    auto label = [&](const char* name, const char* caption, bool greyed = true) {
        forms::Label& l = add<forms::Label>(inside, name, k);
        if (greyed)
            l.set_back_colour(grey);
        caption_font(l);
        if (caption)
            l.set_text(caption);
        return &l;
    };
    auto box = [&](const char* name, const char* text) {
        forms::TextBox& t = add<forms::TextBox>(inside, name, k);
        t.set_back_colour(white);
        if (text)
            t.set_text(text);
        return &t;
    };

    Label7[i] = label("Label7", nullptr);
    Text1[i] = box("Text1", d.function_boxes[0]);
    if (d.function_boxes[1])
        Text2[i] = box("Text2", d.function_boxes[1]);
    if (d.function_boxes[2])
        Text3[i] = box("Text3", d.function_boxes[2]);
    Label1[i] = label("Label1", d.first_range);
    text4[i] = box("text4", nullptr);
    Text5[i] = box("Text5", nullptr);
    if (d.second_range) {
        Label2[i] = label("Label2", d.second_range);
        Text6[i] = box("Text6", nullptr);
        Text7[i] = box("Text7", nullptr);
    }
    forms::ListBox& list = add<forms::ListBox>(inside, "List1", k);
    list.set_back_colour(white);
    // The list is one line high: its lines scroll up and down, never sideways.
    list.list()->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list.list()->setFrameShape(QFrame::Box);
    list.set_font_name("Arial");
    list.set_font_size(8.25);
    List1[i] = &list;
    Label3[i] = label("Label3", "Resolution");
    // Frame 0's factor label is designed without the frames' grey; the
    // layout gives it the grey the others have.
    Label4[i] = label("Label4", d.factor, k != 0);
    Text8[i] = box("Text8", nullptr);
    Label5[i] = label("Label5", nullptr);
    Label6[i] = label("Label6", nullptr);
    caption_font(*Label6[i], record_name_points);

    for (forms::TextBox* f : {Text1[i], Text2[i], Text3[i]})
        if (f)
            f->on_got_focus = [f](Qt::FocusReason reason) { select_function(*f->edit(), reason); };
    text4[i]->on_key_down = [this, k](int key, int shift) { return text4_KeyDown(k, key_code_of(key), shift); };
    Text5[i]->on_key_down = [this, k](int key, int shift) { return Text5_KeyDown(k, key_code_of(key), shift); };
    if (Text6[i])
        Text6[i]->on_key_down = [this, k](int key, int shift) { return Text6_KeyDown(k, key_code_of(key), shift); };
    if (Text7[i])
        Text7[i]->on_key_down = [this, k](int key, int shift) { return Text7_KeyDown(k, key_code_of(key), shift); };
}

void PX_graph::build_surface_group(int box)
{
    const surface_group_design& g = surface_groups[static_cast<std::size_t>(box)];
    QWidget* inside = Frame1[static_cast<std::size_t>(g.kind)]->box();

    forms::CheckBox& check = add<forms::CheckBox>(inside, "Check1", g.box);
    check.set_text(surface_caption(g.box));
    check.set_back_colour(grey);
    caption_font(check);
    check.set_height(g.box_height);
    check.on_click = [this, b = g.box] { Check1_Click(b); };
    Check1[static_cast<std::size_t>(g.box)] = &check;

    // The paste group shows only between a hand-over and the next paste.
    forms::Label& label = add<forms::Label>(inside, "Label8", g.label);
    label.set_text("Add surface to the display");
    label.set_back_colour(grey);
    label.set_word_wrap(true);
    caption_font(label);
    label.move(0, 0, 1395, 600);
    label.set_visible(false);
    Label8[static_cast<std::size_t>(g.label)] = &label;

    for (int i = 0; i < 4; ++i) {
        const int index = g.first_button + i;
        forms::CommandButton& b = add<forms::CommandButton>(inside, "Command1", index);
        b.set_text(corner_captions[static_cast<std::size_t>(i)]);
        caption_font(b);
        b.move(0, 0, 340, 300);
        b.set_visible(false);
        b.on_click = [this, index] { Command1_Click(index); };
        Command1[static_cast<std::size_t>(index)] = &b;
    }
}

void PX_graph::bring_frame_to_front(int kind)
{
    if (kind < 0 || kind >= frame_count)
        return;
    front_frame_ = kind;
    // During start-up frames_shown is not yet set, but the frames show.
    show_entry_area(status_flags.frames_shown != PX_main::False || !status_flags.startup_done);
}

void PX_graph::show_entry_area(bool shown)
{
    // Only the front frame shows, so no frame behind it can show through.
    for (int k = 0; k < frame_count; ++k) {
        forms::Frame* f = Frame1[static_cast<std::size_t>(k)];
        f->set_visible(shown && k == front_frame_);
        if (shown && k == front_frame_)
            f->widget()->raise();
    }
}

void PX_graph::pic1_MouseDown(int, int, double, double)
{
    status_flags.frames_shown = status_flags.frames_shown ? PX_main::False : PX_main::True;
    const bool shown = status_flags.frames_shown != PX_main::False;
    TabStrip1->set_visible(shown);
    show_entry_area(shown);
    // The viewpoint dialog stays above the drawing; a hidden one stays hidden.
    if (forms::Form* persp = registries.forms_registry[form_slot::PX_persp]; persp && persp->is_shown())
        persp->bring_to_front();
}

void PX_graph::TabStrip1_Click()
{
    const int selected = TabStrip1->selected_index();
    function_settings.graph_type = static_cast<PX_main::Integer>(selected - 1);
    leave_surface_mode();
    const int kind = function_settings.graph_type;
    if (kind < 0 || kind >= frame_count)
        return;
    Label7[static_cast<std::size_t>(kind)]->set_text(TabStrip1->tab_tooltip(selected - 1));
    bring_frame_to_front(kind);
    give_keyboard_to(kind);
}

void PX_graph::give_keyboard_to(int kind)
{
    if (kind < 0 || kind >= frame_count)
        return;
    QLineEdit* first = Text1[static_cast<std::size_t>(kind)]->edit();
    if (first->isVisible()) {
        first->setFocus(Qt::OtherFocusReason);
        first->deselect();
        first->setCursorPosition(function_start(first->text()));
    }
}

bool PX_graph::text4_KeyDown(int index, int key_code, int shift)
{
    return range_key(text4.at(static_cast<std::size_t>(index)), key_code, shift);
}

bool PX_graph::Text5_KeyDown(int index, int key_code, int shift)
{
    return range_key(Text5.at(static_cast<std::size_t>(index)), key_code, shift);
}

bool PX_graph::Text6_KeyDown(int index, int key_code, int shift)
{
    return range_key(Text6.at(static_cast<std::size_t>(index)), key_code, shift);
}

bool PX_graph::Text7_KeyDown(int index, int key_code, int shift)
{
    return range_key(Text7.at(static_cast<std::size_t>(index)), key_code, shift);
}

void PX_graph::Check1_Click(int index)
{
    surface_view.surface_kind = static_cast<PX_main::Integer>(index);
    // Start-up sets and clears the boxes without acting on them.
    if (!status_flags.startup_done)
        return;
    constexpr std::array<std::size_t, 3> box_slots = {
        control_slot::surface_box_frame_0, control_slot::surface_box_frame_6, control_slot::surface_box_frame_5};
    if (index < 0 || index > 2)
        return;
    forms::Control* box = registries.control_registry[box_slots[static_cast<std::size_t>(index)]];
    surface_view.surface_mode = static_cast<PX_main::Integer>(box ? box->value() : 0);
    set_surface_mode(surface_view.surface_mode);
}

void PX_graph::Command1_Click(int index)
{
    // Picture units; the snapshot box is 320 wide and 460 high.
    const int extent = view_settings.picture_extent;
    const int corner = index % 4;
    const int x = corner % 2 == 0 ? 10 : extent - 320;
    const int y = corner < 2 ? extent - 470 : 10;
    paste_surface_image(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y));
}
