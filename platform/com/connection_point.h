// Outgoing interfaces: containers connect sinks to an object's connection
// points; the property-notify sink is asked before an edit and told after it.
#pragma once

#include "platform/com/dispatch.h"
#include "platform/com/object.h"

#include <cstdint>
#include <vector>

namespace com {

struct IPropertyNotifySink : IUnknown {
    static constexpr IID iid = make_guid("{9BFBBC02-EFF1-101A-84ED-00AA00341D07}");
    virtual HRESULT OnChanged(DISPID id) = 0;
    // S_FALSE refuses the edit.
    virtual HRESULT OnRequestEdit(DISPID id) = 0;

protected:
    ~IPropertyNotifySink() = default;
};

struct IConnectionPoint : IUnknown {
    static constexpr IID iid = make_guid("{B196B286-BAB4-101A-B69C-00AA00341D07}");
    virtual HRESULT GetConnectionInterface(IID* iid) = 0;
    virtual HRESULT Advise(IUnknown* sink, std::uint32_t* cookie) = 0;
    virtual HRESULT Unadvise(std::uint32_t cookie) = 0;

protected:
    ~IConnectionPoint() = default;
};

struct IConnectionPointContainer : IUnknown {
    static constexpr IID iid = make_guid("{B196B284-BAB4-101A-B69C-00AA00341D07}");
    virtual HRESULT FindConnectionPoint(const IID& iid, IConnectionPoint** point) = 0;

protected:
    ~IConnectionPointContainer() = default;
};

// The property-notify connection point of one object: it lives inside its
// owner and counts its references on the owner.
class PropertyNotifyPoint final : public IConnectionPoint {
public:
    explicit PropertyNotifyPoint(IUnknown& owner_identity) noexcept : owner_(owner_identity) {}

    HRESULT QueryInterface(const IID& iid, void** out) override;
    ULONG AddRef() override { return owner_.AddRef(); }
    ULONG Release() override { return owner_.Release(); }
    HRESULT GetConnectionInterface(IID* iid) override;
    HRESULT Advise(IUnknown* sink, std::uint32_t* cookie) override;
    HRESULT Unadvise(std::uint32_t cookie) override;

    // S_FALSE as soon as one sink refuses; S_OK otherwise.
    HRESULT request_edit(DISPID id);
    void changed(DISPID id);
    std::size_t sink_count() const noexcept { return sinks_.size(); }

private:
    struct Connection {
        std::uint32_t cookie;
        ComPtr<IPropertyNotifySink> sink;
    };
    IUnknown& owner_;
    std::vector<Connection> sinks_;
    std::uint32_t next_cookie_ = 1;
};

} // namespace com
