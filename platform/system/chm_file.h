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
#include <utility>
#include <vector>

namespace help_engine {

class ChmDecoder;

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
    // damaged. The path is opened once: the descriptor whose file is checked
    // is the one every later read goes through. Every stored file must lie
    // whole inside the file, and the records and lists the viewer relies on
    // must decode; why, when given, then says what is wrong as a phrase
    // ("has damaged compressed data").
    static std::optional<ChmFile> open(const std::string& path, std::string* why = nullptr);

    ChmFile(ChmFile&&) noexcept;
    ChmFile& operator=(ChmFile&&) noexcept;
    ~ChmFile();

    const std::string& path() const { return path_; }

    // The stored file at a path inside the help file ("pages/a.html" or
    // "/pages/a.html", compared without regard to case); nullopt when there is
    // none, or when it is too large or does not decode. why, when given, then
    // says which as a phrase ("has no stored file /a.html").
    std::optional<std::string> read(std::string_view inner_path, std::string* why = nullptr) const;
    bool contains(std::string_view inner_path) const;
    // Every stored file, as the directory lists it ("/pages/a.html").
    const std::vector<std::string>& stored_files() const { return stored_; }
    // The stored files that are pages (".htm" or ".html"), without the leading "/".
    std::vector<std::string> pages() const;
    // Every page, as pages() lists them, with its text: nullopt for one that
    // does not decode. They are read in the order they lie in the file, so the
    // decoder goes through its compressed space once, and under the file's
    // decode budget: the pages left when it is spent are given as nullopt.
    std::vector<std::pair<std::string, std::optional<std::string>>> read_pages() const;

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
    ChmFile();
    // A record the reader itself relies on: empty when the file has none,
    // nullopt when it has one that cannot be read.
    // The records are read under the file's decode budget.
    std::optional<std::string> record(std::string_view inner_path, std::string& why);
    bool read_system(std::string& why);
    bool read_windows(std::string& why);
    bool read_context_map(std::string& why);
    std::string string_at(std::uint32_t offset) const;
    // The stored file whose path ends the given one, matched at a "/".
    std::string stored_path_ending(std::string_view path) const;
    // The indexes of the readable objects of the pages, in the order read_pages() reads them.
    std::vector<std::size_t> page_objects_in_reading_order() const;

    std::unique_ptr<ChmDecoder> decoder_;
    std::uint64_t opening_left_ = 0; // what the records may still decode
    std::string path_;
    std::vector<std::string> stored_;
    std::string strings_;
    std::string title_, default_topic_, contents_file_, index_file_, default_window_;
    std::vector<WindowType> window_types_;
    std::map<std::uint32_t, std::string> context_map_;
};

// How much the pages of a help file of that size may decode to when they are
// all read, as the viewer's search does: far more than any help file packs,
// far less than would stall the program or fill its memory.
std::uint64_t chm_decode_budget(std::uint64_t file_size);

// Lower-cases ASCII letters; help paths and names compare without case.
std::string lower(std::string_view s);

} // namespace help_engine
