// The control's property map: what is persisted, in which order, and which
// page edits each property. Persistence and browsing both walk it.
#pragma once

#include "platform/com/dispatch.h"

#include <array>
#include <string_view>

namespace zelvar {

struct PropertyMapEntry {
    std::string_view name;
    com::DISPID id;         // unused for the two extent entries
    const com::CLSID* page; // null: no page
    com::VARTYPE type;      // the type its get hands back
    bool extent;            // "_cx" or "_cy", kept by the control itself
};

extern const std::array<PropertyMapEntry, 18> property_map;

// The entry of a property DISPID, or null.
const PropertyMapEntry* find_property(com::DISPID id);

// Version word at the head of a saved stream; newer streams are refused.
inline constexpr std::uint32_t stream_version = 0x0300;

} // namespace zelvar
