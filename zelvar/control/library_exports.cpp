// The four entry points a host finds by name in libzelvar.so.
#include "zelvar/control/server_module.h"

extern "C" {

__attribute__((visibility("default"))) com::HRESULT DllCanUnloadNow()
{
    return zelvar::ServerCanUnloadNow();
}

__attribute__((visibility("default"))) com::HRESULT DllGetClassObject(const com::CLSID& clsid, const com::IID& iid,
                                                                      void** out)
{
    return zelvar::ServerGetClassObject(clsid, iid, out);
}

__attribute__((visibility("default"))) com::HRESULT DllRegisterServer()
{
    return zelvar::ServerRegister();
}

__attribute__((visibility("default"))) com::HRESULT DllUnregisterServer()
{
    return zelvar::ServerUnregister();
}

} // extern "C"
