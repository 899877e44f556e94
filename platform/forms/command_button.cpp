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
    // The sheet draws the whole button, so it draws the focus mark too: a
    // heavier frame on the button that Enter or Space would press.
    const QColor face = to_qcolor(packed);
    button_->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; border: 1px solid %2;"
                                          " border-radius: 3px; padding: 2px; }"
                                          "QPushButton:focus { border: 3px solid %3; }"
                                          "QPushButton:pressed { background-color: %2; }"
                                          "QPushButton:disabled { color: %2; }")
                               .arg(face.name(), face.darker(160).name(), QColor(0, 0, 128).name()));
}

} // namespace forms
