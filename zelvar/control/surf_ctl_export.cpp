// Images of the current view: each export renders one frame off screen, in
// a context, fonts, display lists and textures of its own, into a 24-bit
// image, uses it and throws it all away.
#include "zelvar/control/surf_ctl.h"

#include "zelvar/control/gl_font.h"
#include "zelvar/control/gl_texture.h"

#include "platform/forms/device_context.h"
#include "platform/gl/offscreen_context.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QString>

#include <GL/gl.h>

#include <cstdint>
#include <limits>
#include <utility>

using namespace com;

namespace {

int Width(const Rect& r) { return r.right - r.left; }
int Height(const Rect& r) { return r.bottom - r.top; }

// Bytes of a 24-bit image's pixels, rows padded to four bytes, in 64 bits;
// 0 when the size has no pixels or more than the image's fields can hold.
std::int64_t ImageBytes(std::int64_t w, std::int64_t h)
{
    if (w <= 0 || h <= 0)
        return 0;
    const std::int64_t bytes = (24 * w + 31) / 32 * 4 * h;
    return bytes > std::numeric_limits<std::int32_t>::max() ? 0 : bytes;
}

} // namespace

bool CKVO_SurfCtlV1::CreateOffscreenContext(int w, int h)
{
    if (ImageBytes(w, h) == 0)
        return false;
    m_pOffscreenDib = CreateDibImage(w, h, 24, 0);
    if (!m_pOffscreenDib)
        return false;
    m_hOffscreenRC = gl::OffscreenContext::Create(w, h);
    if (!m_hOffscreenRC || !m_hOffscreenRC->MakeCurrent())
        return false;
    CreateOffscreenFonts(w);
    m_hOffscreenRC->DoneCurrent();
    return true;
}

void CKVO_SurfCtlV1::PrepareOffscreenFrame(int w, int h)
{
    if (!m_hOffscreenRC->MakeCurrent())
        return;
    // The screen's lists and textures belong to the screen's context: the
    // frame makes its own, which go with the off-screen context.
    if (!m_bScreenObjectsAside) {
        SwapSceneObjects(m_screenObjects);
        m_bScreenObjectsAside = true;
    }
    glViewport(0, 0, w, h);
    InitLighting();
    InvalidateAllLists();
    RenderFrame(1);
    m_hOffscreenRC->DoneCurrent();
    InvalidateAllLists();
}

void CKVO_SurfCtlV1::ReadOffscreenFrame()
{
    if (m_hOffscreenRC && m_pOffscreenDib)
        m_hOffscreenRC->ReadPixels(m_pOffscreenDib->bits.data());
}

void CKVO_SurfCtlV1::SwapSceneObjects(SceneObjects& other) noexcept
{
    std::swap(m_nRoomList, other.room);
    std::swap(m_nSurfaceList, other.surface);
    std::swap(m_nAxesList, other.axes);
    std::swap(m_nLabelsList, other.labels);
    std::swap(m_pFloorTexture, other.floor);
    std::swap(m_pWallTexture, other.wall);
}

void CKVO_SurfCtlV1::ReleaseOffscreenContext()
{
    if (m_hOffscreenRC && m_hOffscreenRC->MakeCurrent()) {
        // What the off-screen frame made goes with its own context current.
        if (m_bScreenObjectsAside) {
            DeleteSceneLists();
            DeleteSceneTextures();
        }
        DeleteGLFont(m_pOffscreenOutlineFont);
        DeleteGLFont(m_pOffscreenBitmapFont);
        m_pOffscreenOutlineFont = nullptr;
        m_pOffscreenBitmapFont = nullptr;
        m_hOffscreenRC->DoneCurrent();
    }
    if (m_bScreenObjectsAside) {
        m_nRoomList = m_nSurfaceList = m_nAxesList = m_nLabelsList = 0;
        m_pFloorTexture = m_pWallTexture = nullptr;
        SwapSceneObjects(m_screenObjects);
        m_bScreenObjectsAside = false;
    }
    m_hOffscreenRC.reset();
    DestroyDibImage(std::move(m_pOffscreenDib));
}

