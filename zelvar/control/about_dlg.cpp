/*
 * Builds and paints a frameless About box whose face is a bitmap resource. The constructor lays
 * out the OK button and small picture in dialog units; the face is loaded when the box is first
 * shown, and paintEvent draws it with the name, version and frame on top. Layout and painting both
 * derive their units from the dialog's font, so the texts stay aligned with the controls.
 */
#include "zelvar/control/about_dlg.h"

#include "zelvar/control/dialog_units.h"
#include "zelvar/control/resources.h"

#include "platform/forms/modal.h"

#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("about_zelvar"));
    setFont(zelvar::DialogFont());
    // The picture covers the whole face: nothing is erased beneath it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The units are measured from the font, so it must be set first; with a base width of 6, 202
    // units make 202 * 6 / 4 = 303 pixels.
    const zelvar::DialogUnits du(font());
    setFixedSize(du.x(202), du.y(127));

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("1"));
    ok->setDefault(true);
    du.place(*ok, 153, 108, 42, 14);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* small_picture = new QLabel(this);
    small_picture->setObjectName(QStringLiteral("small_picture"));
    small_picture->setAlignment(Qt::AlignCenter);
    QPixmap wall;
    wall.loadFromData(zelvar::LoadResource("bitmap", zelvar::IDB_WALL), "BMP");
    small_picture->setPixmap(wall);
    du.place(*small_picture, 151, 27, 44, 38);
    // A picture control takes the size of its picture.
    if (!wall.isNull())
        small_picture->resize(wall.size());
}

int CAboutDlg::DoModal() { return forms::run_modal(*this, parentWidget()); }

// A failed load leaves the members untouched, so m_bitmap stays null: paintEvent then fills the
// face plainly and the next show tries again.
bool CAboutDlg::LoadPicture()
{
    QImage image;
    if (!image.loadFromData(zelvar::LoadResource("bitmap", zelvar::IDB_ABOUT), "BMP"))
        return false;
    // Taken from the QImage, since a QPixmap does not offer the colour table.
    m_palette = image.colorTable();
    m_bitmap = QPixmap::fromImage(image);
    m_sizeBitmap = image.size();
    return true;
}

void CAboutDlg::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_bitmap.isNull())
        LoadPicture();
}

void CAboutDlg::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (m_bitmap.isNull())
        p.fillRect(rect(), palette().color(QPalette::Window));
    else
        p.drawPixmap(0, 0, m_bitmap);
    // The library's name and version over the picture's open sky.
    const zelvar::DialogUnits du(font());
    QFont title = font();
    title.setPointSize(16);
    title.setBold(true);
    p.setPen(QColor(0x20, 0x30, 0x60));
    p.setFont(title);
    p.drawText(du.rect(8, 6, 140, 16), Qt::AlignLeft | Qt::AlignVCenter,
               zelvar::LoadResourceString(zelvar::IDS_PROJNAME));
    QFont small = font();
    small.setBold(true);
    p.setFont(small);
    p.drawText(du.rect(8, 22, 140, 9), Qt::AlignLeft | Qt::AlignVCenter,
               zelvar::VersionValue(QStringLiteral("ProductName")));
    p.drawText(du.rect(8, 31, 140, 9), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Version ") + zelvar::VersionValue(QStringLiteral("FileVersion")));
    // A one-pixel frame, as a dialog's modal frame shows.
    p.setPen(palette().color(QPalette::Dark));
    p.setBrush(Qt::NoBrush);
    // A one-pixel outline reaches one pixel past the rectangle's size, so a 303-pixel width is
    // reduced to end at column 302.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}
