/*
 * Embeds a component control in a form's window and drives it through its dispatch interface.
 * create makes the object, gives it a client site, its properties and its size, and activates it
 * in place. dispatch_ is set only once all of that has worked, so it also serves as the sign that
 * a control exists. Resizes of the site's window reach the control through fit_control, while put,
 * get and call go by member name. release takes everything down again, before each new create and
 * in the destructor.
 */
#include "platform/com/control_site.h"

#include "platform/com/class_factory.h"
#include "platform/com/control_interfaces.h"
#include "platform/com/persist_interfaces.h"
#include "platform/com/stream.h"

#include <functional>

#include <QResizeEvent>
#include <QWidget>

namespace com {

// The container's side of one embedded control. It offers no ambient
// properties, so the control keeps the colours its saved properties give it.
class ControlSite::ClientSite final : public Implements<IOleClientSite, IDispatch> {
public:
    explicit ClientSite(IUnknown* outer) : Implements(outer) {}
    HRESULT GetTypeInfoCount(std::uint32_t* count) override
    {
        if (!count)
            return E_POINTER;
        *count = 0;
        return S_OK;
    }
    HRESULT GetTypeInfo(std::uint32_t, const TypeInfo**) override { return E_NOTIMPL; }
    HRESULT GetIDsOfNames(const char16_t*, DISPID*) override { return DISP_E_UNKNOWNNAME; }
    // An ambient read ends here with a failure, which get_ambient_property passes on without
    // touching its caller's value.
    HRESULT Invoke(DISPID, std::uint16_t, Variant*, std::uint32_t, Variant*) override { return DISP_E_MEMBERNOTFOUND; }

private:
    void* find_interface(const IID& iid) noexcept override { return find_among<IOleClientSite, IDispatch>(this, iid); }
};

namespace {

// The site's own window; the control's window lives inside it and follows
// its size.
class SiteWidget final : public QWidget {
public:
    SiteWidget(QWidget* parent, std::function<void()> resized) : QWidget(parent), resized_(std::move(resized)) {}

protected:
    void resizeEvent(QResizeEvent* e) override
    {
        QWidget::resizeEvent(e);
        if (resized_)
            resized_();
    }

private:
    std::function<void()> resized_;
};

// HIMETRIC (hundredths of a millimetre) of a length in twips.
std::int32_t himetric(std::int32_t twips) { return static_cast<std::int32_t>(twips * 2540LL / 1440); }

} // namespace

ControlSite::ControlSite(QWidget* parent, std::string name, int index)
    : Control(new SiteWidget(parent, [this] { fit_control(); }), std::move(name), index)
{
}

ControlSite::~ControlSite() { release(); }

void ControlSite::release()
{
    if (!dispatch_)
        return;
    // The window goes first (it holds the control's GL resources), then the
    // site reference that would otherwise keep the two alive in a cycle.
    if (auto in_place = dispatch_.as<IOleInPlaceObject>())
        in_place->InPlaceDeactivate();
    if (auto ole = dispatch_.as<IOleObject>())
        ole->SetClientSite(nullptr);
    // Both references go before the libraries are freed, because the control's code, its final
    // Release included, lives in one of them.
    dispatch_.reset();
    site_.reset();
    loader_.free_unused_libraries();
}

HRESULT ControlSite::create(const CLSID& clsid, std::span<const std::uint8_t> saved)
{
    // A control from an earlier create is torn down first, even if the new one then fails.
    release();
    why_not_.clear();
    failure_ = S_OK;
    // Each failure below returns through here, so the site is left empty with reason and status
    // set together.
    auto fail = [this](HRESULT hr, std::string why) {
        dispatch_.reset();
        site_.reset();
        why_not_ = std::move(why);
        failure_ = hr;
        return hr;
    };
    ComPtr<IClassFactory> factory;
    HRESULT hr = loader_.get_class_object(clsid, IClassFactory::iid, factory.put_void());
    if (failed(hr))
        return fail(hr, hr == REGDB_E_CLASSNOTREG ? "the class " + to_string(clsid) + " is not registered"
                                                  : loader_.last_error());
    ComPtr<IDispatch> object;
    hr = factory->CreateInstance(nullptr, IDispatch::iid, object.put_void());
    if (failed(hr))
        return fail(hr, "the control could not be created: " + status_text(hr));
    auto ole = object.as<IOleObject>();
    auto persist = object.as<IPersistStreamInit>();
    if (!ole || !persist)
        return fail(E_NOINTERFACE, "the class is not an embeddable control");

    auto site = make_object<ClientSite>();
    if (!site)
        return fail(E_OUTOFMEMORY, "out of memory");
    // The site is set before the properties are loaded, so a control that asks for its container
    // meanwhile finds it. From here on a failure has to take the site back before returning.
    ole->SetClientSite(site.get());
    // Exactly one of InitNew and Load runs, as IPersistStreamInit requires.
    if (saved.empty()) {
        hr = persist->InitNew();
    } else {
        auto stream = MemoryStream::create(saved);
        hr = persist->Load(stream.get());
    }
    if (failed(hr)) {
        ole->SetClientSite(nullptr);
        return fail(hr, "the control's saved properties could not be loaded: " + status_text(hr));
    }
    // The extent is converted from twips, 1440 to the inch: 2880 twips give 2880 * 2540 / 1440 =
    // 5080. The rectangle below is in the widget's pixels instead.
    const Size extent{himetric(width()), himetric(height())};
    ole->SetExtent(DVASPECT_CONTENT, &extent);
    const Rect where{0, 0, widget()->width(), widget()->height()};
    hr = ole->DoVerb(OLEIVERB_INPLACEACTIVATE, site.get(), widget(), &where);
    if (failed(hr)) {
        ole->SetClientSite(nullptr);
        return fail(hr, "the control could not be shown: " + status_text(hr));
    }
    dispatch_ = std::move(object);
    // Both interfaces of ClientSite derive from IUnknown, so the cast through IOleClientSite
    // settles which base is meant.
    site_ = ComPtr<IUnknown>(static_cast<IOleClientSite*>(site.get()));
    return S_OK;
}

void ControlSite::fit_control()
{
    // A resize that arrives before create has finished finds dispatch_ null and does nothing;
    // create passes on the size itself.
    if (!dispatch_)
        return;
    // Window rectangle and extent are set independently, so a control lacking one of the two
    // interfaces still gets the other size.
    if (auto in_place = dispatch_.as<IOleInPlaceObject>()) {
        const Rect where{0, 0, widget()->width(), widget()->height()};
        in_place->SetObjectRects(&where, nullptr);
    }
    if (auto ole = dispatch_.as<IOleObject>()) {
        const Size extent{himetric(width()), himetric(height())};
        ole->SetExtent(DVASPECT_CONTENT, &extent);
    }
}

QWidget* ControlSite::control_window() const
{
    // Stays null without a control, or when the control has no in-place interface.
    QWidget* window = nullptr;
    if (auto in_place = dispatch_ ? dispatch_.as<IOleInPlaceObject>() : ComPtr<IOleInPlaceObject>())
        in_place->GetWindow(&window);
    return window;
}

HRESULT ControlSite::put(std::u16string_view name, Variant value)
{
    if (!dispatch_)
        return E_UNEXPECTED;
    Variant args[] = {std::move(value)};
    return invoke_by_name(dispatch_.get(), name, DISPATCH_PROPERTYPUT, args, nullptr);
}

HRESULT ControlSite::get(std::u16string_view name, Variant& value)
{
    if (!dispatch_)
        return E_UNEXPECTED;
    return invoke_by_name(dispatch_.get(), name, DISPATCH_PROPERTYGET, {}, &value);
}

HRESULT ControlSite::call(std::u16string_view name, std::span<Variant> args)
{
    if (!dispatch_)
        return E_UNEXPECTED;
    // The null result pointer means that whatever the method returns is dropped; only the status
    // comes back.
    return invoke_by_name(dispatch_.get(), name, DISPATCH_METHOD, args, nullptr);
}

} // namespace com
