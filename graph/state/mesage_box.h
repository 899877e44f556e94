// The one shared message-box form behind every message, question and text
// prompt of the program: seven buttons, the message label, the entry field
// and the icon box.
#pragma once

#include "platform/forms/command_button.h"
#include "platform/forms/form.h"
#include "platform/forms/image.h"
#include "platform/forms/label.h"
#include "platform/forms/text_box.h"

#include <array>
#include <cstdint>
#include <string>
#include <variant>

// "mesage_box" is spelt so on purpose, as the program's design names the form.
class mesage_box : public forms::Form {
public:
    // The answer of the last button: a code, or the entry field's text.
    using answer = std::variant<std::int16_t, std::string>;

    // The program has one, made at start-up and kept with the service objects
    // (service_objects.message_box_form); tests may make their own.
    mesage_box();

    const answer& response() const { return response_; }
    void scale_factor(float s_f) { scale_ = s_f; }
    // Spelt so on purpose, as the design names it: the reading beside the setter.
    float scle_factor() const { return scale_; }

    // The button set on show, so the window's close button can answer for it,
    // and the control that takes the focus whenever the box opens.
    void set_current_button_set(int vb) { current_set_ = vb; }
    void set_opening_focus(forms::Control* c) { opening_focus_ = c; }

    forms::CommandButton& Command1; // OK
    forms::CommandButton& Command2; // CANCEL
    forms::CommandButton& Command3; // NO
    forms::CommandButton& Command4; // YES
    forms::CommandButton& Command5; // ABORT
    forms::CommandButton& Command6; // RETRY
    forms::CommandButton& Command7; // IGNORE
    forms::Label& Label1;
    forms::TextBox& Text1;
    forms::Image& mes_icon;
    std::array<forms::Image*, 4> Image1{};

private:
    void answer_with(std::int16_t code, bool text_answer);
    void on_close_button() override;
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

    answer response_{std::int16_t{0}};
    float scale_ = 1.0f;
    int current_set_ = 0;
    forms::Control* opening_focus_ = nullptr;
};
