// Property pages: the interface a page object offers its frame, and the site
// through which a page tells the frame that its fields changed.
#pragma once

#include "platform/com/unknown.h"

#include <cstdint>
#include <string>

class QWidget;

namespace com {

// What a page tells its site about itself.
constexpr std::uint32_t PROPPAGESTATUS_DIRTY = 0x1;
constexpr std::uint32_t PROPPAGESTATUS_VALIDATE = 0x2;
constexpr std::uint32_t PROPPAGESTATUS_CLEAN = 0x4;

// A page's tab title, its size in pixels, its document string and help file.
struct PropPageInfo {
    std::u16string title;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::u16string doc_string;
    std::u16string help_file;
};

struct IPropertyPageSite : IUnknown {
    static constexpr IID iid = make_guid("{B196B28C-BAB4-101A-B69C-00AA00341D07}");
    virtual HRESULT OnStatusChange(std::uint32_t flags) = 0;

protected:
    ~IPropertyPageSite() = default;
};

struct IPropertyPage : IUnknown {
    static constexpr IID iid = make_guid("{B196B28D-BAB4-101A-B69C-00AA00341D07}");
    // The site the page reports to; null takes it away.
    virtual HRESULT SetPageSite(IPropertyPageSite* site) = 0;
    // Creates the page's window as a child of the frame's page area.
    virtual HRESULT Activate(QWidget* parent) = 0;
    // Destroys the page's window; the page object lives on.
    virtual HRESULT Deactivate() = 0;
    virtual HRESULT GetPageInfo(PropPageInfo* info) = 0;
    // The objects the page edits; a count of 0 releases them.
    virtual HRESULT SetObjects(std::uint32_t count, IUnknown* const* objects) = 0;
    // S_OK when the page holds changes not yet applied, else S_FALSE.
    virtual HRESULT IsPageDirty() = 0;
    // Writes the page's fields into its objects.
    virtual HRESULT Apply() = 0;

protected:
    ~IPropertyPage() = default;
};

} // namespace com
