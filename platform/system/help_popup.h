// A text popup of the help viewer: a small framed window at a point that
// closes at the next click.
#pragma once

#include <QFrame>

#include <cstdint>
#include <string_view>

class QLabel;

namespace help_engine {

class HelpPopup : public QFrame {
    Q_OBJECT
public:
    // Colours packed red + 256 green + 65536 blue, -1 the default; font as
    // "face, size, charset, styles" with the styles "Bold", "Italic" and "Underline".
    HelpPopup(std::string_view text, std::int32_t foreground, std::int32_t background, std::string_view font);

    QString text() const;
    QColor text_colour() const;
    QColor back_colour() const;

private:
    QLabel* label_;
};

// The font that a popup's font text names.
QFont popup_font(std::string_view font);

} // namespace help_engine
