// The component registry: keys with default and named values in hives, each
// hive a file under $PLOTWISE_REGISTRY_DIR, or $XDG_CONFIG_HOME/plotwise/registry
// (~/.config/plotwise/registry) when that is not set.
#pragma once

#include "platform/com/status.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace com {

enum class Hive { classes_root, current_user, local_machine };

std::filesystem::path registry_folder();
std::filesystem::path hive_file(Hive hive);

// A string whose %NAME% parts the reader replaces by environment variables.
struct ExpandableString {
    std::string text;
    bool operator==(const ExpandableString&) const = default;
};

using RegistryValue = std::variant<std::string, std::uint32_t, ExpandableString>;

// One hive held in memory. Key paths are separated by "\" and, like value
// names, compare without case. The default value of a key has the empty name.
class RegistryHive {
public:
    RegistryHive();
    ~RegistryHive();
    RegistryHive(RegistryHive&&) noexcept;
    RegistryHive& operator=(RegistryHive&&) noexcept;

    // Reads the hive's file; a hive without a file is empty. A file that
    // cannot be read gives REGDB_E_READREGDB, one that does not parse
    // REGDB_E_CORRUPT; either leaves this empty and the file as it is, and
    // sets *fault to what a person is told ("the component registry file
    // PATH is damaged (line 3 is not a value)").
    HRESULT load(Hive hive, std::string* fault = nullptr);
    // Writes a temporary file beside the hive and renames it over the hive,
    // so a crash leaves either the old or the new hive, never half of one.
    HRESULT save(Hive hive) const;

    // REGDB_E_CORRUPT for a text that is not a hive, with *fault saying where.
    HRESULT parse(std::string_view text, std::string* fault = nullptr);
    std::string text() const;

    // The deepest a key may stand: a hive file with a deeper key is damaged.
    static constexpr std::size_t max_key_depth = 512;

    bool key_exists(std::string_view path) const;
    // Creates the key and any missing parents; E_INVALIDARG for an empty
    // name part, one with a line break, or more than max_key_depth parts.
    HRESULT create_key(std::string_view path);
    // Deletes the key with its subkeys and values; false when it was absent.
    bool delete_key(std::string_view path);
    HRESULT set_value(std::string_view path, std::string_view name, RegistryValue value);
    // Deletes one value of a key; false when it was absent.
    bool delete_value(std::string_view path, std::string_view name);
    std::optional<RegistryValue> value(std::string_view path, std::string_view name) const;
    std::optional<std::string> string_value(std::string_view path, std::string_view name = {}) const;
    std::vector<std::string> subkey_names(std::string_view path) const;
    std::vector<std::string> value_names(std::string_view path) const;

private:
    struct Key;
    // The key at path, or nullptr when some part of it is absent.
    const Key* find_key(std::string_view path) const;
    // The key at path, made with its missing parents; nullptr when the path
    // cannot name a key (see create_key).
    Key* make_key(std::string_view path);
    std::unique_ptr<Key> root_;
};

// Loads a hive, applies edit and saves it when edit succeeds, holding a lock
// so that two processes registering at once do not lose each other's keys.
HRESULT edit_hive(Hive hive, const std::function<HRESULT(RegistryHive&)>& edit);
// A snapshot of a hive for reading; fault as for RegistryHive::load.
HRESULT read_hive(Hive hive, RegistryHive& out, std::string* fault = nullptr);

} // namespace com
