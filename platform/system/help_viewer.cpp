/*
 * Builds and runs the help window. The constructor lays out the widgets, keeps the pages that pass
 * is_page_text in pages_, and fills the contents tree and index list from parsed sitemaps. A topic
 * picked in the tree, a list or the dialog goes to show_topic, which makes a chm: URL of its
 * address and hands it to the browser; the browser then asks loadResource for the page and what it
 * embeds. keyword_topics, alink_topics and search only read index_ and pages_, which stay as the
 * constructor left them.
 */
#include "platform/system/help_viewer.h"

#include "platform/forms/modal.h"
#include "platform/system/system_message.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QSplitter>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTextDocument>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <set>

namespace help_engine {

namespace {

constexpr char scheme[] = "chm";

QString q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

std::string trimmed(std::string_view s)
{
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return {};
    const auto last = s.find_last_not_of(" \t\r\n");
    return std::string(s.substr(first, last - first + 1));
}

// Cuts at each ';', then trims and lower-cases the pieces and drops empty ones: "A; b ;;C" gives
// a, b and c. Callers compare the results with text that is lower-cased too.
std::vector<std::string> split_names(std::string_view list)
{
    std::vector<std::string> out;
    while (!list.empty()) {
        const auto cut = list.find(';');
        std::string name = help_engine::lower(trimmed(list.substr(0, cut)));
        if (!name.empty())
            out.push_back(std::move(name));
        if (cut == std::string_view::npos)
            break;
        list.remove_prefix(cut + 1);
    }
    return out;
}

// The address of a topic as the browser's URL: "pages/a.html#b" -> chm:/pages/a.html#b.
QUrl topic_url(std::string_view address)
{
    std::string path(address);
    std::string fragment;
    // The fragment is split off first, so the slash changes below touch only the path.
    if (const auto hash = path.find('#'); hash != std::string::npos) {
        fragment = path.substr(hash + 1);
        path.erase(hash);
    }
    std::replace(path.begin(), path.end(), '\\', '/');
    // The path gets its leading '/' here; show_topic relies on it when it cuts off the first
    // character.
    if (path.empty() || path.front() != '/')
        path.insert(path.begin(), '/');
    QUrl url;
    url.setScheme(scheme);
    // setPath takes decoded text by default, so a '%' or '?' in a file name stays part of the
    // path.
    url.setPath(q(path));
    if (!fragment.empty())
        url.setFragment(q(fragment));
    return url;
}

// Finds the marks in low but cuts from text, which keeps the case of the result; the two must
// match offset for offset. "<TITLE> Intro </TITLE>" has its marks at 0 and 14, so the 7 characters
// from 7 on are cut and trimmed to "Intro". A missing mark gives an empty string.
std::string between(const std::string& low, const std::string& text, std::string_view open, std::string_view close)
{
    const auto a = low.find(open);
    if (a == std::string::npos)
        return {};
    const auto b = low.find(close, a + open.size());
    if (b == std::string::npos)
        return {};
    return trimmed(std::string_view(text).substr(a + open.size(), b - a - open.size()));
}

// The names of <meta name="alink" content="a;b"> in a page.
std::vector<std::string> alinks_of(const std::string& low)
{
    std::vector<std::string> out;
    std::size_t at = 0;
    while ((at = low.find("<meta", at)) != std::string::npos) {
        const auto end = low.find('>', at);
        const std::string tag = low.substr(at, end == std::string::npos ? std::string::npos : end - at);
        // Moves on to the end of this tag, or to the end of the page if the tag is not closed, so
        // the loop ends.
        at = end == std::string::npos ? low.size() : end;
        if (tag.find("name=\"alink\"") == std::string::npos)
            continue;
        const auto c = tag.find("content=\"");
        if (c == std::string::npos)
            continue;
        // The 9 is the length of content=" with its quote. Without a closing quote the count is
        // cut down to what is left of the tag.
        const auto close = tag.find('"', c + 9);
        for (auto& n : split_names(std::string_view(tag).substr(c + 9, close - c - 9)))
            out.push_back(std::move(n));
    }
    return out;
}

// A page as the viewer shows it: one that does not decode, or that holds a
// NUL, which no page's text does, is damaged and refused, not shown as text.
bool is_page_text(const std::optional<std::string>& text) { return text && text->find('\0') == std::string::npos; }

// Gives nothing both for a page that cannot be read and for one with a NUL in it, so callers need
// only one test.
std::optional<std::string> page_text(const ChmFile& file, std::string_view path)
{
    auto text = file.read(path);
    return is_page_text(text) ? text : std::nullopt;
}

bool is_page(std::string_view path)
{
    const std::string l = help_engine::lower(path);
    return l.ends_with(".htm") || l.ends_with(".html");
}

} // namespace

// Renders topics from the help file: pages, style sheets and pictures all come out of it.
class TopicBrowser : public QTextBrowser {
public:
    TopicBrowser(const ChmFile& file, QWidget* parent) : QTextBrowser(parent), file_(file)
    {
        setObjectName(QStringLiteral("topic"));
        setOpenExternalLinks(false);
    }

