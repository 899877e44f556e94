/*
 * Keeps a tree of keys in memory and moves it to and from a line-based text file, one file per
 * hive. Paths are split at backslashes and walked from the root, by find_key for lookups and by
 * make_key where missing keys are to be created. load reads the file and hands it to parse, and
 * save writes what text returns, so parse and text have to agree on the format. edit_hive wraps
 * load, a caller's edit and save in a lock, while read_hive takes no lock and relies on save
 * replacing the file in one step.
 */
#include "platform/com/registry.h"

#include "platform/runtime/file_descriptor.h"
#include "platform/runtime/file_lock.h"
#include "platform/runtime/file_replacement.h"

#include <QStandardPaths>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace com {

namespace {

// Orders names without regard to ASCII case; other bytes, those of UTF-8 letters included, compare
// as they are. is_transparent lets the maps be searched with a string_view without building a
// std::string.
struct NoCase {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const noexcept
    {
        auto fold = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; };
        std::size_t n = std::min(a.size(), b.size());
        for (std::size_t i = 0; i < n; ++i) {
            char x = fold(a[i]), y = fold(b[i]);
            if (x != y)
                return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
        }
        // Equal up to the shorter length: the shorter name comes first, so the empty name of a
        // default value heads the values of its key.
        return a.size() < b.size();
    }
};

std::vector<std::string_view> split_path(std::string_view path)
{
    std::vector<std::string_view> parts;
    while (!path.empty()) {
        std::size_t cut = path.find('\\');
        parts.push_back(path.substr(0, cut));
        if (cut == std::string_view::npos)
            break;
        path.remove_prefix(cut + 1);
    }
    return parts;
}

const char* hive_name(Hive hive)
{
    switch (hive) {
    case Hive::classes_root: return "classes_root";
    case Hive::current_user: return "current_user";
    case Hive::local_machine: return "local_machine";
    }
    return "classes_root";
}

// Escapes line breaks as well as quotes and backslashes, because the file is read line by line and
// a value has to stay on its own line.
std::string quote(std::string_view s)
{
    std::string out = "\"";
    for (char c : s) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        default: out += c;
        }
    }
    return out + "\"";
}

// Reads a quoted text at the start of s; the rest of s follows it.
bool unquote(std::string_view& s, std::string& out)
{
    if (s.empty() || s.front() != '"')
        return false;
    out.clear();
    for (std::size_t i = 1; i < s.size(); ++i) {
        char c = s[i];
        if (c == '"') {
            s.remove_prefix(i + 1);
            return true;
        }
        if (c == '\\') {
            if (++i >= s.size())
                return false;
            char e = s[i];
            // The reverse of quote; a backslash before another character stands for that
            // character.
            out += e == 'n' ? '\n' : e == 'r' ? '\r' : e;
        } else {
            out += c;
        }
    }
    return false;
}

} // namespace

// One key with its values and the subkeys it owns; name holds the spelling used when the key was
// made. Subkeys are held by unique_ptr, so a key keeps its address while the maps around it
// change, which parse needs for its current key.
struct RegistryHive::Key {
    using Subkeys = std::map<std::string, std::unique_ptr<Key>, NoCase>;
    std::string name;
    std::map<std::string, RegistryValue, NoCase> values;
    Subkeys subkeys;

    Key() = default;
    Key(const Key&) = delete;
    Key& operator=(const Key&) = delete;
    ~Key();
};

// Frees the subtree without a stack frame per level: each key is emptied of
// its subkeys before it goes, so no destructor below this one recurses.
RegistryHive::Key::~Key()
{
    std::vector<std::unique_ptr<Key>> doomed;
    auto take_subkeys = [&doomed](Key& k) {
        for (auto& [n, child] : k.subkeys)
            doomed.push_back(std::move(child));
        k.subkeys.clear();
    };
    take_subkeys(*this);
    while (!doomed.empty()) {
        std::unique_ptr<Key> k = std::move(doomed.back());
        doomed.pop_back();
        take_subkeys(*k);
    }
}

std::filesystem::path registry_folder()
{
    if (const char* dir = std::getenv("PLOTWISE_REGISTRY_DIR"); dir && *dir)
        return dir;
    // The user's configuration location of the desktop's standard paths
    // ($XDG_CONFIG_HOME, else ~/.config); a relative XDG path is invalid and
    // is ignored, and without HOME the folder stands in the working folder.
    std::filesystem::path config;
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    const char* home = std::getenv("HOME");
    // Qt is asked when XDG_CONFIG_HOME is absolute, or when it is unset or empty and HOME is set.
    // With XDG_CONFIG_HOME=conf and HOME=/home/u the result is /home/u/.config/plotwise/registry.
    if ((xdg && *xdg == '/') || (home && *home && !(xdg && *xdg)))
        config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation).toStdString();
    else if (home && *home)
        config = std::filesystem::path(home) / ".config";
    else
        config = ".config";
    return config / "plotwise" / "registry";
}

