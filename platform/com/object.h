// Reference counting and identity for component classes, standing alone or
// aggregated inside an outer object, and their creation by class objects.
#pragma once

#include "platform/com/unknown.h"

#include <atomic>
#include <new>

namespace com {

// Owns the reference count; the object deletes itself at the last Release.
// When aggregated, every interface but the inner IUnknown forwards its
// counting and queries to the outer object, which owns the identity.
class ObjectRoot {
public:
    ObjectRoot(const ObjectRoot&) = delete;
    ObjectRoot& operator=(const ObjectRoot&) = delete;

    IUnknown* inner_unknown() noexcept { return &inner_; }
    IUnknown* controlling_unknown() noexcept { return outer_ ? outer_ : &inner_; }
    bool aggregated() const noexcept { return outer_ != nullptr; }

protected:
    explicit ObjectRoot(IUnknown* outer) noexcept : inner_(*this), outer_(outer) {}
    virtual ~ObjectRoot() = default;

    // The interface pointer for an identifier other than IUnknown, or null.
    virtual void* find_interface(const IID& iid) noexcept = 0;

private:
    class Inner final : public IUnknown {
    public:
        explicit Inner(ObjectRoot& owner) noexcept : owner_(owner) {}
        HRESULT QueryInterface(const IID& iid, void** out) override
        {
            if (!out)
                return E_POINTER;
            *out = iid == IUnknown::iid ? static_cast<IUnknown*>(this) : owner_.find_interface(iid);
            if (!*out)
                return E_NOINTERFACE;
            if (*out == this)
                AddRef();
            else
                owner_.controlling_unknown()->AddRef();
            return S_OK;
        }
        ULONG AddRef() override { return count_.fetch_add(1) + 1; }
        ULONG Release() override
        {
            ULONG n = count_.fetch_sub(1) - 1;
            if (n == 0)
                delete &owner_;
            return n;
        }

    private:
        ObjectRoot& owner_;
        std::atomic<ULONG> count_{0};
    };

    Inner inner_;
    IUnknown* outer_;
};

// Base of a component class implementing the given interfaces: one
// QueryInterface, AddRef and Release serve all of them.
template <class... Interfaces>
class Implements : public Interfaces..., public ObjectRoot {
public:
    HRESULT QueryInterface(const IID& iid, void** out) final { return controlling_unknown()->QueryInterface(iid, out); }
    ULONG AddRef() final { return controlling_unknown()->AddRef(); }
    ULONG Release() final { return controlling_unknown()->Release(); }

protected:
    explicit Implements(IUnknown* outer) noexcept : ObjectRoot(outer) {}
};

// The first of the listed interfaces whose identifier matches, or null.
template <class... Interfaces, class Self>
void* find_among(Self* self, const IID& iid) noexcept
{
    void* found = nullptr;
    ((found == nullptr && iid == Interfaces::iid ? (found = static_cast<Interfaces*>(self)) : nullptr), ...);
    return found;
}

// Runs f and turns an exception into the status a caller across a
// component boundary can see.
template <class F>
HRESULT guard_exceptions(F&& f) noexcept
{
    try {
        return f();
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (...) {
        return E_FAIL;
    }
}

// Creates a T (constructed from the outer unknown and args) and hands back
// the requested interface. An aggregated object may only be asked for IUnknown.
template <class T, class... Args>
HRESULT create_object(IUnknown* outer, const IID& iid, void** out, Args&&... args)
{
    if (!out)
        return E_POINTER;
    *out = nullptr;
    if (outer && iid != IUnknown::iid)
        return CLASS_E_NOAGGREGATION;
    T* object = nullptr;
    // Nothing may escape a component boundary as an exception.
    try {
        object = new T(outer, std::forward<Args>(args)...);
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (...) {
        return E_FAIL;
    }
    IUnknown* inner = object->inner_unknown();
    inner->AddRef();
    HRESULT hr = inner->QueryInterface(iid, out);
    inner->Release();
    return hr;
}

} // namespace com

namespace com {

// A new standalone T holding one reference for the caller, or empty when
// memory runs out.
template <class T, class... Args>
ComPtr<T> make_object(Args&&... args)
{
    try {
        return ComPtr<T>(new T(nullptr, std::forward<Args>(args)...));
    } catch (const std::bad_alloc&) {
        return ComPtr<T>();
    }
}

} // namespace com
