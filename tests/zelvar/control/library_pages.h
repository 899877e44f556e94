// The control's property pages made by the library's own class objects, as
// the component registry would make them for a host.
#pragma once

#include "platform/com/class_factory.h"
#include "platform/com/property_frame.h"
#include "zelvar/control/server_module.h"

inline com::PageCreator LibraryPages()
{
    return [](const com::CLSID& clsid, com::ComPtr<com::IPropertyPage>& out) {
        com::ComPtr<com::IClassFactory> factory;
        com::HRESULT hr = zelvar::ServerGetClassObject(clsid, com::IClassFactory::iid, factory.put_void());
        if (com::failed(hr))
            return hr;
        return factory->CreateInstance(nullptr, com::IPropertyPage::iid, out.put_void());
    };
}
