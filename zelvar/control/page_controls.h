// Building blocks shared by the two property pages: controls made at their
// dialog-unit places and named by their ids, and the pages' bold label font.
#pragma once

#include "platform/com/unknown.h"
#include "zelvar/control/dialog_units.h"
#include "zelvar/control/surf_ctl_interface.h"

#include <QString>

#include <initializer_list>
#include <vector>

class CDisplayInfo;
class CFontInfo;
class QWidget;

namespace zelvar {

// The pages' dialogs are 270 x 150 dialog units.
constexpr int kPageWidthUnits = 270;
constexpr int kPageHeightUnits = 150;
QSize PageSize();

// Names w by its id, gives it the dialog font and puts it at its place.
template <class W>
W* PlaceControl(W* w, const DialogUnits& du, int id, int x, int y, int width, int height)
{
    w->setObjectName(QString::number(id));
    du.place(*w, x, y, width, height);
    return w;
}

QWidget* MakeGroupBox(QWidget& dialog, const DialogUnits& du, int id, const QString& text, int x, int y, int w, int h);
// A static text; centred ones wrap like a centred static does.
QWidget* MakeText(QWidget& dialog, const DialogUnits& du, int id, const QString& text, bool centred, int x, int y,
                  int w, int h);

// The control interface of the first object a page was handed, or empty.
com::ComPtr<IKVO_SurfCtlV1> FirstControl(const std::vector<com::ComPtr<com::IUnknown>>& objects);

// "Arial" 8 bold made for the dialog and given to the listed labels.
void ApplyLabelFont(CFontInfo& font, const CDisplayInfo& display, QWidget& dialog, std::initializer_list<int> ids);

} // namespace zelvar