std::filesystem::path hive_file(Hive hive) { return registry_folder() / (std::string(hive_name(hive)) + ".hive"); }

RegistryHive::RegistryHive() : root_(std::make_unique<Key>()) {}
RegistryHive::~RegistryHive() = default;
// A moved-from hive has no root_, and the lookups and edits use root_ without a check, so it has
// to be assigned or loaded again before use.
RegistryHive::RegistryHive(RegistryHive&&) noexcept = default;
RegistryHive& RegistryHive::operator=(RegistryHive&&) noexcept = default;

const RegistryHive::Key* RegistryHive::find_key(std::string_view path) const
{
    const Key* k = root_.get();
    for (auto part : split_path(path)) {
        auto it = k->subkeys.find(part);
        if (it == k->subkeys.end())
            return nullptr;
        k = it->second.get();
    }
    return k;
}

bool RegistryHive::key_exists(std::string_view path) const { return find_key(path) != nullptr; }

// A path of 512 parts has 511 backslashes and passes the depth check; 513 parts have 512 and fail.
// An existing key is returned as it is, under the spelling it was first given.
RegistryHive::Key* RegistryHive::make_key(std::string_view path)
{
    // Counted before the parts are split, so a crafted path of any depth
    // costs no more than its length.
    if (static_cast<std::size_t>(std::count(path.begin(), path.end(), '\\')) >= max_key_depth)
        return nullptr;
    auto parts = split_path(path);
    // The parts are checked before the first key is made, so a refused path leaves no half-made
    // branch. Line breaks are refused because a key stands on one line of the file.
    for (auto part : parts)
        if (part.empty() || part.find_first_of("\r\n") != std::string_view::npos)
            return nullptr;
    Key* k = root_.get();
    for (auto part : parts) {
        auto it = k->subkeys.find(part);
        if (it == k->subkeys.end()) {
            auto child = std::make_unique<Key>();
            child->name = std::string(part);
            it = k->subkeys.emplace(std::string(part), std::move(child)).first;
        }
        k = it->second.get();
    }
    return k;
}

HRESULT RegistryHive::create_key(std::string_view path) { return make_key(path) ? S_OK : E_INVALIDARG; }

// The walk stops at the parent, since the key is erased from its parent's map. The root has no
// parent, so an empty path deletes nothing.
bool RegistryHive::delete_key(std::string_view path)
{
    auto parts = split_path(path);
    if (parts.empty())
        return false;
    Key* k = root_.get();
    for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
        auto it = k->subkeys.find(parts[i]);
        if (it == k->subkeys.end())
            return false;
        k = it->second.get();
    }
    auto it = k->subkeys.find(parts.back());
    if (it == k->subkeys.end())
        return false;
    k->subkeys.erase(it);
    return true;
}

HRESULT RegistryHive::set_value(std::string_view path, std::string_view name, RegistryValue value)
{
    // Checked before make_key, so that a bad name creates no key.
    if (name.find_first_of("\r\n") != std::string_view::npos)
        return E_INVALIDARG;
    Key* k = make_key(path);
    if (!k)
        return E_INVALIDARG;
    // A name that differs in case replaces the value but keeps the first spelling: setting PATH
    // after Path leaves one value, called Path.
    k->values.insert_or_assign(std::string(name), std::move(value));
    return S_OK;
}

bool RegistryHive::delete_value(std::string_view path, std::string_view name)
{
    Key* k = const_cast<Key*>(find_key(path));
    if (!k)
        return false;
    auto it = k->values.find(name);
    if (it == k->values.end())
        return false;
    k->values.erase(it);
    return true;
}

std::optional<RegistryValue> RegistryHive::value(std::string_view path, std::string_view name) const
{
    const Key* k = find_key(path);
    if (!k)
        return std::nullopt;
    auto it = k->values.find(name);
    if (it == k->values.end())
        return std::nullopt;
    return it->second;
}

// A number or an ExpandableString gives no answer either, as neither is held as std::string;
// callers that need those use value.
std::optional<std::string> RegistryHive::string_value(std::string_view path, std::string_view name) const
{
    auto v = value(path, name);
    if (!v || !std::holds_alternative<std::string>(*v))
        return std::nullopt;
    return std::get<std::string>(*v);
}

