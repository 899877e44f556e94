// Status codes of the component model: the HRESULT values that every
// component-facing call returns, and their texts for messages.
#pragma once

#include <cstdint>
#include <string>

namespace com {

using HRESULT = std::int32_t;

constexpr HRESULT make_status(std::uint32_t bits) noexcept { return static_cast<HRESULT>(bits); }

constexpr HRESULT S_OK = 0;
constexpr HRESULT S_FALSE = 1;

constexpr HRESULT E_NOTIMPL = make_status(0x80004001u);
constexpr HRESULT E_NOINTERFACE = make_status(0x80004002u);
constexpr HRESULT E_POINTER = make_status(0x80004003u);
constexpr HRESULT E_FAIL = make_status(0x80004005u);
constexpr HRESULT E_UNEXPECTED = make_status(0x8000FFFFu);
constexpr HRESULT E_OUTOFMEMORY = make_status(0x8007000Eu);
constexpr HRESULT E_INVALIDARG = make_status(0x80070057u);
constexpr HRESULT E_ACCESSDENIED = make_status(0x80070005u);

constexpr HRESULT CLASS_E_NOAGGREGATION = make_status(0x80040110u);
constexpr HRESULT CLASS_E_CLASSNOTAVAILABLE = make_status(0x80040111u);
constexpr HRESULT REGDB_E_CLASSNOTREG = make_status(0x80040154u);
constexpr HRESULT REGDB_E_READREGDB = make_status(0x80040150u);
constexpr HRESULT REGDB_E_WRITEREGDB = make_status(0x80040151u);
// A registry file that does not read as a hive (the system's "registry is
// corrupt" code).
constexpr HRESULT REGDB_E_CORRUPT = make_status(0x800703F7u);
constexpr HRESULT CO_E_DLLNOTFOUND = make_status(0x800401F8u);
constexpr HRESULT CO_E_ERRORINDLL = make_status(0x800401F9u);
constexpr HRESULT SELFREG_E_CLASS = make_status(0x80040201u);
constexpr HRESULT SELFREG_E_TYPELIB = make_status(0x80040200u);

constexpr HRESULT PERPROP_E_NOPAGEAVAILABLE = make_status(0x80040200u);
constexpr HRESULT CONNECT_E_NOCONNECTION = make_status(0x80040200u);
constexpr HRESULT CONNECT_E_CANNOTCONNECT = make_status(0x80040202u);

constexpr HRESULT DISP_E_UNKNOWNINTERFACE = make_status(0x80020001u);
constexpr HRESULT DISP_E_MEMBERNOTFOUND = make_status(0x80020003u);
constexpr HRESULT DISP_E_PARAMNOTFOUND = make_status(0x80020004u);
constexpr HRESULT DISP_E_TYPEMISMATCH = make_status(0x80020005u);
constexpr HRESULT DISP_E_UNKNOWNNAME = make_status(0x80020006u);
constexpr HRESULT DISP_E_BADVARTYPE = make_status(0x80020008u);
constexpr HRESULT DISP_E_OVERFLOW = make_status(0x8002000Au);
constexpr HRESULT DISP_E_BADPARAMCOUNT = make_status(0x8002000Eu);

constexpr HRESULT STG_E_FILENOTFOUND = make_status(0x80030002u);
constexpr HRESULT STG_E_READFAULT = make_status(0x8003001Eu);
constexpr HRESULT STG_E_WRITEFAULT = make_status(0x8003001Du);
constexpr HRESULT STG_E_FILEALREADYEXISTS = make_status(0x80030050u);
constexpr HRESULT STG_E_INVALIDFUNCTION = make_status(0x80030001u);

constexpr bool succeeded(HRESULT hr) noexcept { return hr >= 0; }
constexpr bool failed(HRESULT hr) noexcept { return hr < 0; }

// "0x80004005 (unspecified failure)": the code in hexadecimal with a short
// description where one is known, for messages a person reads.
std::string status_text(HRESULT hr);

} // namespace com
