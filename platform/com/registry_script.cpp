/*
 * Reads a script of registry keys into entries and applies them to hives or takes them out again.
 * parse works line by line: substitute fills in the variables, an optional mark is cut off, and
 * what remains is split into key, value name and quoted text. register_into goes through the
 * entries in script order and unregister_from in reverse, both on hives held in memory. run does
 * the disk work, passing each hive's entries through edit_hive.
 */
#include "platform/com/registry_script.h"

#include <set>

namespace com {

namespace {

std::string_view trim(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// %NAME% becomes the variable's value and %% a single percent sign; an unknown name or a percent
// sign without a partner fails the line.
bool substitute(std::string_view text, const std::map<std::string, std::string>& variables, std::string& out)
{
    out.clear();
    while (!text.empty()) {
        std::size_t p = text.find('%');
        out += text.substr(0, p);
        if (p == std::string_view::npos)
            return true;
        text.remove_prefix(p + 1);
        std::size_t q = text.find('%');
        if (q == std::string_view::npos)
            return false;
        std::string_view name = text.substr(0, q);
        text.remove_prefix(q + 1);
        if (name.empty()) {
            out += '%';
            continue;
        }
        auto it = variables.find(std::string(name));
        if (it == variables.end())
            return false;
        // Values stand inside quotes: their quotes and backslashes are escaped.
        for (char c : it->second) {
            if (c == '"' || c == '\\')
                out += '\\';
            out += c;
        }
    }
    return true;
}

bool read_quoted(std::string_view s, std::string& out)
{
    s = trim(s);
    if (s.size() < 2 || s.front() != '"' || s.back() != '"')
        return false;
    s = s.substr(1, s.size() - 2);
    out.clear();
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 1 < s.size() && (s[i + 1] == '"' || s[i + 1] == '\\'))
            ++i;
        else if (s[i] == '"')
            return false;
        out += s[i];
    }
    return true;
}

bool read_hive_path(std::string_view s, Hive& hive, std::string& path)
{
    s = trim(s);
    std::size_t cut = s.find('\\');
    std::string_view root = s.substr(0, cut);
    if (root == "HKCR")
        hive = Hive::classes_root;
    else if (root == "HKCU")
        hive = Hive::current_user;
    else if (root == "HKLM")
        hive = Hive::local_machine;
    else
        return false;
    if (cut == std::string_view::npos || cut + 1 >= s.size())
        return false;
    path = std::string(s.substr(cut + 1));
    return path.find_first_of(":=\"") == std::string::npos;
}

} // namespace

HRESULT RegistryScript::parse(std::string_view text, const std::map<std::string, std::string>& variables,
                              int* error_line)
{
    std::vector<Entry> parsed;
    int number = 0;
    auto bad = [&] {
        if (error_line)
            *error_line = number;
        return E_INVALIDARG;
    };
    while (!text.empty()) {
        ++number;
        std::size_t cut = text.find('\n');
        std::string_view raw = text.substr(0, cut);
        text.remove_prefix(cut == std::string_view::npos ? text.size() : cut + 1);
        std::string line;
        std::string_view stripped = trim(raw);
        if (stripped.empty() || stripped.front() == '#')
            continue;
        if (!substitute(stripped, variables, line))
            return bad();
        std::string_view rest = line;
        Entry e;
        if (rest.substr(0, 5) == "kept ") {
            e.mark = Mark::kept;
            rest.remove_prefix(5);
        } else if (rest.substr(0, 9) == "replaced ") {
            e.mark = Mark::replaced;
            rest.remove_prefix(9);
        }
        std::size_t eq = rest.find('=');
        std::size_t colon = rest.find(" : ");
        // The key ends at whichever separator comes first; npos is the largest value, so a line
        // with neither is a key as a whole.
        std::string_view key_part = rest.substr(0, std::min(eq, colon));
        if (!read_hive_path(key_part, e.hive, e.path))
            return bad();
        // A colon after the equals sign is part of the text: HKCR\a = "x : y" sets the default
        // value of a, while HKCR\a : n = "x" sets its value n.
        if (colon != std::string_view::npos && colon < eq) {
            if (e.mark != Mark::plain || eq == std::string_view::npos)
                return bad();
            e.is_value = true;
            e.name = std::string(trim(rest.substr(colon + 3, eq - colon - 3)));
            if (e.name.empty() || !read_quoted(rest.substr(eq + 1), e.value))
                return bad();
        } else if (eq != std::string_view::npos) {
            e.has_value = true;
            if (!read_quoted(rest.substr(eq + 1), e.value))
                return bad();
        }
        parsed.push_back(std::move(e));
    }
    // Replaced only when the whole script was read; a bad line leaves the earlier entries.
    entries_ = std::move(parsed);
    return S_OK;
}

HRESULT RegistryScript::register_into(std::map<Hive, RegistryHive>& hives) const
{
    for (const auto& e : entries_) {
        RegistryHive& h = hives[e.hive];
        // Deletes the whole subtree first, so a replaced key has to be listed before its subkeys,
        // or those just written go with it.
        if (e.mark == Mark::replaced)
            h.delete_key(e.path);
        HRESULT hr = e.is_value    ? h.set_value(e.path, e.name, e.value)
                     : e.has_value ? h.set_value(e.path, {}, e.value)
                                   : h.create_key(e.path);
        if (failed(hr))
            return hr;
    }
    return S_OK;
}

// Deleting a key takes its subkeys along, listed or not. Parents that registering made without an
// entry of their own stay, and so do the values of a kept key.
HRESULT RegistryScript::unregister_from(std::map<Hive, RegistryHive>& hives) const
{
    // Deepest first, so that a kept key's listed children go while it stays.
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it)
        if (!it->is_value && it->mark != Mark::kept)
            hives[it->hive].delete_key(it->path);
    return S_OK;
}

HRESULT RegistryScript::run(bool registering) const
{
    std::set<Hive> used;
    for (const auto& e : entries_)
        used.insert(e.hive);
    // One locked edit per hive, each saved as a whole.
    for (Hive hive : used) {
        HRESULT hr = edit_hive(hive, [&](RegistryHive& h) {
            std::map<Hive, RegistryHive> one;
            one[hive] = std::move(h);
            RegistryScript part;
            // Entries of other hives are left out: register_into would add those hives to one,
            // where their keys would be lost.
            for (const auto& e : entries_)
                if (e.hive == hive)
                    part.entries_.push_back(e);
            HRESULT r = registering ? part.register_into(one) : part.unregister_from(one);
            // h was moved from and has no root; it gets its contents back before edit_hive saves
            // it, even when r is a failure.
            h = std::move(one[hive]);
            return r;
        });
        // A failure ends the run; hives saved before it keep their changes.
        if (failed(hr))
            return hr;
    }
    return S_OK;
}

HRESULT RegistryScript::register_keys() const { return run(true); }
HRESULT RegistryScript::unregister_keys() const { return run(false); }

} // namespace com
