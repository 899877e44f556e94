// The four entry points a host finds by name in libzelvar.so.
#include "zelvar/control/server_module.h"

#include <new>

namespace {

// Nothing may leave the library as an exception: the host sees a status.
template <class F>
com::HRESULT Guarded(F f) noexcept
{
    try {
        return f();
    } catch (const std::bad_alloc&) {
        return com::E_OUTOFMEMORY;
    } catch (...) {
        return com::E_FAIL;
    }
}

} // namespace

extern "C" {

__attribute__((visibility("default"))) com::HRESULT DllCanUnloadNow()
{
    return Guarded([] { return zelvar::ServerCanUnloadNow(); });
}

__attribute__((visibility("default"))) com::HRESULT DllGetClassObject(const com::CLSID& clsid, const com::IID& iid,
                                                                      void** out)
{
    return Guarded([&] { return zelvar::ServerGetClassObject(clsid, iid, out); });
}

__attribute__((visibility("default"))) com::HRESULT DllRegisterServer()
{
    return Guarded([] { return zelvar::ServerRegister(); });
}

__attribute__((visibility("default"))) com::HRESULT DllUnregisterServer()
{
    return Guarded([] { return zelvar::ServerUnregister(); });
}

} // extern "C"
