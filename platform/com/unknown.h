// The root of every component interface: reference counting and query by
// interface identifier; ComPtr holds one reference for its lifetime.
#pragma once

#include "platform/com/guid.h"
#include "platform/com/status.h"

#include <cstdint>
#include <utility>

namespace com {

using ULONG = std::uint32_t;

struct IUnknown {
    static constexpr IID iid = make_guid("{00000000-0000-0000-C000-000000000046}");
    virtual HRESULT QueryInterface(const IID& iid, void** out) = 0;
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;

protected:
    ~IUnknown() = default;
};

// Owns one reference to an interface; never copies without AddRef.
template <class T>
class ComPtr {
public:
    ComPtr() noexcept = default;
    ComPtr(std::nullptr_t) noexcept {}
    explicit ComPtr(T* p) noexcept : p_(p)
    {
        if (p_)
            p_->AddRef();
    }
    ComPtr(const ComPtr& other) noexcept : ComPtr(other.p_) {}
    ComPtr(ComPtr&& other) noexcept : p_(std::exchange(other.p_, nullptr)) {}
    ~ComPtr() { reset(); }

    ComPtr& operator=(const ComPtr& other) noexcept
    {
        ComPtr(other).swap(*this);
        return *this;
    }
    ComPtr& operator=(ComPtr&& other) noexcept
    {
        ComPtr(std::move(other)).swap(*this);
        return *this;
    }

    // Takes over a reference the caller already owns.
    static ComPtr adopt(T* p) noexcept
    {
        ComPtr c;
        c.p_ = p;
        return c;
    }

    void reset() noexcept
    {
        if (auto* p = std::exchange(p_, nullptr))
            p->Release();
    }
    T* detach() noexcept { return std::exchange(p_, nullptr); }
    void swap(ComPtr& other) noexcept { std::swap(p_, other.p_); }

    T* get() const noexcept { return p_; }
    T* operator->() const noexcept { return p_; }
    explicit operator bool() const noexcept { return p_ != nullptr; }

    // Out-parameter slot for calls that hand back a new reference.
    T** put() noexcept
    {
        reset();
        return &p_;
    }
    void** put_void() noexcept { return reinterpret_cast<void**>(put()); }

    // Another interface of the same object, or empty.
    template <class U>
    ComPtr<U> as() const noexcept
    {
        ComPtr<U> other;
        if (p_)
            p_->QueryInterface(U::iid, other.put_void());
        return other;
    }

private:
    T* p_ = nullptr;
};

// Hands an interface of a ComPtr to an out pointer with a reference of its own.
template <class T>
HRESULT copy_out(const ComPtr<T>& from, T** out) noexcept
{
    if (!out)
        return E_POINTER;
    *out = from.get();
    if (*out)
        (*out)->AddRef();
    return S_OK;
}

} // namespace com
