// The help call: one entry point that opens a compiled help file in the help
// viewer at a topic, its contents, its index or its search, looks up keywords
// and associative links, shows text popups and closes every help window.
// The file argument is a path, optionally followed by ">" and a window type
// ("help.chm>basic") or by "::/" and a file stored inside it.
#pragma once

#include <cstdint>

// The commands, by number.
constexpr std::uint32_t HH_DISPLAY_TOPIC = 0;       // data: the topic's address inside the file, or 0
constexpr std::uint32_t HH_DISPLAY_TOC = 1;         // data: 0
constexpr std::uint32_t HH_DISPLAY_INDEX = 2;       // data: a keyword to select, or 0
constexpr std::uint32_t HH_DISPLAY_SEARCH = 3;      // data: an HH_FTS_QUERY
constexpr std::uint32_t HH_KEYWORD_LOOKUP = 13;     // data: an HH_AKLINK
constexpr std::uint32_t HH_DISPLAY_TEXT_POPUP = 14; // data: an HH_POPUP
constexpr std::uint32_t HH_HELP_CONTEXT = 15;       // data: a context number
constexpr std::uint32_t HH_CLOSE_ALL = 18;          // data: 0
constexpr std::uint32_t HH_ALINK_LOOKUP = 19;       // data: an HH_AKLINK

struct HH_FTS_QUERY {
    std::int32_t cbStruct = 32;
    std::int32_t fUniCodeStrings = 0;
    const char* pszSearchQuery = nullptr;
    std::int32_t iProximity = 0;
    std::int32_t fStemmedSearch = 0;
    std::int32_t fTitleOnly = 0;
    std::int32_t fExecute = 0;
    const char* pszWindow = nullptr;
};

// Keywords or link names are separated by ";".
struct HH_AKLINK {
    std::int32_t cbStruct = 28;
    std::int32_t fReserved = 0;
    const char* pszKeywords = nullptr;
    const char* pszUrl = nullptr;     // shown when nothing is found
    const char* pszMsgText = nullptr; // else this message, titled pszMsgTitle
    const char* pszMsgTitle = nullptr;
    const char* pszWindow = nullptr;
    std::int32_t fIndexOnFail = 0; // else the index
};

struct HH_POINT {
    std::int32_t x = 0, y = 0;
};

struct HH_RECT {
    std::int32_t left = -1, top = -1, right = -1, bottom = -1;
};

// A popup of the text of topic idString of the text file named by the file
// argument, or of pszText when idString is 0. Colours are packed red + 256
// green + 65536 blue, -1 the default; pszFont is "face, size, charset, styles".
struct HH_POPUP {
    std::int32_t cbStruct = 50;
    std::int32_t hinst = 0;
    std::uint32_t idString = 0;
    const char* pszText = nullptr;
    HH_POINT pt;
    std::int32_t clrForeground = -1;
    std::int32_t clrBackground = -1;
    HH_RECT rcMargins;
    const char* pszFont = nullptr;
};

// Runs one command. The owner is the window handle of the caller, 0 for
// none. Returns the handle of the help window (or popup) that shows the
// result, 0 when nothing was opened. Paths reach the viewer as they are:
// nothing is run through a shell.
std::int32_t HtmlHelpA(std::int32_t owner, const char* file, std::uint32_t command, std::intptr_t data);
