/*
 * Paints the indicator centred in the widget's height and wraps the text to its right.
 */
#include "zelvar/control/multi_line_check_box.h"

#include <QStyleOptionButton>
#include <QStylePainter>

void MultiLineCheckBox::paintEvent(QPaintEvent*)
{
    QStylePainter p(this);
    QStyleOptionButton opt;
    initStyleOption(&opt);
    QRect box = style()->subElementRect(QStyle::SE_CheckBoxIndicator, &opt, this);
    box.moveTop((height() - box.height()) / 2);
    // The copy keeps the state set by initStyleOption, such as checked or disabled, and changes
    // only the place.
    QStyleOptionButton indicator = opt;
    indicator.rect = box;
    p.drawPrimitive(QStyle::PE_IndicatorCheckBox, indicator);
    // QRect's right is its last column: a box 13 wide at 0 starts the text at 17.
    const QRect text_rect = rect().adjusted(box.right() + 5, 0, 0, 0);
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(text_rect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap | Qt::TextShowMnemonic, text());
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = text_rect;
        p.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}