    // Called by the browser for the page itself and for what the page embeds. A link clicked in a
    // page comes here without passing show_topic, so the damaged page check is needed here as
    // well.
    QVariant loadResource(int type, const QUrl& name) override
    {
        // Addresses of other schemes get an empty result, so what is loaded here comes out of the
        // help file alone.
        if (name.scheme() != QLatin1String(scheme) && !name.isRelative())
            return {};
        // Pictures and style sheets are mostly named relative to their page, so the page shown is
        // the base.
        const QUrl full = name.isRelative() ? source().resolved(name) : name;
        const std::string path = full.path().toStdString();
        auto data = is_page(path) ? page_text(file_, path) : file_.read(path);
        if (!data)
            return {};
        // Pictures must stay raw bytes; decoding them as UTF-8 would spoil them.
        if (type == QTextDocument::ImageResource)
            return QByteArray(data->data(), static_cast<qsizetype>(data->size()));
        return QString::fromUtf8(data->data(), static_cast<qsizetype>(data->size()));
    }

private:
    // Borrowed from the viewer, which passes its own member and must keep it alive while the
    // browser loads anything.
    const ChmFile& file_;
};

HelpViewer::HelpViewer(ChmFile file, const WindowType* type) : QWidget(nullptr, Qt::Window), file_(std::move(file))
{
    setObjectName(QStringLiteral("help_viewer"));
    // The program's quitting on its last closed window takes no account of this one.
    setAttribute(Qt::WA_QuitOnClose, false);
    if (type)
        window_type_ = type->name;
    const std::string caption = type && !type->caption.empty() ? type->caption
                                : !file_.title().empty()       ? file_.title()
                                                               : std::string("Help");
    setWindowTitle(q(caption));
    // The first address that is not empty wins: the window type's home topic, the file's default
    // topic, then the window type's default topic. It may stay empty, and then show_home_if_empty
    // does nothing.
    home_topic_ = type && !type->home_topic.empty() ? type->home_topic : file_.default_topic();
    if (home_topic_.empty() && type)
        home_topic_ = type->default_topic;

    auto* outer = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    auto* options = new QToolButton(this);
    options->setObjectName(QStringLiteral("options"));
    options->setText(tr("Options"));
    options->setPopupMode(QToolButton::InstantPopup);
    options_menu_ = new QMenu(options);
    QAction* jump = options_menu_->addAction(tr("Jump to URL..."), this, &HelpViewer::jump_to_url);
    jump->setObjectName(QStringLiteral("jump_to_url"));
    // The number is stored in the action because remove_menu_command finds its action by it.
    jump->setData(jump_to_url_command);
    options->setMenu(options_menu_);
    bar->addWidget(options);
    bar->addStretch();
    outer->addLayout(bar);

    auto* split = new QSplitter(this);
    // The show methods and current_tab address the tabs by position: Contents is 0, Index 1 and
    // Search 2, so the order of the addTab calls matters.
    tabs_ = new QTabWidget(split);
    tabs_->setObjectName(QStringLiteral("navigation"));

    contents_tree_ = new QTreeWidget;
    contents_tree_->setObjectName(QStringLiteral("contents_tree"));
    contents_tree_->header()->hide();
    tabs_->addTab(contents_tree_, tr("Contents"));

    auto* index_page = new QWidget;
    auto* index_layout = new QVBoxLayout(index_page);
    index_keyword_ = new QLineEdit(index_page);
    index_keyword_->setObjectName(QStringLiteral("index_keyword"));
    index_list_ = new QListWidget(index_page);
    index_list_->setObjectName(QStringLiteral("index_list"));
    auto* index_display = new QPushButton(tr("Display"), index_page);
    index_display->setObjectName(QStringLiteral("index_display"));
    index_layout->addWidget(index_keyword_);
    index_layout->addWidget(index_list_);
    index_layout->addWidget(index_display);
    tabs_->addTab(index_page, tr("Index"));

    auto* search_page = new QWidget;
    auto* search_layout = new QVBoxLayout(search_page);
    search_query_ = new QLineEdit(search_page);
    search_query_->setObjectName(QStringLiteral("search_query"));
    auto* list_topics = new QPushButton(tr("List Topics"), search_page);
    list_topics->setObjectName(QStringLiteral("search_list_topics"));
    search_results_ = new QListWidget(search_page);
    search_results_->setObjectName(QStringLiteral("search_results"));
    search_layout->addWidget(search_query_);
    search_layout->addWidget(list_topics);
    search_layout->addWidget(search_results_);
    tabs_->addTab(search_page, tr("Search"));

    topic_ = new TopicBrowser(file_, split);
    split->addWidget(tabs_);
    split->addWidget(topic_);
    // A missing or non-positive width falls back to 240. setSizes goes by position, so the tabs
    // must be the splitter's first widget.
    const int nav = type && type->navigation_width > 0 ? type->navigation_width : 240;
    split->setSizes({nav, 700});
    outer->addWidget(split);

    // The type holds edges, not sizes: left 100 and right 740 make a width of 640. A rectangle
    // without width or height is ignored for the default size.
    if (type && type->right > type->left && type->bottom > type->top)
        setGeometry(type->left, type->top, type->right - type->left, type->bottom - type->top);
    else
        resize(960, 720);

    for (const auto& [path, text] : file_.read_pages()) {
        // A damaged page is left out of the search; opening it says why.
        if (!is_page_text(text))
            continue;
        const std::string& html = *text;
        const std::string low = help_engine::lower(html);
        // The document is used only to strip the markup, so that a search matches words a reader
        // sees and not tags.
        QTextDocument doc;
        doc.setHtml(q(html));
        Page p{path, between(low, html, "<title>", "</title>"), help_engine::lower(doc.toPlainText().toStdString()),
               alinks_of(low)};
        // The result list shows titles, so a page without one is listed by its path.
        if (p.title.empty())
            p.title = path;
        pages_.push_back(std::move(p));
    }
    build_contents();
    build_index();

    connect(contents_tree_, &QTreeWidget::itemActivated, this,
            [this](QTreeWidgetItem* item) { show_topic(item->data(0, Qt::UserRole).toString().toStdString()); });
    // A click opens a topic as well as an activation, such as the Enter key. Both may come for one
    // action, which only shows the same topic again.
    connect(contents_tree_, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { show_topic(item->data(0, Qt::UserRole).toString().toStdString()); });
    // textEdited reports typing only, not setText, which is why show_index selects the matching
    // entry itself.
    connect(index_keyword_, &QLineEdit::textEdited, this, [this](const QString& text) {
        const auto found = index_list_->findItems(text, Qt::MatchStartsWith);
        if (!found.isEmpty())
            index_list_->setCurrentItem(found.front());
    });
    connect(index_keyword_, &QLineEdit::returnPressed, this, &HelpViewer::open_index_selection);
    connect(index_display, &QPushButton::clicked, this, &HelpViewer::open_index_selection);
    connect(index_list_, &QListWidget::itemActivated, this, [this] { open_index_selection(); });
    connect(search_query_, &QLineEdit::returnPressed, this, &HelpViewer::run_search);
    connect(list_topics, &QPushButton::clicked, this, &HelpViewer::run_search);
    connect(search_results_, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { show_topic(item->data(Qt::UserRole).toString().toStdString()); });

    // A viewer's keys close it. Without a window manager the window has no
    // frame and no close button, and it covers the program's own windows.
    for (const QKeySequence& keys : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
        auto* shortcut = new QShortcut(keys, this);
        // The keys work wherever in this window the focus is, also in the text boxes.
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, &QWidget::close);
    }
}

