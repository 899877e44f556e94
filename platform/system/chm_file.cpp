#include "platform/system/chm_file.h"

#include "platform/system/chm_decoder.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <tuple>

namespace help_engine {

namespace {

std::uint32_t dword_at(std::string_view data, std::size_t at)
{
    if (at + 4 > data.size())
        return 0;
    auto b = [&](std::size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(data[at + i])); };
    return b(0) | (b(1) << 8) | (b(2) << 16) | (b(3) << 24);
}

std::uint16_t word_at(std::string_view data, std::size_t at)
{
    if (at + 2 > data.size())
        return 0;
    return static_cast<std::uint16_t>(static_cast<unsigned char>(data[at]) |
                                      (static_cast<unsigned char>(data[at + 1]) << 8));
}

// A text field of a system record: up to its NUL.
std::string text_of(std::string_view data) { return std::string(data.substr(0, data.find('\0'))); }

constexpr const char* decodes_too_much = "decodes to far more than a help file of its size holds";

std::string with_slash(std::string_view inner_path)
{
    std::string p(inner_path);
    std::replace(p.begin(), p.end(), '\\', '/');
    if (p.empty() || p.front() != '/')
        p.insert(p.begin(), '/');
    return p;
}

} // namespace

std::uint64_t chm_decode_budget(std::uint64_t file_size)
{
    // Help pages pack to a fifth or a tenth of their text; 64 times is beyond
    // any that are real, and the ceiling holds for a large file.
    constexpr std::uint64_t ratio = 64, ceiling = std::uint64_t{256} << 20;
    return file_size > ceiling / ratio ? ceiling : file_size * ratio;
}

std::string lower(std::string_view s)
{
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c + 32);
    return out;
}

ChmFile::ChmFile() = default;
ChmFile::ChmFile(ChmFile&&) noexcept = default;
ChmFile& ChmFile::operator=(ChmFile&&) noexcept = default;
ChmFile::~ChmFile() = default;

std::optional<ChmFile> ChmFile::open(const std::string& path, std::string* why)
{
    std::string fault;
    const auto refused = [&](std::string phrase) {
        if (why)
            *why = std::move(phrase);
        return std::nullopt;
    };
    // Not blocking, so that a pipe by that name cannot hang the program.
    runtime::file_descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (fd.get() < 0)
        return refused(errno == ENOENT ? "does not exist"
                                       : std::string("cannot be opened (") + std::strerror(errno) + ")");
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode))
        return refused("is not a file");
    ChmFile f;
    f.decoder_ = ChmDecoder::open(std::move(fd), static_cast<std::uint64_t>(st.st_size), fault);
    if (!f.decoder_)
        return refused(fault);
    // A length or offset beyond the file is damage, found here rather than when it is read.
    fault = layout_fault(f.decoder_->layout());
    if (!fault.empty())
        return refused(fault);
    f.path_ = path;
    const std::uint64_t budget = chm_decode_budget(static_cast<std::uint64_t>(st.st_size));
    f.opening_left_ = budget;
    for (const ChmObject& o : f.decoder_->layout().objects)
        if (!o.path.empty() && o.path.back() != '/' && !o.path.starts_with("::"))
            f.stored_.push_back(o.path);
    const auto strings = f.record("/#STRINGS", fault);
    if (!strings)
        return refused(fault);
    f.strings_ = *strings;
    if (!f.read_system(fault) || !f.read_windows(fault) || !f.read_context_map(fault))
        return refused(fault);
    // The viewer's contents and index lists, which it cannot go without.
    for (const std::string* list : {&f.contents_file_, &f.index_file_})
        if (!f.record(*list, fault))
            return refused(fault);
    for (const WindowType& w : f.window_types_)
        for (const std::string* list : {&w.contents_file, &w.index_file})
            if (!f.record(*list, fault))
                return refused(fault);
    // What reading every page costs the decoder, from a decoder that has
    // read nothing, before the viewer's search reads them all: a small file
    // whose pages overlap, or pass over much of the space to reach, would
    // decode to many times its size. Any one file read later passes over
    // no more than the compressed space.
    const ChmLayout& layout = f.decoder_->layout();
    std::uint64_t cost = 0;
    ChmDecodePosition position;
    for (const std::size_t i : f.page_objects_in_reading_order()) {
        cost += position.cost(layout.objects[i]);
        position.after(layout.objects[i], true);
    }
    if (layout.compressed_space_length > budget || cost > budget)
        return refused(decodes_too_much);
    return f;
}

