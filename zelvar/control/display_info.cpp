/*
 * Takes a snapshot of the system version and the primary screen's resolution and colour depth into
 * plain fields. Nothing updates them afterwards, so a change of screen shows up at the next
 * Refresh.
 */
#include "zelvar/control/display_info.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSysInfo>
#include <QVersionNumber>

void CDisplayInfo::Refresh()
{
    const QVersionNumber kernel = QVersionNumber::fromString(QSysInfo::kernelVersion());
    m_nMajorVersion = kernel.majorVersion();
    m_nMinorVersion = kernel.minorVersion();
    m_nBuildNumber = kernel.microVersion() & 0xFFFF;
    // Fonts here are always sized from the screen's logical resolution, the
    // path the flag chooses.
    m_bWindowsNT = 1;
    const QScreen* screen = QGuiApplication::primaryScreen();
    // With no screen to ask, the fields still get usable values, so no resolution is left at 0.
    if (!screen) {
        m_nVertPixelsPerInch = m_nHorzPixelsPerInch = 96;
        m_nBitsPerPixel = 24;
        m_bPaletteDisplay = 0;
        return;
    }
    // Adding 0.5 before the cast rounds to the nearest whole number: 119.6 becomes 120, not 119.
    m_nVertPixelsPerInch = static_cast<std::int32_t>(screen->logicalDotsPerInchY() + 0.5);
    m_nHorzPixelsPerInch = static_cast<std::int32_t>(screen->logicalDotsPerInchX() + 0.5);
    m_nBitsPerPixel = screen->depth();
    m_bPaletteDisplay = m_nBitsPerPixel == 8 ? 1 : 0;
}