HelpViewer::~HelpViewer() = default;

void HelpViewer::build_contents()
{
    // A contents file that cannot be read counts as empty text and leaves the tree empty.
    contents_ = parse_sitemap(file_.read(file_.contents_file()).value_or(std::string()));
    // A std::function, because the lambda has to call itself. A null parent puts the item at the
    // top of the tree. The parser's depth limit bounds the recursion.
    std::function<void(const std::vector<SitemapEntry>&, QTreeWidgetItem*)> add =
        [&](const std::vector<SitemapEntry>& entries, QTreeWidgetItem* parent) {
            for (const auto& e : entries) {
                auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(contents_tree_);
                item->setText(0, q(e.name));
                // The address travels with the item; the click handlers and show_topic read it
                // back from this role.
                item->setData(0, Qt::UserRole, q(e.local));
                add(e.children, item);
            }
        };
    add(contents_, nullptr);
    contents_tree_->expandAll();
}

void HelpViewer::build_index()
{
    index_ = parse_sitemap(file_.read(file_.index_file()).value_or(std::string()));
    std::function<void(const std::vector<SitemapEntry>&, int)> add = [&](const std::vector<SitemapEntry>& entries,
                                                                         int depth) {
        for (const auto& e : entries) {
            // The list is flat, so four spaces a level show the nesting: an entry at depth 2 is
            // set in by 8.
            auto* item = new QListWidgetItem(QString(depth * 4, ' ') + q(e.name), index_list_);
            item->setData(Qt::UserRole, q(e.local));
            add(e.children, depth + 1);
        }
    };
    add(index_, 0);
}

