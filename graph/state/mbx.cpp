/*
 * Lays out one shared form afresh for each message or prompt, shows it modally and reads the
 * answer back from it. The order is fixed: show_buttons picks and places the buttons, size_box
 * fits the label, entry field and window to the text, and show fills in the texts and waits.
 * Because the form is reused, each step also has to undo what the previous box left behind.
 * Measures are twips multiplied by the form's scale factor s, except where a pixel size is
 * converted.
 */
#include "graph/state/mbx.h"

#include "graph/state/mesage_box.h"
#include "platform/forms/screen.h"
#include "platform/forms/twips.h"

#include <QFontMetrics>
#include <QString>

#include <algorithm>
#include <cmath>

namespace {

// Buttons of each set, left to right, by their place in the control list
// (0 OK, 1 CANCEL, 2 YES, 3 NO, 4 ABORT, 5 RETRY, 6 IGNORE).
const std::array<std::array<int, 3>, 6> button_sets{
    {{0, -1, -1}, {0, 1, -1}, {4, 5, 6}, {1, 2, 3}, {2, 3, -1}, {5, 1, -1}}};

std::int32_t whole(double twips) { return static_cast<std::int32_t>(std::lround(twips)); }

} // namespace

mbx::mbx(mesage_box& form) : form_(&form)
{
    mesage_box& f = *form_;
    // Slots 0 to 6 must follow the numbering used by button_sets, not the button names: YES is
    // Command4 and NO is Command3, so these two stand in swapped order.
    controls_ = {&f.Command1, &f.Command2, &f.Command4, &f.Command3, &f.Command5, &f.Command6, &f.Command7,
                 &f.Label1,   &f.mes_icon, &f.Text1,    f.Image1[0], f.Image1[1], f.Image1[2], f.Image1[3]};
    screen_width_ = forms::Screen::width();
    gathered_ = true;
}

void mbx::show_buttons(float s, int vb)
{
    // All seven are hidden first, or buttons of the previous box would stay beside the new set.
    for (int i = 0; i < 7; ++i)
        controls_[static_cast<std::size_t>(i)]->set_visible(false);
    form_->set_opening_focus(nullptr);
    // An unknown set leaves every button hidden and no opening focus.
    if (vb < 0 || vb > 5)
        return;
    const auto& set = button_sets[static_cast<std::size_t>(vb)];
    for (std::size_t place = 0; place < set.size(); ++place) {
        if (set[place] < 0)
            break;
        forms::Control* b = controls_[static_cast<std::size_t>(set[place])];
        // Places are filled from the left at 300, 1750 and 3200 twips times s, whichever buttons
        // the set holds.
        b->set_left(whole(s * button_positions_[place]));
        b->set_visible(true);
    }
    // The first button of a set is its default: the box opens with the focus there.
    form_->set_opening_focus(controls_[static_cast<std::size_t>(set[0])]);
}

void mbx::size_box(float s, std::string_view txt, int tp, int lft, int icon, mode m)
{
    mesage_box& f = *form_;
    const QFontMetrics metrics(f.Label1.widget()->font());
    // Without a word-wrap flag, and in a huge rectangle, this gives the text's natural size,
    // broken only at its own line ends.
    const QRect r = metrics.boundingRect(QRect(0, 0, 1 << 20, 1 << 20), Qt::TextExpandTabs,
                                         QString::fromUtf8(txt.data(), static_cast<qsizetype>(txt.size())));
    const double tw = forms::to_twips(r.width());
    const double th = forms::to_twips(r.height());

    // The label is kept between 4500 and 8000 twips wide at scale 1. A text 3000 wide gives 3240
    // and is raised to 4500; one 9000 wide is cut to 8000, gets an extra line and goes on to
    // grow_to_fit.
    double W = tw + 240.0 * s;
    if (W < 4500.0 * s)
        W = 4500.0 * s;
    double H = th + 240.0 * s;
    if (W > 8000.0 * s) {
        W = 8000.0 * s;
        H += 240.0 * s;
        grow_to_fit(metrics, txt, s, tp, W, H);
    }
    const double BW = W + 600.0 * s + f.mes_icon.width();
    // A left position of 0 means centred on the screen, not the left edge.
    const std::int32_t left = lft != 0 ? lft : whole((screen_width_ - BW) / 2.0);

    f.Label1.set_top(whole(200.0 * s));
    f.Label1.set_width(whole(W));
    f.Label1.set_height(whole(H));

    std::int16_t T = 0;
    if (m == mode::message) {
        // The buttons start 200 below the label, or 200 below the entry field in input mode. At
        // scale 1 with H = 440 that is 840 for a message and 840 + 420 + 200 = 1460 for a prompt.
        T = static_cast<std::int16_t>(whole(200.0 * s + H + 200.0 * s));
        f.Text1.set_visible(false);
    } else {
        const double E = 200.0 * s + H + 200.0 * s;
        const double text_width = BW - 600.0 * s;
        f.Text1.move(whole((BW - text_width) / 2.0), whole(E), whole(text_width), whole(420.0 * s));
        f.Text1.set_visible(true);
        T = static_cast<std::int16_t>(whole(E + 420.0 * s + 200.0 * s));
    }
    for (int i = 0; i < 7; ++i)
        controls_[static_cast<std::size_t>(i)]->set_top(T);

    const std::int32_t box_height = whole(T + f.Command1.height() + 200.0 * s + 400);
    const std::int32_t box_width = whole(BW);
    // The fixed size replaces the limits set for the previous box, which would otherwise hold the
    // window at its old size.
    f.setFixedSize(forms::to_pixels(box_width), forms::to_pixels(box_height));
    f.set_width(box_width);
    f.set_height(box_height);
    // Only a box grown for a long text can reach past the screen's foot; it moves up.
    const std::int32_t room_below = forms::Screen::height() - box_height;
    // With a screen 10000 high and a box of 9000, a wanted top of 2000 becomes 1000; a box taller
    // than the screen starts at 0.
    f.set_top(tp > room_below ? std::max<std::int32_t>(0, room_below) : tp);
    f.set_left(left);

    if (icon == 0) {
        f.mes_icon.clear_picture();
    } else {
        // The codes 16, 32, 48 and 64 give index 0 to 3, the order in which the form fills Image1.
        const int i = icon / 16 - 1;
        if (i >= 0 && i < 4)
            f.mes_icon.set_picture(f.Image1[static_cast<std::size_t>(i)]->picture());
    }
}

