/*
 * Builds the small window that shows a piece of help text in given colours and font. The
 * constructor settles colours, font and size at once, so a caller can place the popup by its size
 * before showing it. The accessors read back from the widgets, and so report the colours really
 * used.
 */
#include "platform/system/help_popup.h"

#include <QLabel>
#include <QVBoxLayout>

namespace help_engine {

namespace {

// Red is in the lowest byte: 0x0000FF gives pure red and 0xFF0000 pure blue.
QColor unpacked(std::int32_t packed)
{
    const auto c = static_cast<std::uint32_t>(packed);
    return QColor(static_cast<int>(c & 0xff), static_cast<int>((c >> 8) & 0xff), static_cast<int>((c >> 16) & 0xff));
}

} // namespace

// Reads family, size and styles from a list separated by commas; the third part is passed over.
// "Arial, 12, , BOLD ITALIC" gives Arial at 12 points, bold and italic. A missing family keeps the
// application's font, and a missing, unreadable or non-positive size becomes 10.
QFont popup_font(std::string_view font)
{
    QStringList parts = QString::fromUtf8(font.data(), static_cast<qsizetype>(font.size())).split(',');
    QFont f;
    if (!parts.isEmpty() && !parts[0].trimmed().isEmpty())
        f.setFamily(parts[0].trimmed());
    bool ok = false;
    const double size = parts.size() > 1 ? parts[1].trimmed().toDouble(&ok) : 0;
    f.setPointSizeF(ok && size > 0 ? size : 10);
    // Everything from the fourth part on is joined, so styles may be separated by spaces or
    // commas.
    const QString styles = parts.size() > 3 ? parts.mid(3).join(' ').toLower() : QString();
    f.setBold(styles.contains(QLatin1String("bold")));
    f.setItalic(styles.contains(QLatin1String("italic")));
    f.setUnderline(styles.contains(QLatin1String("underline")));
    return f;
}

HelpPopup::HelpPopup(std::string_view text, std::int32_t foreground, std::int32_t background, std::string_view font)
    : QFrame(nullptr, Qt::Popup)
{
    setObjectName(QStringLiteral("help_popup"));
    setAttribute(Qt::WA_DeleteOnClose);
    // Closing the popup must not count as closing the last window, which would end the
    // application.
    setAttribute(Qt::WA_QuitOnClose, false);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    // A negative colour asks for the default.
    QColor fore = foreground < 0 ? QColor(Qt::black) : unpacked(foreground);
    QColor back = background < 0 ? QColor(255, 255, 225) : unpacked(background);
    // Text in the colour of its ground cannot be read: fall back to the usual pair.
    if (fore == back) {
        fore = Qt::black;
        back = QColor(255, 255, 225);
    }
    QPalette pal = palette();
    pal.setColor(QPalette::Window, back);
    pal.setColor(QPalette::WindowText, fore);
    setPalette(pal);
    setAutoFillBackground(true);
    label_ = new QLabel(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())), this);
    label_->setObjectName(QStringLiteral("popup_text"));
    // Keeps "<" and "&" in the help text from being taken as markup.
    label_->setTextFormat(Qt::PlainText);
    label_->setWordWrap(true);
    label_->setMaximumWidth(420);
    label_->setFont(popup_font(font));
    label_->setPalette(pal);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 6, 8, 6);
    layout->addWidget(label_);
    // Must come after the text, font and maximum width are set, since the size follows from them.
    adjustSize();
}

QString HelpPopup::text() const { return label_->text(); }
QColor HelpPopup::text_colour() const { return palette().color(QPalette::WindowText); }
QColor HelpPopup::back_colour() const { return palette().color(QPalette::Window); }

} // namespace help_engine
