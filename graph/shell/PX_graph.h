// The function-entry form: the drawing picture, the tab strip of the nine
// graph kinds and one entry frame per kind, with the form's event handlers.
#pragma once

#include "platform/forms/form.h"

#include <array>
#include <memory>

class QObject;

namespace forms {
class CheckBox;
class CommandButton;
class Frame;
class Label;
class ListBox;
class PictureBox;
class TabStrip;
class TextBox;
}

class PX_graph : public forms::Form {
public:
    static constexpr int frame_count = 9;
    template <class C>
    using by_kind = std::array<C*, frame_count>;

    // Builds every control of the form as designed; layout_entry_frames then
    // places the frames' contents.
    PX_graph();
    ~PX_graph() override;

    // Control arrays indexed by the frame's kind; a slot is null where the
    // kind's frame has no such control (a second range on a one-range kind).
    forms::PictureBox* pic1 = nullptr;
    forms::TabStrip* TabStrip1 = nullptr;
    by_kind<forms::Frame> Frame1{};
    by_kind<forms::Label> Label1{}, Label2{}, Label3{}, Label4{}, Label5{}, Label6{}, Label7{};
    by_kind<forms::TextBox> Text1{}, Text2{}, Text3{};
    by_kind<forms::TextBox> text4{}, Text5{}, Text6{}, Text7{}, Text8{};
    by_kind<forms::ListBox> List1{};
    // Surface boxes: 0 in frame 0, 1 in frame 6, 2 in frame 5.
    std::array<forms::CheckBox*, 3> Check1{};
    // Paste-group labels: 0 in frame 6, 1 in frame 0, 2 in frame 5.
    std::array<forms::Label*, 3> Label8{};
    // Corner buttons TL, TR, BL, BR: 0-3 in frame 6, 4-7 in frame 0, 8-11 in frame 5.
    std::array<forms::CommandButton*, 12> Command1{};

    // Any press on the drawing picture uncovers it or covers it again.
    void pic1_MouseDown(int button, int shift, double x, double y);
    void TabStrip1_Click();
    // A key in a range box; key_code as the key handlers number them (F1 is
    // 112 .. F12 is 123). True when the key was taken.
    bool text4_KeyDown(int index, int key_code, int shift);
    bool Text5_KeyDown(int index, int key_code, int shift);
    bool Text6_KeyDown(int index, int key_code, int shift);
    bool Text7_KeyDown(int index, int key_code, int shift);
    void Check1_Click(int index);
    void Command1_Click(int index);

    // Makes the kind's frame the one that shows on the tab strip.
    void bring_frame_to_front(int kind);
    int front_frame() const { return front_frame_; }
    // The kind's first function box takes the keyboard, ready for its
    // function: the caret after the prefix, nothing selected.
    void give_keyboard_to(int kind);

private:
    void build_frame(int kind);
    void build_surface_group(int box);
    void show_entry_area(bool shown);

    int front_frame_ = 0;
    std::unique_ptr<QObject> wheel_guard_;
};