// Normalises the address, checks that the file holds it, and only then changes the browser, so on
// false the topic shown before stays. For a damaged page the user is also told why.
bool HelpViewer::show_topic(std::string_view address)
{
    const QUrl url = topic_url(address);
    const std::string path = url.path().toStdString();
    if (!file_.contains(path))
        return false;
    if (is_page(path) && !page_text(file_, path)) {
        show_system_message(file_.path() + " has a damaged topic, " + path.substr(1) + ", so it cannot be shown.",
                            "HTML Help", 48);
        return false;
    }
    topic_->setSource(url);
    // The contents follow the topic shown, as a reader expects to see where they are.
    const QString shown = url.path().mid(1);
    // Selects the first entry whose whole address equals the path shown, ignoring case. Setting
    // the current item raises neither a click nor an activation, so this does not lead back into
    // show_topic.
    for (QTreeWidgetItemIterator it(contents_tree_); *it; ++it)
        if ((*it)->data(0, Qt::UserRole).toString().compare(shown, Qt::CaseInsensitive) == 0) {
            contents_tree_->setCurrentItem(*it);
            break;
        }
    return true;
}

// The browser's source is empty until a first topic is set, so a topic already open is kept when
// the caller only switches tabs.
void HelpViewer::show_home_if_empty()
{
    if (topic_->source().isEmpty() && !home_topic_.empty())
        show_topic(home_topic_);
}

void HelpViewer::show_contents()
{
    tabs_->setCurrentIndex(0);
    show_home_if_empty();
}

void HelpViewer::show_index(std::string_view keyword)
{
    tabs_->setCurrentIndex(1);
    if (!keyword.empty()) {
        index_keyword_->setText(q(keyword));
        const auto found = index_list_->findItems(q(keyword), Qt::MatchStartsWith);
        if (!found.isEmpty())
            index_list_->setCurrentItem(found.front());
    }
    index_keyword_->setFocus();
    show_home_if_empty();
}

void HelpViewer::show_search(std::string_view query, bool execute)
{
    tabs_->setCurrentIndex(2);
    // The box must be filled before run_search, which takes its query from there.
    search_query_->setText(q(query));
    search_results_->clear();
    // A blank query leaves the list empty instead of reporting that no topics were found.
    if (execute && !trimmed(query).empty())
        run_search();
    search_query_->setFocus();
    show_home_if_empty();
}

// Compares whole entry names, trimmed and without regard to case. An address is listed once, in
// index order: if A comes before B in the index, "B;A" still gives A's topic first. An entry
// without an address is skipped, but its children are still visited.
std::vector<std::string> HelpViewer::keyword_topics(std::string_view keywords) const
{
    const auto wanted = split_names(keywords);
    std::vector<std::string> out;
    std::function<void(const std::vector<SitemapEntry>&)> walk = [&](const std::vector<SitemapEntry>& entries) {
        for (const auto& e : entries) {
            if (!e.local.empty() &&
                std::find(wanted.begin(), wanted.end(), help_engine::lower(trimmed(e.name))) != wanted.end() &&
                std::find(out.begin(), out.end(), e.local) == out.end())
                out.push_back(e.local);
            walk(e.children);
        }
    };
    walk(index_);
    return out;
}

