// The delete confirmation: asks, modally, whether a stored function goes.
#pragma once

#include "platform/forms/command_button.h"
#include "platform/forms/dialog_keys.h"
#include "platform/forms/form.h"
#include "platform/forms/label.h"

class PX_Conf_Del : public forms::Form {
public:
    PX_Conf_Del();

    forms::Label& Label1; // which record
    forms::Label& Label2;
    forms::CommandButton& Command1; // DELETE
    forms::CommandButton& Command2; // CANCEL

    void Command1_Click();
    void Command2_Click();

protected:
    void on_close_button() override;

private:
    forms::DialogKeys keys_;
};

PX_Conf_Del& delete_confirmation_form();
