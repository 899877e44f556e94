// An object that hands every call of the control's interface on to a real
// control and keeps the order of the font calls, so a test sees how a caller
// brackets its font writes.
#pragma once

#include "zelvar/control/surf_ctl_interface.h"

#include "platform/com/object.h"

#include <string>
#include <vector>

// Stands between a caller and a real control: each interface call goes to the target with its
// arguments unchanged, and the target's HRESULT comes back as is. Font property puts,
// BlockFontUpdates and UpdateFonts also append a name to one shared list before they are passed
// on. A test hands this object to the caller in place of the control, then reads the list to check
// the order. The list is not cleared here, so entries pile up over the object's life.
class ForwardingControl final : public com::Implements<IKVO_SurfCtlV1> {
public:
    // target must not be null, since the forwards dereference it without a check.
    ForwardingControl(com::IUnknown* outer, IKVO_SurfCtlV1* target) : Implements(outer), t_(target) {}

    // "block", "unblock", "update" and the font property puts, in call order.
    std::vector<std::string> font_calls;

// params and args carry their own parentheses, so a list with commas passes as one macro argument
// and pastes in as the parameter list or the call.
#define FORWARD(name, params, args) \
    HRESULT name params override { return t_->name args; }
// #name makes the entry the exact method name, such as "put_FontSize". It is pushed before the
// call, so a put that the target rejects is listed too.
#define FORWARD_FONT(name, params, args) \
    HRESULT name params override         \
    {                                    \
        font_calls.push_back(#name);     \
        return t_->name args;            \
    }
    // Font getters use plain FORWARD, so reads leave no entry. Invoke adds none either, whatever
    // member its id selects.
    FORWARD(GetTypeInfoCount, (std::uint32_t * c), (c))
    FORWARD(GetTypeInfo, (std::uint32_t i, const com::TypeInfo** info), (i, info))
    FORWARD(GetIDsOfNames, (const char16_t* n, com::DISPID* id), (n, id))
    FORWARD(Invoke, (com::DISPID id, std::uint16_t f, com::Variant* a, std::uint32_t n, com::Variant* r),
            (id, f, a, n, r))
    FORWARD(put_BackColor, (OLE_COLOR v), (v))
    FORWARD(get_BackColor, (OLE_COLOR * v), (v))
    FORWARD(put_BorderWidth, (std::int32_t v), (v))
    FORWARD(get_BorderWidth, (std::int32_t * v), (v))
    FORWARD(get_BorderStyle, (tagBORDERSTYLE * v), (v))
    FORWARD(put_BorderStyle, (tagBORDERSTYLE v), (v))
    FORWARD(put_ForeColor, (OLE_COLOR v), (v))
    FORWARD(get_ForeColor, (OLE_COLOR * v), (v))
    FORWARD(put_Enabled, (VARIANT_BOOL v), (v))
    FORWARD(get_Enabled, (VARIANT_BOOL * v), (v))
    FORWARD(put_Caption, (BSTR v), (v))
    FORWARD(get_Caption, (BSTR * v), (v))
    FORWARD(get_AxisColor, (OLE_COLOR * v), (v))
    FORWARD(put_AxisColor, (OLE_COLOR v), (v))
    FORWARD(get_TextColor, (OLE_COLOR * v), (v))
    FORWARD(put_TextColor, (OLE_COLOR v), (v))
    FORWARD(get_TrackAmbients, (VARIANT_BOOL * v), (v))
    FORWARD(put_TrackAmbients, (VARIANT_BOOL v), (v))
    FORWARD(get_BoldFont, (VARIANT_BOOL * v), (v))
    FORWARD_FONT(put_BoldFont, (VARIANT_BOOL v), (v))
    FORWARD(get_ItalicFont, (VARIANT_BOOL * v), (v))
    FORWARD_FONT(put_ItalicFont, (VARIANT_BOOL v), (v))
    FORWARD(get_UnderlineFont, (VARIANT_BOOL * v), (v))
    FORWARD_FONT(put_UnderlineFont, (VARIANT_BOOL v), (v))
    FORWARD(get_StrikeoutFont, (VARIANT_BOOL * v), (v))
    FORWARD_FONT(put_StrikeoutFont, (VARIANT_BOOL v), (v))
    FORWARD(get_FontSize, (std::int32_t * v), (v))
    FORWARD_FONT(put_FontSize, (std::int32_t v), (v))
    FORWARD(get_FontName, (BSTR * v), (v))
    FORWARD_FONT(put_FontName, (BSTR v), (v))
    FORWARD(get_ContinuityCheck, (VARIANT_BOOL * v), (v))
    FORWARD(put_ContinuityCheck, (VARIANT_BOOL v), (v))
    FORWARD(ZoomIn, (), ())
    FORWARD(ZoomOut, (), ())
    FORWARD(ShiftPosX, (), ())
    FORWARD(ShiftNegX, (), ())
    FORWARD(ShiftPosY, (), ())
    FORWARD(ShiftNegY, (), ())
    FORWARD(ResetBoundaries, (), ())
    FORWARD(ScriptBkgndColor, (BSTR v), (v))
    FORWARD(ScriptSurfaceColor, (BSTR v), (v))
    FORWARD(CopyImage, (), ())
    FORWARD(SaveImage, (VARIANT_BOOL * ok, BSTR file), (ok, file))
    FORWARD(PrintImage, (std::int32_t l, std::int32_t t, std::int32_t w, std::int32_t h, std::int32_t dc),
            (l, t, w, h, dc))
    FORWARD(Refresh, (), ())
    FORWARD(AboutBox, (), ())
#undef FORWARD
#undef FORWARD_FONT

    HRESULT BlockFontUpdates(VARIANT_BOOL v) override
    {
        // Only VARIANT_TRUE is listed as "block"; any other value, even a nonzero one, becomes
        // "unblock", while the target still receives v itself.
        font_calls.push_back(v == com::VARIANT_TRUE ? "block" : "unblock");
        return t_->BlockFontUpdates(v);
    }
    HRESULT UpdateFonts() override
    {
        // BlockFontUpdates(VARIANT_TRUE), put_FontSize(12), UpdateFonts() thus leaves "block",
        // "put_FontSize", "update".
        font_calls.push_back("update");
        return t_->UpdateFonts();
    }

private:
    void* find_interface(const com::IID& iid) noexcept override
    {
        // Searches this object rather than the target, so a caller that asks for either interface
        // stays on the recording path.
        return com::find_among<IKVO_SurfCtlV1, com::IDispatch>(this, iid);
    }
    // Borrowed: no reference is taken or released here, so the target must outlive this object's
    // last forwarded call.
    IKVO_SurfCtlV1* t_;
};
