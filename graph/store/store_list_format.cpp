/*
 * Turns the text of the list file into a store_list_contents and back. parse_store_list takes a
 * text whole or not at all; salvage_store_list is for a text it refused, and keeps the entries
 * that still read. Both cut the text into views and copy a path only when it is stored. Nothing is
 * escaped on writing, so a path must pass path_fits_store_list before it goes into a list that
 * format_store_list writes.
 */
#include "graph/store/store_list_format.h"

#include <charconv>

namespace {

// Keeps a count or selection within what a 16-bit Integer holds, so the casts below lose nothing.
constexpr long most_entries = 32767;

// The lines are views into text, which must outlive them. A line break at the very end starts no
// further line: "a\r\nb\r\n" gives two lines, and an empty text gives none.
std::vector<std::string_view> split_lines(std::string_view text)
{
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

void skip_blanks(std::string_view s, std::size_t& pos)
{
    while (pos < s.size() && (s[pos] == ' ' || s[pos] == '\t'))
        ++pos;
}

// Moves pos past the number only on success; on no digits or a value too large for long it stays
// put. What follows the number is left for the caller to judge.
std::optional<long> integer_at(std::string_view s, std::size_t& pos)
{
    long v = 0;
    const char* begin = s.data() + pos;
    // std::from_chars accepts a minus sign but no plus sign, so a plus is stepped over here.
    if (pos < s.size() && s[pos] == '+')
        ++begin;
    const auto [end, ec] = std::from_chars(begin, s.data() + s.size(), v);
    if (ec != std::errc() || end == begin)
        return std::nullopt;
    pos = static_cast<std::size_t>(end - s.data());
    return v;
}

std::string_view trimmed(std::string_view s)
{
    std::size_t a = 0;
    skip_blanks(s, a);
    std::size_t b = s.size();
    while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t'))
        --b;
    return s.substr(a, b - a);
}

// The path of an entry line, or none when the line is no quoted path.
std::optional<std::string_view> entry_path(std::string_view line)
{
    const std::string_view entry = trimmed(line);
    // The least size of 3 turns away a pair of quotes with nothing between them.
    if (entry.size() < 3 || entry.front() != '"' || entry.back() != '"')
        return std::nullopt;
    const std::string_view path = entry.substr(1, entry.size() - 2);
    if (path.find('"') != std::string_view::npos)
        return std::nullopt;
    return path;
}

} // namespace

store_list_salvage salvage_store_list(std::string_view text)
{
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    const std::vector<std::string_view> lines = split_lines(text);
    // The selection line 1 names, when it names one at all.
    long selected = 0;
    if (!lines.empty()) {
        std::size_t pos = 0;
        skip_blanks(lines[0], pos);
        // The count is read only to get past it; salvage goes by the lines that are there.
        if (integer_at(lines[0], pos)) {
            skip_blanks(lines[0], pos);
            if (pos < lines[0].size() && lines[0][pos] == ',')
                ++pos;
            skip_blanks(lines[0], pos);
            selected = integer_at(lines[0], pos).value_or(0);
        }
    }
    store_list_salvage s;
    s.list.entries = {std::string(), std::string()}; // entry 1 is always the default store
    s.list.selected = 1;
    bool selection_kept = selected == 1;
    // Line index 2 holds entry 2, after the numbers and the default store. The loop stops at 32768
    // elements, element 0 included, so the count ends at 32767 at most.
    for (std::size_t i = 2; i < lines.size() && s.list.entries.size() <= most_entries; ++i) {
        const std::optional<std::string_view> path = entry_path(lines[i]);
        if (!path) {
            if (!trimmed(lines[i]).empty())
                ++s.dropped_lines;
            continue;
        }
        s.list.entries.emplace_back(*path);
        // Dropped lines shift later entries down, so the selection is renumbered: with 4 selected
        // and line index 3 unreadable, line index 4 becomes entry 3.
        if (static_cast<long>(i) == selected) {
            s.list.selected = static_cast<PX_main::Integer>(s.list.entries.size() - 1);
            selection_kept = true;
        }
    }
    s.list.count = static_cast<PX_main::Integer>(s.list.entries.size() - 1);
    s.selection_lost = !selection_kept;
    return s;
}

std::optional<store_list_contents> parse_store_list(std::string_view text)
{
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    const std::vector<std::string_view> lines = split_lines(text);
    if (lines.empty())
        return std::nullopt;
    std::string_view first = lines[0];
    std::size_t pos = 0;
    skip_blanks(first, pos);
    const std::optional<long> count = integer_at(first, pos);
    skip_blanks(first, pos);
    if (pos < first.size() && first[pos] == ',')
        ++pos;
    skip_blanks(first, pos);
    const std::optional<long> selected = integer_at(first, pos);
    skip_blanks(first, pos);
    if (!count || !selected || pos != first.size())
        return std::nullopt;
    if (*count < 1 || *count > most_entries || *selected < 1 || *selected > *count)
        return std::nullopt;
    // Lines beyond the count are ignored: a count of 3 needs four lines, and a fifth is not looked
    // at.
    if (lines.size() < static_cast<std::size_t>(*count) + 1)
        return std::nullopt;
    store_list_contents c;
    c.count = static_cast<PX_main::Integer>(*count);
    c.selected = static_cast<PX_main::Integer>(*selected);
    c.entries.assign(static_cast<std::size_t>(*count) + 1, std::string());
    for (long i = 1; i <= *count; ++i) {
        const std::string_view entry = trimmed(lines[static_cast<std::size_t>(i)]);
        // At least two characters, so that a lone quote does not pass as both the opening and the
        // closing one.
        if (entry.size() < 2 || entry.front() != '"' || entry.back() != '"')
            return std::nullopt;
        const std::string_view path = entry.substr(1, entry.size() - 2);
        if (path.find('"') != std::string_view::npos)
            return std::nullopt;
        c.entries[static_cast<std::size_t>(i)] = std::string(path);
    }
    return c;
}

std::string format_store_list(const std::vector<std::string>& entries, PX_main::Integer count,
                              PX_main::Integer selected, std::string_view default_entry)
{
    std::string text = std::to_string(count) + " " + std::to_string(selected) + "\r\n";
    // An int counter, since a 16-bit one could not step past a count of 32767.
    for (int i = 1; i <= count; ++i) {
        text += '"';
        if (i == 1)
            text += default_entry;
        else
            text += entries[static_cast<std::size_t>(i)];
        text += "\"\r\n";
    }
    return text;
}

bool path_fits_store_list(std::string_view path)
{
    // A quote inside a path would make parse_store_list refuse the whole list, and a line break
    // would split the entry over two lines.
    return !path.empty() && path.find_first_of("\"\r\n") == std::string_view::npos;
}
