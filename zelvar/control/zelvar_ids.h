// Identifiers of Zelvar's classes, interfaces and type library, and the
// DISPIDs of the control's members.
#pragma once

#include "platform/com/dispatch.h"
#include "platform/com/guid.h"

namespace zelvar {

// constexpr makes make_guid run at compile time, so these values can be used in the constant
// tables of the type library. Clients hold a class by this value, so a changed one means a
// different class to them.
inline constexpr com::CLSID CLSID_KVO_SurfCtlV1 = com::make_guid("{289BE149-73D8-4EE3-B3AC-34634FBE4A37}");
inline constexpr com::CLSID CLSID_SurfCtlV1Props = com::make_guid("{4ACD36C5-4162-4295-9A2E-A9CF34C81C91}");
inline constexpr com::CLSID CLSID_FontPPG = com::make_guid("{C91CC010-5207-438E-ABBA-7846D0B575CC}");
// The container's own colour page, which edits the four colours.
inline constexpr com::CLSID CLSID_StockColorPage = com::make_guid("{7EBDAAE1-8120-11CF-899F-00AA00688B10}");

// Compiled clients carry these values too, so they stay fixed as long as the interface keeps its
// shape.
inline constexpr com::Guid LIBID_ZelvarLib = com::make_guid("{8AB88181-AE40-47E5-AF05-953642F8651A}");
inline constexpr com::IID IID_IKVO_SurfCtlV1 = com::make_guid("{A6E793AA-1B20-4E6A-A431-EE1C13FD45E5}");
inline constexpr com::IID DIID__IKVO_SurfCtlV1Events = com::make_guid("{9D17521A-4987-4F8E-A8EB-2E5F8E47DD94}");

// Stock members keep the standard DISPIDs containers know them by.
inline constexpr com::DISPID DISPID_BACKCOLOR = -501;
// COM sets negative DISPIDs aside for standard meanings, so these cannot collide with the
// control's own positive numbers.
inline constexpr com::DISPID DISPID_BORDERSTYLE = -504;
inline constexpr com::DISPID DISPID_BORDERWIDTH = -505;
inline constexpr com::DISPID DISPID_FORECOLOR = -513;
inline constexpr com::DISPID DISPID_ENABLED = -514;
inline constexpr com::DISPID DISPID_CAPTION = -518;
inline constexpr com::DISPID DISPID_REFRESH = -550;
inline constexpr com::DISPID DISPID_ABOUTBOX = -552;

// The control's own members run from 1 to 24 without a gap, so the next free number is 25. A
// getter and its setter share one number, and a late-bound client may have stored it, so a number
// stays with its member.
inline constexpr com::DISPID DISPID_AXISCOLOR = 1;
inline constexpr com::DISPID DISPID_TEXTCOLOR = 2;
inline constexpr com::DISPID DISPID_TRACKAMBIENTS = 3;
inline constexpr com::DISPID DISPID_BOLDFONT = 4;
inline constexpr com::DISPID DISPID_ITALICFONT = 5;
inline constexpr com::DISPID DISPID_UNDERLINEFONT = 6;
inline constexpr com::DISPID DISPID_STRIKEOUTFONT = 7;
inline constexpr com::DISPID DISPID_FONTSIZE = 8;
inline constexpr com::DISPID DISPID_FONTNAME = 9;
inline constexpr com::DISPID DISPID_ZOOMIN = 10;
inline constexpr com::DISPID DISPID_ZOOMOUT = 11;
inline constexpr com::DISPID DISPID_BLOCKFONTUPDATES = 12;
inline constexpr com::DISPID DISPID_UPDATEFONTS = 13;
inline constexpr com::DISPID DISPID_SHIFTPOSX = 14;
inline constexpr com::DISPID DISPID_SHIFTNEGX = 15;
inline constexpr com::DISPID DISPID_SHIFTPOSY = 16;
inline constexpr com::DISPID DISPID_SHIFTNEGY = 17;
inline constexpr com::DISPID DISPID_RESETBOUNDARIES = 18;
inline constexpr com::DISPID DISPID_SCRIPTBKGNDCOLOR = 19;
inline constexpr com::DISPID DISPID_SCRIPTSURFACECOLOR = 20;
// The numbers do not follow the slots in the type library: ContinuityCheck is 21 with slots 37 and
// 38, while ZoomIn is 10 with slot 39.
inline constexpr com::DISPID DISPID_CONTINUITYCHECK = 21;
inline constexpr com::DISPID DISPID_COPYIMAGE = 22;
inline constexpr com::DISPID DISPID_SAVEIMAGE = 23;
inline constexpr com::DISPID DISPID_PRINTIMAGE = 24;

} // namespace zelvar
