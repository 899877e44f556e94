#include "platform/forms/caption_fit.h"

#include <QAbstractButton>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QStyle>
#include <QStyleOptionButton>

#include <algorithm>
#include <cmath>

namespace forms {

namespace {

// The narrowest a caption is condensed to.
constexpr int least_stretch = 50;

int single_line_width(const QFontMetrics& m, const QString& text)
{
    int w = 0;
    for (const QString& line : text.split(QLatin1Char('\n')))
        w = std::max(w, m.horizontalAdvance(line));
    return w;
}

} // namespace

CaptionFit::CaptionFit(QWidget* widget) : QObject(widget), widget_(widget) { widget->installEventFilter(this); }

bool CaptionFit::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == widget_ && (e->type() == QEvent::Resize || e->type() == QEvent::FontChange))
        fit();
    return false;
}

void CaptionFit::fit()
{
    if (fitting_)
        return;
    fitting_ = true;
    // Measured as the font stands unstretched; the font is set only when the
    // stretch must change, so the control goes on inheriting its container's font.
    const int stretch_before = widget_->font().stretch();
    QFont f = widget_->font();
    f.setStretch(QFont::Unstretched);
    const QFontMetrics m(f);
    int room = 0, needed = 0;
    if (auto* l = qobject_cast<QLabel*>(widget_)) {
        const QString text = l->text();
        const QRect box = l->contentsRect();
        room = box.width();
        needed = single_line_width(m, text);
        if (needed > room && room > 0 && !text.isEmpty()) {
            // Wrapped, every word on its own width, and every line within the height.
            const QRect wrapped = m.boundingRect(QRect(0, 0, room, 1 << 20), Qt::TextWordWrap, text);
            if (wrapped.width() <= room && wrapped.height() <= box.height()) {
                l->setWordWrap(true);
                needed = room;
            } else if (l->wordWrap()) {
                needed = wrapped.width() > room ? wrapped.width() : room;
                if (wrapped.height() > box.height())
                    needed = static_cast<int>(std::ceil(needed * std::sqrt(double(wrapped.height()) / box.height())));
            }
        }
    } else if (auto* b = qobject_cast<QAbstractButton*>(widget_)) {
        // The box and its gap take what the text does not (asked of the style:
        // the button's own size hint may not have seen the new font yet).
        const int text_width = single_line_width(m, b->text());
        QStyleOptionButton option;
        option.initFrom(b);
        option.text = b->text();
        const int beside =
            b->style()->sizeFromContents(QStyle::CT_CheckBox, &option, QSize(text_width, m.height()), b).width() -
            text_width;
        room = b->width() - beside;
        needed = text_width;
    }
    int stretch = QFont::Unstretched;
    if (needed > room && room > 0)
        // A point short of the exact share: glyph widths round at every stretch.
        stretch = std::clamp(100 * room / needed - 1, least_stretch, 99);
    const bool was_unstretched = stretch_before == QFont::AnyStretch || stretch_before == QFont::Unstretched;
    if (stretch != stretch_before && !(stretch == QFont::Unstretched && was_unstretched)) {
        f.setStretch(stretch);
        widget_->setFont(f);
    }
    fitting_ = false;
}

} // namespace forms
