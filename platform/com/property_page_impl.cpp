/*
 * Keeps the state a page shares with its frame: the site, the edited objects, one window at a time
 * and a dirty flag. Activate builds the window and has the page class fill it through
 * OnInitDialog, so SetObjects has to come first for there to be objects to read. A page class
 * reports edits through SetDirty, and IsPageDirty answers from the same flag.
 */
#include "platform/com/property_page_impl.h"

namespace com {

PropertyPageImpl::PropertyPageImpl(IUnknown* outer, std::u16string title, std::u16string doc_string)
    : Implements(outer), m_title(std::move(title)), m_docString(std::move(doc_string))
{
}

PropertyPageImpl::~PropertyPageImpl() { Deactivate(); }

void* PropertyPageImpl::find_interface(const IID& iid) noexcept { return find_among<IPropertyPage>(this, iid); }

HRESULT PropertyPageImpl::SetPageSite(IPropertyPageSite* site)
{
    m_site = ComPtr<IPropertyPageSite>(site);
    return S_OK;
}

HRESULT PropertyPageImpl::Activate(QWidget* parent)
{
    if (!parent)
        return E_POINTER;
    if (m_dialog)
        return E_UNEXPECTED;
    return guard_exceptions([&] {
        // The frame's page area owns the window; Deactivate takes it back.
        auto* dialog = new QWidget(parent);
        // Stored before OnInitDialog runs, so dialog() already answers there.
        m_dialog = dialog;
        dialog->resize(DialogSize());
        OnInitDialog(*dialog);
        dialog->show();
        return S_OK;
    });
}

HRESULT PropertyPageImpl::Deactivate()
{
    // Null as well when the parent has deleted the window; OnDestroy is then skipped.
    if (m_dialog) {
        OnDestroy();
        // The frame's area is the window's Qt parent; the guarded pointer
        // knows when the area took the window down first.
        delete m_dialog.data();
    }
    return S_OK;
}

HRESULT PropertyPageImpl::GetPageInfo(PropPageInfo* info)
{
    if (!info)
        return E_POINTER;
    const QSize size = DialogSize();
    info->title = m_title;
    info->width = size.width();
    info->height = size.height();
    info->doc_string = m_docString;
    info->help_file.clear();
    return S_OK;
}

HRESULT PropertyPageImpl::SetObjects(std::uint32_t count, IUnknown* const* objects)
{
    if (count && !objects)
        return E_POINTER;
    m_objects.clear();
    for (std::uint32_t i = 0; i < count; ++i)
        m_objects.emplace_back(objects[i]);
    return S_OK;
}

HRESULT PropertyPageImpl::IsPageDirty() { return m_bDirty ? S_OK : S_FALSE; }

void PropertyPageImpl::SetDirty(bool dirty)
{
    // Without a change the site is not called: typing ten letters in a field tells it once.
    if (m_bDirty == dirty)
        return;
    // Set before the site is called, so a site that asks IsPageDirty at once gets the new state.
    m_bDirty = dirty;
    if (m_site)
        m_site->OnStatusChange(dirty ? PROPPAGESTATUS_DIRTY | PROPPAGESTATUS_VALIDATE : PROPPAGESTATUS_CLEAN);
}

} // namespace com
