// The help viewer: a window of its own over one compiled help file, with a
// contents, an index and a search tab beside the topic it shows.
#pragma once

#include "platform/system/chm_file.h"
#include "platform/system/help_sitemap.h"

#include <QWidget>

#include <string>
#include <string_view>
#include <vector>

class QLineEdit;
class QListWidget;
class QMenu;
class QTabWidget;
class QTextBrowser;
class QTreeWidget;

namespace help_engine {

class TopicBrowser;

class HelpViewer : public QWidget {
    Q_OBJECT
public:
    // The command of the options menu that asks for a topic's address.
    static constexpr int jump_to_url_command = 0xEFFF;

    // A viewer of file in window type (nullptr: the file's default settings).
    HelpViewer(ChmFile file, const WindowType* type);
    ~HelpViewer() override;

    const ChmFile& file() const { return file_; }
    const std::string& window_type() const { return window_type_; }

    // Shows a topic by its address inside the file ("pages/a.html", "/pages/a.html#part");
    // false when the file has no such topic.
    bool show_topic(std::string_view address);
    // Shows the home topic unless a topic already shows.
    void show_home_if_empty();
    void show_contents();
    // The index tab, with keyword (when not empty) typed into its box.
    void show_index(std::string_view keyword);
    // The search tab with query typed; execute runs the search at once.
    void show_search(std::string_view query, bool execute);

    // The topics of keywords (separated by ";") in the index, in index order.
    std::vector<std::string> keyword_topics(std::string_view keywords) const;
    // The pages that name any of the associative links (separated by ";").
    std::vector<std::string> alink_topics(std::string_view names) const;
    // The pages whose text holds every word of the query, by title.
    std::vector<std::string> search(std::string_view query) const;

    // The address of the topic shown, "" before any.
    std::string current_topic() const;
    // "Contents", "Index" or "Search".
    QString current_tab() const;

    // Removes a command from the options menu; false when it has none of that id.
    bool remove_menu_command(int id);

private:
    struct Page {
        std::string path;
        std::string title;
        std::string text;                // lower-cased plain text, for the search
        std::vector<std::string> alinks; // lower-cased
    };
    void build_contents();
    void build_index();
    void run_search();
    void open_index_selection();
    void jump_to_url();

    ChmFile file_;
    std::string window_type_;
    std::string home_topic_;
    std::vector<SitemapEntry> contents_;
    std::vector<SitemapEntry> index_;
    std::vector<Page> pages_;
    QTabWidget* tabs_;
    QTreeWidget* contents_tree_;
    QLineEdit* index_keyword_;
    QListWidget* index_list_;
    QLineEdit* search_query_;
    QListWidget* search_results_;
    QMenu* options_menu_;
    TopicBrowser* topic_;
};

} // namespace help_engine
