// ZelvarLib 1.0: the compiled-in type library (members, DISPIDs and types of
// IKVO_SurfCtlV1, the event interface, the coclasses) that late binding and
// the type-library registration read.
#pragma once

#include "platform/com/dispatch.h"
#include "platform/com/type_library.h"

namespace zelvar {

const com::TypeInfo& surf_ctl_type_info();
const com::TypeInfo& surf_ctl_events_type_info();
const com::TypeLibraryInfo& zelvar_type_library();

} // namespace zelvar
