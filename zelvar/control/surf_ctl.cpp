/*
 * Creates the plot control, answers its interface queries and carries out property reads and
 * writes. A write goes through PutColour, PutLong, PutFlag or PutText, which ask the notify sinks,
 * store the value, run the property's own work method and then announce the change. Most work
 * methods mark parts of m_scene as stale and, once a window exists, repaint; the rebuilding itself
 * is left to the draw. Without a window the marks simply wait for the first one.
 */
#include "zelvar/control/surf_ctl.h"

#include "zelvar/control/control_window.h"
#include "zelvar/control/server_module.h"

#include "platform/gl/gl_context.h"
#include "platform/gl/offscreen_context.h"

#include <QGuiApplication>
#include <QScreen>

#include <GL/gl.h>

#include <cmath>

using namespace com;

namespace {

// Screen resolution for the HIMETRIC extent; 96 without a display.
std::pair<int, int> ScreenPixelsPerInch()
{
    // The cast also fails for a missing or console-only application object, where asking for a
    // screen would make no sense.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        if (QScreen* screen = QGuiApplication::primaryScreen()) {
            int x = static_cast<int>(std::lround(screen->logicalDotsPerInchX()));
            int y = static_cast<int>(std::lround(screen->logicalDotsPerInchY()));
            if (x > 0 && y > 0)
                return {x, y};
        }
    return {96, 96};
}

// Pixels to hundredths of a millimetre, rounded to nearest.
std::int32_t PixelsToHimetric(std::int32_t pixels, int per_inch)
{
    // Adding half the divisor before dividing rounds halves up: 300 pixels at 96 per inch is
    // 762048 / 96 = 7938, where the exact value is 7937.5. The LL keeps the product in 64 bits,
    // since 2540 times more than about 845,000 pixels overflows 32.
    return static_cast<std::int32_t>((2540LL * pixels + per_inch / 2) / per_inch);
}

} // namespace

CKVO_SurfCtlV1::CKVO_SurfCtlV1(IUnknown* outer, Module& module)
    : Implements(outer), m_moduleLock(module), m_propertyNotify(*controlling_unknown()), m_bstrFontName(u"Arial")
{
    // The mesh evaluates a function looked up in m_calculator, which is declared before m_mesh and
    // so is built earlier and destroyed later.
    m_mesh.m_pFunction = m_calculator.FindFunction("F1");
    SyncRanges();
    m_mesh.m_bContinuityCheck = m_bContinuityCheck;
    auto [px, py] = ScreenPixelsPerInch();
    m_sizeNatural = {PixelsToHimetric(300, px), PixelsToHimetric(300, py)};
    m_sizeExtent = m_sizeNatural;
}

CKVO_SurfCtlV1::~CKVO_SurfCtlV1()
{
    // The window's GL objects go with it, while the control still holds them.
    InPlaceDeactivate();
}

HRESULT CKVO_SurfCtlV1::CreateInstance(IUnknown* outer, const IID& iid, void** out)
{
    // The module is passed on to the constructor, which needs it for the lock that the control
    // holds. A non-null outer makes the control part of an aggregate.
    return create_object<CKVO_SurfCtlV1>(outer, iid, out, zelvar::server_module());
}

// Base interfaces are answered by hand, because find_among is given only the derived ones.
// IPersist and IOleWindow are each reached through several bases, so the cast has to name one
// path; keeping to the same path also gives callers the same pointer on every query.
void* CKVO_SurfCtlV1::find_interface(const IID& iid) noexcept
{
    if (iid == IDispatch::iid)
        return static_cast<IDispatch*>(static_cast<IKVO_SurfCtlV1*>(this));
    if (iid == IPersist::iid)
        return static_cast<IPersist*>(static_cast<IPersistStreamInit*>(this));
    if (iid == IProvideClassInfo::iid)
        return static_cast<IProvideClassInfo*>(this);
    if (iid == IOleWindow::iid)
        return static_cast<IOleWindow*>(static_cast<IOleInPlaceObject*>(this));
    return find_among<IKVO_SurfCtlV1, IOleControl, IOleObject, IOleInPlaceActiveObject, IOleInPlaceObject,
                      IQuickActivate, IObjectSafety, IPersistStorage, IPersistStreamInit, IPersistPropertyBag,
                      ISupportErrorInfo, ISpecifyPropertyPages, IPerPropertyBrowsing, ICategorizeProperties,
                      IConnectionPointContainer, IProvideClassInfo2>(this, iid);
}

