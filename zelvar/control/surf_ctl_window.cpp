// The control's window: activation in place, the centred GL square with the
// margin and border around it, the GL context's set-up and release, the draw
// entry point, and the mouse drag that orbits the camera.
#include "zelvar/control/surf_ctl.h"

#include "platform/gl/gl_context.h"
#include "platform/gl/gl_window.h"
#include "platform/gl/pixel_format.h"
#include "zelvar/control/control_window.h"
#include "zelvar/control/gl_font.h"
#include "zelvar/control/gl_texture.h"
#include "zelvar/control/pixel_format_palette.h"
#include "zelvar/control/resources.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QWindow>

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

using namespace com;

namespace {

QColor ColourOf(OLE_COLOR c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

// Double buffer, RGBA, depth; colours as deep as a palette screen has, else 24 bits.
QSurfaceFormat ControlPixelFormat(const CDisplayInfo& display)
{
    gl::PixelFormatRequest request;
    request.double_buffer = true;
    request.colour_bits = display.m_bPaletteDisplay ? display.m_nBitsPerPixel : 24;
    request.depth_bits = 32;
    return gl::ChoosePixelFormat(request);
}

// The drag cursor of the library's resources; the hot spot is in the
// cursor file's first directory entry.
QCursor LoadDragCursor()
{
    const QByteArray bytes = zelvar::LoadResource("cursor", zelvar::IDC_DRAG);
    const QImage image = QImage::fromData(bytes, "CUR");
    if (image.isNull() || bytes.size() < 14)
        return QCursor(Qt::CrossCursor);
    auto word = [&](int at) {
        return static_cast<int>(static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1]) << 8);
    };
    return QCursor(QPixmap::fromImage(image), word(10), word(12));
}

// One-pixel frame: top and left in one colour, bottom and right in another.
void DrawFrame(QPainter& painter, const QRect& r, const QColor& top_left, const QColor& bottom_right)
{
    painter.setPen(top_left);
    painter.drawLine(r.left(), r.top(), r.right() - 1, r.top());
    painter.drawLine(r.left(), r.top(), r.left(), r.bottom() - 1);
    painter.setPen(bottom_right);
    painter.drawLine(r.left(), r.bottom(), r.right(), r.bottom());
    painter.drawLine(r.right(), r.top(), r.right(), r.bottom());
}

// A two-pixel edge, raised or sunken on the outside and on the inside.
void DrawEdge(QPainter& painter, const QRect& r, const QPalette& pal, bool outer_raised, bool inner_raised)
{
    if (outer_raised)
        DrawFrame(painter, r, pal.midlight().color(), pal.shadow().color());
    else
        DrawFrame(painter, r, pal.dark().color(), pal.light().color());
    const QRect inner = r.adjusted(1, 1, -1, -1);
    if (inner_raised)
        DrawFrame(painter, inner, pal.light().color(), pal.dark().color());
    else
        DrawFrame(painter, inner, pal.shadow().color(), pal.midlight().color());
}

int Width(const Rect& r) { return r.right - r.left; }
int Height(const Rect& r) { return r.bottom - r.top; }

// Embedding a window makes the widgets it sits in native windows, and with
// them their siblings; each window the system makes is stacked above those
// made before it, whatever the widgets' own order. A form in front could then
// lie under the one behind it: it would show what was there before and its
// clicks would go to the other. Stacks every native window from `widget` up
// to its top-level window as the widgets stand, the last child on top.
void StackNativeWindowsAsWidgets(QWidget* widget)
{
    for (QWidget* w = widget; w && !w->isWindow(); w = w->parentWidget()) {
        const QObjectList siblings = w->parentWidget()->children();
        for (QObject* o : siblings)
            if (auto* sibling = qobject_cast<QWidget*>(o); sibling && !sibling->isWindow() && sibling->internalWinId())
                if (QWindow* native = sibling->windowHandle())
                    native->raise();
    }
}

} // namespace

// ---- activation in place ---------------------------------------------------

