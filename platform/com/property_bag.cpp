#include "platform/com/property_bag.h"

namespace com {

HRESULT MemoryPropertyBag::Read(const char16_t* name, Variant* value, IUnknown*)
{
    if (!name || !value)
        return E_POINTER;
    auto it = values_.find(name);
    if (it == values_.end())
        return E_INVALIDARG;
    if (value->vt == VT_EMPTY) {
        *value = it->second;
        return S_OK;
    }
    return change_type(*value, it->second, value->vt);
}

HRESULT MemoryPropertyBag::Write(const char16_t* name, const Variant* value)
{
    if (!name || !value)
        return E_POINTER;
    values_[name] = *value;
    return S_OK;
}

} // namespace com
