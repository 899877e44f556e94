// Keys of the component registry opened with access rights, as the help
// class reads and writes them: a read right needs the hive to be readable, a
// write right needs it to be writable as well, so a check that only looks
// asks for reading and works wherever the registry can be read.
#pragma once

#include "platform/com/registry.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class RegistryAccess { read, write, all };

enum class RegistryValueType { string, expandable_string, number };

struct RegistryEntry {
    std::string name;
    RegistryValueType type;
    std::string text; // the data of a string as stored; the number as decimal digits
};

class RegistryKey {
public:
    // The key, when it exists and the hive allows the rights.
    static std::optional<RegistryKey> open(com::Hive hive, std::string_view subkey, RegistryAccess access);
    // The key, made with any missing parents when absent; nullopt when the
    // hive cannot be written.
    static std::optional<RegistryKey> create(com::Hive hive, std::string_view subkey);

    std::vector<std::string> subkey_names() const;
    std::vector<RegistryEntry> values() const;
    // Writes a string value; false when the key was opened without a write
    // right or the hive could not be saved.
    bool set_string(std::string_view name, std::string_view data);
    // Deletes a value; false when it was absent or could not be deleted.
    bool delete_value(std::string_view name);

private:
    RegistryKey(com::Hive hive, std::string subkey, RegistryAccess access);
    com::Hive hive_;
    std::string subkey_;
    RegistryAccess access_;
};
