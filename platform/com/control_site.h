// A component control embedded in a form: made from its class identifier
// through the component registry, given the properties its form keeps for it,
// activated in place over the site's rectangle and reached by member name.
#pragma once

#include "platform/com/dispatch.h"
#include "platform/com/library_loader.h"
#include "platform/forms/control.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace com {

struct IOleObject;
struct IOleInPlaceObject;

class ControlSite : public forms::Control {
public:
    ControlSite(QWidget* parent, std::string name, int index = -1);
    ~ControlSite() override;

    // Finds the class in the registry, loads its library, creates the control
    // through its class object, loads `saved` (the control's own stream
    // format; empty: fresh defaults) and activates it in place. On failure
    // the site stays empty and why_not() says what went wrong.
    HRESULT create(const CLSID& clsid, std::span<const std::uint8_t> saved);
    bool created() const { return dispatch_.get() != nullptr; }
    const std::string& why_not() const { return why_not_; }
    // The status of the last failed create (S_OK after one that worked).
    HRESULT failure() const { return failure_; }

    // Late-bound calls; an empty site answers E_UNEXPECTED.
    HRESULT put(std::u16string_view name, Variant value);
    HRESULT get(std::u16string_view name, Variant& value);
    HRESULT call(std::u16string_view name, std::span<Variant> args = {});

    // The control's own window while it is active in place, or null.
    QWidget* control_window() const;

private:
    class ClientSite;
    void fit_control();
    void release();

    ComponentLoader loader_;
    ComPtr<IDispatch> dispatch_;
    ComPtr<IUnknown> site_;
    std::string why_not_;
    HRESULT failure_ = S_OK;
};

} // namespace com
