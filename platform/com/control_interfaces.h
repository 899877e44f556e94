// The interfaces between an embedded control and its container: the client
// site with its ambient properties, the control's own OLE interfaces, quick
// activation and the safety options a scripting host asks for.
#pragma once

#include "platform/com/dispatch.h"
#include "platform/com/unknown.h"

#include <cstdint>

class QWidget;

namespace com {

constexpr DISPID DISPID_AMBIENT_BACKCOLOR = -701;
constexpr DISPID DISPID_AMBIENT_FORECOLOR = -704;

struct Size {
    std::int32_t cx = 0;
    std::int32_t cy = 0;
};

// A rectangle in pixels of the parent window: left and top inside, right
// and bottom just outside.
struct Rect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
};

// Verbs a container asks of an embedded object.
constexpr std::int32_t OLEIVERB_PRIMARY = 0;
constexpr std::int32_t OLEIVERB_SHOW = -1;
constexpr std::int32_t OLEIVERB_HIDE = -3;
constexpr std::int32_t OLEIVERB_UIACTIVATE = -4;
constexpr std::int32_t OLEIVERB_INPLACEACTIVATE = -5;

// A window message as a control sees it while it is active.
struct Message {
    std::uint32_t message = 0;
    std::uint64_t wparam = 0;
    std::int64_t lparam = 0;
};

constexpr std::uint32_t WM_KEYFIRST = 256;
constexpr std::uint32_t WM_KEYLAST = 264;
constexpr std::uint32_t KEYMOD_SHIFT = 1;
constexpr std::uint32_t KEYMOD_CONTROL = 2;
constexpr std::uint32_t KEYMOD_ALT = 4;

// The container's place for one embedded object. Its ambient properties are
// read through its IDispatch.
struct IOleClientSite : IUnknown {
    static constexpr IID iid = make_guid("{00000118-0000-0000-C000-000000000046}");

protected:
    ~IOleClientSite() = default;
};

struct IOleControlSite : IUnknown {
    static constexpr IID iid = make_guid("{B196B289-BAB4-101A-B69C-00AA00341D07}");
    virtual HRESULT TranslateAccelerator(const Message* message, std::uint32_t modifiers) = 0;

protected:
    ~IOleControlSite() = default;
};

struct ControlInfo {
    void* accelerators = nullptr;
    std::uint16_t accelerator_count = 0;
    std::uint32_t flags = 0;
};

struct IOleControl : IUnknown {
    static constexpr IID iid = make_guid("{B196B288-BAB4-101A-B69C-00AA00341D07}");
    virtual HRESULT GetControlInfo(ControlInfo* info) = 0;
    virtual HRESULT OnAmbientPropertyChange(DISPID id) = 0;
    // Nested: events stay frozen until every freeze is undone.
    virtual HRESULT FreezeEvents(bool freeze) = 0;

protected:
    ~IOleControl() = default;
};

constexpr std::uint32_t DVASPECT_CONTENT = 1;

struct IOleObject : IUnknown {
    static constexpr IID iid = make_guid("{00000112-0000-0000-C000-000000000046}");
    virtual HRESULT SetClientSite(IOleClientSite* site) = 0;
    virtual HRESULT GetClientSite(IOleClientSite** site) = 0;
    // Extents in HIMETRIC (hundredths of a millimetre).
    virtual HRESULT SetExtent(std::uint32_t aspect, const Size* size) = 0;
    virtual HRESULT GetExtent(std::uint32_t aspect, Size* size) = 0;
    virtual HRESULT GetMiscStatus(std::uint32_t aspect, std::uint32_t* status) = 0;
    // Activation in place creates the object's window as a child of `parent`
    // at `position`; hiding destroys it again.
    virtual HRESULT DoVerb(std::int32_t verb, IOleClientSite* site, QWidget* parent, const Rect* position) = 0;

protected:
    ~IOleObject() = default;
};

