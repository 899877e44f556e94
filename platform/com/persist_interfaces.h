// How a component saves and loads its state: into a stream, a storage of
// named streams, or a property bag of named values.
#pragma once

#include "platform/com/property_bag.h"
#include "platform/com/storage.h"
#include "platform/com/stream.h"

namespace com {

struct IPersist : IUnknown {
    static constexpr IID iid = make_guid("{0000010C-0000-0000-C000-000000000046}");
    virtual HRESULT GetClassID(CLSID* clsid) = 0;

protected:
    ~IPersist() = default;
};

struct IPersistStreamInit : IPersist {
    static constexpr IID iid = make_guid("{7FD52380-4E07-101B-AE2D-08002B2EC713}");
    // S_OK when there are changes not yet saved, else S_FALSE.
    virtual HRESULT IsDirty() = 0;
    virtual HRESULT Load(IStream* stream) = 0;
    virtual HRESULT Save(IStream* stream, bool clear_dirty) = 0;
    virtual HRESULT GetSizeMax(std::uint64_t* size) = 0;
    virtual HRESULT InitNew() = 0;

protected:
    ~IPersistStreamInit() = default;
};

struct IPersistStorage : IPersist {
    static constexpr IID iid = make_guid("{0000010A-0000-0000-C000-000000000046}");
    virtual HRESULT IsDirty() = 0;
    virtual HRESULT InitNew(IStorage* storage) = 0;
    virtual HRESULT Load(IStorage* storage) = 0;
    virtual HRESULT Save(IStorage* storage, bool same_as_load) = 0;
    virtual HRESULT SaveCompleted(IStorage* storage) = 0;
    virtual HRESULT HandsOffStorage() = 0;

protected:
    ~IPersistStorage() = default;
};

struct IPersistPropertyBag : IPersist {
    static constexpr IID iid = make_guid("{37D84F60-42CB-11CE-8135-00AA004BB851}");
    virtual HRESULT InitNew() = 0;
    virtual HRESULT Load(IPropertyBag* bag, IUnknown* error_log) = 0;
    virtual HRESULT Save(IPropertyBag* bag, bool clear_dirty, bool save_all) = 0;

protected:
    ~IPersistPropertyBag() = default;
};

} // namespace com
