/*
 * Keeps byte buffers in a map by name and hands out a new stream object for each create or open,
 * so streams opened on the same entry share its bytes.
 */
#include "platform/com/storage.h"

namespace com {

HRESULT MemoryStorage::CreateStream(const char16_t* name, IStream** stream)
{
    if (!name || !stream)
        return E_POINTER;
    *stream = nullptr;
    auto buffer = std::make_shared<std::vector<std::uint8_t>>();
    auto s = make_object<MemoryStream>(buffer);
    if (!s)
        return E_OUTOFMEMORY;
    // Stored only once the stream object exists, so if make_object fails an earlier stream of that
    // name stays. Streams still open on a replaced buffer keep it alive through their shared
    // pointer.
    streams_[name] = std::move(buffer);
    *stream = s.detach();
    return S_OK;
}

HRESULT MemoryStorage::OpenStream(const char16_t* name, IStream** stream)
{
    if (!name || !stream)
        return E_POINTER;
    *stream = nullptr;
    auto it = streams_.find(name);
    if (it == streams_.end())
        return STG_E_FILENOTFOUND;
    auto s = make_object<MemoryStream>(it->second);
    if (!s)
        return E_OUTOFMEMORY;
    *stream = s.detach();
    return S_OK;
}

} // namespace com
