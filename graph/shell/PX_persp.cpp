/*
 * Lays out a borderless dialog of three value rows and two buttons, and hands the chosen viewpoint
 * over on SELECT. One loop builds the rows from a table of limits, storing each row's controls
 * under the same index in Label3, Label1 and UpDown1. SELECT calls apply_viewpoint and hides the
 * form; CANCEL only hides it, so the dialog and its values live on between showings.
 */
#include "graph/shell/PX_persp.h"

#include "graph/shell/viewpoint.h"

#include <QEvent>
#include <QMdiSubWindow>

namespace {

struct spin_row {
    const char* caption;
    int lowest;
    int highest;
    int step;
};

// The order is fixed: row 0 is the distance, 1 the angle, 2 the elevation. The distance runs from
// 1000 to 10000 in 45 steps of 200.
constexpr std::array<spin_row, 3> rows{{
    {"Distance", 1000, 10000, 200},
    {"Angle \xC2\xBA", 10, 80, 5},
    {"Elevation \xC2\xBA", 10, 70, 5},
}};

constexpr std::int32_t form_width = 2610;
constexpr std::int32_t form_height = 2565;
constexpr std::int32_t row_top = 480;
constexpr std::int32_t row_pitch = 480;
constexpr std::int32_t row_height = 330;

} // namespace

PX_persp::PX_persp(QWidget* parent)
    : forms::Form("PX_persp", parent),
      Label2(add<forms::Label>(this, "Label2")),
      Command1(add<forms::CommandButton>(this, "Command1")),
      Command2(add<forms::CommandButton>(this, "Command2"))
{
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    set_caption("3D  viewpoint");
    set_width(form_width);
    set_height(form_height);
    set_back_colour(0xE0E0E0);

    // Borderless, so the title is a label of its own.
    Label2.set_text("3D  viewpoint");
    Label2.set_alignment_centre(true);
    Label2.set_font_bold(true);
    Label2.move(0, 90, form_width, 300);

    for (int i = 0; i < 3; ++i) {
        const spin_row& row = rows[static_cast<std::size_t>(i)];
        // Tops are 480, 960 and 1440; the last row ends at 1770, clear of the buttons at 2000. A
        // fourth row would start at 1920 and run into them.
        const std::int32_t top = row_top + i * row_pitch;
        auto& caption = add<forms::Label>(this, "Label3", i);
        caption.set_text(row.caption);
        caption.move(120, top + 30, 1100, row_height);
        Label3[static_cast<std::size_t>(i)] = &caption;

        auto& value = add<forms::Label>(this, "Label1", i);
        value.set_alignment_centre(true);
        value.set_back_colour(0xFFFFFF);
        value.label()->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        value.move(1260, top, 780, row_height);
        Label1[static_cast<std::size_t>(i)] = &value;

        auto& spin = add<forms::UpDown>(this, "UpDown1", i);
        spin.set_min(row.lowest);
        spin.set_max(row.highest);
        spin.set_increment(row.step);
        spin.set_value(row.lowest);
        spin.set_buddy(&value);
        spin.move(2055, top, 255, row_height);
        UpDown1[static_cast<std::size_t>(i)] = &spin;
    }

    Command1.set_text("SELECT");
    Command1.move(120, 2000, 1120, 405);
    Command1.on_click = [this] { Command1_Click(); };
    Command2.set_text("CANCEL");
    Command2.move(1370, 2000, 1120, 405);
    Command2.on_click = [this] { Command2_Click(); };

    // Made last because it needs both buttons and the first spin control, which the loop creates;
    // keys_ is optional so that it can wait until then.
    keys_.emplace(*this, &Command1, &Command2, UpDown1[0]);

    // Tab goes down the values, then to the buttons: the keyboard reaches
    // every spin control.
    QWidget* previous = nullptr;
    for (QWidget* w :
         {UpDown1[0]->widget(), UpDown1[1]->widget(), UpDown1[2]->widget(), Command1.widget(), Command2.widget()}) {
        if (previous)
            QWidget::setTabOrder(previous, w);
        previous = w;
    }
}

void PX_persp::Command1_Click()
{
    apply_viewpoint();
    hide_form();
}

void PX_persp::Command2_Click() { hide_form(); }

// Qt sends ParentChange after the new parent is in place, so parentWidget() is already the new
// frame. Under another kind of parent the cast gives null and nothing changes; the base class
// still gets each event.
bool PX_persp::event(QEvent* e)
{
    // The dialog is borderless also as a child window of the main window: the
    // frame that takes it in gets no title bar, the title is the form's own.
    if (e->type() == QEvent::ParentChange)
        if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
            frame->setWindowFlags(frame->windowFlags() | Qt::FramelessWindowHint);
    return forms::Form::event(e);
}
