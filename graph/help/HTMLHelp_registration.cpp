#include "graph/help/HTMLHelp.h"

#include "platform/system/file_search.h"
#include "platform/system/registry_key.h"

#include <algorithm>
#include <cctype>

namespace {

constexpr std::string_view help_files_key = "Software\\Microsoft\\Windows\\HTML Help";

std::string bare_name(const std::string& path)
{
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A registered folder ends in "/"; one written by hand may not.
std::string joined(const std::string& folder, const std::string& name)
{
    return folder.empty() || folder.back() == '/' ? folder + name : folder + "/" + name;
}

std::optional<com::Hive> RootKeyFromName(std::string_view name)
{
    std::string upper(name);
    std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
    if (upper == "HKCU")
        return com::Hive::current_user;
    if (upper == "HKLM")
        return com::Hive::local_machine;
    if (upper == "HKCR")
        return com::Hive::classes_root;
    // HKU, HKDD and HKCC name roots this registry does not keep.
    return std::nullopt;
}

bool same_name(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

} // namespace

std::pair<std::string, std::string> HTMLHelp::ReadRegistryValue(std::string_view root, std::string_view subkey,
                                                                std::string_view value_name)
{
    const auto hive = RootKeyFromName(root);
    if (!hive)
        return {};
    const auto key = RegistryKey::open(*hive, subkey, RegistryAccess::read);
    if (!key)
        return {};
    for (const auto& v : key->values()) {
        const bool text = v.type == RegistryValueType::string || v.type == RegistryValueType::expandable_string;
        if (!text || !same_name(v.name, value_name))
            continue;
        const std::string data = v.type == RegistryValueType::expandable_string ? expand_environment_strings(v.text)
                                                                                : v.text;
        return {v.name, v.name + "=" + data + "\r"};
    }
    return {};
}

bool HTMLHelp::RegistryKeyAccessible(std::string_view subkey)
{
    // Only looks: a key that can be read is there, whether or not it could be changed.
    const auto key = RegistryKey::open(com::Hive::local_machine, subkey, RegistryAccess::read);
    if (!key)
        return false;
    (void)key->subkey_names();
    return true;
}

std::optional<bool> HTMLHelp::HHCheckRegistry(const std::string& FileToCheck)
{
    if (FileToCheck.empty())
        return std::nullopt;
    reg_file_exists_ = false;
    if (!IsValidHelpFile(FileToCheck))
        return false;
    const std::string bare = bare_name(FileToCheck);
    const auto [found, text] = ReadRegistryValue("HKLM", help_files_key, bare);
    if (text.empty()) {
        reg_file_name_.clear();
        reg_file_path_.clear();
        return false;
    }
    reg_file_name_ = bare;
    // The text is name "=" data CR.
    reg_file_path_ = text.substr(found.size() + 1, text.size() - found.size() - 2);
    std::string registered = joined(reg_file_path_, reg_file_name_);
    if (EnsureFileExists(registered))
        reg_file_exists_ = true;
    return false;
}

void HTMLHelp::HHRegister(std::string& FileToRegister)
{
    if (FileToRegister.empty() || !IsValidHelpFile(FileToRegister))
        return;
    HHCheckRegistry(FileToRegister);
    if (!reg_file_name_.empty()) {
        ShowInfo("The file " + FileToRegister + " is already registered.  " +
                 "HHRegister will not be run as no action need be taken.");
        return;
    }
    // A name without a folder would be written with none; it is refused.
    if (FileToRegister.find('/') == std::string::npos) {
        ShowWarning("Cannot register " + FileToRegister + " without having a supplied path.\"");
        return;
    }
    if (!EnsureFileExists(FileToRegister))
        return;
    const std::string bare = bare_name(FileToRegister);
    const std::string folder = FileToRegister.substr(0, FileToRegister.size() - bare.size());
    FileToRegister = bare;
    auto key = RegistryKey::create(com::Hive::local_machine, help_files_key);
    if (!key) {
        ShowWarning("HTML Help Class: HHRegister Error");
        return;
    }
    if (!key->set_string(bare, folder))
        HHCheckRegistry(bare);
}

void HTMLHelp::HHUnRegister(std::string& FileToUnRegister)
{
    if (FileToUnRegister.empty() || !IsValidHelpFile(FileToUnRegister))
        return;
    HHCheckRegistry(FileToUnRegister);
    if (reg_file_name_.empty()) {
        ShowInfo("The file " + FileToUnRegister + " is not registered.  " +
                 "HHUnRegister will not be run as no action need be taken.");
        return;
    }
    FileToUnRegister = bare_name(FileToUnRegister);
    if (auto key = RegistryKey::open(com::Hive::local_machine, help_files_key, RegistryAccess::write))
        key->delete_value(FileToUnRegister);
    HHCheckRegistry(FileToUnRegister);
}

std::string HTMLHelp::HHSetHelpFile(int intSelHelpFile) const
{
    switch (intSelHelpFile) {
    case 1: return program_folder_ + "/Library.chm";
    case 2: return "Library.txt";
    default: return {};
    }
}

bool HTMLHelp::HHInstalled()
{
    installed_ = RegistryKeyAccessible("SOFTWARE\\Classes\\TypeLib\\{ADB880A2-D8FF-11CF-9377-00AA003B7A11}");
    return installed_;
}
