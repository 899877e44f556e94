#include "platform/forms/command_button.h"

#include "platform/forms/colour.h"

namespace forms {

CommandButton::CommandButton(QWidget* parent, std::string name, int index)
    : Control(new QPushButton(parent), std::move(name), index), button_(static_cast<QPushButton*>(widget()))
{
    button_->setAutoDefault(false);
    QObject::connect(button_, &QPushButton::clicked, button_, [this] {
        if (on_click)
            on_click();
    });
}

void CommandButton::set_back_colour(std::int32_t packed)
{
    Control::set_back_colour(packed);
    // A coloured face needs a style sheet: the native style ignores the palette.
    button_->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; }").arg(to_qcolor(packed).name()));
}

} // namespace forms
