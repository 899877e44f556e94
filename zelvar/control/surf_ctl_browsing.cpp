// What property browsers learn from the control: its pages, the category of
// each property, display texts and the named border styles.
#include "zelvar/control/surf_ctl.h"

#include "zelvar/control/property_map.h"

#include <algorithm>
#include <array>
#include <vector>

using namespace com;
using namespace zelvar;

namespace {

// Answers what a property browser asks: which page edits a property, which category it falls in,
// what text shows its value and which named choices it offers. Pages come from property_map, while
// categories are fixed in a switch. This table ties the border style answers together: a name's
// index is the style's number, the cookie handed out with the name and the value that cookie turns
// back into, so the order must match tagBORDERSTYLE.
constexpr std::array<std::u16string_view, 6> border_style_names{u"None",   u"Line",   u"Bump",
                                                                u"Etched", u"Raised", u"Sunken"};

} // namespace

HRESULT CKVO_SurfCtlV1::GetPages(CountedGuids* pages)
{
    if (!pages)
        return E_POINTER;
    *pages = {};
    // Properties can share a page, so each CLSID goes in once, in the order the map first names
    // it: pages A, B, A and an entry without one give A, B.
    std::vector<CLSID> distinct;
    for (const auto& entry : property_map)
        if (entry.page && std::find(distinct.begin(), distinct.end(), *entry.page) == distinct.end())
            distinct.push_back(*entry.page);
    auto* items = static_cast<CLSID*>(task_alloc(distinct.size() * sizeof(CLSID)));
    if (!items)
        return E_OUTOFMEMORY;
    std::copy(distinct.begin(), distinct.end(), items);
    // Filled in only once the array exists, so a failed allocation leaves the caller with the
    // empty result set above.
    pages->count = static_cast<std::uint32_t>(distinct.size());
    pages->items = items;
    return S_OK;
}

HRESULT CKVO_SurfCtlV1::MapPropertyToCategory(DISPID id, std::int32_t* category)
{
    if (!category)
        return E_POINTER;
    switch (id) {
    case DISPID_AXISCOLOR:
    case DISPID_TEXTCOLOR:
    case DISPID_CAPTION:
    case DISPID_FORECOLOR:
    case DISPID_BORDERWIDTH:
    case DISPID_BORDERSTYLE:
    case DISPID_BACKCOLOR: *category = PROPCAT_Appearance; return S_OK;
    case DISPID_TRACKAMBIENTS:
    case DISPID_CONTINUITYCHECK: *category = PROPCAT_Behavior; return S_OK;
    case DISPID_BOLDFONT:
    case DISPID_ITALICFONT:
    case DISPID_UNDERLINEFONT:
    case DISPID_STRIKEOUTFONT:
    case DISPID_FONTSIZE:
    case DISPID_FONTNAME: *category = PROPCAT_Font; return S_OK;
    case DISPID_ENABLED: *category = PROPCAT_Misc; return S_OK;
    // An id without a category fails and leaves *category as the caller had it.
    default: return E_FAIL;
    }
}

// Only the standard categories are used, and browsers name those themselves.
HRESULT CKVO_SurfCtlV1::GetCategoryName(std::int32_t, std::uint32_t, BSTR*) { return E_FAIL; }

HRESULT CKVO_SurfCtlV1::GetDisplayString(DISPID id, BSTR* text)
{
    if (!text)
        return E_POINTER;
    *text = nullptr;
    switch (id) {
    case DISPID_FONTNAME:
    case DISPID_CAPTION: {
        const Bstr& stored = id == DISPID_FONTNAME ? m_bstrFontName : m_bstrCaption;
        *text = bstr_alloc(stored.view());
        return *text ? S_OK : E_OUTOFMEMORY;
    }
    case DISPID_BORDERSTYLE:
        // Six names make 0 to 5 valid: 4 gives "Raised", while -1 or 6 gives S_FALSE and a null
        // text. S_FALSE counts as success, so callers must compare with S_OK before using the
        // text.
        if (m_nBorderStyle < 0 || m_nBorderStyle >= static_cast<std::int32_t>(border_style_names.size()))
            return S_FALSE;
        *text = bstr_alloc(border_style_names[static_cast<std::size_t>(m_nBorderStyle)]);
        return *text ? S_OK : E_OUTOFMEMORY;
    default: break;
    }
    // The browser shows its own text for the other properties.
    if (find_property(id))
        return S_FALSE;
    // Only ids missing from the property map get this far. Their value is read as a late-bound get
    // and converted to a string, and a failure of either step is passed on.
    Variant value;
    if (HRESULT hr = Invoke(id, DISPATCH_PROPERTYGET, nullptr, 0, &value); failed(hr))
        return hr;
    Variant as_text;
    if (HRESULT hr = change_type(as_text, value, VT_BSTR); failed(hr))
        return hr;
    *text = as_text.bstrVal;
    // The string now belongs to the caller, so the variant must give it up or its cleanup would
    // free the text just returned.
    as_text.vt = VT_EMPTY;
    return S_OK;
}

HRESULT CKVO_SurfCtlV1::MapPropertyToPage(DISPID id, CLSID* page)
{
    if (!page)
        return E_POINTER;
    const PropertyMapEntry* entry = find_property(id);
    if (!entry)
        return E_INVALIDARG;
    // A mapped property without a page is told apart from an unknown id, which got E_INVALIDARG
    // above.
    if (!entry->page) {
        *page = GUID_NULL;
        return PERPROP_E_NOPAGEAVAILABLE;
    }
    *page = *entry->page;
    return S_OK;
}

HRESULT CKVO_SurfCtlV1::GetPredefinedStrings(DISPID id, CountedStrings* strings, CountedWords* cookies)
{
    if (!strings || !cookies)
        return E_POINTER;
    *strings = {};
    *cookies = {};
    // Other properties have no named values: they succeed with both lists empty.
    if (id != DISPID_BORDERSTYLE)
        return S_OK;
    constexpr std::size_t n = border_style_names.size();
    CountedStrings names{0, static_cast<char16_t**>(task_alloc(n * sizeof(char16_t*)))};
    CountedWords values{0, static_cast<std::uint32_t*>(task_alloc(n * sizeof(std::uint32_t)))};
    bool ok = names.items && values.items;
    for (std::size_t i = 0; ok && i < n; ++i) {
        names.items[i] = task_string(border_style_names[i]);
        ok = names.items[i] != nullptr;
        if (ok) {
            values.items[i] = static_cast<std::uint32_t>(i);
            // The counts grow only after a slot is filled. If the name at index 3 fails, both stay
            // at 3 and the cleanup covers just entries 0 to 2.
            names.count = values.count = static_cast<std::uint32_t>(i + 1);
        }
    }
    if (!ok) {
        if (!names.items)
            names.count = 0;
        free_counted(names);
        free_counted(values);
        return E_OUTOFMEMORY;
    }
    *strings = names;
    *cookies = values;
    return S_OK;
}

HRESULT CKVO_SurfCtlV1::GetPredefinedValue(DISPID id, std::uint32_t cookie, Variant* value)
{
    if (!value)
        return E_POINTER;
    // The cookie is the index GetPredefinedStrings gave out, so 3 comes back as the number 3,
    // "Etched".
    if (id != DISPID_BORDERSTYLE || cookie >= border_style_names.size())
        return E_NOTIMPL;
    *value = Variant::i4(static_cast<std::int32_t>(cookie));
    return S_OK;
}
