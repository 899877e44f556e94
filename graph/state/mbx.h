// The program's own message box service: messages, questions and a one-line
// text prompt, shown modally in the shared form mesage_box.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

class QFontMetrics;
namespace forms {
class Control;
}
class mesage_box;

// "mbx" beside the styling class "MsgBx" is named so on purpose, as the
// program's design names both.
class mbx {
public:
    // Answer codes of message_bx.
    enum answer : std::int16_t { OK = 1, CANCEL = 2, ABORT = 3, RETRY = 4, IGNORE = 5, YES = 6, NO = 7 };
    // Button sets (vb) and icon codes.
    enum button_set : std::int16_t {
        vb_ok = 0,
        vb_ok_cancel = 1,
        vb_abort_retry_ignore = 2,
        vb_cancel_yes_no = 3,
        vb_yes_no = 4,
        vb_retry_cancel = 5
    };
    enum icon_code : std::int16_t {
        icon_none = 0,
        icon_critical = 16,
        icon_question = 32,
        icon_exclamation = 48,
        icon_information = 64
    };

    // Drives the given form, which must outlive it.
    explicit mbx(mesage_box& form);

    // Shows txt with button set vb; the answer is discarded.
    void message_box(std::string_view txt, int vb, int icon = 0, std::string_view ttl = {}, int tp = 2000, int lft = 0);
    // Shows txt with button set vb and returns the answer code of the button pressed.
    std::int16_t message_bx(std::string_view txt, int vb, int icon = 0, std::string_view ttl = {}, int tp = 2000,
                            int lft = 0);
    // Asks for a line of text: the text on OK, the empty text on CANCEL.
    std::string input_box(std::string_view txt, int icon = 0, std::string_view ttl = {}, std::string_view deflt = {},
                          int tp = 2000, int lft = 0);

private:
    enum class mode { message, input };
    void show_buttons(float s, int vb);
    void size_box(float s, std::string_view txt, int tp, int lft, int icon, mode m);
    void grow_to_fit(const QFontMetrics& metrics, std::string_view txt, float s, int tp, double& W, double& H) const;
    void show(std::string_view txt, int vb, std::string_view ttl);

    mesage_box* form_;
    std::array<forms::Control*, 14> controls_{};
    std::array<std::int16_t, 3> button_positions_{300, 1750, 3200};
    std::int32_t screen_width_ = 0;
    bool gathered_ = false;
};
