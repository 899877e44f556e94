#include "platform/com/property_frame.h"

#include "platform/com/browsing_interfaces.h"
#include "platform/com/object.h"
#include "platform/com/task_memory.h"
#include "platform/forms/modal.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <memory>
#include <vector>

namespace com {

namespace {

// One page of the frame with the site it reports to.
struct FramePage {
    ComPtr<IPropertyPage> page;
    ComPtr<IPropertyPageSite> site;
    QWidget* area = nullptr;
};

class PropertyFrame final : public QDialog {
public:
    PropertyFrame(QWidget* owner, std::u16string_view caption);
    ~PropertyFrame() override;

    void add_page(ComPtr<IPropertyPage> page, std::span<IUnknown* const> objects);
    bool empty() const { return pages_.empty(); }
    void page_status_changed() { apply_->setEnabled(any_dirty()); }

private:
    bool any_dirty() const;
    // Writes every page that holds changes; false, with that page brought to
    // the front, when one refuses.
    bool apply_all();

    QTabWidget* tabs_;
    QPushButton* apply_;
    std::vector<FramePage> pages_;
};

class FramePageSite final : public Implements<IPropertyPageSite> {
public:
    FramePageSite(IUnknown* outer, PropertyFrame* frame) : Implements(outer), frame_(frame) {}
    HRESULT OnStatusChange(std::uint32_t) override
    {
        if (frame_)
            frame_->page_status_changed();
        return S_OK;
    }
    void forget_frame() noexcept { frame_ = nullptr; }

private:
    void* find_interface(const IID& iid) noexcept override { return find_among<IPropertyPageSite>(this, iid); }
    PropertyFrame* frame_;
};

PropertyFrame::PropertyFrame(QWidget* owner, std::u16string_view caption) : QDialog(owner), tabs_(new QTabWidget(this))
{
    setObjectName(QStringLiteral("property_frame"));
    setWindowTitle(QString::fromStdU16String(std::u16string(caption)));
    tabs_->setObjectName(QStringLiteral("tabs"));
    auto* buttons = new QDialogButtonBox(this);
    auto* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    auto* cancel = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    apply_ = buttons->addButton(QStringLiteral("&Apply"), QDialogButtonBox::ApplyRole);
    ok->setObjectName(QStringLiteral("ok"));
    cancel->setObjectName(QStringLiteral("cancel"));
    apply_->setObjectName(QStringLiteral("apply"));
    ok->setDefault(true);
    apply_->setEnabled(false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(ok, &QPushButton::clicked, this, [this] {
        if (apply_all())
            accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(apply_, &QPushButton::clicked, this, [this] { apply_all(); });
}

PropertyFrame::~PropertyFrame()
{
    // Pages give up their windows, site and objects before the areas go.
    for (FramePage& p : pages_) {
        p.page->Deactivate();
        p.page->SetPageSite(nullptr);
        p.page->SetObjects(0, nullptr);
        static_cast<FramePageSite*>(p.site.get())->forget_frame();
    }
}

void PropertyFrame::add_page(ComPtr<IPropertyPage> page, std::span<IUnknown* const> objects)
{
    PropPageInfo info;
    if (failed(page->GetPageInfo(&info)))
        return;
    auto site = make_object<FramePageSite>(this);
    if (!site)
        return;
    page->SetPageSite(site.get());
    page->SetObjects(static_cast<std::uint32_t>(objects.size()), objects.data());
    // The tabs take the area over only once the page stands in it.
    auto area = std::make_unique<QWidget>();
    area->setFixedSize(info.width, info.height);
    if (failed(page->Activate(area.get()))) {
        page->SetPageSite(nullptr);
        page->SetObjects(0, nullptr);
        return;
    }
    QWidget* shown = area.release();
    tabs_->addTab(shown, QString::fromStdU16String(info.title));
    pages_.push_back({std::move(page), ComPtr<IPropertyPageSite>(site.get()), shown});
}

bool PropertyFrame::any_dirty() const
{
    for (const FramePage& p : pages_)
        if (p.page->IsPageDirty() == S_OK)
            return true;
    return false;
}

bool PropertyFrame::apply_all()
{
    for (FramePage& p : pages_) {
        if (p.page->IsPageDirty() != S_OK)
            continue;
        if (failed(p.page->Apply())) {
            tabs_->setCurrentWidget(p.area);
            return false;
        }
    }
    apply_->setEnabled(any_dirty());
    return true;
}

} // namespace

PageCreator registry_page_creator(ComponentLoader& loader)
{
    return [&loader](const CLSID& clsid, ComPtr<IPropertyPage>& out) {
        return loader.create_instance(clsid, nullptr, IPropertyPage::iid, out.put_void());
    };
}

HRESULT show_property_frame(QWidget* owner, std::u16string_view caption, std::span<IUnknown* const> objects,
                            std::span<const CLSID> pages, const PageCreator& create)
{
    if (objects.empty() || pages.empty())
        return E_INVALIDARG;
    for (IUnknown* o : objects)
        if (!o)
            return E_POINTER;
    return guard_exceptions([&] {
        PropertyFrame frame(owner, caption);
        HRESULT first_failure = S_OK;
        for (const CLSID& clsid : pages) {
            ComPtr<IPropertyPage> page;
            HRESULT hr = create ? create(clsid, page) : E_POINTER;
            if (succeeded(hr) && page)
                frame.add_page(std::move(page), objects);
            else if (first_failure == S_OK)
                first_failure = failed(hr) ? hr : E_NOINTERFACE;
        }
        if (frame.empty())
            return failed(first_failure) ? first_failure : E_FAIL;
        forms::run_modal(frame, owner);
        return S_OK;
    });
}

HRESULT show_object_pages(QWidget* owner, std::u16string_view caption, IUnknown* object, const PageCreator& create)
{
    if (!object)
        return E_POINTER;
    ComPtr<ISpecifyPropertyPages> specify;
    HRESULT hr = object->QueryInterface(ISpecifyPropertyPages::iid, specify.put_void());
    if (failed(hr))
        return hr;
    CountedGuids list;
    hr = specify->GetPages(&list);
    if (failed(hr))
        return hr;
    std::vector<CLSID> pages(list.items, list.items + list.count);
    free_counted(list);
    IUnknown* objects[] = {object};
    return show_property_frame(owner, caption, objects, pages, create);
}

} // namespace com
