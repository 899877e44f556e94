/*
 * Makes the child controls of a dialog at places given in dialog units, and helps a page find its
 * object and set its label font. The controls are children of the dialog, which deletes them.
 */
#include "zelvar/control/page_controls.h"

#include "zelvar/control/display_info.h"
#include "zelvar/control/font_info.h"

#include <QGroupBox>
#include <QLabel>

namespace zelvar {

QSize PageSize()
{
    const DialogUnits du(DialogFont());
    return {du.x(kPageWidthUnits), du.y(kPageHeightUnits)};
}

QWidget* MakeGroupBox(QWidget& dialog, const DialogUnits& du, int id, const QString& text, int x, int y, int w, int h)
{
    auto* box = new QGroupBox(text, &dialog);
    // Made first, so the controls placed over it stay on top.
    box->lower();
    return PlaceControl(box, du, id, x, y, w, h);
}

QWidget* MakeText(QWidget& dialog, const DialogUnits& du, int id, const QString& text, bool centred, int x, int y,
                  int w, int h)
{
    auto* label = new QLabel(text, &dialog);
    // Without this, QLabel would guess the format and could render a text that looks like markup.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(centred ? Qt::AlignHCenter | Qt::AlignTop : Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(true);
    return PlaceControl(label, du, id, x, y, w, h);
}

com::ComPtr<IKVO_SurfCtlV1> FirstControl(const std::vector<com::ComPtr<com::IUnknown>>& objects)
{
    // Later objects are not tried when the first one is null.
    if (objects.empty() || !objects.front())
        return {};
    return objects.front().as<IKVO_SurfCtlV1>();
}

void ApplyLabelFont(CFontInfo& font, const CDisplayInfo& display, QWidget& dialog, std::initializer_list<int> ids)
{
    // The order matters: the font is described, then created for the dialog, and only then given
    // to the labels.
    font.Set(QStringLiteral("Arial"), 8, true, false, false, false);
    font.CreateFont(dialog, display.m_bWindowsNT != 0);
    for (int id : ids)
        font.ApplyToItem(dialog, id);
}

} // namespace zelvar