// ---- scene invalidation -------------------------------------------------

void CKVO_SurfCtlV1::InvalidateRoom()
{
    // The two textures are marked with the room list, so a room change also reloads the floor and
    // wall pictures.
    m_scene.room_list = true;
    m_scene.floor_texture = true;
    m_scene.wall_texture = true;
}

void CKVO_SurfCtlV1::InvalidateSurface() { m_scene.surface_list = true; }

void CKVO_SurfCtlV1::InvalidateAxes()
{
    m_scene.axes_list = true;
    m_scene.labels_list = true;
    m_scene.gl_fonts = true;
}

// Marks everything except gl_setup, which concerns the context and not what is drawn in it.
void CKVO_SurfCtlV1::InvalidateAllLists()
{
    InvalidateRoom();
    InvalidateSurface();
    InvalidateAxes();
}

void CKVO_SurfCtlV1::InvalidateAndRepaint()
{
    InvalidateAllLists();
    RepaintNow();
}

void CKVO_SurfCtlV1::RelayoutWindow()
{
    // The layout runs first because the viewport size is read from m_rcGL afterwards. glViewport
    // acts on the current context, so it is skipped when there is none or it cannot be made
    // current; the scene is marked and repainted in either case.
    if (m_hDC && LayoutGLWindow(m_rcGL) && m_hRC)
        if (gl::CurrentContext current(*m_hRC); current)
            glViewport(0, 0, m_rcGL.right - m_rcGL.left, m_rcGL.bottom - m_rcGL.top);
    InvalidateAllLists();
    RepaintNow();
}

void CKVO_SurfCtlV1::RepaintNow()
{
    // Until the control has a window the first draw rebuilds whatever the
    // flags mark.
    if (m_window) {
        // update() marks the whole window for painting and repaint() paints it before returning,
        // so the caller sees the new picture at once.
        m_window->update();
        m_window->repaint();
    }
}

void CKVO_SurfCtlV1::FireViewChange()
{
    // No view advise sink is connected before in-place activation.
}

void CKVO_SurfCtlV1::NotifyPropertyChanged(DISPID id)
{
    // The control is marked as unsaved before the sinks are told, so a sink that asks at once
    // finds it changed.
    m_bRequiresSave = true;
    m_propertyNotify.changed(id);
    FireViewChange();
}

// ---- the put rule ------------------------------------------------------

bool CKVO_SurfCtlV1::RequestEdit(DISPID id)
{
    // While events are frozen the sinks are not asked and the edit counts as granted.
    if (m_nFreezeEvents > 0)
        return true;
    // Only S_FALSE is a refusal. An error code from the request does not block the edit.
    return m_propertyNotify.request_edit(id) != S_FALSE;
}

// The order matters: an unchanged value returns before anyone is asked, and a refused edit leaves
// both value and scene untouched. The value is stored before the work runs, because the work may
// repaint with it, and the notice comes last so that sinks read the finished state.
HRESULT CKVO_SurfCtlV1::PutColour(DISPID id, OLE_COLOR& stored, OLE_COLOR value, void (CKVO_SurfCtlV1::*work)())
{
    if (stored == value)
        return S_OK;
    if (!RequestEdit(id))
        return S_FALSE;
    stored = value;
    (this->*work)();
    NotifyPropertyChanged(id);
    return S_OK;
}

HRESULT CKVO_SurfCtlV1::PutLong(DISPID id, std::int32_t& stored, std::int32_t value, void (CKVO_SurfCtlV1::*work)())
{
    if (stored == value)
        return S_OK;
    if (!RequestEdit(id))
        return S_FALSE;
    stored = value;
    (this->*work)();
    NotifyPropertyChanged(id);
    return S_OK;
}

