/*
 * Keeps the property-notify sinks connected to one object, asks them before an edit and tells them
 * after it. Advise appends a sink under a fresh cookie, Unadvise finds it again by that cookie,
 * and request_edit and changed walk a copy of the list. Reference counts go to the owner, so
 * whoever holds the point holds the owner.
 */
#include "platform/com/connection_point.h"

#include <algorithm>

namespace com {

HRESULT PropertyNotifyPoint::QueryInterface(const IID& iid, void** out)
{
    if (!out)
        return E_POINTER;
    if (iid != IUnknown::iid && iid != IConnectionPoint::iid) {
        *out = nullptr;
        return E_NOINTERFACE;
    }
    *out = static_cast<IConnectionPoint*>(this);
    AddRef();
    return S_OK;
}

HRESULT PropertyNotifyPoint::GetConnectionInterface(IID* iid)
{
    if (!iid)
        return E_POINTER;
    *iid = IPropertyNotifySink::iid;
    return S_OK;
}

HRESULT PropertyNotifyPoint::Advise(IUnknown* sink, std::uint32_t* cookie)
{
    if (!sink || !cookie)
        return E_POINTER;
    ComPtr<IPropertyNotifySink> notify;
    // The sink must offer the notify interface itself; one that does not is refused before a
    // cookie is used up.
    if (failed(sink->QueryInterface(IPropertyNotifySink::iid, notify.put_void())) || !notify)
        return CONNECT_E_CANNOTCONNECT;
    *cookie = next_cookie_++;
    sinks_.push_back({*cookie, std::move(notify)});
    return S_OK;
}

HRESULT PropertyNotifyPoint::Unadvise(std::uint32_t cookie)
{
    auto it = std::find_if(sinks_.begin(), sinks_.end(), [&](const Connection& c) { return c.cookie == cookie; });
    if (it == sinks_.end())
        return CONNECT_E_NOCONNECTION;
    // Released after the list is consistent: the sink may call back.
    ComPtr<IPropertyNotifySink> gone = std::move(it->sink);
    sinks_.erase(it);
    return S_OK;
}

HRESULT PropertyNotifyPoint::request_edit(DISPID id)
{
    // A copy, so a sink that disconnects while asked does not upset the loop.
    std::vector<Connection> now = sinks_;
    for (auto& c : now)
        if (c.sink->OnRequestEdit(id) == S_FALSE)
            return S_FALSE;
    return S_OK;
}

void PropertyNotifyPoint::changed(DISPID id)
{
    // The copy holds its own reference to each sink, so one disconnected during the loop still
    // exists when its turn comes.
    std::vector<Connection> now = sinks_;
    for (auto& c : now)
        c.sink->OnChanged(id);
}

} // namespace com
