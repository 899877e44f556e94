/*
 * Builds the published description of the control's interface at compile time, as constant tables
 * that refer to one another. Parameter lists pass through three small builders into the member
 * table, the member table goes into the interface record, and the library record gathers
 * interfaces, enumeration and classes. Parameter lists travel as spans and interface records as
 * pointers, so all the tables sit at namespace scope and live as long as the program. The
 * accessors at the end hand out references to the finished records.
 */
#include "zelvar/control/type_library.h"

#include "zelvar/control/zelvar_ids.h"

#include <array>

namespace zelvar {

namespace {

using com::FunctionInfo;
using com::MemberKind;
using com::ParamInfo;
using com::VT_BOOL;
using com::VT_BSTR;
using com::VT_EMPTY;
using com::VT_I4;
using com::VT_UI4;

// Shared by the four colour setters; VT_UI4 matches the type their getters return, so a colour can
// be read and written back as the same type.
constexpr std::array<ParamInfo, 1> colour_value{{{"newVal", VT_UI4}}};
constexpr std::array<ParamInfo, 1> long_value{{{"newVal", VT_I4}}};
// Also serves BlockFontUpdates, which is a method, so its argument too is published as newVal.
constexpr std::array<ParamInfo, 1> flag_value{{{"newVal", VT_BOOL}}};
constexpr std::array<ParamInfo, 1> text_value{{{"newVal", VT_BSTR}}};
// The two Script colour methods take the colour as a string, unlike the colour properties, which
// take VT_UI4.
constexpr std::array<ParamInfo, 1> colour_text{{{"strColor", VT_BSTR}}};
constexpr std::array<ParamInfo, 2> save_image{{{"pSuccess", VT_BOOL, true}, {"FileName", VT_BSTR}}};
constexpr std::array<ParamInfo, 5> print_image{
    {{"Left", VT_I4}, {"Top", VT_I4}, {"width", VT_I4}, {"Height", VT_I4}, {"PrinterDC", VT_I4}}};

// A getter takes no arguments, so its parameter span is empty and the property's type goes into
// the result field.
constexpr FunctionInfo get(std::string_view name, com::DISPID id, com::VARTYPE type, int slot, std::string_view help)
{
    return {name, id, MemberKind::property_get, {}, type, slot, help};
}
// The mirror image of get: the type of the value lies in the parameter list and the result is
// VT_EMPTY. Both halves of a property carry the same name and DISPID, and the member kind tells
// them apart.
constexpr FunctionInfo put(std::string_view name, com::DISPID id, std::span<const ParamInfo> value, int slot,
                           std::string_view help)
{
    return {name, id, MemberKind::property_put, value, VT_EMPTY, slot, help};
}
constexpr FunctionInfo method(std::string_view name, com::DISPID id, std::span<const ParamInfo> args, int slot,
                              std::string_view help)
{
    return {name, id, MemberKind::method, args, VT_EMPTY, slot, help};
}

// The slots run from 7 to 54 without a gap, one for each of the 48 entries, so a member added at
// the end takes 55 and the array size becomes 49. A size too large pads the table with blank
// entries; one too small does not compile. The order within a pair varies: BackColor has its
// setter at 7 and its getter at 8, BorderStyle its getter at 11 and its setter at 12.
constexpr std::array<FunctionInfo, 48> members{{
    put("BackColor", DISPID_BACKCOLOR, colour_value, 7, ""),
    get("BackColor", DISPID_BACKCOLOR, VT_UI4, 8, ""),
    put("BorderWidth", DISPID_BORDERWIDTH, long_value, 9, ""),
    get("BorderWidth", DISPID_BORDERWIDTH, VT_I4, 10, ""),
    get("BorderStyle", DISPID_BORDERSTYLE, VT_I4, 11, ""),
    put("BorderStyle", DISPID_BORDERSTYLE, long_value, 12, ""),
    put("ForeColor", DISPID_FORECOLOR, colour_value, 13, ""),
    get("ForeColor", DISPID_FORECOLOR, VT_UI4, 14, ""),
    put("Enabled", DISPID_ENABLED, flag_value, 15, ""),
    get("Enabled", DISPID_ENABLED, VT_BOOL, 16, ""),
    put("Caption", DISPID_CAPTION, text_value, 17, ""),
    get("Caption", DISPID_CAPTION, VT_BSTR, 18, ""),
    get("AxisColor", DISPID_AXISCOLOR, VT_UI4, 19, "property AxisColor"),
    put("AxisColor", DISPID_AXISCOLOR, colour_value, 20, "property AxisColor"),
    get("TextColor", DISPID_TEXTCOLOR, VT_UI4, 21, "property TextColor"),
    put("TextColor", DISPID_TEXTCOLOR, colour_value, 22, "property TextColor"),
    get("TrackAmbients", DISPID_TRACKAMBIENTS, VT_BOOL, 23, "property TrackAmbients"),
    put("TrackAmbients", DISPID_TRACKAMBIENTS, flag_value, 24, "property TrackAmbients"),
    get("BoldFont", DISPID_BOLDFONT, VT_BOOL, 25, "property BoldFont"),
    put("BoldFont", DISPID_BOLDFONT, flag_value, 26, "property BoldFont"),
    get("ItalicFont", DISPID_ITALICFONT, VT_BOOL, 27, "property ItalicFont"),
    put("ItalicFont", DISPID_ITALICFONT, flag_value, 28, "property ItalicFont"),
    get("UnderlineFont", DISPID_UNDERLINEFONT, VT_BOOL, 29, "property UnderlineFont"),
    put("UnderlineFont", DISPID_UNDERLINEFONT, flag_value, 30, "property UnderlineFont"),
    get("StrikeoutFont", DISPID_STRIKEOUTFONT, VT_BOOL, 31, "property StrikeoutFont"),
    put("StrikeoutFont", DISPID_STRIKEOUTFONT, flag_value, 32, "property StrikeoutFont"),
    get("FontSize", DISPID_FONTSIZE, VT_I4, 33, "property FontSize"),
    put("FontSize", DISPID_FONTSIZE, long_value, 34, "property FontSize"),
    get("FontName", DISPID_FONTNAME, VT_BSTR, 35, "property FontName"),
    put("FontName", DISPID_FONTNAME, text_value, 36, "property FontName"),
    get("ContinuityCheck", DISPID_CONTINUITYCHECK, VT_BOOL, 37, "property ContinuityCheck"),
    put("ContinuityCheck", DISPID_CONTINUITYCHECK, flag_value, 38, "property ContinuityCheck"),
    method("ZoomIn", DISPID_ZOOMIN, {}, 39, "method ZoomIn"),
    method("ZoomOut", DISPID_ZOOMOUT, {}, 40, "method ZoomOut"),
    method("BlockFontUpdates", DISPID_BLOCKFONTUPDATES, flag_value, 41, "method BlockFontUpdates"),
    method("UpdateFonts", DISPID_UPDATEFONTS, {}, 42, "method UpdateFonts"),
    method("ShiftPosX", DISPID_SHIFTPOSX, {}, 43, "method ShiftPosX"),
    method("ShiftNegX", DISPID_SHIFTNEGX, {}, 44, "method ShiftNegX"),
    method("ShiftPosY", DISPID_SHIFTPOSY, {}, 45, "method ShiftPosY"),
    method("ShiftNegY", DISPID_SHIFTNEGY, {}, 46, "method ShiftNegY"),
    method("ResetBoundaries", DISPID_RESETBOUNDARIES, {}, 47, "method ResetBoundaries"),
    method("ScriptBkgndColor", DISPID_SCRIPTBKGNDCOLOR, colour_text, 48, "method ScriptBkgndColor"),
    method("ScriptSurfaceColor", DISPID_SCRIPTSURFACECOLOR, colour_text, 49, "method ScriptSurfaceColor"),
    method("CopyImage", DISPID_COPYIMAGE, {}, 50, "method CopyImage"),
    method("SaveImage", DISPID_SAVEIMAGE, save_image, 51, "method SaveImage"),
    method("PrintImage", DISPID_PRINTIMAGE, print_image, 52, "method PrintImage"),
    method("Refresh", DISPID_REFRESH, {}, 53, ""),
    method("AboutBox", DISPID_ABOUTBOX, {}, 54, ""),
}};

constexpr com::TypeInfo surf_ctl{"IKVO_SurfCtlV1", IID_IKVO_SurfCtlV1, "IKVO_SurfCtlV1 Interface", members};
// The event interface lists no members, but it still needs a record because the control's class
// entry points at it.
constexpr com::TypeInfo surf_ctl_events{
    "_IKVO_SurfCtlV1Events", DIID__IKVO_SurfCtlV1Events, "_IKVO_SurfCtlV1Events Interface", {}};

// BorderStyle is typed VT_I4 in the member table, so nothing in these tables limits it to the
// values 0 to 5 named here.
constexpr std::array<com::TypeLibraryInfo::Enumerator, 6> border_styles{{
    {"bsNone", 0},
    {"bsLine", 1},
    {"bsBump", 2},
    {"bsEtched", 3},
    {"bsRaised", 4},
    {"bsSunken", 5},
}};
constexpr std::array<com::TypeLibraryInfo::Enumeration, 1> enumerations{{{"tagBORDERSTYLE", border_styles}}};
// Addresses, not copies: the class entry below and the accessors use these same two objects, so a
// record can be recognised by its address.
constexpr std::array<const com::TypeInfo*, 2> interfaces{&surf_ctl, &surf_ctl_events};
// Only the control's class has interfaces; the other two entries hold null for both pointers,
// which a reader of this list has to allow for.
constexpr std::array<com::TypeLibraryInfo::CoClass, 3> coclasses{{
    {"KVO_SurfCtlV1", CLSID_KVO_SurfCtlV1, "KVO_SurfCtlV1 Class", &surf_ctl, &surf_ctl_events},
    {"SurfCtlV1Props", CLSID_SurfCtlV1Props, "SurfCtlV1Props Class", nullptr, nullptr},
    {"FontPPG", CLSID_FontPPG, "FontPPG Class", nullptr, nullptr},
}};
// The numbers 1, 0 repeat the version in the help text, so the two change together.
constexpr com::TypeLibraryInfo library{"ZelvarLib", LIBID_ZelvarLib, "Zelvar 1.0 Type Library", 1, 0, enumerations,
                                       interfaces,  coclasses};

} // namespace

// These records are constant-initialised and have static storage, so a caller may keep the
// reference, and may ask for it even while other globals are still being constructed.
const com::TypeInfo& surf_ctl_type_info() { return surf_ctl; }
const com::TypeInfo& surf_ctl_events_type_info() { return surf_ctl_events; }
const com::TypeLibraryInfo& zelvar_type_library() { return library; }

} // namespace zelvar
