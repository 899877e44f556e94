#include "platform/system/data_folder.h"

#include <QStandardPaths>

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

// A location of the user's own from the desktop's standard paths. A relative
// XDG variable is invalid and is to be ignored; without HOME the standard
// paths would stand at the root, so the password entry's home is used.
std::string user_location(QStandardPaths::StandardLocation type, const char* xdg_variable, const char* under_home)
{
    const std::string xdg = variable(xdg_variable);
    const bool xdg_ignored = !xdg.empty() && xdg.front() != '/';
    if (!xdg_ignored && (!xdg.empty() || !variable("HOME").empty())) {
        const QString found = QStandardPaths::writableLocation(type);
        if (!found.isEmpty())
            return without_trailing_slashes(found.toStdString());
    }
    return without_trailing_slashes(home_folder()) + under_home;
}

bool is_folder(const std::string& p)
{
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

} // namespace

std::string data_folder()
{
    if (std::string own = variable("PLOTWISE_DATA_DIR"); !own.empty())
        return without_trailing_slashes(own);
    return user_location(QStandardPaths::GenericDataLocation, "XDG_DATA_HOME", "/.local/share") + "/plotwise";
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
