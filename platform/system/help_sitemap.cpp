/*
 * Turns the tags of a contents or index file into a tree of entries in one pass. An object tag of
 * the sitemap type starts an entry, its params fill it, and its closing tag adds it to the
 * innermost open list, while ul tags open and close those lists. attribute cuts a value out of a
 * tag and decode replaces the entities in it. Text between tags is skipped.
 */
#include "platform/system/help_sitemap.h"

#include "platform/system/chm_file.h"

namespace help_engine {

namespace {

// The value of attribute name inside one tag's text, or empty.
std::string attribute(std::string_view tag, std::string_view name)
{
    // The search runs on the lower-cased copy but the value is cut from tag, so offsets in both
    // must agree, and name must be given in lower case.
    const std::string low = lower(tag);
    std::size_t at = 0;
    while ((at = low.find(name, at)) != std::string::npos) {
        std::size_t p = at + name.size();
        // A hit without '=' behind it is not the attribute; the search then goes on right after
        // it.
        at = p;
        while (p < low.size() && low[p] == ' ')
            ++p;
        if (p >= low.size() || low[p] != '=')
            continue;
        ++p;
        while (p < low.size() && low[p] == ' ')
            ++p;
        if (p >= low.size())
            return {};
        const char quote = tag[p];
        if (quote == '"' || quote == '\'') {
            const std::size_t end = tag.find(quote, p + 1);
            return std::string(tag.substr(p + 1, end == std::string_view::npos ? std::string_view::npos : end - p - 1));
        }
        const std::size_t end = tag.find_first_of(" >", p);
        return std::string(tag.substr(p, end == std::string_view::npos ? std::string_view::npos : end - p));
    }
    return {};
}

std::string decode(std::string_view s)
{
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '&') {
            static constexpr std::pair<std::string_view, char> entities[] = {{"&amp;", '&'},
                                                                             {"&lt;", '<'},
                                                                             {"&gt;", '>'},
                                                                             {"&quot;", '"'},
                                                                             {"&#39;", '\''}};
            bool done = false;
            for (auto [name, c] : entities)
                if (s.substr(i, name.size()) == name) {
                    out += c;
                    // The loop's own step passes the entity's last character. Output is not read
                    // again, so "&amp;lt;" gives "&lt;" and not "<".
                    i += name.size() - 1;
                    done = true;
                    break;
                }
            if (done)
                continue;
        }
        out += s[i];
    }
    return out;
}

} // namespace

std::vector<SitemapEntry> parse_sitemap(std::string_view html)
{
    std::vector<SitemapEntry> top;
    // The lists open at this moment; the entry last added to each is where a nested list goes.
    std::vector<std::vector<SitemapEntry>*> open{&top};
    // One per <ul> not yet closed: whether it opened a level of its own. Past
    // the deepest level a list's entries stay at that level, so a file of
    // endless nesting costs no deeper recursion anywhere its entries go.
    std::vector<bool> lists;
    SitemapEntry current;
    bool in_object = false;
    std::size_t at = 0;
    while ((at = html.find('<', at)) != std::string_view::npos) {
        const std::size_t end = html.find('>', at);
        if (end == std::string_view::npos)
            break;
        const std::string_view tag = html.substr(at + 1, end - at - 1);
        const std::string low = lower(tag.substr(0, tag.find(' ')));
        at = end + 1;
        if (low == "ul") {
            // The outermost list fills top itself and opens no level. Once open holds 32 lists, a
            // further ul opens none either.
            const bool nested = !lists.empty() && open.size() < sitemap_depth_limit;
            if (nested) {
                auto* list = open.back();
                // A nested list hangs on the entry before it; where there is none, an unnamed
                // entry is made to hold it.
                if (list->empty())
                    list->push_back(SitemapEntry{});
                // The pointer leads into the last entry of the list above. It stays valid because
                // only the innermost list grows; the one above can grow, and move its entries,
                // only after this one is popped.
                open.push_back(&list->back().children);
            }
            lists.push_back(nested);
        } else if (low == "/ul") {
            if (!lists.empty()) {
                if (lists.back())
                    open.pop_back();
                lists.pop_back();
            }
        } else if (low == "object" && lower(attribute(tag, "type")) == "text/sitemap") {
            in_object = true;
            current = SitemapEntry{};
        } else if (low == "param" && in_object) {
            const std::string name = lower(attribute(tag, "name"));
            const std::string value = decode(attribute(tag, "value"));
            if (name == "name" && current.name.empty())
                current.name = value;
            else if (name == "local" && current.local.empty())
                current.local = value;
        } else if (low == "/object" && in_object) {
            in_object = false;
            // An object without a name is dropped.
            if (!current.name.empty())
                open.back()->push_back(std::move(current));
        }
    }
    return top;
}

} // namespace help_engine