void mbx::grow_to_fit(const QFontMetrics& metrics, std::string_view txt, float s, int tp, double& W, double& H) const
{
    // The one extra line allowed for wrapping is not enough for a long text:
    // the label grows to its wrapped height, then wider, within the screen.
    const QString text = QString::fromUtf8(txt.data(), static_cast<qsizetype>(txt.size()));
    const auto wrapped_height = [&](double width) {
        const QRect r = metrics.boundingRect(QRect(0, 0, forms::to_pixels(whole(width)), 1 << 20),
                                             Qt::TextWordWrap | Qt::AlignHCenter | Qt::TextExpandTabs, text);
        return forms::to_twips(r.height()) + 240.0 * s;
    };
    // The height taken by everything but the label; room is what then remains below the wanted
    // top.
    const double chrome = 200.0 * s + 200.0 * s + form_->Command1.height() + 200.0 * s + 400;
    const double room = std::max(0.0, static_cast<double>(forms::Screen::height()) - tp - chrome);
    const double widest = std::max(W, screen_width_ - 600.0 * s - form_->mes_icon.width() - 600.0 * s);
    double needed = wrapped_height(W);
    // Each widening needs a new measurement, as the wrapped height falls with the width. The loop
    // also ends at the widest label allowed, even if the text is still too high.
    while (needed > room && W < widest) {
        W = std::min(widest, W + 1000.0 * s);
        needed = wrapped_height(W);
    }
    H = std::max(H, needed);
}

void mbx::show(std::string_view txt, int vb, std::string_view ttl)
{
    mesage_box& f = *form_;
    // Must be set before the box opens, because the form's close button picks its answer by this
    // set.
    f.set_current_button_set(vb);
    f.set_caption(ttl);
    f.Label1.set_text(txt);
    forms::Screen::set_mouse_pointer(forms::MousePointer::ArrowHourglass);
    f.show_modal();
}

void mbx::message_box(std::string_view txt, int vb, int icon, std::string_view ttl, int tp, int lft)
{
    const float s = form_->scle_factor();
    show_buttons(s, vb);
    size_box(s, txt, tp, lft, icon, mode::message);
    show(txt, vb, ttl);
}

std::int16_t mbx::message_bx(std::string_view txt, int vb, int icon, std::string_view ttl, int tp, int lft)
{
    message_box(txt, vb, icon, ttl, tp, lft);
    const auto& r = form_->response();
    // A message hides the entry field, so its buttons store a number; 0 stands for a response that
    // holds no number.
    if (const auto* code = std::get_if<std::int16_t>(&r))
        return *code;
    return 0;
}

std::string mbx::input_box(std::string_view txt, int icon, std::string_view ttl, std::string_view deflt, int tp,
                           int lft)
{
    const float s = form_->scle_factor();
    show_buttons(s, vb_ok_cancel);
    size_box(s, txt, tp, lft, icon, mode::input);
    mesage_box& f = *form_;
    if (!deflt.empty())
        f.Text1.set_text(deflt);
    // Comes after show_buttons, which has just given the opening focus to OK.
    f.set_opening_focus(&f.Text1);
    show(txt, vb_ok_cancel, ttl);
    const auto& r = form_->response();
    // CANCEL and OK on an empty field both give the empty text, so a caller cannot tell them
    // apart.
    if (const auto* text = std::get_if<std::string>(&r))
        return *text;
    return {};
}
