/*
 * Turns a status code into message text by looking it up in a fixed table; a code the table lacks
 * yields its hexadecimal form alone.
 */
#include "platform/com/status.h"

#include <array>
#include <cstdio>
#include <utility>

namespace com {

std::string status_text(HRESULT hr)
{
    // The first entry with an equal code wins, so a number shared by several names needs one text
    // for all of them: 0x80040200 is SELFREG_E_TYPELIB, PERPROP_E_NOPAGEAVAILABLE and
    // CONNECT_E_NOCONNECTION. The array size must be raised with each added entry, or the
    // initializer does not compile.
    static constexpr std::array<std::pair<HRESULT, const char*>, 28> known{{
        {S_OK, "success"},
        {S_FALSE, "success, with a false answer"},
        {E_NOTIMPL, "not implemented"},
        {E_NOINTERFACE, "interface not supported"},
        {E_POINTER, "null pointer"},
        {E_FAIL, "unspecified failure"},
        {E_UNEXPECTED, "unexpected failure"},
        {E_OUTOFMEMORY, "out of memory"},
        {E_INVALIDARG, "invalid argument"},
        {E_ACCESSDENIED, "access denied"},
        {CLASS_E_NOAGGREGATION, "class cannot be aggregated"},
        {CLASS_E_CLASSNOTAVAILABLE, "class not available from this library"},
        {REGDB_E_CLASSNOTREG, "class not registered"},
        {REGDB_E_READREGDB, "cannot read the component registry"},
        {REGDB_E_WRITEREGDB, "cannot write the component registry"},
        {REGDB_E_CORRUPT, "the component registry is damaged"},
        {CO_E_DLLNOTFOUND, "component library not found"},
        {CO_E_ERRORINDLL, "not a usable component library"},
        {SELFREG_E_CLASS, "class registration failed"},
        {0x80040200, "type library registration failed, no page available or no connection"},
        {DISP_E_MEMBERNOTFOUND, "member not found"},
        {DISP_E_TYPEMISMATCH, "type mismatch"},
        {DISP_E_UNKNOWNNAME, "unknown member name"},
        {DISP_E_OVERFLOW, "value out of range"},
        {DISP_E_BADPARAMCOUNT, "wrong number of arguments"},
        {STG_E_FILENOTFOUND, "stream or file not found"},
        {STG_E_READFAULT, "read fault"},
        {STG_E_WRITEFAULT, "write fault"},
    }};
    char code[16];
    // %X expects an unsigned argument; E_FAIL, negative as an HRESULT, prints as 0x80004005. Ten
    // characters and the terminator fit the 16 bytes.
    std::snprintf(code, sizeof code, "0x%08X", static_cast<unsigned>(hr));
    for (const auto& [value, text] : known)
        if (value == hr)
            return std::string(code) + " (" + text + ")";
    // CONNECT_E_CANNOTCONNECT, for one, ends here as plain 0x80040202.
    return code;
}

} // namespace com
