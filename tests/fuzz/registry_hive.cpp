// Reads arbitrary text as a registry hive: it must parse or refuse, and a
// hive that parses must write out and read back to the same text.
#include "platform/com/registry.h"

#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    com::RegistryHive hive;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    if (com::failed(hive.parse(text)))
        return 0;
    std::string written = hive.text();
    com::RegistryHive back;
    if (com::failed(back.parse(written)) || back.text() != written)
        std::abort();
    return 0;
}