// A flag that holds 1 and is given the value 1 matches neither early return, since VARIANT_TRUE is
// -1; it goes on to RequestEdit and is stored as 0.
HRESULT CKVO_SurfCtlV1::PutFlag(DISPID id, int& stored, VARIANT_BOOL value, void (CKVO_SurfCtlV1::*work)())
{
    // Only VARIANT_TRUE sets a flag; any other value, 1 included, clears it.
    if ((value == VARIANT_TRUE && stored) || (value == VARIANT_FALSE && !stored))
        return S_OK;
    if (!RequestEdit(id))
        return S_FALSE;
    stored = value == VARIANT_TRUE ? 1 : 0;
    (this->*work)();
    NotifyPropertyChanged(id);
    return S_OK;
}

// The conversions allocate and can throw, and an exception must not cross a COM interface, so the
// work is wrapped and the outcome comes back as an HRESULT.
HRESULT CKVO_SurfCtlV1::PutText(DISPID id, Bstr& stored, BSTR value, void (CKVO_SurfCtlV1::*work)())
{
    return guard_exceptions([&] { return PutTextUnguarded(id, stored, value, work); });
}

HRESULT CKVO_SurfCtlV1::PutTextUnguarded(DISPID id, Bstr& stored, BSTR value, void (CKVO_SurfCtlV1::*work)())
{
    // Texts are held in the ANSI code page: what it cannot hold is not kept,
    // so two texts that read the same there are the same value.
    std::string ansi = to_ansi(bstr_view(value));
    if (ansi == to_ansi(stored.view()))
        return S_OK;
    if (!RequestEdit(id))
        return S_FALSE;
    // The new string is built in full before the old one is replaced, so running out of memory
    // leaves the property as it was.
    Bstr fresh(from_ansi(ansi));
    if (fresh.is_null())
        return E_OUTOFMEMORY;
    stored = std::move(fresh);
    (this->*work)();
    NotifyPropertyChanged(id);
    return S_OK;
}

// Reports true for exactly 1, the only non-zero value that PutFlag writes.
HRESULT CKVO_SurfCtlV1::GetFlag(int stored, VARIANT_BOOL* out)
{
    if (!out)
        return E_POINTER;
    *out = stored == 1 ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
}

// T is deduced from both arguments and must come out the same, so a member stored as another type
// needs a cast at the call.
template <class T>
static HRESULT GetValue(T stored, T* out)
{
    if (!out)
        return E_POINTER;
    *out = stored;
    return S_OK;
}

static HRESULT GetText(const Bstr& stored, BSTR* out)
{
    if (!out)
        return E_POINTER;
    // A text that was never set is handed out as a null string with success. Otherwise the caller
    // receives a fresh copy, which it must free.
    if (stored.is_null()) {
        *out = nullptr;
        return S_OK;
    }
    *out = bstr_alloc(stored.view());
    return *out ? S_OK : E_OUTOFMEMORY;
}

// ---- what each property rebuilds ------------------------------------------

void CKVO_SurfCtlV1::BackColorChanged()
{
    if (IsWindowPresent())
        InvalidateAndRepaint();
    else
        InvalidateAllLists();
}

void CKVO_SurfCtlV1::ForeColorChanged()
{
    InvalidateSurface();
    if (IsWindowPresent())
        RepaintNow();
}

void CKVO_SurfCtlV1::TextColorChanged()
{
    InvalidateRoom();
    if (IsWindowPresent())
        RepaintNow();
}

void CKVO_SurfCtlV1::AxisColorChanged()
{
    InvalidateAxes();
    if (IsWindowPresent())
        RepaintNow();
}

// A new width needs a new layout of the GL window, not just a repaint.
void CKVO_SurfCtlV1::BorderWidthChanged()
{
    if (IsWindowPresent())
        RelayoutWindow();
    else
        InvalidateAllLists();
}

void CKVO_SurfCtlV1::CaptionChanged()
{
    // With a window only the surface and room are marked, so the axes, their labels and the fonts
    // are kept.
    if (IsWindowPresent()) {
        InvalidateSurface();
        InvalidateRoom();
        RepaintNow();
    } else {
        InvalidateAllLists();
    }
}

void CKVO_SurfCtlV1::EnabledChanged()
{
    // Enabling a control with a window refreshes it; disabling one leaves the picture as it
    // stands.
    if (IsWindowPresent()) {
        if (m_bEnabled)
            Refresh();
    } else {
        InvalidateAllLists();
    }
}

