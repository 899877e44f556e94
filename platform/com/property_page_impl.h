// The common half of every property page object: its site, the objects it
// edits, its dirty state and the life of its window. A page class adds its
// window's contents and Apply.
#pragma once

#include "platform/com/object.h"
#include "platform/com/property_page.h"

#include <QPointer>
#include <QWidget>

#include <vector>

namespace com {

class PropertyPageImpl : public Implements<IPropertyPage> {
public:
    HRESULT SetPageSite(IPropertyPageSite* site) override;
    HRESULT Activate(QWidget* parent) override;
    HRESULT Deactivate() override;
    HRESULT GetPageInfo(PropPageInfo* info) override;
    HRESULT SetObjects(std::uint32_t count, IUnknown* const* objects) override;
    HRESULT IsPageDirty() override;

    // The page's window while it is active, else null.
    QWidget* dialog() const noexcept { return m_dialog.data(); }
    bool dirty() const noexcept { return m_bDirty; }

protected:
    // title and doc string as the frame shows them; the size is the window's.
    PropertyPageImpl(IUnknown* outer, std::u16string title, std::u16string doc_string);
    ~PropertyPageImpl() override;

    // Builds the window's controls inside dialog and fills them from the
    // objects; runs once per activation.
    virtual void OnInitDialog(QWidget& dialog) = 0;
    // Runs before the window goes away.
    virtual void OnDestroy() {}
    // The window's size in pixels, known before it is made.
    virtual QSize DialogSize() const = 0;

    // Records the state and tells the site: dirty, or clean again.
    void SetDirty(bool dirty);
    const std::vector<ComPtr<IUnknown>>& objects() const noexcept { return m_objects; }

private:
    void* find_interface(const IID& iid) noexcept override;

    ComPtr<IPropertyPageSite> m_site;
    std::vector<ComPtr<IUnknown>> m_objects;
    QPointer<QWidget> m_dialog;
    std::u16string m_title;
    std::u16string m_docString;
    bool m_bDirty = false;
};

} // namespace com
