// Class objects: the factory a component library hands out for each of its
// classes, kept by the library once made.
#pragma once

#include "platform/com/module.h"
#include "platform/com/unknown.h"

#include <atomic>

namespace com {

struct IClassFactory : IUnknown {
    static constexpr IID iid = make_guid("{00000001-0000-0000-C000-000000000046}");
    virtual HRESULT CreateInstance(IUnknown* outer, const IID& iid, void** out) = 0;
    virtual HRESULT LockServer(bool lock) = 0;

protected:
    ~IClassFactory() = default;
};

using CreatorFunction = HRESULT (*)(IUnknown* outer, const IID& iid, void** out);

// A class object cached by its library. The library's own cache reference
// does not hold the module, every reference a host takes does, so the library
// stays loaded while a host keeps a class object.
class CachedClassFactory final : public IClassFactory {
public:
    CachedClassFactory(Module& module, CreatorFunction creator) noexcept : module_(module), creator_(creator) {}

    HRESULT QueryInterface(const IID& iid, void** out) override
    {
        if (!out)
            return E_POINTER;
        if (iid != IUnknown::iid && iid != IClassFactory::iid) {
            *out = nullptr;
            return E_NOINTERFACE;
        }
        *out = static_cast<IClassFactory*>(this);
        AddRef();
        return S_OK;
    }
    ULONG AddRef() override
    {
        ULONG n = count_.fetch_add(1) + 1;
        if (n == 2)
            module_.lock();
        return n;
    }
    ULONG Release() override
    {
        ULONG n = count_.fetch_sub(1) - 1;
        if (n == 1)
            module_.unlock();
        if (n == 0)
            delete this;
        return n;
    }
    HRESULT CreateInstance(IUnknown* outer, const IID& iid, void** out) override { return creator_(outer, iid, out); }
    HRESULT LockServer(bool lock) override
    {
        if (lock)
            module_.lock();
        else
            module_.unlock();
        return S_OK;
    }

private:
    ~CachedClassFactory() = default;

    Module& module_;
    CreatorFunction creator_;
    std::atomic<ULONG> count_{0};
};

} // namespace com
