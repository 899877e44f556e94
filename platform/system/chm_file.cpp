#include "platform/system/chm_file.h"

#include "platform/system/chm_layout.h"

#include <chm_lib.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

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

std::string with_slash(std::string_view inner_path)
{
    std::string p(inner_path);
    std::replace(p.begin(), p.end(), '\\', '/');
    if (p.empty() || p.front() != '/')
        p.insert(p.begin(), '/');
    return p;
}

// Closes the descriptor the layout was read from.
struct ReadDescriptor {
    int fd;
    ~ReadDescriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

} // namespace

std::string lower(std::string_view s)
{
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c + 32);
    return out;
}

struct ChmFile::Handle {
    chmFile* file = nullptr;
    ~Handle()
    {
        if (file)
            chm_close(file);
    }
};

ChmFile::ChmFile() : handle_(std::make_unique<Handle>()) {}
ChmFile::ChmFile(ChmFile&&) noexcept = default;
ChmFile& ChmFile::operator=(ChmFile&&) noexcept = default;
ChmFile::~ChmFile() = default;

std::optional<ChmFile> ChmFile::open(const std::string& path, std::string* why)
{
    std::string fault;
    std::optional<ChmLayout> layout;
    {
        // Not blocking, so that a pipe by that name cannot hang the program.
        const ReadDescriptor fd{::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)};
        if (fd.fd < 0)
            fault = errno == ENOENT ? "does not exist" : std::string("cannot be opened (") + std::strerror(errno) + ")";
        else
            layout = read_chm_layout(fd.fd, fault);
    }
    ChmFile f;
    if (layout)
        f.handle_->file = chm_open(path.c_str());
    if (!f.handle_->file) {
        if (why)
            *why = fault.empty() ? std::string("is not a compiled help file") : fault;
        return std::nullopt;
    }
    f.path_ = path;
    f.layout_ = std::make_unique<ChmLayout>(std::move(*layout));
    // The stored files, as a listing of the directory gives them.
    for (const ChmObject& o : f.layout_->objects)
        if (!o.path.empty() && o.path.back() != '/' && !o.path.starts_with("::"))
            f.stored_.push_back(o.path);
    f.strings_ = f.read("/#STRINGS").value_or(std::string());
    f.read_system();
    f.read_windows();
    f.read_context_map();
    return f;
}

std::optional<std::string> ChmFile::read(std::string_view inner_path) const
{
    // Paths inside the file compare without case, as links in pages expect.
    const ChmObject* o = layout_->find(with_slash(inner_path));
    if (!o || !layout_->readable(*o))
        return std::nullopt;
    chmUnitInfo ui{};
    ui.start = o->start;
    ui.length = o->length;
    ui.space = static_cast<int>(o->space);
    std::snprintf(ui.path, sizeof ui.path, "%s", o->path.c_str());
    std::string data(static_cast<std::size_t>(o->length), '\0');
    if (o->length > 0) {
        const LONGINT64 got = chm_retrieve_object(handle_->file, &ui, reinterpret_cast<unsigned char*>(data.data()), 0,
                                                  static_cast<LONGINT64>(o->length));
        if (got < 0 || static_cast<LONGUINT64>(got) != o->length)
            return std::nullopt;
    }
    return data;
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
void ChmFile::read_system()
{
    const std::string data = read("/#SYSTEM").value_or(std::string());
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
}

// A count and an entry size, then one entry per window type whose texts are
// offsets into the string table.
void ChmFile::read_windows()
{
    const std::string data = read("/#WINDOWS").value_or(std::string());
    const std::uint32_t count = dword_at(data, 0);
    const std::uint32_t size = dword_at(data, 4);
    if (size < 0x70)
        return;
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
}

// A byte count, then pairs of a context number and the string offset of its topic.
void ChmFile::read_context_map()
{
    const std::string data = read("/#IVB").value_or(std::string());
    const std::size_t end = std::min<std::size_t>(data.size(), 4 + static_cast<std::size_t>(dword_at(data, 0)));
    for (std::size_t at = 4; at + 8 <= end; at += 8) {
        // The compiler may keep the source's full path: find the stored file it names.
        const std::string topic = stored_path_ending(string_at(dword_at(data, at + 4)));
        if (!topic.empty())
            context_map_[dword_at(data, at)] = topic;
    }
}

} // namespace help_engine