std::optional<std::string> ChmFile::read(std::string_view inner_path, std::string* why) const
{
    const auto refused = [&](std::string phrase) {
        if (why)
            *why = std::move(phrase);
        return std::nullopt;
    };
    // Paths inside the file compare without case, as links in pages expect.
    const ChmLayout& layout = decoder_->layout();
    const ChmObject* o = layout.find(with_slash(inner_path));
    if (!o)
        return refused("has no stored file " + with_slash(inner_path));
    if (!layout.readable(*o))
        return refused("has a stored file, " + o->path + ", too large to read");
    std::string data, fault;
    if (!decoder_->extract(static_cast<std::size_t>(o - layout.objects.data()), data, fault))
        return refused(fault);
    return data;
}

std::optional<std::string> ChmFile::record(std::string_view inner_path, std::string& why)
{
    const ChmObject* o = inner_path.empty() ? nullptr : decoder_->layout().find(with_slash(inner_path));
    if (!o)
        return std::string();
    // The records together stay within the file's budget, as its pages do.
    const std::uint64_t cost = decoder_->position().cost(*o);
    if (cost > opening_left_) {
        why = decodes_too_much;
        return std::nullopt;
    }
    opening_left_ -= cost;
    return read(inner_path, &why);
}

bool ChmFile::contains(std::string_view inner_path) const
{
    const std::string p = lower(with_slash(inner_path));
    return std::any_of(stored_.begin(), stored_.end(), [&](const std::string& s) { return lower(s) == p; });
}

std::vector<std::string> ChmFile::pages() const
{
    std::vector<std::string> out;
    for (const auto& s : stored_) {
        const std::string l = lower(s);
        if (l.ends_with(".htm") || l.ends_with(".html"))
            out.push_back(s.substr(1));
    }
    return out;
}

std::vector<std::size_t> ChmFile::page_objects_in_reading_order() const
{
    const ChmLayout& layout = decoder_->layout();
    std::vector<std::size_t> order;
    for (const std::string& page : pages())
        if (const ChmObject* o = layout.find("/" + page); o && layout.readable(*o))
            order.push_back(static_cast<std::size_t>(o - layout.objects.data()));
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const ChmObject &x = layout.objects[a], &y = layout.objects[b];
        return std::tie(x.space, x.start) < std::tie(y.space, y.start);
    });
    return order;
}

std::vector<std::pair<std::string, std::optional<std::string>>> ChmFile::read_pages() const
{
    const ChmLayout& layout = decoder_->layout();
    std::vector<std::pair<std::string, std::optional<std::string>>> out;
    for (const std::string& page : pages())
        out.emplace_back(page, std::nullopt);
    // The opening checked this order against the budget; pages that fail to
    // decode send the decoder back to the start, so it is counted again here.
    std::uint64_t left = chm_decode_budget(layout.file_size);
    for (const std::size_t i : page_objects_in_reading_order()) {
        const ChmObject& o = layout.objects[i];
        const std::uint64_t cost = decoder_->position().cost(o);
        if (cost > left)
            break;
        left -= cost;
        std::string data, fault;
        if (!decoder_->extract(i, data, fault))
            continue;
        for (auto& [page, text] : out)
            if (!text && "/" + page == o.path)
                text = std::move(data);
    }
    return out;
}

const WindowType* ChmFile::window_type(std::string_view name) const
{
    const std::string want = lower(name);
    for (const auto& w : window_types_)
        if (lower(w.name) == want)
            return &w;
    return nullptr;
}

