/*
 * Resolves paths whose case may not match the disk, and expands %NAME% references in text.
 * long_path_name calls find_file once per part, feeding each result into the next step. The
 * expansion stands apart and reads only the process environment.
 */
#include "platform/system/file_search.h"

#include <cstdlib>
#include <filesystem>
#include <strings.h>

namespace fs = std::filesystem;

std::optional<std::string> find_file(const std::string& path)
{
    if (path.empty())
        return std::nullopt;
    std::error_code ec;
    if (fs::exists(fs::path(path), ec))
        return path;
    const fs::path p(path);
    const fs::path folder = p.has_parent_path() ? p.parent_path() : fs::path(".");
    const std::string name = p.filename().string();
    if (name.empty())
        return std::nullopt;
    // The listing has no set order, so among entries that differ only in case whichever comes
    // first is taken. A folder that cannot be read sets ec and ends the loop.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string entry = it->path().filename().string();
        if (::strcasecmp(entry.c_str(), name.c_str()) == 0)
            return (p.has_parent_path() ? p.parent_path() / entry : fs::path(entry)).string();
    }
    return std::nullopt;
}

std::string long_path_name(const std::string& path)
{
    if (path.empty())
        return {};
    const fs::path p(path);
    fs::path built = p.root_path();
    // find_file matches only the last part without regard to case, so the path grows part by part
    // and each search starts in a folder already resolved.
    for (const auto& part : p.relative_path()) {
        if (part.empty())
            continue;
        auto found = find_file((built / part).string());
        if (!found)
            return {};
        built = fs::path(*found);
    }
    return built.string();
}

std::string expand_environment_strings(const std::string& text)
{
    std::string out;
    std::size_t at = 0;
    while (at < text.size()) {
        const auto open = text.find('%', at);
        if (open == std::string::npos)
            break;
        const auto close = text.find('%', open + 1);
        if (close == std::string::npos)
            break;
        out.append(text, at, open - at);
        const std::string name = text.substr(open + 1, close - open - 1);
        const char* value = name.empty() ? nullptr : std::getenv(name.c_str());
        // A variable set to nothing still counts as set and removes its reference. In "100% of
        // %HOME%" the name " of " is not set, so "% of " is kept and the second "%" opens HOME.
        if (value) {
            out += value;
            at = close + 1;
        } else {
            // Keep the text and let the closing "%" open the next name.
            out.append(text, open, close - open);
            at = close;
        }
    }
    out.append(text, at, std::string::npos);
    return out;
}