// While updates are blocked a font put is still stored and announced, but nothing is rebuilt.
// Setting name, size and bold one after another in a visible control calls UpdateFonts three times
// when unblocked and not at all when blocked.
void CKVO_SurfCtlV1::FontChanged()
{
    if (m_bBlockFontUpdates)
        return;
    if (IsWindowPresent())
        UpdateFonts();
    else
        InvalidateAllLists();
}

void CKVO_SurfCtlV1::ContinuityCheckChanged()
{
    // The mesh keeps its own copy of the flag, so it must be brought up to date before the repaint
    // that rebuilds the surface.
    m_mesh.m_bContinuityCheck = m_bContinuityCheck;
    if (IsWindowPresent()) {
        InvalidateSurface();
        RepaintNow();
    } else {
        InvalidateAllLists();
    }
}

// ---- properties ----------------------------------------------------------

HRESULT CKVO_SurfCtlV1::put_BackColor(OLE_COLOR clr)
{
    return PutColour(zelvar::DISPID_BACKCOLOR, m_clrBackColor, clr, &CKVO_SurfCtlV1::BackColorChanged);
}
HRESULT CKVO_SurfCtlV1::get_BackColor(OLE_COLOR* pclr) { return GetValue(m_clrBackColor, pclr); }

HRESULT CKVO_SurfCtlV1::put_BorderWidth(std::int32_t width)
{
    return PutLong(zelvar::DISPID_BORDERWIDTH, m_nBorderWidth, width, &CKVO_SurfCtlV1::BorderWidthChanged);
}
HRESULT CKVO_SurfCtlV1::get_BorderWidth(std::int32_t* width) { return GetValue(m_nBorderWidth, width); }

HRESULT CKVO_SurfCtlV1::get_BorderStyle(tagBORDERSTYLE* pVal)
{
    return GetValue(static_cast<tagBORDERSTYLE>(m_nBorderStyle), pVal);
}
HRESULT CKVO_SurfCtlV1::put_BorderStyle(tagBORDERSTYLE style)
{
    // The put rule calls its work method without a null test, so a property with nothing to redraw
    // passes an empty method. The control is still marked unsaved and the sinks are still told.
    return PutLong(zelvar::DISPID_BORDERSTYLE, m_nBorderStyle, style, &CKVO_SurfCtlV1::NothingToRebuild);
}

HRESULT CKVO_SurfCtlV1::put_ForeColor(OLE_COLOR clr)
{
    return PutColour(zelvar::DISPID_FORECOLOR, m_clrForeColor, clr, &CKVO_SurfCtlV1::ForeColorChanged);
}
HRESULT CKVO_SurfCtlV1::get_ForeColor(OLE_COLOR* pclr) { return GetValue(m_clrForeColor, pclr); }

HRESULT CKVO_SurfCtlV1::put_Enabled(VARIANT_BOOL vbool)
{
    return PutFlag(zelvar::DISPID_ENABLED, m_bEnabled, vbool, &CKVO_SurfCtlV1::EnabledChanged);
}
HRESULT CKVO_SurfCtlV1::get_Enabled(VARIANT_BOOL* pbool) { return GetFlag(m_bEnabled, pbool); }

HRESULT CKVO_SurfCtlV1::put_Caption(BSTR strCaption)
{
    // Captions that convert to the same ANSI text count as equal, so such a put returns S_OK with
    // no notice and no repaint.
    return PutText(zelvar::DISPID_CAPTION, m_bstrCaption, strCaption, &CKVO_SurfCtlV1::CaptionChanged);
}
HRESULT CKVO_SurfCtlV1::get_Caption(BSTR* pstrCaption) { return GetText(m_bstrCaption, pstrCaption); }

HRESULT CKVO_SurfCtlV1::get_AxisColor(OLE_COLOR* pVal) { return GetValue(m_clrAxisColor, pVal); }
HRESULT CKVO_SurfCtlV1::put_AxisColor(OLE_COLOR newVal)
{
    return PutColour(zelvar::DISPID_AXISCOLOR, m_clrAxisColor, newVal, &CKVO_SurfCtlV1::AxisColorChanged);
}

