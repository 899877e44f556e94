// Byte streams that components save themselves into, and a stream in memory
// for hosts and tests.
#pragma once

#include "platform/com/object.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace com {

enum class SeekOrigin : std::uint32_t { begin = 0, current = 1, end = 2 };

struct IStream : IUnknown {
    static constexpr IID iid = make_guid("{0000000C-0000-0000-C000-000000000046}");
    // Reads up to count bytes; fewer at the end of the stream, with S_OK.
    virtual HRESULT Read(void* buffer, std::uint32_t count, std::uint32_t* read) = 0;
    virtual HRESULT Write(const void* buffer, std::uint32_t count, std::uint32_t* written) = 0;
    virtual HRESULT Seek(std::int64_t move, SeekOrigin origin, std::uint64_t* position) = 0;
    virtual HRESULT GetSize(std::uint64_t* size) = 0;

protected:
    ~IStream() = default;
};

// A stream over a byte buffer; streams opened on the same buffer (as a
// storage does) share the bytes but keep their own position.
class MemoryStream final : public Implements<IStream> {
public:
    using Buffer = std::shared_ptr<std::vector<std::uint8_t>>;

    MemoryStream(IUnknown* outer, Buffer buffer);
    static ComPtr<MemoryStream> create(std::span<const std::uint8_t> bytes = {});

    HRESULT Read(void* buffer, std::uint32_t count, std::uint32_t* read) override;
    HRESULT Write(const void* buffer, std::uint32_t count, std::uint32_t* written) override;
    HRESULT Seek(std::int64_t move, SeekOrigin origin, std::uint64_t* position) override;
    HRESULT GetSize(std::uint64_t* size) override;

    const std::vector<std::uint8_t>& bytes() const noexcept { return *buffer_; }

private:
    void* find_interface(const IID& iid) noexcept override { return find_among<IStream>(this, iid); }

    Buffer buffer_;
    std::size_t position_ = 0;
};

} // namespace com
