// The name prompt: asks, modally, for the name of a function being stored.
#pragma once

#include "platform/forms/command_button.h"
#include "platform/forms/dialog_keys.h"
#include "platform/forms/form.h"
#include "platform/forms/label.h"
#include "platform/forms/text_box.h"

class PX_Str_Nme : public forms::Form {
public:
    PX_Str_Nme();

    forms::Label& Label1;
    forms::TextBox& Text1;
    forms::CommandButton& Command1; // STORE
    forms::CommandButton& Command2; // CANCEL

    void Command1_Click();
    void Command2_Click();

protected:
    void on_close_button() override;

private:
    forms::DialogKeys keys_;
};

PX_Str_Nme& name_prompt_form();