HRESULT CKVO_SurfCtlV1::get_TextColor(OLE_COLOR* pVal) { return GetValue(m_clrTextColor, pVal); }
HRESULT CKVO_SurfCtlV1::put_TextColor(OLE_COLOR newVal)
{
    return PutColour(zelvar::DISPID_TEXTCOLOR, m_clrTextColor, newVal, &CKVO_SurfCtlV1::TextColorChanged);
}

HRESULT CKVO_SurfCtlV1::get_TrackAmbients(VARIANT_BOOL* pVal) { return GetFlag(m_bTrackAmbients, pVal); }
HRESULT CKVO_SurfCtlV1::put_TrackAmbients(VARIANT_BOOL newVal)
{
    return PutFlag(zelvar::DISPID_TRACKAMBIENTS, m_bTrackAmbients, newVal, &CKVO_SurfCtlV1::NothingToRebuild);
}

HRESULT CKVO_SurfCtlV1::get_BoldFont(VARIANT_BOOL* pVal) { return GetFlag(m_bBoldFont, pVal); }
HRESULT CKVO_SurfCtlV1::put_BoldFont(VARIANT_BOOL newVal)
{
    return PutFlag(zelvar::DISPID_BOLDFONT, m_bBoldFont, newVal, &CKVO_SurfCtlV1::FontChanged);
}
HRESULT CKVO_SurfCtlV1::get_ItalicFont(VARIANT_BOOL* pVal) { return GetFlag(m_bItalicFont, pVal); }
HRESULT CKVO_SurfCtlV1::put_ItalicFont(VARIANT_BOOL newVal)
{
    return PutFlag(zelvar::DISPID_ITALICFONT, m_bItalicFont, newVal, &CKVO_SurfCtlV1::FontChanged);
}
HRESULT CKVO_SurfCtlV1::get_UnderlineFont(VARIANT_BOOL* pVal) { return GetFlag(m_bUnderlineFont, pVal); }
HRESULT CKVO_SurfCtlV1::put_UnderlineFont(VARIANT_BOOL newVal)
{
    return PutFlag(zelvar::DISPID_UNDERLINEFONT, m_bUnderlineFont, newVal, &CKVO_SurfCtlV1::FontChanged);
}
HRESULT CKVO_SurfCtlV1::get_StrikeoutFont(VARIANT_BOOL* pVal) { return GetFlag(m_bStrikeoutFont, pVal); }
HRESULT CKVO_SurfCtlV1::put_StrikeoutFont(VARIANT_BOOL newVal)
{
    return PutFlag(zelvar::DISPID_STRIKEOUTFONT, m_bStrikeoutFont, newVal, &CKVO_SurfCtlV1::FontChanged);
}
HRESULT CKVO_SurfCtlV1::get_FontSize(std::int32_t* size) { return GetValue(m_nFontSize, size); }
HRESULT CKVO_SurfCtlV1::put_FontSize(std::int32_t newVal)
{
    return PutLong(zelvar::DISPID_FONTSIZE, m_nFontSize, newVal, &CKVO_SurfCtlV1::FontChanged);
}
HRESULT CKVO_SurfCtlV1::get_FontName(BSTR* pstrFontName) { return GetText(m_bstrFontName, pstrFontName); }
HRESULT CKVO_SurfCtlV1::put_FontName(BSTR newVal)
{
    return PutText(zelvar::DISPID_FONTNAME, m_bstrFontName, newVal, &CKVO_SurfCtlV1::FontChanged);
}

HRESULT CKVO_SurfCtlV1::get_ContinuityCheck(VARIANT_BOOL* pVal) { return GetFlag(m_bContinuityCheck, pVal); }
HRESULT CKVO_SurfCtlV1::put_ContinuityCheck(VARIANT_BOOL newVal)
{
    // PutFlag stores the new value before it calls ContinuityCheckChanged, which relies on that
    // when it copies the member into the mesh.
    return PutFlag(zelvar::DISPID_CONTINUITYCHECK, m_bContinuityCheck, newVal, &CKVO_SurfCtlV1::ContinuityCheckChanged);
}
