// Structured storage: a container of named streams that a component saves
// into, and one held in memory.
#pragma once

#include "platform/com/stream.h"

#include <map>
#include <string>

namespace com {

struct IStorage : IUnknown {
    static constexpr IID iid = make_guid("{0000000B-0000-0000-C000-000000000046}");
    // A new, empty stream of that name, replacing any earlier one.
    virtual HRESULT CreateStream(const char16_t* name, IStream** stream) = 0;
    // The named stream from its start; STG_E_FILENOTFOUND when there is none.
    virtual HRESULT OpenStream(const char16_t* name, IStream** stream) = 0;

protected:
    ~IStorage() = default;
};

class MemoryStorage final : public Implements<IStorage> {
public:
    explicit MemoryStorage(IUnknown* outer) : Implements(outer) {}

    HRESULT CreateStream(const char16_t* name, IStream** stream) override;
    HRESULT OpenStream(const char16_t* name, IStream** stream) override;

    bool has_stream(std::u16string_view name) const { return streams_.count(std::u16string(name)) != 0; }

private:
    void* find_interface(const IID& iid) noexcept override { return find_among<IStorage>(this, iid); }

    std::map<std::u16string, MemoryStream::Buffer> streams_;
};

} // namespace com
