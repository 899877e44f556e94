#include "zelvar/control/surf_ctl_v1_props.h"

#include "zelvar/control/server_module.h"

com::HRESULT CSurfCtlV1Props::CreateInstance(com::IUnknown* outer, const com::IID& iid, void** out)
{
    return com::create_object<CSurfCtlV1Props>(outer, iid, out, zelvar::server_module());
}
