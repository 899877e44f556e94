// Late-bound calls: the type information and the dispatch of each member
// by its interface slot.
#include "zelvar/control/surf_ctl.h"

#include "zelvar/control/type_library.h"

using namespace com;

// ---- dispatch ------------------------------------------------------------

HRESULT CKVO_SurfCtlV1::GetTypeInfoCount(std::uint32_t* count)
{
    if (!count)
        return E_POINTER;
    *count = 1;
    return S_OK;
}

HRESULT CKVO_SurfCtlV1::GetTypeInfo(std::uint32_t index, const TypeInfo** info)
{
    if (!info)
        return E_POINTER;
    // There is a single type description, matching the count of 1 above, so only index 0 is valid.
    if (index != 0)
        return E_INVALIDARG;
    *info = &zelvar::surf_ctl_type_info();
    return S_OK;
}

HRESULT CKVO_SurfCtlV1::GetIDsOfNames(const char16_t* name, DISPID* id)
{
    if (!name || !id)
        return E_POINTER;
    // Names are looked up in the same type information that InvokeMember later uses to turn the id
    // into a slot.
    return find_member(zelvar::surf_ctl_type_info(), name, id);
}

namespace {

// Hands a get's value to the late-bound caller.
HRESULT Hand(HRESULT hr, Variant v, Variant* result)
{
    // A failed get leaves the caller's result untouched. A null result is allowed and means the
    // value is not wanted; it is then dropped with v.
    if (succeeded(hr) && result)
        *result = std::move(v);
    return hr;
}

} // namespace

HRESULT CKVO_SurfCtlV1::Invoke(DISPID id, std::uint16_t flags, Variant* args, std::uint32_t count, Variant* result)
{
    // Argument preparation and the member itself both run inside the guard, so neither is called
    // outside it.
    return guard_exceptions([&] { return InvokeMember(id, flags, args, count, result); });
}

HRESULT CKVO_SurfCtlV1::InvokeMember(DISPID id, std::uint16_t flags, Variant* args, std::uint32_t count,
                                     Variant* result)
{
    PreparedCall call;
    // Picks the function from id and flags, so a property's get and put, which share an id, end up
    // at different slots. On failure no member has run.
    if (HRESULT hr = prepare_call(zelvar::surf_ctl_type_info(), id, flags, args, count, call); failed(hr))
        return hr;
    // The cases below read fixed fields of a[n] without looking at its type or the argument count.
    // They rely on prepare_call having matched the arguments to the function's declaration.
    auto& a = call.args;
    OLE_COLOR colour = 0;
    std::int32_t number = 0;
    VARIANT_BOOL flag = 0;
    BSTR text = nullptr;
    // These helpers capture the locals by reference. In colour_out(get_BackColor(&colour)) the
    // getter runs first, as the argument, so the helper's body already sees the colour it stored.
    auto colour_out = [&](HRESULT hr) { return Hand(hr, Variant::ui4(colour), result); };
    auto number_out = [&](HRESULT hr) { return Hand(hr, Variant::i4(number), result); };
    auto flag_out = [&](HRESULT hr) { return Hand(hr, Variant::bool_value(flag), result); };
    auto text_out = [&](HRESULT hr) {
        // After a failure the text is not adopted. After a success the variant takes the string
        // over, so it is released even when the caller passed no result.
        if (failed(hr))
            return hr;
        return Hand(hr, Variant::adopt_string(text), result);
    };
    // Slots count from the start of the interface table: IUnknown takes 0 to 2 and IDispatch 3 to
    // 6, so the control's own functions run from 7 to 54. Each case must match the declaration
    // order in IKVO_SurfCtlV1.
    switch (call.function->slot) {
    case 7: return put_BackColor(a[0].ulVal);
    case 8: return colour_out(get_BackColor(&colour));
    case 9: return put_BorderWidth(a[0].lVal);
    case 10: return number_out(get_BorderWidth(&number));
    case 11: {
        // The getter needs a variable of the enum's own type, whose value then goes out as a plain
        // number like the other integers.
        tagBORDERSTYLE style{};
        HRESULT hr = get_BorderStyle(&style);
        number = style;
        return number_out(hr);
    }
    case 12: return put_BorderStyle(static_cast<tagBORDERSTYLE>(a[0].lVal));
    case 13: return put_ForeColor(a[0].ulVal);
    case 14: return colour_out(get_ForeColor(&colour));
    case 15: return put_Enabled(a[0].boolVal);
    case 16: return flag_out(get_Enabled(&flag));
    case 17: return put_Caption(a[0].bstrVal);
    case 18: return text_out(get_Caption(&text));
    case 19: return colour_out(get_AxisColor(&colour));
    case 20: return put_AxisColor(a[0].ulVal);
    case 21: return colour_out(get_TextColor(&colour));
    case 22: return put_TextColor(a[0].ulVal);
    case 23: return flag_out(get_TrackAmbients(&flag));
    case 24: return put_TrackAmbients(a[0].boolVal);
    case 25: return flag_out(get_BoldFont(&flag));
    case 26: return put_BoldFont(a[0].boolVal);
    case 27: return flag_out(get_ItalicFont(&flag));
    case 28: return put_ItalicFont(a[0].boolVal);
    case 29: return flag_out(get_UnderlineFont(&flag));
    case 30: return put_UnderlineFont(a[0].boolVal);
    case 31: return flag_out(get_StrikeoutFont(&flag));
    case 32: return put_StrikeoutFont(a[0].boolVal);
    case 33: return number_out(get_FontSize(&number));
    case 34: return put_FontSize(a[0].lVal);
    case 35: return text_out(get_FontName(&text));
    case 36: return put_FontName(a[0].bstrVal);
    case 37: return flag_out(get_ContinuityCheck(&flag));
    case 38: return put_ContinuityCheck(a[0].boolVal);
    case 39: return ZoomIn();
    case 40: return ZoomOut();
    case 41: return BlockFontUpdates(a[0].boolVal);
    case 42: return UpdateFonts();
    case 43: return ShiftPosX();
    case 44: return ShiftNegX();
    case 45: return ShiftPosY();
    case 46: return ShiftNegY();
    case 47: return ResetBoundaries();
    case 48: return ScriptBkgndColor(a[0].bstrVal);
    case 49: return ScriptSurfaceColor(a[0].bstrVal);
    case 50: return CopyImage();
    // The first argument points at the caller's own flag. SaveImage reports a failed save there
    // and still returns S_OK.
    case 51: return SaveImage(a[0].pboolVal, a[1].bstrVal);
    case 52: return PrintImage(a[0].lVal, a[1].lVal, a[2].lVal, a[3].lVal, a[4].lVal);
    case 53: return Refresh();
    case 54: return AboutBox();
    // Reached only if the type information describes a slot that has no case here.
    default: return DISP_E_MEMBERNOTFOUND;
    }
}
