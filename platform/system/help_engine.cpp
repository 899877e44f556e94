/*
 * Carries out the help call: it opens help files in viewer windows, shows popups and records the
 * engine in the registry. HtmlHelpA sends popups, lookups and closing to their own functions; the
 * other commands get a viewer from viewer_for, fill it and bring it to the front through shown.
 * All of them share the window list in windows(), which does not own its entries. The handles
 * returned are window ids cut to 32 bits, and find_viewer and find_popup compare against the same
 * cut value.
 */
#include "platform/system/help_engine.h"

#include "platform/system/file_version.h"
#include "platform/system/help_popup.h"
#include "platform/system/help_viewer.h"
#include "platform/system/html_help.h"
#include "platform/system/registry_key.h"
#include "platform/system/system_message.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTextBrowser>
#include <QWhatsThis>

#include <dlfcn.h>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <unistd.h>

namespace help_engine {

// The engine's version record; kept in the program file so that version checks read it.
extern const VersionRecord engine_version_record;
[[gnu::used]] const VersionRecord engine_version_record = version_record(engine_version[0], engine_version[1],
                                                                         engine_version[2], engine_version[3]);

namespace {

// With both parts lower-cased, paths or window names that differ only in case lead to the same
// viewer.
struct ViewerKey {
    std::string file;   // lower-cased full path
    std::string window; // lower-cased window type
    bool operator<(const ViewerKey& o) const { return std::tie(file, window) < std::tie(o.file, o.window); }
};

// The windows the engine has open; each closes itself, so only guarded pointers are kept.
struct OpenWindows {
    // A QPointer turns null when its widget is destroyed, so every reader of these lists tests the
    // pointer first.
    std::map<ViewerKey, QPointer<HelpViewer>> viewers;
    std::vector<QPointer<HelpPopup>> popups;
};

OpenWindows& windows()
{
    static OpenWindows w;
    return w;
}

std::int32_t handle_of(QWidget* w) { return static_cast<std::int32_t>(w->winId()); }

// The parts of the file argument: "path>window" or "path::/inner".
struct FileArgument {
    std::string path;
    std::string window;
    std::string inner;
};

// Splits "a.chm::/intro.htm>main" into path "a.chm", inner "intro.htm" and window "main". A null
// file gives three empty parts.
FileArgument split_file_argument(const char* file)
{
    FileArgument a;
    a.path = file ? file : "";
    // The window is cut off first because it stands last; otherwise it would end up in inner.
    if (const auto gt = a.path.rfind('>'); gt != std::string::npos) {
        a.window = a.path.substr(gt + 1);
        a.path.erase(gt);
    }
    if (const auto sep = a.path.find("::"); sep != std::string::npos) {
        a.inner = a.path.substr(sep + 2);
        a.path.erase(sep);
        while (!a.inner.empty() && (a.inner.front() == '/' || a.inner.front() == '\\'))
            a.inner.erase(0, 1);
    }
    auto trim = [](std::string& s) {
        while (!s.empty() && s.back() == ' ')
            s.pop_back();
        while (!s.empty() && s.front() == ' ')
            s.erase(0, 1);
    };
    trim(a.window);
    return a;
}

std::string text_of(const char* p) { return p ? std::string(p) : std::string(); }

// The help file at path. One that is there but cannot be read as a help file
// is refused with a message, and the caller goes on without it.
std::optional<ChmFile> open_help_file(const std::string& path)
{
    std::string why;
    auto file = ChmFile::open(path, &why);
    // A missing file is passed over without a message. The test compares the wording of the
    // reason, so it must stay equal to the text ChmFile::open gives.
    if (!file && why != "does not exist")
        show_system_message(path + " " + why + ", so it cannot be shown.", "HTML Help", 48);
    return file;
}

// The viewer of a file in a window type, made when none is open; nullptr
// when the file cannot be opened as a help file.
HelpViewer* viewer_for(const std::string& path, std::string window, std::int32_t owner)
{
    // Made absolute and normalized so that different spellings of one path, such as "x/../a.chm"
    // and "a.chm", give the same key.
    std::error_code ec;
    const std::string full = std::filesystem::absolute(path, ec).lexically_normal().string();
    // The file is opened even when its viewer already exists, since the default window and the
    // window type, and with them the key, come from it.
    auto file = open_help_file(full);
    if (!file)
        return nullptr;
    if (window.empty())
        window = file->default_window();
    const WindowType* type = file->window_type(window);
    ViewerKey key{lower(full), lower(type ? type->name : window)};
    // Indexing adds an empty slot for a new key. The slot of a viewer that has been closed is null
    // again and is filled the same way.
    auto& slot = windows().viewers[key];
    if (!slot) {
        slot = new HelpViewer(std::move(*file), type);
        // Closing deletes the viewer, which is what empties its slot.
        slot->setAttribute(Qt::WA_DeleteOnClose);
        // The cast through an unsigned type keeps a handle with its top bit set from being
        // sign-extended to a wider id. Qt::Window keeps the viewer a window of its own although it
        // has a parent. Only a new viewer is given the owner; an open one keeps the parent it has.
        if (QWidget* o = owner ? QWidget::find(static_cast<WId>(static_cast<std::uint32_t>(owner))) : nullptr)
            slot->setParent(o->window(), Qt::Window);
    }
    return slot;
}

// Raising and activating matter for a viewer that is already open, perhaps behind other windows.
std::int32_t shown(HelpViewer* v)
{
    v->show();
    v->raise();
    v->activateWindow();
    return handle_of(v);
}

// The text of topic id in a popup text file: the lines after ".topic id" up to the next ".topic".
std::optional<std::string> popup_topic(const std::string& text, std::uint32_t id)
{
    std::optional<std::string> out;
    std::size_t at = 0;
    while (at <= text.size()) {
        auto end = text.find('\n', at);
        std::string line = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
        // One past the size ends the loop; the size itself would still allow one last empty line.
        at = end == std::string::npos ? text.size() + 1 : end + 1;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.rfind(".topic", 0) == 0) {
            if (out)
                break;
            const std::string number = line.substr(6);
            char* stop = nullptr;
            const unsigned long n = std::strtoul(number.c_str(), &stop, 10);
            // Without the check on stop, a ".topic" with no number would be read as topic 0.
            if (stop != number.c_str() && n == id)
                out = std::string();
            continue;
        }
        if (out) {
            if (!out->empty())
                *out += '\n';
            *out += line;
        }
    }
    if (out)
        while (!out->empty() && (out->back() == '\n' || out->back() == ' '))
            out->pop_back();
    return out;
}

// A nonzero idString selects a topic from the text file that the inner part of the argument names;
// zero means the text is given directly in pszText. Returns 0 when there is no text to show.
std::int32_t show_popup(const char* file, const HH_POPUP* p)
{
    if (!p)
        return 0;
    std::string text;
    if (p->idString != 0) {
        const FileArgument a = split_file_argument(file);
        auto chm = open_help_file(a.path);
        if (!chm)
            return 0;
        auto source = chm->read(a.inner);
        auto topic = source ? popup_topic(*source, p->idString) : std::nullopt;
        if (!topic)
            return 0;
        text = *topic;
    } else {
        text = text_of(p->pszText);
    }
    if (text.empty())
        return 0;
    auto* popup = new HelpPopup(text, p->clrForeground, p->clrBackground, text_of(p->pszFont));
    // Keep the whole popup on the screen that holds the point.
    QPoint at(p->pt.x, p->pt.y);
    if (QScreen* s = QGuiApplication::screenAt(at) ? QGuiApplication::screenAt(at) : QGuiApplication::primaryScreen()) {
        const QRect area = s->availableGeometry();
        // The popup sized itself on construction, so its width is final here. On a screen from 0
        // to 1919, a popup 300 wide asked for at 1800 moves to 1619. The inner max keeps the upper
        // bound from falling below the lower, which std::clamp does not allow; a popup wider than
        // the screen starts at its left edge.
        at.setX(std::clamp(at.x(), area.left(), std::max(area.left(), area.right() - popup->width())));
        at.setY(std::clamp(at.y(), area.top(), std::max(area.top(), area.bottom() - popup->height())));
    }
    popup->move(at);
    popup->show();
    windows().popups.emplace_back(popup);
    return handle_of(popup);
}

// Tries each way in turn: the first topic found for the names, the given address, the message,
// then the index if asked for. The window named in link takes precedence over the one in the file
// argument.
std::int32_t lookup(std::int32_t owner, const char* file, bool keywords, const HH_AKLINK* link)
{
    if (!link)
        return 0;
    const FileArgument a = split_file_argument(file);
    HelpViewer* v = viewer_for(a.path, link->pszWindow ? text_of(link->pszWindow) : a.window, owner);
    if (!v)
        return 0;
    const std::string names = text_of(link->pszKeywords);
    const auto topics = keywords ? v->keyword_topics(names) : v->alink_topics(names);
    if (!topics.empty() && v->show_topic(topics.front()))
        return shown(v);
    if (link->pszUrl && v->show_topic(link->pszUrl))
        return shown(v);
    if (link->pszMsgText && *link->pszMsgText) {
        show_system_message(link->pszMsgText, link->pszMsgTitle ? link->pszMsgTitle : v->windowTitle().toStdString(),
                            48);
        return v->isVisible() ? handle_of(v) : 0;
    }
    if (link->fIndexOnFail) {
        v->show_index(names);
        return shown(v);
    }
    // Nothing new was shown, so a handle is returned only for a viewer the user already sees.
    return v->isVisible() ? handle_of(v) : 0;
}

void close_all()
{
    for (auto& [key, v] : windows().viewers)
        if (v)
            v->close();
    // Once the lists are cleared, the find functions no longer return these windows.
    windows().viewers.clear();
    for (auto& p : windows().popups)
        if (p)
            p->close();
    windows().popups.clear();
}

std::string this_program()
{
    std::error_code ec;
    return std::filesystem::read_symlink("/proc/self/exe", ec).string();
}

} // namespace