HRESULT CKVO_SurfCtlV1::DoVerb(std::int32_t verb, IOleClientSite* site, QWidget* parent, const Rect* position)
{
    return guard_exceptions([&]() -> HRESULT {
        switch (verb) {
        case OLEIVERB_PRIMARY:
        case OLEIVERB_SHOW:
        case OLEIVERB_UIACTIVATE:
        case OLEIVERB_INPLACEACTIVATE:
            if (!parent)
                return E_INVALIDARG;
            if (site && !m_spClientSite)
                SetClientSite(site);
            if (!m_window) {
                m_window = new ControlWindow(*this, parent);
                OnCreate();
            } else if (m_window->parentWidget() != parent) {
                m_window->setParent(parent);
            }
            if (position)
                SetObjectRects(position, nullptr);
            m_window->show();
            return S_OK;
        case OLEIVERB_HIDE: return InPlaceDeactivate();
        default: return E_NOTIMPL;
        }
    });
}

HRESULT CKVO_SurfCtlV1::GetWindow(QWidget** window)
{
    if (!window)
        return E_POINTER;
    *window = m_window.data();
    return m_window ? S_OK : E_FAIL;
}

HRESULT CKVO_SurfCtlV1::InPlaceDeactivate()
{
    // Destroying the window runs its destroy handling, which releases GL.
    delete m_window.data();
    return S_OK;
}

HRESULT CKVO_SurfCtlV1::SetObjectRects(const Rect* position, const Rect*)
{
    if (!position)
        return E_POINTER;
    if (!m_window)
        return E_UNEXPECTED;
    m_window->setGeometry(position->left, position->top, position->right - position->left,
                          position->bottom - position->top);
    return S_OK;
}

// ---- window messages -------------------------------------------------------

void CKVO_SurfCtlV1::OnCreate()
{
    m_hDragCursor = LoadDragCursor();
    m_bBlockFontUpdates = 0;
    m_window->setCursor(Qt::ArrowCursor);
}

void CKVO_SurfCtlV1::OnDestroy()
{
    ReleaseOpenGL();
    delete m_glContainer.data();
    m_hGLWnd = nullptr;
    // Nothing may paint into the window while it goes.
    m_window = nullptr;
}

void CKVO_SurfCtlV1::OnSize()
{
    if (!m_hDC)
        return;
    m_bGLReady = LayoutGLWindow(m_rcGL) ? 1 : 0;
    if (m_bGLReady && m_hRC)
        if (gl::CurrentContext current(*m_hRC); current)
            glViewport(0, 0, Width(m_rcGL), Height(m_rcGL));
    if (m_bGLReady)
        InvalidateAllLists();
}

void CKVO_SurfCtlV1::OnGLExposed()
{
    // The square shows what the next draw renders.
    if (m_window)
        m_window->update();
}

void CKVO_SurfCtlV1::OnGLButtonDown(int x, int y)
{
    if (!m_bEnabled || !m_hGLWnd)
        return;
    m_fDragStartX = static_cast<float>(x);
    m_fLastDragY = static_cast<float>(y);
    m_fDragDirX = m_vEye[0] / m_fEyeDistance;
    m_fDragDirY = m_vEye[1] / m_fEyeDistance;
    m_hGLWnd->SetCapture();
    m_hGLWnd->setCursor(m_hDragCursor.value_or(QCursor(Qt::CrossCursor)));
}

void CKVO_SurfCtlV1::OnGLMouseMove(int x, int y)
{
    if (!m_bEnabled || !m_hGLWnd)
        return;
    if (m_hGLWnd->HasCapture()) {
        m_hGLWnd->setCursor(m_hDragCursor.value_or(QCursor(Qt::CrossCursor)));
        OrbitCamera(static_cast<float>(x), static_cast<float>(y));
    } else {
        m_hGLWnd->setCursor(Qt::CrossCursor);
    }
}

void CKVO_SurfCtlV1::OnGLButtonUp()
{
    // Also while disabled: a drag must never keep the mouse.
    if (m_hGLWnd && m_hGLWnd->HasCapture()) {
        m_hGLWnd->ReleaseCapture();
        m_hGLWnd->setCursor(Qt::CrossCursor);
    }
}

