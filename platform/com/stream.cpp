/*
 * Implements a stream as a shared byte vector plus a position of its own: reads and writes start
 * at the position and advance it, and Seek may move it past the end without growing the vector.
 */
#include "platform/com/stream.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace com {

MemoryStream::MemoryStream(IUnknown* outer, Buffer buffer) : Implements(outer), buffer_(std::move(buffer)) {}

ComPtr<MemoryStream> MemoryStream::create(std::span<const std::uint8_t> bytes)
{
    auto buffer = std::make_shared<std::vector<std::uint8_t>>(bytes.begin(), bytes.end());
    return make_object<MemoryStream>(std::move(buffer));
}

HRESULT MemoryStream::Read(void* buffer, std::uint32_t count, std::uint32_t* read)
{
    if (!buffer && count)
        return E_POINTER;
    // After a Seek past the end the unsigned subtraction would wrap to a huge count without this
    // test; such a read gives 0 bytes and S_OK.
    std::size_t available = position_ < buffer_->size() ? buffer_->size() - position_ : 0;
    std::size_t n = std::min<std::size_t>(count, available);
    if (n)
        std::memcpy(buffer, buffer_->data() + position_, n);
    position_ += n;
    if (read)
        *read = static_cast<std::uint32_t>(n);
    return S_OK;
}

HRESULT MemoryStream::Write(const void* buffer, std::uint32_t count, std::uint32_t* written)
{
    if (!buffer && count)
        return E_POINTER;
    try {
        // Growing comes before copying, so running out of memory leaves bytes and position as they
        // were. resize fills a gap with zeros: with 4 bytes and position 10, writing 2 gives 12
        // bytes, of which 4 to 9 are zero.
        if (buffer_->size() < position_ + count)
            buffer_->resize(position_ + count);
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    if (count)
        std::memcpy(buffer_->data() + position_, buffer, count);
    position_ += count;
    if (written)
        *written = count;
    return S_OK;
}

HRESULT MemoryStream::Seek(std::int64_t move, SeekOrigin origin, std::uint64_t* position)
{
    std::int64_t base = origin == SeekOrigin::begin     ? 0
                        : origin == SeekOrigin::current ? static_cast<std::int64_t>(position_)
                                                        : static_cast<std::int64_t>(buffer_->size());
    std::int64_t target = base + move;
    // Tested before position_ changes, so a refused move keeps the old position: from the end of 8
    // bytes, -3 gives 5 and -9 is refused.
    if (target < 0)
        return STG_E_INVALIDFUNCTION;
    position_ = static_cast<std::size_t>(target);
    if (position)
        *position = position_;
    return S_OK;
}

HRESULT MemoryStream::GetSize(std::uint64_t* size)
{
    if (!size)
        return E_POINTER;
    *size = buffer_->size();
    return S_OK;
}

} // namespace com
