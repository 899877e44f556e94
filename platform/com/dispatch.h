// Late binding: the dispatch interface, the compiled-in description of an
// interface's members (names, DISPIDs, types), and the checks and coercions
// that turn a call by name into a typed call.
#pragma once

#include "platform/com/unknown.h"
#include "platform/com/variant.h"

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace com {

using DISPID = std::int32_t;

constexpr DISPID DISPID_UNKNOWN = -1;
constexpr DISPID DISPID_PROPERTYPUT = -3;

constexpr std::uint16_t DISPATCH_METHOD = 1;
constexpr std::uint16_t DISPATCH_PROPERTYGET = 2;
constexpr std::uint16_t DISPATCH_PROPERTYPUT = 4;

enum class MemberKind : std::uint8_t { property_get, property_put, method };

struct ParamInfo {
    std::string_view name;
    VARTYPE type;
    bool out = false; // passed by reference and written by the callee
};

struct FunctionInfo {
    std::string_view name;
    DISPID id;
    MemberKind kind;
    std::span<const ParamInfo> params; // for a put, the one value
    VARTYPE result = VT_EMPTY;         // what a get hands back
    int slot = 0;                      // place in the interface table
    std::string_view help;
};

struct TypeInfo {
    std::string_view name;
    IID iid;
    std::string_view help;
    std::span<const FunctionInfo> functions;
};

struct IDispatch : IUnknown {
    static constexpr IID iid = make_guid("{00020400-0000-0000-C000-000000000046}");
    virtual HRESULT GetTypeInfoCount(std::uint32_t* count) = 0;
    // The description of the interface; it lives as long as the library.
    virtual HRESULT GetTypeInfo(std::uint32_t index, const TypeInfo** info) = 0;
    // Member names compare without case, as late-bound callers write them.
    virtual HRESULT GetIDsOfNames(const char16_t* name, DISPID* id) = 0;
    // args in call order; result may be null when the caller wants none.
    virtual HRESULT Invoke(DISPID id, std::uint16_t flags, Variant* args, std::uint32_t count, Variant* result) = 0;

protected:
    ~IDispatch() = default;
};

// The DISPID of a member name, or DISP_E_UNKNOWNNAME.
HRESULT find_member(const TypeInfo& info, std::u16string_view name, DISPID* id);

constexpr std::size_t max_call_args = 6;

// A call checked against the description: the function it reaches and its
// arguments coerced to the declared types (out arguments point at the
// caller's by-reference slots).
struct PreparedCall {
    const FunctionInfo* function = nullptr;
    std::array<Variant, max_call_args> args;
};

// Picks the get, put or method the flags ask for (a get also answers a call
// made as a method), checks the argument count and coerces each argument.
HRESULT prepare_call(const TypeInfo& info, DISPID id, std::uint16_t flags, Variant* args, std::uint32_t count,
                     PreparedCall& call);

// Convenience for hosts: call by name. Gets and methods write *result when
// given; puts take exactly one argument.
HRESULT invoke_by_name(IDispatch* object, std::u16string_view name, std::uint16_t flags, std::span<Variant> args,
                       Variant* result);

} // namespace com
