// Property bags: named values a component saves itself into (as text-based
// containers keep them), and one held in memory.
#pragma once

#include "platform/com/object.h"
#include "platform/com/variant.h"

#include <map>
#include <string>

namespace com {

struct IPropertyBag : IUnknown {
    static constexpr IID iid = make_guid("{55272A00-42CB-11CE-8135-00AA004BB851}");
    // When value already carries a type the bag coerces to it; a name the bag
    // does not hold gives E_INVALIDARG.
    virtual HRESULT Read(const char16_t* name, Variant* value, IUnknown* error_log) = 0;
    virtual HRESULT Write(const char16_t* name, const Variant* value) = 0;

protected:
    ~IPropertyBag() = default;
};

class MemoryPropertyBag final : public Implements<IPropertyBag> {
public:
    explicit MemoryPropertyBag(IUnknown* outer) : Implements(outer) {}

    HRESULT Read(const char16_t* name, Variant* value, IUnknown* error_log) override;
    HRESULT Write(const char16_t* name, const Variant* value) override;

    const std::map<std::u16string, Variant>& values() const noexcept { return values_; }
    void erase(std::u16string_view name) { values_.erase(std::u16string(name)); }

private:
    void* find_interface(const IID& iid) noexcept override { return find_among<IPropertyBag>(this, iid); }

    std::map<std::u16string, Variant> values_;
};

} // namespace com