// Names are lower-cased on both sides, so plain equality will do. A page is added once however
// many of its names match.
std::vector<std::string> HelpViewer::alink_topics(std::string_view names) const
{
    const auto wanted = split_names(names);
    std::vector<std::string> out;
    for (const auto& p : pages_)
        if (std::any_of(p.alinks.begin(), p.alinks.end(), [&](const std::string& a) {
                return std::find(wanted.begin(), wanted.end(), a) != wanted.end();
            }))
            out.push_back(p.path);
    return out;
}

// Splits the query at blanks and keeps the pages whose text contains all the words, in any order.
// Words match inside longer ones, so "print" also finds "printer".
std::vector<std::string> HelpViewer::search(std::string_view query) const
{
    std::vector<std::string> words;
    std::string low = help_engine::lower(query);
    for (std::size_t at = 0; at < low.size();) {
        const auto start = low.find_first_not_of(" \t", at);
        if (start == std::string::npos)
            break;
        const auto end = low.find_first_of(" \t", start);
        words.push_back(low.substr(start, end == std::string::npos ? std::string::npos : end - start));
        at = end == std::string::npos ? low.size() : end;
    }
    std::vector<std::string> out;
    // Needed because all_of is true for an empty list, so a blank query would otherwise match
    // every page.
    if (words.empty())
        return out;
    for (const auto& p : pages_)
        if (std::all_of(words.begin(), words.end(),
                        [&](const std::string& w) { return p.text.find(w) != std::string::npos; }))
            out.push_back(p.path);
    return out;
}

void HelpViewer::run_search()
{
    search_results_->clear();
    const auto found = search(search_query_->text().toStdString());
    for (const auto& path : found) {
        // Always finds a page, since search takes its paths from pages_; that is why the result is
        // used without a test.
        auto it = std::find_if(pages_.begin(), pages_.end(), [&](const Page& p) { return p.path == path; });
        auto* item = new QListWidgetItem(q(it->title), search_results_);
        item->setData(Qt::UserRole, q(path));
    }
    if (found.empty())
        new QListWidgetItem(tr("No topics found."), search_results_);
    else
        search_results_->setCurrentRow(0);
}

void HelpViewer::open_index_selection()
{
    // There is no current item until one is selected, and then nothing happens.
    if (QListWidgetItem* item = index_list_->currentItem())
        show_topic(item->data(Qt::UserRole).toString().toStdString());
}

void HelpViewer::jump_to_url()
{
    QInputDialog dlg(this);
    dlg.setObjectName(QStringLiteral("jump_to_url_dialog"));
    dlg.setWindowTitle(tr("Jump to URL"));
    dlg.setLabelText(tr("Address of a topic in this help file:"));
    dlg.setTextValue(QString::fromStdString(current_topic()));
    // Blanks around a pasted address are dropped. If the file has no such topic, the one shown
    // stays.
    if (forms::run_modal(dlg, this) == QDialog::Accepted)
        show_topic(dlg.textValue().trimmed().toStdString());
}

// Undoes topic_url: chm:/pages/a.html#b becomes pages/a.html#b, which show_topic accepts again. It
// reads the browser's source, so it also follows links clicked in a page.
std::string HelpViewer::current_topic() const
{
    const QUrl url = topic_->source();
    if (url.isEmpty())
        return {};
    std::string path = url.path().toStdString();
    if (!path.empty() && path.front() == '/')
        path.erase(0, 1);
    if (url.hasFragment())
        path += "#" + url.fragment().toStdString();
    return path;
}

QString HelpViewer::current_tab() const { return tabs_->tabText(tabs_->currentIndex()); }

bool HelpViewer::remove_menu_command(int id)
{
    // An action without data reads as 0, so 0 cannot serve as the number of a command.
    for (QAction* a : options_menu_->actions())
        if (a->data().toInt() == id) {
            options_menu_->removeAction(a);
            // removeAction only takes the action off the menu. Deletion waits for the event loop,
            // so the action may still be in use by its own signal.
            a->deleteLater();
            return true;
        }
    return false;
}

} // namespace help_engine
