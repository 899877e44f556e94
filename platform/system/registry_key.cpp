/*
 * Rights are judged by probing the hive's file on disk, and the data is then read from the hive
 * itself. A key object holds just the hive, the path and the access it was granted, so no handle
 * stays open between calls. Reads load the hive into a local through com::read_hive, while writes
 * pass com::edit_hive a lambda that makes the change, and the result it returns decides success.
 */
#include "platform/system/registry_key.h"

#include <filesystem>
#include <unistd.h>

namespace {

bool may_write(com::Hive hive)
{
    std::error_code ec;
    const auto file = com::hive_file(hive);
    if (std::filesystem::exists(file, ec))
        return ::access(file.c_str(), W_OK) == 0 && ::access(file.parent_path().c_str(), W_OK) == 0;
    // A hive not yet written: its folder, or the nearest existing parent, must take it.
    for (auto folder = file.parent_path(); !folder.empty(); folder = folder.parent_path()) {
        // With only /a existing, a hive at /a/b/c/hive tries /a/b/c, then /a/b, then /a, whose own
        // rights give the answer.
        if (std::filesystem::exists(folder, ec))
            return std::filesystem::is_directory(folder, ec) && ::access(folder.c_str(), W_OK) == 0;
        // The root is its own parent, so without this stop a root that cannot be found would keep
        // the loop running forever.
        if (folder == folder.root_path())
            break;
    }
    return false;
}

// A hive with no file yet counts as readable, so its absence alone does not stop create.
bool may_read(com::Hive hive)
{
    std::error_code ec;
    const auto file = com::hive_file(hive);
    return !std::filesystem::exists(file, ec) || ::access(file.c_str(), R_OK) == 0;
}

} // namespace

RegistryKey::RegistryKey(com::Hive hive, std::string subkey, RegistryAccess access)
    : hive_(hive), subkey_(std::move(subkey)), access_(access)
{
}

// A missing right, a failed read and an absent key all come back as the same nullopt.
std::optional<RegistryKey> RegistryKey::open(com::Hive hive, std::string_view subkey, RegistryAccess access)
{
    if (!may_read(hive) || (access != RegistryAccess::read && !may_write(hive)))
        return std::nullopt;
    com::RegistryHive h;
    if (com::failed(com::read_hive(hive, h)) || !h.key_exists(subkey))
        return std::nullopt;
    return RegistryKey(hive, std::string(subkey), access);
}

std::optional<RegistryKey> RegistryKey::create(com::Hive hive, std::string_view subkey)
{
    if (!may_read(hive) || !may_write(hive))
        return std::nullopt;
    const std::string key(subkey);
    if (com::failed(com::edit_hive(hive, [&](com::RegistryHive& h) { return h.create_key(key); })))
        return std::nullopt;
    return RegistryKey(hive, key, RegistryAccess::all);
}

std::vector<std::string> RegistryKey::subkey_names() const
{
    com::RegistryHive h;
    if (com::failed(com::read_hive(hive_, h)))
        return {};
    return h.subkey_names(subkey_);
}

std::vector<RegistryEntry> RegistryKey::values() const
{
    com::RegistryHive h;
    std::vector<RegistryEntry> out;
    if (com::failed(com::read_hive(hive_, h)))
        return out;
    for (const auto& name : h.value_names(subkey_)) {
        auto v = h.value(subkey_, name);
        if (!v)
            continue;
        // The last branch throws if the value is none of the three kinds, so a further kind needs
        // its own branch before it.
        if (const auto* s = std::get_if<std::string>(&*v))
            out.push_back({name, RegistryValueType::string, *s});
        else if (const auto* e = std::get_if<com::ExpandableString>(&*v))
            out.push_back({name, RegistryValueType::expandable_string, e->text});
        else
            out.push_back({name, RegistryValueType::number, std::to_string(std::get<std::uint32_t>(*v))});
    }
    return out;
}

bool RegistryKey::set_string(std::string_view name, std::string_view data)
{
    if (access_ == RegistryAccess::read)
        return false;
    const std::string n(name), d(data);
    return com::succeeded(com::edit_hive(hive_, [&](com::RegistryHive& h) { return h.set_value(subkey_, n, d); }));
}

bool RegistryKey::delete_value(std::string_view name)
{
    if (access_ == RegistryAccess::read)
        return false;
    const std::string n(name);
    bool found = false;
    const com::HRESULT hr = com::edit_hive(hive_, [&](com::RegistryHive& h) -> com::HRESULT {
        found = h.value(subkey_, n).has_value();
        // S_FALSE is a success code, so hr alone would report an absent value as deleted; found
        // keeps the two apart.
        if (!found)
            return com::S_FALSE;
        return h.delete_value(subkey_, n) ? com::S_OK : com::E_FAIL;
    });
    return found && com::succeeded(hr);
}
