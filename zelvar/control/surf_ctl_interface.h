// IKVO_SurfCtlV1: the control's dual interface, its functions in the
// interface-table order that early-bound callers (the property pages) use.
#pragma once

#include "platform/com/dispatch.h"
#include "zelvar/control/zelvar_ids.h"

#include <cstdint>

// Declares the border styles and the table of functions through which the control is called,
// directly or by way of Invoke. Position is part of the contract: InvokeMember switches on slot
// numbers, so adding, removing or moving a function shifts those after it and breaks both the
// switch and callers already built. The style numbers are fixed in the same way, since they index
// the names shown to property browsers.
enum tagBORDERSTYLE : std::int32_t {
    bsNone = 0,
    bsLine = 1,
    bsBump = 2,
    bsEtched = 3,
    bsRaised = 4,
    bsSunken = 5,
};

// Seven inherited functions come first, so put_BackColor is slot 7, and a function's slot is 7
// plus its place in this list: get_BorderStyle, at place 4, is slot 11.
struct IKVO_SurfCtlV1 : com::IDispatch {
    static constexpr com::IID iid = zelvar::IID_IKVO_SurfCtlV1;
    using HRESULT = com::HRESULT;
    using OLE_COLOR = com::OLE_COLOR;
    using VARIANT_BOOL = com::VARIANT_BOOL;
    using BSTR = com::BSTR;

    virtual HRESULT put_BackColor(OLE_COLOR clr) = 0;
    virtual HRESULT get_BackColor(OLE_COLOR* pclr) = 0;
    virtual HRESULT put_BorderWidth(std::int32_t width) = 0;
    virtual HRESULT get_BorderWidth(std::int32_t* width) = 0;
    // The get comes before the put here, and again from AxisColor on, unlike the pairs above. The
    // order must stay uneven, as the slots follow it.
    virtual HRESULT get_BorderStyle(tagBORDERSTYLE* pVal) = 0;
    virtual HRESULT put_BorderStyle(tagBORDERSTYLE style) = 0;
    virtual HRESULT put_ForeColor(OLE_COLOR clr) = 0;
    virtual HRESULT get_ForeColor(OLE_COLOR* pclr) = 0;
    virtual HRESULT put_Enabled(VARIANT_BOOL vbool) = 0;
    virtual HRESULT get_Enabled(VARIANT_BOOL* pbool) = 0;
    virtual HRESULT put_Caption(BSTR strCaption) = 0;
    virtual HRESULT get_Caption(BSTR* pstrCaption) = 0;
    virtual HRESULT get_AxisColor(OLE_COLOR* pVal) = 0;
    virtual HRESULT put_AxisColor(OLE_COLOR newVal) = 0;
    virtual HRESULT get_TextColor(OLE_COLOR* pVal) = 0;
    virtual HRESULT put_TextColor(OLE_COLOR newVal) = 0;
    virtual HRESULT get_TrackAmbients(VARIANT_BOOL* pVal) = 0;
    virtual HRESULT put_TrackAmbients(VARIANT_BOOL newVal) = 0;
    virtual HRESULT get_BoldFont(VARIANT_BOOL* pVal) = 0;
    virtual HRESULT put_BoldFont(VARIANT_BOOL newVal) = 0;
    virtual HRESULT get_ItalicFont(VARIANT_BOOL* pVal) = 0;
    virtual HRESULT put_ItalicFont(VARIANT_BOOL newVal) = 0;
    virtual HRESULT get_UnderlineFont(VARIANT_BOOL* pVal) = 0;
    virtual HRESULT put_UnderlineFont(VARIANT_BOOL newVal) = 0;
    virtual HRESULT get_StrikeoutFont(VARIANT_BOOL* pVal) = 0;
    virtual HRESULT put_StrikeoutFont(VARIANT_BOOL newVal) = 0;
    // In points: the title font is built from ten times this, scaled by the display's resolution.
    // At 96 pixels per inch, 12 gives 120.
    virtual HRESULT get_FontSize(std::int32_t* size) = 0;
    virtual HRESULT put_FontSize(std::int32_t newVal) = 0;
    virtual HRESULT get_FontName(BSTR* pstrFontName) = 0;
    virtual HRESULT put_FontName(BSTR newVal) = 0;
    virtual HRESULT get_ContinuityCheck(VARIANT_BOOL* pVal) = 0;
    virtual HRESULT put_ContinuityCheck(VARIANT_BOOL newVal) = 0;
    virtual HRESULT ZoomIn() = 0;
    virtual HRESULT ZoomOut() = 0;
    virtual HRESULT BlockFontUpdates(VARIANT_BOOL newVal) = 0;
    virtual HRESULT UpdateFonts() = 0;
    virtual HRESULT ShiftPosX() = 0;
    virtual HRESULT ShiftNegX() = 0;
    virtual HRESULT ShiftPosY() = 0;
    virtual HRESULT ShiftNegY() = 0;
    virtual HRESULT ResetBoundaries() = 0;
    virtual HRESULT ScriptBkgndColor(BSTR strColor) = 0;
    virtual HRESULT ScriptSurfaceColor(BSTR strColor) = 0;
    // Returns S_OK even when there was no view to copy.
    virtual HRESULT CopyImage() = 0;
    // *pSuccess is cleared first and set only once the file is written; a null pSuccess gives
    // E_POINTER.
    virtual HRESULT SaveImage(VARIANT_BOOL* pSuccess, BSTR FileName) = 0;
    // PrinterDC is a handle looked up among the known device contexts. If it is not found, nothing
    // is drawn and the result is still S_OK. Left and Top are in the device's own pixels.
    virtual HRESULT PrintImage(std::int32_t Left, std::int32_t Top, std::int32_t width, std::int32_t Height,
                               std::int32_t PrinterDC) = 0;
    virtual HRESULT Refresh() = 0;
    virtual HRESULT AboutBox() = 0;

protected:
    // Protected, so nobody can delete the control through this interface, and not declared
    // virtual, so it adds no entry to the table.
    ~IKVO_SurfCtlV1() = default;
};
