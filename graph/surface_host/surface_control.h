// The surface-plot control as the rest of graph reaches it: through its
// registry slot and by member name only.
#pragma once

#include "platform/com/control_site.h"
#include "platform/com/guid.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace surface_control {

// The control class graph hosts, and the identifiers of its dispatch and
// event interfaces, kept with the surface form.
constexpr com::CLSID class_id = com::make_guid("{289BE149-73D8-4EE3-B3AC-34634FBE4A37}");
constexpr com::IID dispatch_id = com::make_guid("{A6E793AA-1B20-4E6A-A431-EE1C13FD45E5}");
constexpr com::IID events_id = com::make_guid("{9D17521A-4987-4F8E-A8EB-2E5F8E47DD94}");

// The control's properties as the surface form keeps them, in the control's
// own stream format.
std::vector<std::uint8_t> saved_properties();

// The control in its registry slot, or null when the slot is empty or the
// control could not be made.
com::ControlSite* site();

// Late-bound calls on the control; without a control they do nothing.
com::HRESULT put(std::u16string_view name, com::Variant value);
com::HRESULT call(std::u16string_view name);
// A property converted to the type asked for; false when it cannot be read.
bool get(std::u16string_view name, com::VARTYPE type, com::Variant& value);

// After start-up: when the control could not be made, says once why surface
// plots are not available and how to register the library, and keeps the
// surface boxes disabled.
void report_if_missing();

} // namespace surface_control
