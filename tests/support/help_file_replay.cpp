// Reads help files as the help-file fuzz target does, without the fuzzer:
// each file named, every file in each folder named and, after
// --damaged-copies-of BUILT, every damaged copy of the tests' table made from
// that built file. CI runs it under valgrind, which sees inside the system's
// decoder library, where the sanitizers, which only see what was built with
// them, cannot.
#include "support/damaged_help_files.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

void replay(const std::string& bytes)
{
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

std::string bytes_of(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

int main(int argc, char** argv)
{
    int read = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--damaged-copies-of" && i + 1 < argc) {
            const std::string built = argv[++i];
            for (const DamagedHelpFile& d : damaged_help_files()) {
                const std::string bytes = damaged_help_file_bytes(built, d.name);
                if (bytes.empty()) {
                    std::fprintf(stderr, "%s: cannot make %s from %s\n", argv[0], d.name.c_str(), built.c_str());
                    return 1;
                }
                replay(bytes);
                ++read;
            }
            continue;
        }
        std::vector<std::filesystem::path> files;
        if (std::filesystem::is_directory(arg)) {
            for (const auto& e : std::filesystem::directory_iterator(arg))
                if (e.is_regular_file())
                    files.push_back(e.path());
            std::sort(files.begin(), files.end());
        } else {
            files.emplace_back(arg);
        }
        for (const auto& f : files) {
            replay(bytes_of(f));
            ++read;
        }
    }
    std::printf("%s: read %d help files\n", argv[0], read);
    return 0;
}
