// CFontPPG: the "Font" property page object (the six font properties).
#pragma once

#include "platform/com/module.h"
#include "platform/com/object.h"

class CFontPPG final : public com::Implements<com::IUnknown> {
public:
    CFontPPG(com::IUnknown* outer, com::Module& module) : Implements(outer), m_moduleLock(module) {}
    static com::HRESULT CreateInstance(com::IUnknown* outer, const com::IID& iid, void** out);

private:
    ~CFontPPG() override = default;
    void* find_interface(const com::IID&) noexcept override { return nullptr; }

    com::ModuleLock m_moduleLock;
};
