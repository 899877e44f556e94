#include "graph/help/HTMLHelp.h"

#include "platform/runtime/runtime_error.h"
#include "platform/system/file_search.h"
#include "platform/system/file_version.h"
#include "platform/system/help_engine.h"
#include "platform/system/system_version.h"

#include <array>
#include <charconv>
#include <strings.h>
#include <vector>

namespace {

struct VersionName {
    const char* version;
    const char* name;
};

constexpr std::array<VersionName, 11> help_engine_names{{
    {"4.72.7290.00", "1.0"},
    {"4.72.7323.00", "1.1"},
    {"4.72.7325.00", "1.1a"},
    {"4.72.8164.00", "1.1b"},
    {"4.73.8252.00", "1.2"},
    {"4.73.8412.00", "1.21"},
    {"4.73.8474.00", "1.21a"},
    {"4.73.8561.00", "1.22"},
    {"4.74.8566.00", "1.3 Windows 2000 Beta"},
    {"4.74.8637.00", "1.3 IE 5.5 Platform Preview Beta"},
    {"4.74.8702.00", "1.3"},
}};

constexpr std::array<VersionName, 20> renderer_names{{
    {"4.70.1155.0000", "3.0"},
    {"4.70.1158.0000", "3.0 OSR2"},
    {"4.70.1215.0000", "3.02"},
    {"4.70.1300.0000", "3.02"},
    {"4.71.1008.3000", "4.0 PP2"},
    {"4.71.1712.5000", "4.0"},
    {"4.72.2106.7000", "4.01"},
    {"4.72.3110.0300", "4.0 SP1"},
    {"4.72.3612.1707", "4.0 SP2"},
    {"5.00.0518.5000", "5.0 beta 1"},
    {"5.00.0910.1308", "5.0 beta 2"},
    {"5.00.2014.2130", "5.0"},
    {"5.00.2314.1000", "5.0a (Office 2000)"},
    {"5.00.2614.3500", "5.0b (Windows 98 SE)"},
    {"5.00.2717.2000", "5.0c (Icon Security Issue Update)"},
    {"5.00.2721.1400", "5.0d (ImportExport Favorites Issue Update)"},
    {"5.00.2919.800", "5.x (Windows 2000 RC1, build 5.00.2072)"},
    {"5.00.2919.3800", "5.x (Windows 2000 RC2, build 5.00.2128)"},
    {"5.00.2919.6307", "5.01"},
    {"5.50.3825.1300", "5.5 Platform Preview"},
}};

// The least versions the codes of HHVerifyMinConfig ask for, from its first code on.
constexpr int first_help_engine_code = 16;
constexpr std::array<const char*, 11> help_engine_minimum{"4.72.7290", "4.72.7323", "4.72.7325", "4.72.8164.0",
                                                          "4.73.8252", "4.73.8412", "4.73.8474", "4.73.8561",
                                                          "4.74.8566", "4.74.8637", "4.74.8702"};
constexpr int first_renderer_code = 256;
constexpr std::array<const char*, 18> renderer_minimum{
    "4.70.1155",      "4.70.1158",      "4.70.1215",      "4.70.1300",      "4.71.1008.3",    "4.71.1712.5",
    "4.72.2106.7",    "4.72.3110.03",   "4.72.3612.1707", "5.00.0518.5",    "5.00.0910.1308", "5.00.2014.213",
    "5.00.2314.1000", "5.00.2614.3500", "5.0.2717.2000",  "5.00.2721.1400", "5.00.2919.800",  "5.00.2919.3800"};

template <std::size_t N>
const char* minimum_for(const std::array<const char*, N>& table, int first, int code)
{
    return code >= first && code < first + static_cast<int>(N) ? table[static_cast<std::size_t>(code - first)]
                                                               : nullptr;
}

// The name of the row whose version equals version, "unknown" when none does.
template <std::size_t N>
std::string friendly_name(const std::array<VersionName, N>& rows, const std::string& version)
{
    for (const auto& row : rows)
        if (compare_versions(version, row.version) == 0)
            return row.name;
    return "unknown";
}

bool at_least(const std::string& version, const char* minimum)
{
    const auto c = compare_versions(version, minimum);
    return c && *c >= 0;
}

std::string digits(int value, int width)
{
    char buf[16];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value < 0 ? -value : value);
    std::string s(buf, end);
    if (static_cast<int>(s.size()) < width)
        s.insert(0, static_cast<std::size_t>(width) - s.size(), '0');
    return value < 0 ? "-" + s : s;
}

} // namespace

std::optional<int> compare_versions(std::string_view a, std::string_view b)
{
    auto parts = [](std::string_view v) -> std::optional<std::vector<unsigned long>> {
        std::vector<unsigned long> out;
        if (v.empty())
            return std::nullopt;
        while (true) {
            const auto dot = v.find('.');
            const std::string_view part = v.substr(0, dot);
            unsigned long n = 0;
            auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), n);
            if (part.empty() || ec != std::errc() || end != part.data() + part.size())
                return std::nullopt;
            out.push_back(n);
            if (dot == std::string_view::npos)
                return out;
            v.remove_prefix(dot + 1);
        }
    };
    const auto x = parts(a);
    const auto y = parts(b);
    if (!x || !y)
        return std::nullopt;
    for (std::size_t i = 0; i < std::max(x->size(), y->size()); ++i) {
        const unsigned long p = i < x->size() ? (*x)[i] : 0;
        const unsigned long q = i < y->size() ? (*y)[i] : 0;
        if (p != q)
            return p < q ? -1 : 1;
    }
    return 0;
}

