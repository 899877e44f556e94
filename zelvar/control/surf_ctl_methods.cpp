// The control's methods that are neither view-box verbs nor image export:
// the font-update bracket, refresh, the colour texts and the About box.
#include "zelvar/control/surf_ctl.h"

#include "zelvar/control/about_dlg.h"
#include "zelvar/control/html_color.h"

using namespace com;

// ---- other methods -------------------------------------------------------

HRESULT CKVO_SurfCtlV1::BlockFontUpdates(VARIANT_BOOL newVal)
{
    m_bBlockFontUpdates = newVal == VARIANT_TRUE ? 1 : 0;
    return S_OK;
}

HRESULT CKVO_SurfCtlV1::UpdateFonts()
{
    if (IsWindowPresent())
        Refresh();
    return S_OK;
}

HRESULT CKVO_SurfCtlV1::Refresh()
{
    InvalidateAllLists();
    if (IsWindowPresent())
        RepaintNow();
    FireViewChange();
    return S_OK;
}

HRESULT CKVO_SurfCtlV1::ScriptBkgndColor(BSTR strColor)
{
    return put_BackColor(zelvar::ParseHtmlColor(bstr_view(strColor)));
}

HRESULT CKVO_SurfCtlV1::ScriptSurfaceColor(BSTR strColor)
{
    OLE_COLOR colour = zelvar::ParseHtmlColor(bstr_view(strColor));
    HRESULT hr = put_ForeColor(colour);
    if (hr != S_OK)
        return hr;
    return put_TextColor(colour);
}

// The image export and the About box need the control's window.
HRESULT CKVO_SurfCtlV1::AboutBox()
{
    return com::guard_exceptions([] {
        CAboutDlg dlg;
        dlg.DoModal();
        return S_OK;
    });
}
