// CDisplayInfo: the facts about the screen that the control and its pages
// size fonts and pick pixel formats by.
#pragma once

#include <cstdint>

class CDisplayInfo {
public:
    // Every field stays 0 until Refresh.
    CDisplayInfo() = default;
    // Reads them all from the primary screen and the platform.
    void Refresh();

    std::int32_t m_nMinorVersion = 0;
    std::int32_t m_nMajorVersion = 0;
    std::int32_t m_nBuildNumber = 0;
    std::int32_t m_nVertPixelsPerInch = 0;
    std::int32_t m_nHorzPixelsPerInch = 0;
    std::uint8_t m_bPaletteDisplay = 0;
    std::int32_t m_nBitsPerPixel = 0;
    std::uint8_t m_bWindowsNT = 0;
};
