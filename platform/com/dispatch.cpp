#include "platform/com/dispatch.h"

#include <string>

namespace com {

HRESULT find_member(const TypeInfo& info, std::u16string_view name, DISPID* id)
{
    if (!id)
        return E_POINTER;
    for (const auto& f : info.functions)
        if (equal_no_case(name, f.name)) {
            *id = f.id;
            return S_OK;
        }
    *id = DISPID_UNKNOWN;
    return DISP_E_UNKNOWNNAME;
}

namespace {

const FunctionInfo* find_function(const TypeInfo& info, DISPID id, MemberKind kind)
{
    for (const auto& f : info.functions)
        if (f.id == id && f.kind == kind)
            return &f;
    return nullptr;
}

} // namespace

HRESULT prepare_call(const TypeInfo& info, DISPID id, std::uint16_t flags, Variant* args, std::uint32_t count,
                     PreparedCall& call)
{
    if (count && !args)
        return E_POINTER;
    const FunctionInfo* f = nullptr;
    if (flags & DISPATCH_PROPERTYPUT)
        f = find_function(info, id, MemberKind::property_put);
    if (!f && (flags & DISPATCH_METHOD))
        f = find_function(info, id, MemberKind::method);
    if (!f && (flags & (DISPATCH_PROPERTYGET | DISPATCH_METHOD)))
        f = find_function(info, id, MemberKind::property_get);
    if (!f)
        return DISP_E_MEMBERNOTFOUND;
    if (f->params.size() != count || count > max_call_args)
        return DISP_E_BADPARAMCOUNT;
    for (std::uint32_t i = 0; i < count; ++i) {
        const ParamInfo& p = f->params[i];
        Variant& given = args[i];
        if (p.out) {
            VARTYPE wanted = static_cast<VARTYPE>(p.type | VT_BYREF);
            if (given.vt == (VT_VARIANT | VT_BYREF) && given.pvarVal) {
                // A variant slot: give it the declared type so the callee
                // writes the value in place.
                given.pvarVal->clear();
                given.pvarVal->vt = p.type;
                call.args[i] = Variant::reference(p.type, &given.pvarVal->dblVal);
            } else if (given.vt == wanted && given.byref) {
                call.args[i] = Variant::reference(p.type, given.byref);
            } else {
                return DISP_E_TYPEMISMATCH;
            }
            continue;
        }
        if (HRESULT hr = change_type(call.args[i], given, p.type); failed(hr))
            return hr;
    }
    call.function = f;
    return S_OK;
}

HRESULT invoke_by_name(IDispatch* object, std::u16string_view name, std::uint16_t flags, std::span<Variant> args,
                       Variant* result)
{
    if (!object)
        return E_POINTER;
    std::u16string text(name);
    DISPID id = DISPID_UNKNOWN;
    if (HRESULT hr = object->GetIDsOfNames(text.c_str(), &id); failed(hr))
        return hr;
    return object->Invoke(id, flags, args.data(), static_cast<std::uint32_t>(args.size()), result);
}

} // namespace com