std::vector<std::string> RegistryHive::subkey_names(std::string_view path) const
{
    const Key* k = find_key(path);
    if (!k)
        return {};
    std::vector<std::string> names;
    for (const auto& [n, child] : k->subkeys)
        names.push_back(child->name);
    return names;
}

std::vector<std::string> RegistryHive::value_names(std::string_view path) const
{
    const Key* k = find_key(path);
    if (!k)
        return {};
    std::vector<std::string> names;
    for (const auto& [n, v] : k->values)
        names.push_back(n);
    return names;
}

namespace {

void write_value(std::string& out, const std::string& name, const RegistryValue& v)
{
    out += name.empty() ? std::string("@") : quote(name);
    out += '=';
    if (std::holds_alternative<std::string>(v)) {
        out += quote(std::get<std::string>(v));
    } else if (const auto* e = std::get_if<ExpandableString>(&v)) {
        out += "expand:" + quote(e->text);
    } else {
        char buf[24];
        std::snprintf(buf, sizeof buf, "dword:%08x", static_cast<unsigned>(std::get<std::uint32_t>(v)));
        out += buf;
    }
    out += '\n';
}

// Reads one value line, name=value, into name and v.
bool read_value(std::string_view line, std::string& name, RegistryValue& v)
{
    name.clear();
    if (line.empty())
        return false;
    if (line.front() == '@')
        line.remove_prefix(1);
    else if (!unquote(line, name))
        return false;
    // An escaped \n in the name is a real line break by now; set_value refuses such names, so the
    // file may not bring one in.
    if (line.empty() || line.front() != '=' || name.find_first_of("\r\n") != std::string::npos)
        return false;
    line.remove_prefix(1);
    if (line.substr(0, 6) == "dword:") {
        std::string_view digits = line.substr(6);
        std::uint32_t n = 0;
        auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n, 16);
        // The digits have to fill the rest of the line and fit 32 bits: dword:ffffffff is read,
        // dword:100000000 and dword:12x are refused.
        if (ec != std::errc() || end != digits.data() + digits.size() || digits.empty())
            return false;
        v = n;
        return true;
    }
    const bool expand = line.substr(0, 7) == "expand:";
    if (expand)
        line.remove_prefix(7);
    std::string s;
    if (!unquote(line, s) || !line.empty())
        return false;
    if (expand)
        v = ExpandableString{std::move(s)};
    else
        v = std::move(s);
    return true;
}

// parse demands this exact first line and text writes it; changing it makes existing hive files
// read as damaged.
constexpr std::string_view hive_heading = "plotwise registry hive 1";

} // namespace

// The file form: a "[path]" line per key that has values or no subkeys
// (parents first), then its values as @="default", "name"="text",
// "name"=expand:"%HOME%/x" or "name"=dword:0000000a. A key with subkeys
// and no values needs no line: its subkeys' lines make it. So the text
// grows with the hive, not with its depth times its keys.
std::string RegistryHive::text() const
{
    std::string out(hive_heading);
    out += '\n';
    // Walked with a stack of its own, one path that grows and shrinks as the
    // walk goes down and up, rather than a call and a path copy per level.
    struct Level {
        const Key* key;
        Key::Subkeys::const_iterator next;
        std::size_t path_size; // the path's length above this key
    };
    std::string path;
    // For a hive holding just a\b, path first becomes a, which has a subkey and no values and so
    // gets no line; then a\b, which has no subkeys and gets [a\b]; then it shrinks back to length
    // 1 and to 0.
    std::vector<Level> stack{{root_.get(), root_->subkeys.begin(), 0}};
    while (!stack.empty()) {
        Level& level = stack.back();
        if (level.next == level.key->subkeys.end()) {
            path.resize(level.path_size);
            stack.pop_back();
            continue;
        }
        // The iterator moves on before the push below, which may move the stack's storage and
        // leave level dangling.
        const Key& child = *(level.next++)->second;
        const std::size_t above = path.size();
        if (!path.empty())
            path += '\\';
        path += child.name;
        if (!child.values.empty() || child.subkeys.empty()) {
            out += "\n[" + path + "]\n";
            for (const auto& [name, v] : child.values)
                write_value(out, name, v);
        }
        stack.push_back({&child, child.subkeys.begin(), above});
    }
    return out;
}

