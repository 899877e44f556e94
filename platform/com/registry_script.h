// Registration scripts: the keys and values a component class writes into
// the registry when it registers, and removes when it unregisters.
//
// One entry a line; "#" starts a comment:
//   [kept|replaced] HKCR\path\to\key [= "default value"]
//   HKCR\path\to\key : Name = "value"
// A kept key is never deleted on unregistration (only the keys listed below
// it); a replaced key is deleted with its contents before it is written
// afresh. Variables such as %MODULE% in texts are replaced before the script
// runs; "%%" stands for one "%". Hives: HKCR, HKCU, HKLM.
#pragma once

#include "platform/com/registry.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace com {

class RegistryScript {
public:
    // E_INVALIDARG with *error_line set to the first line that does not read.
    HRESULT parse(std::string_view text, const std::map<std::string, std::string>& variables,
                  int* error_line = nullptr);

    HRESULT register_keys() const;
    HRESULT unregister_keys() const;

    // The same over hives already in memory (one per hive used).
    HRESULT register_into(std::map<Hive, RegistryHive>& hives) const;
    HRESULT unregister_from(std::map<Hive, RegistryHive>& hives) const;

private:
    HRESULT run(bool registering) const;

    enum class Mark { plain, kept, replaced };
    struct Entry {
        Hive hive;
        std::string path;
        Mark mark = Mark::plain;
        bool is_value = false;  // a named value line
        bool has_value = false; // a key line with a default value
        std::string name;
        std::string value;
    };
    std::vector<Entry> entries_;
};

} // namespace com
