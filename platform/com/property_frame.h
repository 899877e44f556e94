// The property frame a host opens for an object: one tab per property page,
// with OK, Cancel and Apply, shown modally.
#pragma once

#include "platform/com/library_loader.h"
#include "platform/com/property_page.h"

#include <functional>
#include <span>
#include <string_view>

class QWidget;

namespace com {

// Makes the page object of a page CLSID.
using PageCreator = std::function<HRESULT(const CLSID& page, ComPtr<IPropertyPage>& out)>;

// Pages made through the component registry by the host's loader.
PageCreator registry_page_creator(ComponentLoader& loader);

// Shows the pages over the objects until OK or Cancel. Pages that cannot be
// made are left out; with none left the first failure is returned and
// nothing is shown. OK and Apply write every page that holds changes.
HRESULT show_property_frame(QWidget* owner, std::u16string_view caption, std::span<IUnknown* const> objects,
                            std::span<const CLSID> pages, const PageCreator& create);

// The same for the pages the object names (ISpecifyPropertyPages).
HRESULT show_object_pages(QWidget* owner, std::u16string_view caption, IUnknown* object, const PageCreator& create);

} // namespace com