// Builds a separate hive and moves it in at the end, so a failure leaves this hive's contents as
// they were. A key listed twice gathers the values of both places, and a value given twice keeps
// the last.
HRESULT RegistryHive::parse(std::string_view text, std::string* fault)
{
    auto damaged = [fault](std::string why) {
        if (fault)
            *fault = std::move(why);
        return REGDB_E_CORRUPT;
    };
    RegistryHive parsed;
    Key* current = nullptr;
    std::size_t line_number = 0;
    std::string name;
    while (!text.empty()) {
        std::size_t cut = text.find('\n');
        std::string_view line = text.substr(0, cut);
        text.remove_prefix(cut == std::string_view::npos ? text.size() : cut + 1);
        ++line_number;
        // Accepts files whose lines end in CR LF.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        auto where = [line_number] { return "line " + std::to_string(line_number); };
        if (line_number == 1) {
            if (line != hive_heading)
                return damaged("it does not begin with the line \"" + std::string(hive_heading) + "\"");
            continue;
        }
        if (line.empty())
            continue;
        if (line.front() == '[') {
            if (line.size() < 3 || line.back() != ']')
                return damaged(where() + " is not a key");
            const std::string_view path = line.substr(1, line.size() - 2);
            if (static_cast<std::size_t>(std::count(path.begin(), path.end(), '\\')) >= max_key_depth)
                return damaged(where() + " names a key more than " + std::to_string(max_key_depth) + " levels deep");
            current = parsed.make_key(path);
            if (!current)
                return damaged(where() + " is not a key");
            continue;
        }
        RegistryValue v;
        if (!current)
            return damaged(where() + " holds a value outside any key");
        if (!read_value(line, name, v))
            return damaged(where() + " is not a value");
        current->values.insert_or_assign(name, std::move(v));
    }
    if (line_number == 0)
        return damaged("it is empty");
    *this = std::move(parsed);
    return S_OK;
}

HRESULT RegistryHive::load(Hive hive, std::string* fault)
{
    root_ = std::make_unique<Key>();
    const std::filesystem::path file = hive_file(hive);
    auto cannot_read = [&](int err) {
        if (fault)
            *fault = "the component registry file " + file.string() + " cannot be read (" + std::strerror(err) + ")";
        return REGDB_E_READREGDB;
    };
    runtime::file_descriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    // A hive that was never saved has no file, which counts as empty. Other errors are reported,
    // so that edit_hive does not save an empty hive over one it could not read.
    if (fd.get() < 0)
        return errno == ENOENT ? S_OK : cannot_read(errno);
    std::string all;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return cannot_read(errno);
        if (n == 0)
            break;
        all.append(buffer, static_cast<std::size_t>(n));
    }
    std::string why;
    const HRESULT hr = parse(all, &why);
    if (failed(hr) && fault)
        *fault = "the component registry file " + file.string() + " is damaged (" + why + ")";
    return hr;
}

// Takes no lock of its own: a caller that loads, changes and saves has to go through edit_hive, or
// a save by another process in between is lost.
HRESULT RegistryHive::save(Hive hive) const
{
    std::error_code ec;
    auto file = hive_file(hive);
    std::filesystem::create_directories(file.parent_path(), ec);
    if (ec)
        return REGDB_E_WRITEREGDB;
    // Written whole beside the hive and renamed into place, so a reader or a
    // kill never meets half a hive.
    std::string error;
    if (!runtime::replace_file(file.string(), text(), error))
        return REGDB_E_WRITEREGDB;
    return S_OK;
}

namespace {

// An advisory lock on a file beside the hive, held for one edit.
class HiveLock {
public:
    // The lock sits on its own file because save renames a new file over the hive, and a lock on
    // the hive would stay with the replaced one. Failure to make the folder shows up as a failed
    // open.
    explicit HiveLock(Hive hive)
    {
        std::error_code ec;
        auto file = hive_file(hive);
        std::filesystem::create_directories(file.parent_path(), ec);
        file += ".lock";
        fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (fd_ >= 0 && !runtime::wait_for_lock(fd_)) {
            ::close(fd_);
            fd_ = -1;
        }
    }
    HiveLock(const HiveLock&) = delete;
    HiveLock& operator=(const HiveLock&) = delete;
    ~HiveLock()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    bool held() const noexcept { return fd_ >= 0; }

private:
    int fd_ = -1;
};

} // namespace

HRESULT edit_hive(Hive hive, const std::function<HRESULT(RegistryHive&)>& edit)
{
    // Taken before load and held to the end of the function, since a change saved by another
    // process between load and save would be overwritten.
    HiveLock lock(hive);
    if (!lock.held())
        return REGDB_E_WRITEREGDB;
    RegistryHive h;
    // Returns before the save, so a file that is damaged or unreadable stays as it is.
    if (HRESULT hr = h.load(hive); failed(hr))
        return hr;
    HRESULT result = edit(h);
    // Keys written before a failure stay, as a partly run registration leaves them.
    HRESULT saved = h.save(hive);
    return failed(result) ? result : saved;
}

HRESULT read_hive(Hive hive, RegistryHive& out, std::string* fault) { return out.load(hive, fault); }

} // namespace com