// A copy of the off-screen image the right way up; null without one.
QImage CKVO_SurfCtlV1::OffscreenImage() const
{
    const DibImage* dib = m_pOffscreenDib.get();
    if (!IsDibImage(dib) || GetDibBitCount(dib) != 24)
        return {};
    const std::int32_t w = GetDibWidth(dib), h = GetDibHeight(dib);
    QImage image(w, h, QImage::Format_RGB888);
    if (image.isNull())
        return {};
    for (std::int32_t y = 0; y < h; ++y) {
        const std::uint8_t* from = dib->rows[static_cast<std::size_t>(y)];
        uchar* to = image.scanLine(y);
        for (std::int32_t x = 0; x < w; ++x) {
            to[3 * x] = from[3 * x + 2];
            to[3 * x + 1] = from[3 * x + 1];
            to[3 * x + 2] = from[3 * x];
        }
    }
    return image;
}

namespace {

// The palette's colours as a colour table for an indexed image.
QList<QRgb> ColourTable(const LogicalPalette& palette)
{
    QList<QRgb> table;
    for (const PaletteEntry& e : palette.entries)
        table.push_back(qRgb(e.peRed, e.peGreen, e.peBlue));
    return table;
}

} // namespace

bool CKVO_SurfCtlV1::CanExport() const noexcept
{
    // Without a GL square of some size there is no frame to draw and no
    // scale for the title: a control never shown, too small, or gone.
    return m_bGLReady && m_hDC && Width(m_rcGL) > 0 && Height(m_rcGL) > 0;
}

HRESULT CKVO_SurfCtlV1::CopyImage()
{
    if (!CanExport())
        return S_OK;
    const int w = Width(m_rcGL), h = Height(m_rcGL);
    if (CreateOffscreenContext(w, h)) {
        PrepareOffscreenFrame(w, h);
        const QImage image = OffscreenImage();
        if (!image.isNull())
            if (QClipboard* clipboard = QGuiApplication::clipboard())
                clipboard->setImage(image);
    }
    ReleaseOffscreenContext();
    return S_OK;
}

HRESULT CKVO_SurfCtlV1::SaveImage(VARIANT_BOOL* pSuccess, BSTR FileName)
{
    if (!pSuccess)
        return E_POINTER;
    *pSuccess = VARIANT_FALSE;
    if (!CanExport())
        return S_OK;
    const int w = Width(m_rcGL), h = Height(m_rcGL);
    // The name stays Unicode: a narrowed name could open another file.
    const QString path = QString::fromUtf16(bstr_view(FileName).data(), bstr_view(FileName).size());
    bool saved = false;
    if (CreateOffscreenContext(w, h)) {
        PrepareOffscreenFrame(w, h);
        saved = SaveDibImageAsBmp(m_pOffscreenDib.get(), path) == 1;
    }
    ReleaseOffscreenContext();
    *pSuccess = saved ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
}

HRESULT CKVO_SurfCtlV1::PrintImage(std::int32_t Left, std::int32_t Top, std::int32_t width, std::int32_t Height,
                                   std::int32_t PrinterDC)
{
    QPainter* printer = forms::DeviceContext::Find(PrinterDC);
    if (!printer || !CanExport() || ImageBytes(width, Height) == 0)
        return S_OK;
    if (CreateOffscreenContext(width, Height)) {
        PrepareOffscreenFrame(width, Height);
        QImage image = OffscreenImage();
        // A device of few colours gets the image in its own best colours.
        if (!image.isNull() && printer->device() && printer->device()->depth() <= 8)
            if (const auto palette = MedianCutPalette(m_pOffscreenDib.get(), 7))
                image = image.convertToFormat(QImage::Format_Indexed8, ColourTable(*palette));
        if (!image.isNull()) {
            // The handle's coordinates are the device's own pixels.
            printer->save();
            printer->resetTransform();
            printer->drawImage(QPoint(Left, Top), image);
            printer->restore();
        }
    }
    ReleaseOffscreenContext();
    return S_OK;
}

void CKVO_SurfCtlV1::CreateOffscreenFonts(int w)
{
    const int bits = FontAttributeBits();
    // Sized as for a memory bitmap compatible with the screen.
    const QImage memory(1, 1, QImage::Format_RGB32);
    m_pOffscreenOutlineFont = CreateOutlineFont(memory, FontFace(), 0.4f, 0.2f, bits, m_displayInfo.m_bWindowsNT != 0);
    // The title keeps its share of the image: its size scales with the
    // export's width against the screen square's.
    const int s = static_cast<int>(static_cast<double>(w) / Width(m_rcGL) * m_nFontSize * 10);
    m_pOffscreenBitmapFont = CreateBitmapFont(memory, FontFace(), s, s, bits, m_displayInfo.m_bWindowsNT != 0);
}
