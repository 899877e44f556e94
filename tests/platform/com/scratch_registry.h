// A fresh, empty component registry in a temporary folder for one test.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

// The variable holds for the whole process, so objects alive together must be nested: each puts
// back what it found when it was made.
class ScratchRegistry {
public:
    ScratchRegistry()
    {
        // mkdtemp writes the final name over the X characters, so it needs a writable string.
        std::string pattern = (std::filesystem::temp_directory_path() / "plotwise-registry-XXXXXX").string();
        folder_ = ::mkdtemp(pattern.data());
        if (const char* old = std::getenv("PLOTWISE_REGISTRY_DIR"))
            previous_ = old, had_previous_ = true;
        ::setenv("PLOTWISE_REGISTRY_DIR", folder_.c_str(), 1);
    }
    ScratchRegistry(const ScratchRegistry&) = delete;
    ScratchRegistry& operator=(const ScratchRegistry&) = delete;
    ~ScratchRegistry()
    {
        if (had_previous_)
            ::setenv("PLOTWISE_REGISTRY_DIR", previous_.c_str(), 1);
        else
            ::unsetenv("PLOTWISE_REGISTRY_DIR");
        // With an error code, a failed removal does not throw out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    const std::filesystem::path& folder() const { return folder_; }

private:
    std::filesystem::path folder_;
    std::string previous_;
    bool had_previous_ = false;
};
