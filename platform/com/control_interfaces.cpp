/*
 * Reads an ambient property by asking the site for IDispatch and doing a property get without
 * arguments; the caller's value changes only on success.
 */
#include "platform/com/control_interfaces.h"

namespace com {

HRESULT get_ambient_property(IUnknown* site, DISPID id, Variant& value)
{
    if (!site)
        return E_FAIL;
    ComPtr<IDispatch> ambient;
    if (failed(site->QueryInterface(IDispatch::iid, ambient.put_void())) || !ambient)
        return E_NOINTERFACE;
    Variant result;
    HRESULT hr = ambient->Invoke(id, DISPATCH_PROPERTYGET, nullptr, 0, &result);
    if (failed(hr))
        return hr;
    value = std::move(result);
    return S_OK;
}

} // namespace com
