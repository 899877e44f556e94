/*
 * Holds the table that ties each property's name to its DISPID, property page and type, and
 * searches it by DISPID.
 */
#include "zelvar/control/property_map.h"

#include "zelvar/control/zelvar_ids.h"

namespace zelvar {

using com::VT_BOOL;
using com::VT_BSTR;
using com::VT_I4;
using com::VT_UI4;

// The order is part of the saved form, so moving an entry changes what is persisted where. The
// array size is also written in the header's declaration, and both must change with the number of
// entries.
const std::array<PropertyMapEntry, 18> property_map{{
    {"_cx", 0, nullptr, VT_UI4, true},
    {"_cy", 0, nullptr, VT_UI4, true},
    {"BorderWidth", DISPID_BORDERWIDTH, &CLSID_SurfCtlV1Props, VT_I4, false},
    {"BorderStyle", DISPID_BORDERSTYLE, &CLSID_SurfCtlV1Props, VT_I4, false},
    {"Caption", DISPID_CAPTION, &CLSID_SurfCtlV1Props, VT_BSTR, false},
    {"TrackAmbients", DISPID_TRACKAMBIENTS, &CLSID_SurfCtlV1Props, VT_BOOL, false},
    {"BoldFont", DISPID_BOLDFONT, &CLSID_FontPPG, VT_BOOL, false},
    {"ItalicFont", DISPID_ITALICFONT, &CLSID_FontPPG, VT_BOOL, false},
    {"UnderlineFont", DISPID_UNDERLINEFONT, &CLSID_FontPPG, VT_BOOL, false},
    {"StrikeoutFont", DISPID_STRIKEOUTFONT, &CLSID_FontPPG, VT_BOOL, false},
    {"FontSize", DISPID_FONTSIZE, &CLSID_FontPPG, VT_I4, false},
    {"FontName", DISPID_FONTNAME, &CLSID_FontPPG, VT_BSTR, false},
    {"BackColor", DISPID_BACKCOLOR, &CLSID_StockColorPage, VT_UI4, false},
    {"ForeColor", DISPID_FORECOLOR, &CLSID_StockColorPage, VT_UI4, false},
    {"AxisColor", DISPID_AXISCOLOR, &CLSID_StockColorPage, VT_UI4, false},
    {"TextColor", DISPID_TEXTCOLOR, &CLSID_StockColorPage, VT_UI4, false},
    {"ContinuityCheck", DISPID_CONTINUITYCHECK, &CLSID_SurfCtlV1Props, VT_BOOL, false},
    {"Enabled", DISPID_ENABLED, nullptr, VT_BOOL, false},
}};

const PropertyMapEntry* find_property(com::DISPID id)
{
    for (const auto& e : property_map)
        if (!e.extent && e.id == id)
            return &e;
    return nullptr;
}

} // namespace zelvar