std::string HTMLHelp::TrimAtNull(const std::string& text) { return text.substr(0, text.find('\0')); }

int HTMLHelp::GetWindowsKind()
{
    const SystemVersion v = system_version();
    if (v.platform_id == 1)
        return v.minor == 0 ? 2 : v.minor == 10 ? 4 : 0;
    if (v.platform_id == 2)
        return v.major == 3 ? 1 : v.major == 4 ? 3 : v.major == 5 ? 5 : 0;
    return 0;
}

std::string HTMLHelp::GetLongPath(const std::string& path)
{
    if (path.find('~') == std::string::npos)
        return path;
    const int kind = GetWindowsKind();
    if (kind == 4 || kind == 5)
        return long_path_name(path);
    // By hand: each folder in turn as the file system spells it, the last part as it stands.
    std::string p = path;
    if (!p.empty() && p.front() == '"')
        p.erase(0, 1);
    if (!p.empty() && p.back() == '"')
        p.pop_back();
    const auto last = p.rfind('/');
    if (last == std::string::npos || last == 0)
        return p;
    std::string built;
    std::size_t at = p.front() == '/' ? 1 : 0;
    built = p.substr(0, at);
    while (at < last) {
        const auto next = p.find('/', at);
        const std::string part = p.substr(at, next - at);
        auto found = find_file(built + part);
        if (!found)
            return {};
        built = *found + "/";
        at = next + 1;
    }
    return built + p.substr(last + 1);
}

std::string HTMLHelp::GetFileVersionString(const std::string& file)
{
    const std::uint32_t size = version_info_size(file);
    if (size == 0 || size > 64000)
        return {};
    const auto info = read_version_info(file);
    if (!info)
        return {};
    const auto major = static_cast<std::int16_t>(info->file_version_ms >> 16);
    const auto minor = static_cast<std::int16_t>(info->file_version_ms & 0xffff);
    const auto build = static_cast<std::int16_t>(info->file_version_ls >> 16);
    const auto revision = static_cast<std::int16_t>(info->file_version_ls & 0xffff);
    std::string text = std::to_string(major) + "." + digits(minor, 2) + ".";
    if (build <= 0)
        text += digits(revision, 4);
    else
        text += digits(build, 2) + "." + digits(revision, 2);
    return text;
}

void HTMLHelp::find_version(Component c)
{
    const bool engine = c == Component::help_engine;
    const auto [found, text] = ReadRegistryValue(
        "HKCR", engine ? help_engine::engine_class_key : help_engine::renderer_class_key, "");
    if (text.empty()) {
        ShowError(engine ? "Hhctrl.ocx is not registered.  Please install HTML Help."
                         : "Shdocvw.dll is not registered.  Please install Internet Explorer.");
        return;
    }
    // name "=" data CR, the name empty for the default value.
    std::string path = TrimAtNull(text.substr(found.size() + 1));
    if (!path.empty() && path.back() == '\r')
        path.pop_back();
    path = GetLongPath(path);
    if (!find_file(path)) {
        ShowError(engine ? "Hhctrl.ocx is not in its registered location.  Please reinstall HTML Help."
                         : "Internet Explorer is not in its registered location.  Please reinstall Internet Explorer.");
        return;
    }
    (engine ? hh_version_ : ie_version_) = GetFileVersionString(path);
}

void HTMLHelp::SetHHFriendlyName()
{
    if (hh_version_.empty())
        FindHHVersion();
    hh_friendly_name_ = friendly_name(help_engine_names, hh_version_);
}

void HTMLHelp::SetIEFriendlyName()
{
    if (ie_version_.empty())
        FindIEVersion();
    ie_friendly_name_ = friendly_name(renderer_names, ie_version_);
}

bool HTMLHelp::HHVerifyMinConfig(int MinHHVersion, int MinIEVersion)
{
    FindHHVersion();
    FindIEVersion();
    bool engine_ok = false;
    if (const char* minimum = minimum_for(help_engine_minimum, first_help_engine_code, MinHHVersion))
        engine_ok = at_least(hh_version_, minimum);
    else
        hh_version_ = "unknown";
    const char* minimum = minimum_for(renderer_minimum, first_renderer_code, MinIEVersion);
    if (!minimum) {
        ie_version_ = "unknown";
        SetHHFriendlyName();
        SetIEFriendlyName();
        return false;
    }
    const bool renderer_ok = at_least(ie_version_, minimum);
    SetHHFriendlyName();
    SetIEFriendlyName();
    return engine_ok && renderer_ok;
}

const std::string& HTMLHelp::HHVersion()
{
    try {
        FindHHVersion();
    } catch (const runtime::RuntimeError&) {
    }
    return hh_version_;
}

const std::string& HTMLHelp::IEVersion()
{
    try {
        FindIEVersion();
    } catch (const runtime::RuntimeError&) {
    }
    return ie_version_;
}

const std::string& HTMLHelp::HHFriendlyName()
{
    SetHHFriendlyName();
    return hh_friendly_name_;
}

const std::string& HTMLHelp::IEFriendlyName()
{
    SetIEFriendlyName();
    return ie_friendly_name_;
}
