// Property browsing: which pages edit an object, how a browser groups,
// names and offers the values of each property.
#pragma once

#include "platform/com/dispatch.h"
#include "platform/com/task_memory.h"

namespace com {

// The standard categories of property browsers.
constexpr std::int32_t PROPCAT_Misc = -2;
constexpr std::int32_t PROPCAT_Font = -3;
constexpr std::int32_t PROPCAT_Appearance = -5;
constexpr std::int32_t PROPCAT_Behavior = -6;

struct ISpecifyPropertyPages : IUnknown {
    static constexpr IID iid = make_guid("{B196B28B-BAB4-101A-B69C-00AA00341D07}");
    // The page CLSIDs in task memory, freed by the caller.
    virtual HRESULT GetPages(CountedGuids* pages) = 0;

protected:
    ~ISpecifyPropertyPages() = default;
};

struct IPerPropertyBrowsing : IUnknown {
    static constexpr IID iid = make_guid("{376BD3AA-3845-101B-84ED-08002B2EC713}");
    virtual HRESULT GetDisplayString(DISPID id, BSTR* text) = 0;
    virtual HRESULT MapPropertyToPage(DISPID id, CLSID* page) = 0;
    virtual HRESULT GetPredefinedStrings(DISPID id, CountedStrings* strings, CountedWords* cookies) = 0;
    virtual HRESULT GetPredefinedValue(DISPID id, std::uint32_t cookie, Variant* value) = 0;

protected:
    ~IPerPropertyBrowsing() = default;
};

struct ICategorizeProperties : IUnknown {
    static constexpr IID iid = make_guid("{4D07FC10-F931-11CE-B001-00AA006884E5}");
    virtual HRESULT MapPropertyToCategory(DISPID id, std::int32_t* category) = 0;
    virtual HRESULT GetCategoryName(std::int32_t category, std::uint32_t locale, BSTR* name) = 0;

protected:
    ~ICategorizeProperties() = default;
};

} // namespace com
