// A compiled help file opened for reading: its stored files, its system
// settings (title, default topic, contents and index files, default window),
// its window types and its map of context numbers to topics.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace help_engine {

struct ChmLayout;

// A window type defined in the file, with the texts it names.
struct WindowType {
    std::string name;
    std::string caption;
    std::string contents_file;
    std::string index_file;
    std::string default_topic;
    std::string home_topic;
    // Left, top, right and bottom in pixels; all 0 when the file sets none.
    std::int32_t left = 0, top = 0, right = 0, bottom = 0;
    std::int32_t navigation_width = 0;
};

class ChmFile {
public:
    // Opens the file; nullopt when it is missing, not a compiled help file or
    // damaged. The file's layout is checked against its size before the help
    // library reads it, so a damaged file is refused, never trusted; why, when
    // given, then says what is wrong as a phrase ("has a damaged file header").
    static std::optional<ChmFile> open(const std::string& path, std::string* why = nullptr);

    ChmFile(ChmFile&&) noexcept;
    ChmFile& operator=(ChmFile&&) noexcept;
    ~ChmFile();

    const std::string& path() const { return path_; }

    // The stored file at a path inside the help file ("pages/a.html" or
    // "/pages/a.html", compared without regard to case); nullopt when there is
    // none, or when it does not lie whole inside the file.
    std::optional<std::string> read(std::string_view inner_path) const;
    bool contains(std::string_view inner_path) const;
    // The stored files that are pages (".htm" or ".html"), without the leading "/".
    std::vector<std::string> pages() const;

    const std::string& title() const { return title_; }
    const std::string& default_topic() const { return default_topic_; }
    const std::string& contents_file() const { return contents_file_; }
    const std::string& index_file() const { return index_file_; }
    const std::string& default_window() const { return default_window_; }
    const std::vector<WindowType>& window_types() const { return window_types_; }
    // The window type of that name (compared without case), or nullptr.
    const WindowType* window_type(std::string_view name) const;
    // The topic of a context number, or nullopt when the map has none.
    std::optional<std::string> topic_of_context(std::uint32_t id) const;

private:
    struct Handle;
    ChmFile();
    void read_system();
    void read_windows();
    void read_context_map();
    std::string string_at(std::uint32_t offset) const;
    // The stored file whose path ends the given one, matched at a "/".
    std::string stored_path_ending(std::string_view path) const;

    std::unique_ptr<Handle> handle_;
    std::string path_;
    std::unique_ptr<ChmLayout> layout_;
    std::vector<std::string> stored_;
    std::string strings_;
    std::string title_, default_topic_, contents_file_, index_file_, default_window_;
    std::vector<WindowType> window_types_;
    std::map<std::uint32_t, std::string> context_map_;
};

// Lower-cases ASCII letters; help paths and names compare without case.
std::string lower(std::string_view s);

} // namespace help_engine