struct IOleWindow : IUnknown {
    static constexpr IID iid = make_guid("{00000114-0000-0000-C000-000000000046}");
    // The object's window while it is active in place; null before.
    virtual HRESULT GetWindow(QWidget** window) = 0;

protected:
    ~IOleWindow() = default;
};

struct IOleInPlaceObject : IOleWindow {
    static constexpr IID iid = make_guid("{00000113-0000-0000-C000-000000000046}");
    // Destroys the object's window; the object lives on and can be activated again.
    virtual HRESULT InPlaceDeactivate() = 0;
    virtual HRESULT SetObjectRects(const Rect* position, const Rect* clip) = 0;

protected:
    ~IOleInPlaceObject() = default;
};

struct IOleInPlaceActiveObject : IUnknown {
    static constexpr IID iid = make_guid("{00000117-0000-0000-C000-000000000046}");
    virtual HRESULT TranslateAccelerator(const Message* message) = 0;

protected:
    ~IOleInPlaceActiveObject() = default;
};

struct QuickActivateContainer {
    IOleClientSite* client_site = nullptr;
    IUnknown* property_notify_sink = nullptr;
    IUnknown* event_sink = nullptr;
    OLE_COLOR fore_colour = 0;
    OLE_COLOR back_colour = 0;
};

struct QuickActivateControl {
    std::uint32_t misc_status = 0;
    std::uint32_t view_status = 0;
    std::uint32_t event_cookie = 0;
    std::uint32_t property_notify_cookie = 0;
};

struct IQuickActivate : IUnknown {
    static constexpr IID iid = make_guid("{CF51ED10-62FE-11CF-BF86-00A0C9034836}");
    virtual HRESULT QuickActivate(const QuickActivateContainer* container, QuickActivateControl* control) = 0;
    virtual HRESULT SetContentExtent(const Size* size) = 0;
    virtual HRESULT GetContentExtent(Size* size) = 0;

protected:
    ~IQuickActivate() = default;
};

constexpr std::uint32_t INTERFACESAFE_FOR_UNTRUSTED_CALLER = 1;
constexpr std::uint32_t INTERFACESAFE_FOR_UNTRUSTED_DATA = 2;

struct IObjectSafety : IUnknown {
    static constexpr IID iid = make_guid("{CB5BDC81-93C1-11CF-8F20-00805F2CD064}");
    virtual HRESULT GetInterfaceSafetyOptions(const IID& iid, std::uint32_t* supported, std::uint32_t* enabled) = 0;
    virtual HRESULT SetInterfaceSafetyOptions(const IID& iid, std::uint32_t mask, std::uint32_t enabled) = 0;

protected:
    ~IObjectSafety() = default;
};

struct ISupportErrorInfo : IUnknown {
    static constexpr IID iid = make_guid("{DF0B3D60-548F-101B-8E65-08002B2BD119}");
    virtual HRESULT InterfaceSupportsErrorInfo(const IID& iid) = 0;

protected:
    ~ISupportErrorInfo() = default;
};

constexpr std::uint32_t GUIDKIND_DEFAULT_SOURCE_DISP_IID = 1;

struct IProvideClassInfo : IUnknown {
    static constexpr IID iid = make_guid("{B196B283-BAB4-101A-B69C-00AA00341D07}");
    // The description of the class's default interface.
    virtual HRESULT GetClassInfo(const TypeInfo** info) = 0;

protected:
    ~IProvideClassInfo() = default;
};

struct IProvideClassInfo2 : IProvideClassInfo {
    static constexpr IID iid = make_guid("{A6BC3AC0-DBAA-11CE-9DE3-00AA004BB851}");
    virtual HRESULT GetGUID(std::uint32_t kind, Guid* guid) = 0;

protected:
    ~IProvideClassInfo2() = default;
};

// Reads one ambient property from a client site; a site without IDispatch,
// or one that does not know the property, gives a failure.
HRESULT get_ambient_property(IUnknown* site, DISPID id, Variant& value);

} // namespace com
