#include "zelvar/control/font_ppg.h"

#include "zelvar/control/server_module.h"

com::HRESULT CFontPPG::CreateInstance(com::IUnknown* outer, const com::IID& iid, void** out)
{
    return com::create_object<CFontPPG>(outer, iid, out, zelvar::server_module());
}