std::optional<std::string> ChmFile::topic_of_context(std::uint32_t id) const
{
    auto it = context_map_.find(id);
    if (it == context_map_.end())
        return std::nullopt;
    return it->second;
}

std::string ChmFile::string_at(std::uint32_t offset) const
{
    if (offset == 0 || offset >= strings_.size())
        return {};
    return text_of(std::string_view(strings_).substr(offset));
}

std::string ChmFile::stored_path_ending(std::string_view path) const
{
    std::string want = lower(path);
    std::replace(want.begin(), want.end(), '\\', '/');
    const std::string* best = nullptr;
    for (const auto& s : stored_) {
        const std::string l = lower(s);
        // "/pages/a.html" ends "/build/help/pages/a.html" at a "/".
        if (want.ends_with(l) && (!best || s.size() > best->size()))
            best = &s;
    }
    return best ? best->substr(1) : std::string();
}

// Records of a code, a length and data: 0 contents file, 1 index file,
// 2 default topic, 3 title, 5 default window.
bool ChmFile::read_system(std::string& why)
{
    const auto record = this->record("/#SYSTEM", why);
    if (!record)
        return false;
    const std::string& data = *record;
    std::size_t at = 4;
    while (at + 4 <= data.size()) {
        const std::uint16_t code = word_at(data, at);
        const std::uint16_t length = word_at(data, at + 2);
        at += 4;
        if (at + length > data.size())
            break;
        const std::string text = text_of(std::string_view(data).substr(at, length));
        switch (code) {
        case 0: contents_file_ = text; break;
        case 1: index_file_ = text; break;
        case 2: default_topic_ = text; break;
        case 3: title_ = text; break;
        case 5: default_window_ = text; break;
        default: break;
        }
        at += length;
    }
    return true;
}

// A count and an entry size, then one entry per window type whose texts are
// offsets into the string table.
bool ChmFile::read_windows(std::string& why)
{
    const auto record = this->record("/#WINDOWS", why);
    if (!record)
        return false;
    const std::string& data = *record;
    const std::uint32_t count = dword_at(data, 0);
    const std::uint32_t size = dword_at(data, 4);
    if (size < 0x70)
        return true;
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::size_t e = 8 + static_cast<std::size_t>(i) * size;
        if (e + size > data.size())
            break;
        WindowType w;
        w.name = string_at(dword_at(data, e + 0x08));
        w.caption = string_at(dword_at(data, e + 0x14));
        w.left = static_cast<std::int32_t>(dword_at(data, e + 0x20));
        w.top = static_cast<std::int32_t>(dword_at(data, e + 0x24));
        w.right = static_cast<std::int32_t>(dword_at(data, e + 0x28));
        w.bottom = static_cast<std::int32_t>(dword_at(data, e + 0x2c));
        w.navigation_width = static_cast<std::int32_t>(dword_at(data, e + 0x4c));
        w.contents_file = string_at(dword_at(data, e + 0x60));
        w.index_file = string_at(dword_at(data, e + 0x64));
        w.default_topic = string_at(dword_at(data, e + 0x68));
        w.home_topic = string_at(dword_at(data, e + 0x6c));
        if (!w.name.empty())
            window_types_.push_back(std::move(w));
    }
    return true;
}

// A byte count, then pairs of a context number and the string offset of its topic.
bool ChmFile::read_context_map(std::string& why)
{
    const auto record = this->record("/#IVB", why);
    if (!record)
        return false;
    const std::string& data = *record;
    const std::size_t end = std::min<std::size_t>(data.size(), 4 + static_cast<std::size_t>(dword_at(data, 0)));
    for (std::size_t at = 4; at + 8 <= end; at += 8) {
        // The compiler may keep the source's full path: find the stored file it names.
        const std::string topic = stored_path_ending(string_at(dword_at(data, at + 4)));
        if (!topic.empty())
            context_map_[dword_at(data, at)] = topic;
    }
    return true;
}

} // namespace help_engine
