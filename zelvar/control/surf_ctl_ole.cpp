// The control's side of the container protocols: client site and ambient
// colours, quick activation, freezing, accelerators, safety and class info.
#include "zelvar/control/surf_ctl.h"

#include "zelvar/control/type_library.h"

#include <QGuiApplication>

using namespace com;

namespace {

// Status bits of the running object: recompose on resize, can't link
// inside, inside-out, activate when visible, no UI activation, set client
// site first. The registry states the same without no UI activation.
constexpr std::uint32_t misc_status_bits = 147857;

// Translates the modifier keys held at the moment of the call into KEYMOD bits, for the call that
// passes a key on to the container.
std::uint32_t CurrentKeyModifiers()
{
    // The cast gives null both when no application object exists and when it is not a GUI one;
    // without it there is no keyboard to ask, so no modifier is reported.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return 0;
    Qt::KeyboardModifiers held = QGuiApplication::queryKeyboardModifiers();
    std::uint32_t bits = 0;
    if (held & Qt::ShiftModifier)
        bits |= KEYMOD_SHIFT;
    if (held & Qt::ControlModifier)
        bits |= KEYMOD_CONTROL;
    if (held & Qt::AltModifier)
        bits |= KEYMOD_ALT;
    return bits;
}

} // namespace

// Coerces the container's value to VT_UI4, so a colour handed over in another numeric type still
// works. On failure colour keeps its old value, which lets callers pass the member itself.
bool CKVO_SurfCtlV1::ReadAmbientColour(DISPID id, OLE_COLOR& colour)
{
    Variant value;
    if (failed(get_ambient_property(m_spClientSite.get(), id, value)))
        return false;
    Variant as_colour;
    if (failed(change_type(as_colour, value, VT_UI4)))
        return false;
    colour = as_colour.ulVal;
    return true;
}

// The mark is set even if a read fails: a colour the container does not supply stays as it was,
// and SetClientSite does not ask for it again.
void CKVO_SurfCtlV1::TakeAmbientColours()
{
    ReadAmbientColour(DISPID_AMBIENT_BACKCOLOR, m_clrBackColor);
    ReadAmbientColour(DISPID_AMBIENT_FORECOLOR, m_clrForeColor);
    m_bAmbientColorsTaken = 1;
}

// A null site drops the held reference but leaves the taken mark set, so attaching again does not
// overwrite colours set in the meantime.
HRESULT CKVO_SurfCtlV1::SetClientSite(IOleClientSite* site)
{
    m_spClientSite = ComPtr<IOleClientSite>(site);
    // The container's colours are taken once per object; later puts and
    // loaded properties replace them like any other value.
    if (site && !m_bAmbientColorsTaken)
        TakeAmbientColours();
    return S_OK;
}

HRESULT CKVO_SurfCtlV1::GetClientSite(IOleClientSite** site) { return copy_out(m_spClientSite, site); }

// The aspect is ignored: there is one extent for all of them. It is saved with the properties,
// hence the dirty mark.
HRESULT CKVO_SurfCtlV1::SetExtent(std::uint32_t, const Size* size)
{
    if (!size)
        return E_POINTER;
    m_sizeExtent = *size;
    m_bRequiresSave = true;
    return S_OK;
}

HRESULT CKVO_SurfCtlV1::GetExtent(std::uint32_t, Size* size)
{
    if (!size)
        return E_POINTER;
    *size = m_sizeExtent;
    return S_OK;
}

HRESULT CKVO_SurfCtlV1::GetMiscStatus(std::uint32_t, std::uint32_t* status)
{
    if (!status)
        return E_POINTER;
    *status = misc_status_bits;
    return S_OK;
}

HRESULT CKVO_SurfCtlV1::QuickActivate(const QuickActivateContainer* container, QuickActivateControl* control)
{
    if (!container || !control)
        return E_POINTER;
    m_clrForeColor = container->fore_colour;
    m_clrBackColor = container->back_colour;
    // The colours came with the container structure, so a later SetClientSite must not read them
    // again over newer values.
    m_bAmbientColorsTaken = 1;

    m_spClientSite = ComPtr<IOleClientSite>(container->client_site);
    *control = {};
    // The sink is optional. Without one the cookie keeps the zero from the reset above.
    if (container->property_notify_sink) {
        HRESULT hr = m_propertyNotify.Advise(container->property_notify_sink, &control->property_notify_cookie);
        if (failed(hr))
            return hr;
    }
    control->misc_status = misc_status_bits;
    return S_OK;
}

HRESULT CKVO_SurfCtlV1::SetContentExtent(const Size* size) { return SetExtent(DVASPECT_CONTENT, size); }
HRESULT CKVO_SurfCtlV1::GetContentExtent(Size* size) { return GetExtent(DVASPECT_CONTENT, size); }

HRESULT CKVO_SurfCtlV1::GetControlInfo(ControlInfo* info)
{
    if (!info)
        return E_POINTER;
    *info = {};
    return S_OK;
}

