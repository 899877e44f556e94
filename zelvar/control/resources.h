// The library's resources (registry scripts, bitmaps, cursor, icon, string
// table, version block), kept as Qt resources under their numbers.
#pragma once

#include <QByteArray>
#include <QString>

namespace zelvar {

enum ResourceId : int {
    IDS_PROJNAME = 100,
    IDB_KVO_SURFCTLV1 = 102,
    IDR_KVO_SURFCTLV1 = 103,
    IDS_TITLESurfCtlV1Props = 104,
    IDS_DOCSTRINGSurfCtlV1Props = 106,
    IDR_SURFCTLV1PROPS = 107,
    IDS_TITLEFontPPG = 109,
    IDS_DOCSTRINGFontPPG = 111,
    IDR_FONTPPG = 112,
    IDB_ABOUT = 201,
    IDB_WALL = 202,
    IDC_DRAG = 203,
    IDI_ZELVAR = 205,
};

// The bytes of a resource of a kind ("registry", "bitmap", "cursor",
// "icon"); empty when there is none.
QByteArray LoadResource(const char* kind, int id);
// A string of the string table; empty when there is none.
QString LoadResourceString(int id);
// One entry of the version block, such as "FileVersion".
QString VersionValue(const QString& name);

} // namespace zelvar
