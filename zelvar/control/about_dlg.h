// CAboutDlg: the control's About box: the library's picture as its face,
// its name and version, its small picture and an OK button.
#pragma once

#include <QDialog>
#include <QList>
#include <QPixmap>
#include <QRgb>

class CAboutDlg : public QDialog {
public:
    explicit CAboutDlg(QWidget* parent = nullptr);

    // Shows the box modally; returns once OK (or Escape) closes it.
    int DoModal();

    // The face picture while the box is shown (null before), its size and
    // the colour table it came with.
    const QPixmap& Picture() const noexcept { return m_bitmap; }
    QSize PictureSize() const noexcept { return m_sizeBitmap; }
    const QList<QRgb>& PictureColours() const noexcept { return m_palette; }

protected:
    void showEvent(QShowEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    bool LoadPicture();

    QPixmap m_bitmap;
    QList<QRgb> m_palette;
    QSize m_sizeBitmap;
};