HRESULT CKVO_SurfCtlV1::FreezeEvents(bool freeze)
{
    // Freezes nest: after two freezes and one thaw the count is 1 and events are still frozen. A
    // thaw without a freeze is ignored, so the count never goes below zero.
    if (freeze)
        ++m_nFreezeEvents;
    else if (m_nFreezeEvents > 0)
        --m_nFreezeEvents;
    return S_OK;
}

HRESULT CKVO_SurfCtlV1::OnAmbientPropertyChange(DISPID id)
{
    if (!m_bTrackAmbients)
        return S_OK;
    switch (id) {
    case DISPID_AMBIENT_BACKCOLOR:
        // If the new colour can't be read nothing has changed, so the lists stay valid and no view
        // change is fired.
        if (!ReadAmbientColour(id, m_clrBackColor))
            return S_OK;
        InvalidateAllLists();
        if (IsWindowPresent())
            RepaintNow();
        break;
    case DISPID_AMBIENT_FORECOLOR:
        if (!ReadAmbientColour(id, m_clrForeColor))
            return S_OK;
        InvalidateAllLists();
        if (IsWindowPresent())
            RepaintNow();
        break;
    // This id stands for several properties changing at once, so both colours are read again. A
    // failed read leaves its colour alone but does not stop the redraw.
    case DISPID_UNKNOWN:
        ReadAmbientColour(DISPID_AMBIENT_FORECOLOR, m_clrForeColor);
        ReadAmbientColour(DISPID_AMBIENT_BACKCOLOR, m_clrBackColor);
        if (IsWindowPresent())
            Refresh();
        else
            InvalidateAllLists();
        break;
    default: return S_OK;
    }
    FireViewChange();
    return S_OK;
}

HRESULT CKVO_SurfCtlV1::TranslateAccelerator(const Message* message)
{
    // The range test comes first because wparam holds a key code or character only in keyboard
    // messages. S_FALSE means the message was not handled here.
    if (!message || message->message < WM_KEYFIRST || message->message > WM_KEYLAST)
        return S_FALSE;
    if (message->wparam != 9 && message->wparam != 13)
        return S_FALSE;
    ComPtr<IOleControlSite> site = m_spClientSite.as<IOleControlSite>();
    if (!site)
        return S_FALSE;
    return site->TranslateAccelerator(message, CurrentKeyModifiers());
}

// Safe for untrusted data, but never for untrusted callers: a script could
// otherwise make the control write image files wherever it names.
HRESULT CKVO_SurfCtlV1::GetInterfaceSafetyOptions(const IID& iid, std::uint32_t* supported, std::uint32_t* enabled)
{
    if (!supported || !enabled)
        return E_POINTER;
    *supported = *enabled = 0;
    // The outputs are already zero here, so a caller that ignores E_NOINTERFACE reads no options.
    if (!find_interface(iid) && iid != IUnknown::iid)
        return E_NOINTERFACE;
    *supported = INTERFACESAFE_FOR_UNTRUSTED_DATA;
    *enabled = m_dwSafetyEnabled;
    return S_OK;
}

HRESULT CKVO_SurfCtlV1::SetInterfaceSafetyOptions(const IID& iid, std::uint32_t mask, std::uint32_t enabled)
{
    if (!find_interface(iid) && iid != IUnknown::iid)
        return E_NOINTERFACE;
    // Refuses only turning an unsupported option on. Mask 3 with enabled 2 passes, since the
    // caller bit is being cleared; mask 1 with enabled 1 fails.
    if (mask & enabled & ~INTERFACESAFE_FOR_UNTRUSTED_DATA)
        return E_FAIL;
    // Bits outside the mask keep their state. The options are held once for the whole object, not
    // for each interface.
    m_dwSafetyEnabled = (m_dwSafetyEnabled & ~mask) | (enabled & mask);
    return S_OK;
}

HRESULT CKVO_SurfCtlV1::InterfaceSupportsErrorInfo(const IID& iid)
{
    return iid == IKVO_SurfCtlV1::iid ? S_OK : S_FALSE;
}

HRESULT CKVO_SurfCtlV1::FindConnectionPoint(const IID& iid, IConnectionPoint** point)
{
    if (!point)
        return E_POINTER;
    *point = nullptr;
    // Property change notification is the one connection point handed out; the reference added
    // below belongs to the caller.
    if (iid != IPropertyNotifySink::iid)
        return CONNECT_E_NOCONNECTION;
    *point = &m_propertyNotify;
    (*point)->AddRef();
    return S_OK;
}

HRESULT CKVO_SurfCtlV1::GetClassInfo(const TypeInfo** info)
{
    if (!info)
        return E_POINTER;
    *info = &zelvar::surf_ctl_type_info();
    return S_OK;
}

HRESULT CKVO_SurfCtlV1::GetGUID(std::uint32_t kind, Guid* guid)
{
    if (!guid)
        return E_POINTER;
    if (kind != GUIDKIND_DEFAULT_SOURCE_DISP_IID)
        return E_INVALIDARG;
    *guid = zelvar::DIID__IKVO_SurfCtlV1Events;
    return S_OK;
}

HRESULT CKVO_SurfCtlV1::GetClassID(CLSID* clsid)
{
    if (!clsid)
        return E_POINTER;
    *clsid = zelvar::CLSID_KVO_SurfCtlV1;
    return S_OK;
}