// ---- layout and border -----------------------------------------------------

int CKVO_SurfCtlV1::GetBorderThickness() const noexcept
{
    switch (m_nBorderStyle) {
    case bsLine: return 1;
    case bsBump:
    case bsEtched:
    case bsRaised:
    case bsSunken: return 2;
    default: return 0;
    }
}

bool CKVO_SurfCtlV1::LayoutGLWindow(Rect& square)
{
    const int a = GetBorderThickness();
    m_rgnMargin = QRegion();
    const int W = m_window ? m_window->width() : 0;
    const int H = m_window ? m_window->height() : 0;
    if (W > 0 && H > 0) {
        QRect inner(0, 0, W, H);
        if (2 * a < W && 2 * a < H)
            inner.adjust(a, a, -a, -a);
        m_rgnMargin = QRegion(inner);
    }
    // 64 bits: any stored border width gives a margin without overflow. A
    // negative width stays stored as put, and lays out as no margin.
    const long long m = 2LL * (a + std::max<long long>(0, m_nBorderWidth));
    const long long h = (H <= m || W <= m) ? 0 : std::min(H - m, W - m) / 2;
    if (h <= 0 || !m_window) {
        square = {};
        return false;
    }
    const long long cx = W / 2, cy = H / 2;
    square = {static_cast<std::int32_t>(cx - h), static_cast<std::int32_t>(cy - h), static_cast<std::int32_t>(cx + h),
              static_cast<std::int32_t>(cy + h)};
    const QRect gl_rect(square.left, square.top, Width(square), Height(square));
    m_rgnMargin = m_rgnMargin.xored(QRegion(gl_rect));

    if (m_hGLWnd) {
        m_glContainer->setGeometry(gl_rect);
        return true;
    }
    auto* window = new gl::GLWindow(*m_window, ControlPixelFormat(m_displayInfo));
    window->setCursor(Qt::CrossCursor);
    m_hGLWnd = window;
    m_glContainer = QWidget::createWindowContainer(window, m_window);
    // The square's window goes inside a native window of its container, and
    // so every widget from there up to the form, with its siblings, gets its
    // own now. Left to the host, a widget that holds the control could get one
    // later (a dialog made native makes its owner's children native): a new
    // window, stacked over the square's, which would stay outside it, and the
    // square would show that window's black until the control is made anew.
    m_glContainer->setAttribute(Qt::WA_NativeWindow);
    // Placed once shown: until its first showing the container places the
    // square's window as if it were not native, at the square's place in the
    // form's window rather than at the origin of its own.
    m_glContainer->show();
    m_glContainer->setGeometry(gl_rect);
    StackNativeWindowsAsWidgets(m_glContainer);
    return true;
}

void CKVO_SurfCtlV1::DrawBorder(QPainter& painter)
{
    if (!m_window)
        return;
    const QRect r = m_window->rect();
    const QPalette& pal = m_window->palette();
    switch (m_nBorderStyle) {
    case bsLine:
        painter.setPen(Qt::black);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(r.adjusted(0, 0, -1, -1));
        break;
    case bsBump: DrawEdge(painter, r, pal, true, false); break;
    case bsEtched: DrawEdge(painter, r, pal, false, true); break;
    case bsRaised: DrawEdge(painter, r, pal, true, true); break;
    case bsSunken: DrawEdge(painter, r, pal, false, false); break;
    default: break;
    }
}

// ---- GL set-up, draw and release -------------------------------------------

void CKVO_SurfCtlV1::SetupPixelFormat()
{
    if (m_hGLWnd)
        m_hGLWnd->SetPixelFormat(ControlPixelFormat(m_displayInfo));
}

