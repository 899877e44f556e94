// CSurfCtlV1Props: the "Attributes" property page object (caption, border,
// ambient tracking, continuity check).
#pragma once

#include "platform/com/module.h"
#include "platform/com/object.h"

class CSurfCtlV1Props final : public com::Implements<com::IUnknown> {
public:
    CSurfCtlV1Props(com::IUnknown* outer, com::Module& module) : Implements(outer), m_moduleLock(module) {}
    static com::HRESULT CreateInstance(com::IUnknown* outer, const com::IID& iid, void** out);

private:
    ~CSurfCtlV1Props() override = default;
    void* find_interface(const com::IID&) noexcept override { return nullptr; }

    com::ModuleLock m_moduleLock;
};
