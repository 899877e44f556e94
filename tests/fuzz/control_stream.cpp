// Feeds arbitrary bytes to the surface control as a saved stream: a load must
// either succeed or fail with a status, and a failed one must leave every
// property as it was.
#include "platform/com/stream.h"
#include "zelvar/control/surf_ctl.h"

#include <cstdint>
#include <cstdlib>

namespace {

com::HRESULT Save(IKVO_SurfCtlV1* control, std::vector<std::uint8_t>& bytes)
{
    auto stream = com::MemoryStream::create();
    com::ComPtr<com::IPersistStreamInit> persist;
    control->QueryInterface(com::IPersistStreamInit::iid, persist.put_void());
    com::HRESULT hr = persist->Save(stream.get(), false);
    bytes = stream->bytes();
    return hr;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    com::ComPtr<IKVO_SurfCtlV1> control;
    if (com::failed(CKVO_SurfCtlV1::CreateInstance(nullptr, IKVO_SurfCtlV1::iid, control.put_void())))
        std::abort();
    std::vector<std::uint8_t> before, after;
    Save(control.get(), before);

    com::ComPtr<com::IPersistStreamInit> persist;
    control->QueryInterface(com::IPersistStreamInit::iid, persist.put_void());
    auto input = com::MemoryStream::create(std::span<const std::uint8_t>(data, size));
    com::HRESULT hr = persist->Load(input.get());
    Save(control.get(), after);
    if (com::failed(hr) && before != after)
        std::abort();
    if (com::succeeded(hr)) {
        // What loaded must save and load again to the same bytes.
        com::ComPtr<IKVO_SurfCtlV1> second;
        CKVO_SurfCtlV1::CreateInstance(nullptr, IKVO_SurfCtlV1::iid, second.put_void());
        com::ComPtr<com::IPersistStreamInit> second_persist;
        second->QueryInterface(com::IPersistStreamInit::iid, second_persist.put_void());
        auto copy = com::MemoryStream::create(after);
        if (com::failed(second_persist->Load(copy.get())))
            std::abort();
        std::vector<std::uint8_t> again;
        Save(second.get(), again);
        if (again != after)
            std::abort();
    }
    return 0;
}