bool CKVO_SurfCtlV1::InitOpenGL()
{
    m_bGLReady = 0;
    if (!LayoutGLWindow(m_rcGL))
        return false;
    m_displayInfo.Refresh();
    if (m_hGLWnd)
        m_hDC = m_hGLWnd;
    if (!m_hDC)
        return false;
    m_bGLReady = 1;
    SetupPixelFormat();
    m_hRC = gl::GLContext::Create(*m_hGLWnd);
    if (m_hRC) {
        gl::CurrentContext current(*m_hRC);
        if (current) {
            m_scene.gl_fonts = true;
            glViewport(0, 0, Width(m_rcGL), Height(m_rcGL));
            InitLighting();
            if (m_displayInfo.m_bPaletteDisplay)
                m_hPalette = CreatePixelFormatPalette(m_hRC->Descriptor());
            return true;
        }
    }
    // No context for this window: try again at the next draw.
    m_hRC.reset();
    m_bGLReady = 0;
    return false;
}

HRESULT CKVO_SurfCtlV1::OnDraw(QPainter& painter, const QRect& bounds)
{
    if (m_scene.gl_setup && InitOpenGL()) {
        m_scene.gl_setup = false;
        InvalidateAllLists();
    }
    const QColor back = ColourOf(m_clrBackColor);
    painter.save();
    painter.setClipRegion(m_rgnMargin);
    painter.fillRect(bounds, back);
    painter.restore();
    if (m_hGLWnd) {
        DrawBorder(painter);
        if (m_bGLReady && m_bEnabled)
            RenderFrame(0);
        else
            painter.fillRect(bounds, back);
    }
    return S_OK;
}

void CKVO_SurfCtlV1::ReleaseOpenGL()
{
    // What the context holds is deleted while it is current; whatever could
    // not be goes with the context itself. Other controls' fonts and
    // textures live in their own contexts and stay.
    {
        std::optional<gl::CurrentContext> current;
        if (m_hRC)
            current.emplace(*m_hRC);
        if (current && *current)
            DeleteSceneLists();
        DeleteGLFont(m_pScreenOutlineFont);
        DeleteGLFont(m_pScreenBitmapFont);
        DeleteGLTexture(m_pFloorTexture);
        DeleteGLTexture(m_pWallTexture);
    }
    m_pScreenOutlineFont = nullptr;
    m_pScreenBitmapFont = nullptr;
    m_pFloorTexture = nullptr;
    m_pWallTexture = nullptr;
    m_scene.floor_texture = true;
    m_scene.wall_texture = true;
    m_nRoomList = m_nSurfaceList = m_nAxesList = m_nLabelsList = 0;
    m_hRC.reset();
    m_hPalette.reset();
    m_rgnMargin = QRegion();
    m_hDC = nullptr;
    m_bGLReady = 0;
    m_scene.gl_setup = true;
    m_scene.gl_fonts = true;
}

// ---- mouse orbit -----------------------------------------------------------

void CKVO_SurfCtlV1::OrbitCamera(float x, float y)
{
    // A drag of 0.4 of the square's side turns one radian.
    const double d = 0.4 * Width(m_rcGL);
    if (d <= 0)
        return;
    const double D = m_fEyeDistance;
    double s = m_vEye[2] / D + (y - m_fLastDragY) / d;
    m_fLastDragY = y;
    s = std::clamp(s, -0.999, 0.999);
    const double c = std::sqrt(1 - s * s);
    const double a = std::atan2(m_fDragDirY, m_fDragDirX) - (x - m_fDragStartX) / d;
    m_vEye[0] = static_cast<float>(D * c * std::cos(a));
    m_vEye[1] = static_cast<float>(D * c * std::sin(a));
    m_vEye[2] = static_cast<float>(D * s);
    // Azimuth 0 looks from -y, growing counter-clockwise seen from above.
    double azimuth = std::atan2(m_vEye[1], m_vEye[0]) + std::numbers::pi / 2;
    if (azimuth < 0)
        azimuth += 2 * std::numbers::pi;
    const double elevation = std::atan2(m_vEye[2], std::hypot(m_vEye[0], m_vEye[1]));
    m_fAzimuth = static_cast<float>(azimuth * 180 / std::numbers::pi);
    m_fElevation = static_cast<float>(elevation * 180 / std::numbers::pi);
    RepaintNow();
}
