// A control made through its class's creator, with a connected sink that
// records what the control asks and tells, and helpers to call by name.
#pragma once

#include "platform/com/connection_point.h"
#include "platform/com/control_interfaces.h"
#include "zelvar/control/surf_ctl.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

// Records OnRequestEdit and OnChanged; refuses edits while `refuse` is set.
class RecordingSink final : public com::Implements<com::IPropertyNotifySink> {
public:
    explicit RecordingSink(com::IUnknown* outer) : Implements(outer) {}
    com::HRESULT OnChanged(com::DISPID id) override
    {
        changed.push_back(id);
        return com::S_OK;
    }
    com::HRESULT OnRequestEdit(com::DISPID id) override
    {
        // Recorded before the answer is given, so a refused edit still shows up in requested while
        // changed stays as it was. S_FALSE is the answer that vetoes the change.
        requested.push_back(id);
        return refuse ? com::S_FALSE : com::S_OK;
    }
    // Empties both records but leaves refuse as set, so a test can clear between steps without
    // lifting a veto.
    void clear()
    {
        changed.clear();
        requested.clear();
    }

    std::vector<com::DISPID> changed;
    std::vector<com::DISPID> requested;
    bool refuse = false;

private:
    void* find_interface(const com::IID& iid) noexcept override
    {
        return com::find_among<com::IPropertyNotifySink>(this, iid);
    }
};

// A client site whose ambient colours the test sets; unset ones are unknown.
class AmbientSite final : public com::Implements<com::IOleClientSite, com::IDispatch> {
public:
    explicit AmbientSite(com::IUnknown* outer) : Implements(outer) {}
    com::HRESULT GetTypeInfoCount(std::uint32_t* count) override
    {
        *count = 0;
        return com::S_OK;
    }
    com::HRESULT GetTypeInfo(std::uint32_t, const com::TypeInfo**) override { return com::E_NOTIMPL; }
    // No names are known here; a control reaches the ambient properties through their fixed ids in
    // Invoke.
    com::HRESULT GetIDsOfNames(const char16_t*, com::DISPID*) override { return com::DISP_E_UNKNOWNNAME; }
    com::HRESULT Invoke(com::DISPID id, std::uint16_t, com::Variant*, std::uint32_t, com::Variant* result) override
    {
        // A long long leaves room for -1 as "not set" beside every 32-bit colour. A colour such as
        // 0x80000005 stays positive here, passes the test below and is then narrowed to the same
        // 32 bits.
        long long v = id == com::DISPID_AMBIENT_BACKCOLOR ? back : id == com::DISPID_AMBIENT_FORECOLOR ? fore : -1;
        if (v < 0)
            return com::DISP_E_MEMBERNOTFOUND;
        *result = com::Variant::i4(static_cast<std::int32_t>(v));
        return com::S_OK;
    }

    long long back = -1;
    long long fore = -1;

private:
    void* find_interface(const com::IID& iid) noexcept override
    {
        return com::find_among<com::IOleClientSite, com::IDispatch>(this, iid);
    }
};

class ControlTest : public ::testing::Test {
protected:
    // A failed ASSERT here skips the test body, but TearDown still runs. That is why TearDown
    // checks point before using it.
    void SetUp() override
    {
        ASSERT_EQ(CKVO_SurfCtlV1::CreateInstance(nullptr, IKVO_SurfCtlV1::iid, control.put_void()), com::S_OK);
        // A borrowed pointer for reaching members outside the interface. It holds no reference, so
        // it is valid just as long as something else, normally control, keeps the object alive.
        ctl = static_cast<CKVO_SurfCtlV1*>(control.get());
        sink = com::make_object<RecordingSink>();
        auto container = control.as<com::IConnectionPointContainer>();
        ASSERT_TRUE(container);
        ASSERT_EQ(container->FindConnectionPoint(com::IPropertyNotifySink::iid, point.put()), com::S_OK);
        // The cookie names this connection and is needed again to undo it in TearDown.
        ASSERT_EQ(point->Advise(sink.get(), &cookie), com::S_OK);
    }
    void TearDown() override
    {
        if (point)
            point->Unadvise(cookie);
    }

    com::HRESULT put(std::u16string_view name, com::Variant value)
    {
        com::Variant args[] = {std::move(value)};
        return com::invoke_by_name(control.get(), name, com::DISPATCH_PROPERTYPUT, args, nullptr);
    }
    com::Variant get(std::u16string_view name)
    {
        com::Variant result;
        // The message narrows the name character by character, which suits the plain ASCII names
        // of properties.
        EXPECT_EQ(com::invoke_by_name(control.get(), name, com::DISPATCH_PROPERTYGET, {}, &result), com::S_OK)
            << std::string(name.begin(), name.end());
        return result;
    }
    com::HRESULT call(std::u16string_view name)
    {
        return com::invoke_by_name(control.get(), name, com::DISPATCH_METHOD, {}, nullptr);
    }
    // The overload for methods with one argument; the HRESULT goes back unchecked, as in put.
    com::HRESULT call(std::u16string_view name, com::Variant arg)
    {
        com::Variant args[] = {std::move(arg)};
        return com::invoke_by_name(control.get(), name, com::DISPATCH_METHOD, args, nullptr);
    }

    // Members are destroyed in reverse order, so the connection point and the sink are let go
    // before the control they belong to.
    com::ComPtr<IKVO_SurfCtlV1> control;
    CKVO_SurfCtlV1* ctl = nullptr;
    com::ComPtr<RecordingSink> sink;
    com::ComPtr<com::IConnectionPoint> point;
    std::uint32_t cookie = 0;
};
