#include "platform/system/data_folder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

std::string variable(const char* name)
{
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

std::string home_folder()
{
    std::string home = variable("HOME");
    if (!home.empty())
        return home;
    // No HOME (a service account, a stripped environment): the password entry knows it.
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir)
        return found->pw_dir;
    return "/tmp";
}

std::string without_trailing_slashes(std::string p)
{
    while (p.size() > 1 && p.back() == '/')
        p.pop_back();
    return p;
}

bool is_folder(const std::string& p)
{
    struct stat st{};
    return ::stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

} // namespace

std::string data_folder()
{
    if (std::string own = variable("PLOTWISE_DATA_DIR"); !own.empty())
        return without_trailing_slashes(own);
    // A relative XDG_DATA_HOME is invalid and is to be ignored.
    if (std::string xdg = variable("XDG_DATA_HOME"); !xdg.empty() && xdg.front() == '/')
        return without_trailing_slashes(xdg) + "/plotwise";
    return without_trailing_slashes(home_folder()) + "/.local/share/plotwise";
}

bool make_data_folder(const std::string& folder, std::string& error)
{
    error.clear();
    const std::string target = without_trailing_slashes(folder);
    if (target.empty()) {
        error = "no folder is given";
        return false;
    }
    if (is_folder(target))
        return true;
    // Each missing level in turn, so that the first one that cannot be made is named.
    for (std::size_t pos = 1; pos <= target.size(); ++pos) {
        if (pos != target.size() && target[pos] != '/')
            continue;
        const std::string part = target.substr(0, pos);
        if (is_folder(part))
            continue;
        if (::mkdir(part.c_str(), 0700) != 0 && !(errno == EEXIST && is_folder(part))) {
            error = part + ": " + std::strerror(errno);
            return false;
        }
    }
    if (!is_folder(target)) {
        error = target + " is not a folder";
        return false;
    }
    return true;
}
