// Zelvar's component server: the module lock count, the object map of its
// three classes with their cached class objects, and self-registration.
#pragma once

#include "platform/com/module.h"
#include "platform/com/unknown.h"

#include <string>

namespace zelvar {

com::Module& server_module();

com::HRESULT ServerCanUnloadNow();
com::HRESULT ServerGetClassObject(const com::CLSID& clsid, const com::IID& iid, void** out);
com::HRESULT ServerRegister();
com::HRESULT ServerUnregister();

// The full path of the file this code was loaded from.
std::string ModulePath();

} // namespace zelvar