std::string engine_file() { return this_program(); }

std::string renderer_file()
{
    // Asks the loader which file holds a symbol of QTextBrowser: the Qt library when linked
    // dynamically, the program itself when linked statically.
    Dl_info info{};
    if (::dladdr(reinterpret_cast<const void*>(&QTextBrowser::staticMetaObject), &info) && info.dli_fname)
        return std::filesystem::weakly_canonical(info.dli_fname).string();
    return this_program();
}

bool register_help_engine()
{
    const std::string engine = engine_file();
    const std::string renderer = renderer_file();
    com::RegistryHive classes;
    com::RegistryHive machine;
    // The help call comes through here each time, so the hives are edited only when an entry is
    // missing or names another file.
    if (com::succeeded(com::read_hive(com::Hive::classes_root, classes)) &&
        com::succeeded(com::read_hive(com::Hive::local_machine, machine)) &&
        classes.string_value(engine_class_key) == engine && classes.string_value(renderer_class_key) == renderer &&
        machine.key_exists(type_library_key))
        return true;
    const com::HRESULT a = com::edit_hive(com::Hive::classes_root, [&](com::RegistryHive& h) {
        com::HRESULT hr = h.set_value(engine_class_key, "", engine);
        return com::failed(hr) ? hr : h.set_value(renderer_class_key, "", renderer);
    });
    // This edit is tried even if the first one failed; the result is true only when both succeed.
    const com::HRESULT b = com::edit_hive(com::Hive::local_machine, [&](com::RegistryHive& h) {
        return h.set_value(std::string(type_library_key) + "\\1.0", "", "help engine");
    });
    return com::succeeded(a) && com::succeeded(b);
}

HelpViewer* find_viewer(std::int32_t handle)
{
    for (auto& [key, v] : windows().viewers)
        if (v && handle_of(v) == handle)
            return v;
    return nullptr;
}

HelpPopup* find_popup(std::int32_t handle)
{
    for (auto& p : windows().popups)
        if (p && handle_of(p) == handle)
            return p;
    return nullptr;
}

// The list follows the key order, by file and then window, not the order of opening.
std::vector<HelpViewer*> open_viewers()
{
    std::vector<HelpViewer*> out;
    for (auto& [key, v] : windows().viewers)
        if (v)
            out.push_back(v);
    return out;
}

bool delete_menu_command(std::int32_t handle, int command)
{
    HelpViewer* v = find_viewer(handle);
    return v && v->remove_menu_command(command);
}

// The handle is not used: the mode holds for the whole application.
void enter_context_help_mode(std::int32_t) { QWhatsThis::enterWhatsThisMode(); }

} // namespace help_engine

// What data holds depends on the command: a pointer to a structure, a pointer to text, or a
// context number. It must fit the command, as it is cast without a check.
std::int32_t HtmlHelpA(std::int32_t owner, const char* file, std::uint32_t command, std::intptr_t data)
{
    using namespace help_engine;
    // The result is ignored, so help is shown even when the registry cannot be written.
    register_help_engine();
    switch (command) {
    case HH_CLOSE_ALL: close_all(); return 0;
    case HH_DISPLAY_TEXT_POPUP: return show_popup(file, reinterpret_cast<const HH_POPUP*>(data));
    case HH_KEYWORD_LOOKUP:
    case HH_ALINK_LOOKUP:
        return lookup(owner, file, command == HH_KEYWORD_LOOKUP, reinterpret_cast<const HH_AKLINK*>(data));
    default: break;
    }
    const FileArgument a = split_file_argument(file);
    const bool known = command == HH_DISPLAY_TOPIC || command == HH_DISPLAY_TOC || command == HH_DISPLAY_INDEX ||
                       command == HH_DISPLAY_SEARCH || command == HH_HELP_CONTEXT;
    // Checked before viewer_for, so an unknown command or an empty path opens no file and makes no
    // window.
    if (!known || a.path.empty())
        return 0;
    HelpViewer* v = viewer_for(a.path, a.window, owner);
    if (!v)
        return 0;
    switch (command) {
    case HH_DISPLAY_TOPIC: {
        // An address in data takes precedence over the one after "::" in the file argument.
        const std::string address = data ? text_of(reinterpret_cast<const char*>(data)) : a.inner;
        // When the topic cannot be shown, a viewer not yet visible is closed again, while a
        // visible one stays open. The call returns 0 in both cases.
        if (address.empty())
            v->show_home_if_empty();
        else if (!v->show_topic(address))
            return v->isVisible() ? 0 : (v->close(), 0);
        break;
    }
    case HH_DISPLAY_TOC: v->show_contents(); break;
    case HH_DISPLAY_INDEX: v->show_index(data ? text_of(reinterpret_cast<const char*>(data)) : std::string()); break;
    case HH_DISPLAY_SEARCH: {
        const auto* query = reinterpret_cast<const HH_FTS_QUERY*>(data);
        if (!query)
            return 0;
        v->show_search(text_of(query->pszSearchQuery), query->fExecute != 0);
        break;
    }
    case HH_HELP_CONTEXT: {
        // The number is turned into a topic by the help file itself; an unknown number ends like a
        // topic that cannot be shown.
        auto topic = v->file().topic_of_context(static_cast<std::uint32_t>(data));
        if (!topic || !v->show_topic(*topic))
            return v->isVisible() ? 0 : (v->close(), 0);
        break;
    }
    default: break;
    }
    return shown(v);
}
