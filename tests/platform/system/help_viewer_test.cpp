// The help viewer over the program's own help file: reading the file,
// every command of the help call, and the viewer's tabs and topics.
#include "support/damaged_help_files.h"
#include "support/help_file_probe.h"
#include "support/system_box.h"

#include "platform/com/scratch_registry.h"
#include "support/responder.h"
#include "platform/system/chm_file.h"
#include "platform/system/help_engine.h"
#include "platform/system/help_popup.h"
#include "platform/system/help_viewer.h"
#include "platform/system/html_help.h"

#include <QAction>
#include <QApplication>
#include <QInputDialog>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QTextBrowser>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace fs = std::filesystem;
using help_engine::ChmFile;
using help_engine::HelpViewer;

namespace {

// The file in the build directory is shared by the tests and stays as built; a test that needs a
// changed or moved file works on a copy of its own.
const std::string help_file = PLOTWISE_BIN_DIR "/vekta_Help.chm";

// The tests work through HtmlHelpA and the handle it returns. Viewers outlive the call that opens
// them, so a test left to itself would hand its windows on to the next; the teardown closes them
// and checks that none remains.
class HelpCall : public ::testing::Test {
protected:
    void TearDown() override
    {
        HtmlHelpA(0, "", HH_CLOSE_ALL, 0);
        // Events run before the checks, so that work the closing left in the queue is done by
        // then.
        QApplication::processEvents();
        EXPECT_TRUE(help_engine::open_viewers().empty());
        // An answer still queued means that a dialog the test counted on never came, and it could
        // answer some later dialog instead.
        EXPECT_EQ(forms::Responder::pending(), 0u);
    }

    // Throws rather than asserts, because the ASSERT macros of GoogleTest cannot leave a function
    // that returns a value. The exception fails the test before a null viewer is used.
    static HelpViewer& viewer(std::int32_t handle)
    {
        HelpViewer* v = help_engine::find_viewer(handle);
        if (!v)
            throw std::runtime_error("no viewer for the handle");
        return *v;
    }

    // Made anew for each test and destroyed after its TearDown; its folder also serves as a
    // scratch directory.
    ScratchRegistry registry_;
};

// The last argument of HtmlHelpA is an integer whose meaning depends on the command: a context
// number, or the address of a string or record. What it points to must live until the call
// returns.
std::intptr_t address(const void* p) { return reinterpret_cast<std::intptr_t>(p); }

} // namespace

TEST(ChmFile, ReadsTheProgramsHelpFile)
{
    auto f = ChmFile::open(help_file);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->title(), "PLOTWISE Help");
    EXPECT_EQ(f->default_topic(), "pages/welcome.html");
    EXPECT_EQ(f->default_window(), "basic");
    // Window types are found whatever the case of their name: the file calls this one "basic". A
    // name it does not hold gives null, as "wide" does below.
    const auto* basic = f->window_type("BASIC");
    ASSERT_NE(basic, nullptr);
    EXPECT_EQ(basic->caption, "PLOTWISE Help");
    EXPECT_EQ(basic->contents_file, "contents.hhc");
    EXPECT_EQ(basic->index_file, "index.hhk");
    EXPECT_EQ(basic->right - basic->left, 960);
    EXPECT_EQ(f->window_type("wide"), nullptr);
    EXPECT_EQ(f->topic_of_context(1030), "pages/function_keys.html");
    EXPECT_EQ(f->topic_of_context(1070), "pages/surface_plots.html");
    // A number the file does not map gives an empty result, not the default topic.
    EXPECT_FALSE(f->topic_of_context(7));
    EXPECT_TRUE(f->read("Pages/Store.HTML"));
    EXPECT_FALSE(f->read("pages/none.html"));
    EXPECT_EQ(f->pages().size(), 8u);
}

TEST(ChmFile, StoredFilesAreFoundWhateverTheCaseOfTheirPath)
{
    // Links in pages and the program's own calls name files in mixed case;
    // the file stores them in lower case.
    auto f = ChmFile::open(help_file);
    ASSERT_TRUE(f);
    const auto exact = f->read("/pages/store.html");
    ASSERT_TRUE(exact);
    // The spellings differ in case, in the leading slash and, in the last one, in a backslash for
    // the slash; each must give the same bytes as the exact path.
    for (const char* spelt : {"Pages/Store.HTML", "/PAGES/STORE.HTML", "pages/store.html", "pAgEs\\sToRe.HtMl"}) {
        SCOPED_TRACE(spelt);
        EXPECT_TRUE(f->contains(spelt));
        EXPECT_EQ(f->read(spelt), exact);
    }
    // One letter short of a stored path is no match: the whole path has to agree.
    EXPECT_FALSE(f->read("Pages/Store.HTM"));
    EXPECT_FALSE(f->contains("Pages/Store.HTM"));
}

TEST(ChmFile, AllPagesReadAtOnceReadAsEachAlone)
{
    // The viewer's search reads them all at opening, in the order they lie in the file.
    auto f = ChmFile::open(help_file);
    ASSERT_TRUE(f);
    const auto all = f->read_pages();
    ASSERT_EQ(all.size(), f->pages().size());
    for (std::size_t i = 0; i < all.size(); ++i) {
        EXPECT_EQ(all[i].first, f->pages()[i]);
        // Two empty results compare equal, so without this a page that fails to read both ways
        // would pass the comparison below.
        ASSERT_TRUE(all[i].second) << all[i].first;
        EXPECT_EQ(all[i].second, f->read(all[i].first)) << all[i].first;
    }
}

TEST(ChmFile, RefusesWhatIsNotAHelpFile)
{
    const fs::path junk = fs::temp_directory_path() / "plotwise-not-help.chm";
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before the file is opened below.
    std::ofstream(junk) << "plain text, not a compiled help file\n";
    EXPECT_FALSE(ChmFile::open(junk.string()));
    EXPECT_FALSE(ChmFile::open((fs::temp_directory_path() / "plotwise-absent.chm").string()));
    fs::remove(junk);
}

TEST(ChmFile, EveryContentsAndIndexEntryOpensAStoredPage)
{
    auto f = ChmFile::open(help_file);
    ASSERT_TRUE(f);
    for (const std::string& sitemap : {f->contents_file(), f->index_file()}) {
        // A list that cannot be read becomes an empty text with no entries, which the count below
        // then reports.
        const auto entries = help_engine::parse_sitemap(f->read(sitemap).value_or(""));
        ASSERT_GE(entries.size(), 8u) << sitemap;
        for (const auto& e : entries)
            EXPECT_TRUE(f->contains(e.local)) << sitemap << ": " << e.name << " -> " << e.local;
    }
}

TEST(HelpSitemap, NestsEntriesAndSkipsWhatIsNotOne)
{
    // Of the four outer objects two count: the one of another type and the one without a name are
    // dropped. The inner list follows the first object, so its entry becomes that one's child, and
    // its tags in capitals read like the others. The &amp; in the first name is decoded.
    const auto entries = help_engine::parse_sitemap(
        "<ul><li><object type=\"text/sitemap\"><param name=\"Name\" value=\"A &amp; B\">"
        "<param name=\"Local\" value=\"a.html\"></object>"
        "<ul><li><OBJECT type=\"text/sitemap\"><PARAM name=\"Name\" value=\"child\"></OBJECT></ul>"
        "<li><object type=\"text/other\"><param name=\"Name\" value=\"no\"></object>"
        "<li><object type=\"text/sitemap\"><param name=\"Local\" value=\"nameless.html\"></object>"
        "<li><object type=\"text/sitemap\"><param name=\"Name\" value=\"last\"></object></ul>");
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].name, "A & B");
    EXPECT_EQ(entries[0].local, "a.html");
    ASSERT_EQ(entries[0].children.size(), 1u);
    EXPECT_EQ(entries[0].children[0].name, "child");
    EXPECT_EQ(entries[1].name, "last");
}

TEST(HelpSitemap, EndlessNestingStopsAtTheDeepestLevelAndKeepsItsEntries)
{
    // Deep enough that a parser calling itself once for each level would be likely to run out of
    // stack.
    const int levels = 1'000'000;
    std::string html;
    // Each level adds 9 characters, 4 to open the list and 5 to close it; the 200 leave room for
    // the two entries.
    html.reserve(levels * 9 + 200);
    for (int i = 0; i < levels; ++i)
        html += "<ul>";
    html += "<li><object type=\"text/sitemap\"><param name=\"Name\" value=\"deep\"></object>";
    for (int i = 0; i < levels; ++i)
        html += "</ul>";
    html += "<ul><li><object type=\"text/sitemap\"><param name=\"Name\" value=\"after\"></object></ul>";
    const auto entries = help_engine::parse_sitemap(html);
    std::size_t depth = 0;
    const help_engine::SitemapEntry* e = entries.empty() ? nullptr : &entries.front();
    // Follows the first child down until an entry has none, so that e ends at the deepest entry
    // and depth holds the steps taken from the top level.
    while (e && !e->children.empty()) {
        ++depth;
        e = &e->children.front();
    }
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->name, "deep");
    EXPECT_LT(depth, help_engine::sitemap_depth_limit);
    // The entry behind the nest must still come out at the top level: it would be lost if parsing
    // ended at the limit, and could land below "deep" if the closing tags were miscounted.
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries.back().name, "after");
}

TEST_F(HelpCall, OpensContentsIndexAndSearchInTheNamedWindow)
{
    // The part after the > names the window type that the viewer takes its caption and lists from.
    const std::string file = help_file + ">basic";
    const std::int32_t contents = HtmlHelpA(0, file.c_str(), HH_DISPLAY_TOC, 0);
    ASSERT_NE(contents, 0);
    HelpViewer& v = viewer(contents);
    EXPECT_TRUE(v.isVisible());
    EXPECT_EQ(v.windowTitle(), "PLOTWISE Help");
    EXPECT_EQ(v.window_type(), "basic");
    EXPECT_EQ(v.current_tab(), "Contents");
    EXPECT_EQ(v.current_topic(), "pages/welcome.html");
    auto* tree = v.findChild<QTreeWidget*>("contents_tree");
    ASSERT_EQ(tree->topLevelItemCount(), 8);
    EXPECT_EQ(tree->topLevelItem(0)->text(0), "Welcome to PLOTWISE");
    // The contents tree follows the topic shown: the welcome page is the default topic and also
    // the first entry.
    EXPECT_EQ(tree->currentItem(), tree->topLevelItem(0));

    // A further call for the same file and window gives the same handle, so v stays good through
    // the test.
    EXPECT_EQ(HtmlHelpA(0, file.c_str(), HH_DISPLAY_INDEX, 0), contents);
    EXPECT_EQ(v.current_tab(), "Index");
    EXPECT_GE(v.findChild<QListWidget*>("index_list")->count(), 30);

    HH_FTS_QUERY query;
    query.pszSearchQuery = "";
    query.fExecute = 1;
    EXPECT_EQ(HtmlHelpA(0, file.c_str(), HH_DISPLAY_SEARCH, address(&query)), contents);
    EXPECT_EQ(v.current_tab(), "Search");
    // A search for nothing finds no page, rather than every page.
    EXPECT_EQ(v.findChild<QListWidget*>("search_results")->count(), 0);

    query.pszSearchQuery = "Anaglyph glasses";
    HtmlHelpA(0, file.c_str(), HH_DISPLAY_SEARCH, address(&query));
    auto* results = v.findChild<QListWidget*>("search_results");
    ASSERT_EQ(results->count(), 1);
    EXPECT_EQ(results->item(0)->text(), "Drawing options");
    // Four calls have been made by now, and they all used the one viewer.
    EXPECT_EQ(help_engine::open_viewers().size(), 1u);
}

TEST_F(HelpCall, ShowsTopicsByAddressAndContextNumber)
{
    const std::int32_t h = HtmlHelpA(0, help_file.c_str(), HH_DISPLAY_TOPIC, address("pages/store.html"));
    ASSERT_NE(h, 0);
    EXPECT_EQ(viewer(h).current_topic(), "pages/store.html");
    EXPECT_NE(viewer(h).findChild<QTextBrowser*>("topic")->toPlainText().indexOf("Show the catalogue"), -1);
    // The topic can also stand in the file argument, after a double colon; the last argument is
    // then 0.
    const std::string inner = help_file + "::/pages/printing.html";
    EXPECT_EQ(HtmlHelpA(0, inner.c_str(), HH_DISPLAY_TOPIC, 0), h);
    EXPECT_EQ(viewer(h).current_topic(), "pages/printing.html");
    EXPECT_EQ(HtmlHelpA(0, help_file.c_str(), HH_HELP_CONTEXT, 1030), h);
    EXPECT_EQ(viewer(h).current_topic(), "pages/function_keys.html");

    // A failed call returns 0 and leaves the open viewer alone: neither the unmapped number nor
    // the absent page moves it off the function keys page.
    EXPECT_EQ(HtmlHelpA(0, help_file.c_str(), HH_HELP_CONTEXT, 4), 0);
    EXPECT_EQ(HtmlHelpA(0, help_file.c_str(), HH_DISPLAY_TOPIC, address("pages/none.html")), 0);
    EXPECT_EQ(viewer(h).current_topic(), "pages/function_keys.html");
}

TEST_F(HelpCall, APageThatIsNoPageIsRefusedWithAMessageNotShown)
{
    // The directory leads the page to binary bytes that decode well: the
    // viewer says so rather than showing them as text.
    QTemporaryDir dir;
    const std::string copy = dir.filePath("binary-page.chm").toStdString();
    // The copy's directory entry for the store page keeps its length but starts where the search
    // index does. Should the copy not be possible, the bytes are empty and the check of the
    // reading below stops the test.
    std::ofstream(copy, std::ios::binary) << help_file_with_binary_page(help_file, "/pages/store.html");
    // The copy must still read as a help file, so that the refusal below is owed to the page and
    // not to the file.
    const HelpFileReading reading = read_help_file_in_child([&] { return copy; });
    ASSERT_EQ(reading.outcome, HelpFileReading::Outcome::read) << reading;
    const std::string argument = copy + ">basic";
    QString title, text;
    // Set up before the call, since the box appears during it; title and text are filled in when
    // the box is answered.
    answer_next_system_box(title, text);
    EXPECT_EQ(HtmlHelpA(0, argument.c_str(), HH_DISPLAY_TOPIC, address("pages/store.html")), 0);
    EXPECT_EQ(title, "HTML Help");
    EXPECT_EQ(text.toStdString(), copy + " has a damaged topic, pages/store.html, so it cannot be shown.");
    // Qt holds back objects marked with deleteLater until their event is delivered. Delivering
    // those events here lets a viewer given up by the call go before the list is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(help_engine::open_viewers().empty());
    // The other pages show as ever, and the search leaves the damaged one out.
    const std::int32_t h = HtmlHelpA(0, argument.c_str(), HH_DISPLAY_TOC, 0);
    ASSERT_NE(h, 0);
    EXPECT_EQ(viewer(h).current_topic(), "pages/welcome.html");
    // The store page holds this word in the built file, so it would be listed here too if its
    // bytes were still its own.
    EXPECT_EQ(viewer(h).search("catalogue"), std::vector<std::string>{"pages/printing.html"});
}

TEST_F(HelpCall, NothingOpensForAMissingOrBrokenFile)
{
    const std::string missing = (fs::temp_directory_path() / "plotwise-absent.chm").string();
    EXPECT_EQ(HtmlHelpA(0, missing.c_str(), HH_DISPLAY_TOC, 0), 0);
    EXPECT_EQ(HtmlHelpA(0, nullptr, HH_DISPLAY_TOC, 0), 0);
    // The file is good here; the command number alone makes the call fail.
    EXPECT_EQ(HtmlHelpA(0, help_file.c_str(), 77, 0), 0);
    EXPECT_TRUE(help_engine::open_viewers().empty());
}

TEST_F(HelpCall, PathsReachTheViewerAsTheyStand)
{
    // Had a shell read these names, the touch commands in them would leave files called pwned or
    // pwned2. The checks at the end look for both.
    const fs::path folder = registry_.folder() / "odd $(touch pwned) 'name'";
    fs::create_directories(folder);
    const fs::path copy = folder / "a b;touch pwned2`x`.chm";
    fs::copy_file(help_file, copy);
    const fs::path before = fs::current_path();
    // A file made under a relative name lands in the current directory, so that is moved to where
    // the checks look.
    fs::current_path(registry_.folder());
    const std::string file = copy.string() + ">basic";
    const std::int32_t h = HtmlHelpA(0, file.c_str(), HH_DISPLAY_TOC, 0);
    // Put back before the assertion, which may leave the test early and would otherwise strand
    // later tests in the scratch folder.
    fs::current_path(before);
    ASSERT_NE(h, 0);
    EXPECT_EQ(viewer(h).file().path(), copy.string());
    EXPECT_FALSE(fs::exists(registry_.folder() / "pwned"));
    EXPECT_FALSE(fs::exists(registry_.folder() / "pwned2"));
}

TEST_F(HelpCall, KeywordAndLinkLookups)
{
    // Names are separated by semicolons and a name that is not found is passed over: "nothing; F1
    // to F12" arrives by its second name. Where no name is found, the url gives the page. The last
    // row must end at its url, not at the page the keyword Stereo leads to.
    struct Case {
        std::uint32_t command;
        const char* names;
        const char* url;
        const char* topic;
    } const cases[] = {
        {HH_KEYWORD_LOOKUP, "Stereo", nullptr, "pages/drawing_options.html"},
        {HH_KEYWORD_LOOKUP, "nothing; F1 to F12", nullptr, "pages/function_keys.html"},
        {HH_KEYWORD_LOOKUP, "nothing", "pages/printing.html", "pages/printing.html"},
        {HH_ALINK_LOOKUP, "ranges", nullptr, "pages/entering_functions.html"},
        {HH_ALINK_LOOKUP, "Storage Files", nullptr, "pages/store.html"},
        {HH_ALINK_LOOKUP, "stereo", "pages/surface_plots.html", "pages/surface_plots.html"},
    };
    for (const auto& c : cases) {
        // A new record for each case, so that no field carries over from the one before.
        HH_AKLINK link;
        link.pszKeywords = c.names;
        link.pszUrl = c.url;
        const std::int32_t h = HtmlHelpA(0, help_file.c_str(), c.command, address(&link));
        ASSERT_NE(h, 0) << c.names;
        EXPECT_EQ(viewer(h).current_topic(), c.topic) << c.names;
    }
}

TEST_F(HelpCall, ALookupThatFindsNothingSaysSoOrOpensTheIndex)
{
    HH_AKLINK link;
    link.pszKeywords = "no such keyword";
    // With neither a message nor the index flag set, the failure shows only in the returned 0.
    EXPECT_EQ(HtmlHelpA(0, help_file.c_str(), HH_KEYWORD_LOOKUP, address(&link)), 0);

    link.pszMsgText = "Nothing is known about that.";
    link.pszMsgTitle = "Lookup";
    QString title, text;
    answer_next_system_box(title, text);
    EXPECT_EQ(HtmlHelpA(0, help_file.c_str(), HH_KEYWORD_LOOKUP, address(&link)), 0);
    EXPECT_EQ(text, "Nothing is known about that.");
    EXPECT_EQ(title, "Lookup");

    // The message is taken out again, so that the index flag is tried by itself.
    link.pszMsgText = nullptr;
    link.fIndexOnFail = 1;
    const std::int32_t h = HtmlHelpA(0, help_file.c_str(), HH_KEYWORD_LOOKUP, address(&link));
    ASSERT_NE(h, 0);
    EXPECT_EQ(viewer(h).current_tab(), "Index");
}

TEST_F(HelpCall, PopupsShowTextFromTheFileOrTheRecord)
{
    HH_POPUP popup;
    popup.idString = 2;
    popup.pt = {300, 200};
    // The low byte is red, as in a Windows COLORREF, so 0x0000ff must come out as QColor(255, 0,
    // 0) and not as blue.
    popup.clrForeground = 0x0000ff;
    popup.clrBackground = 0xffffff;
    // Face, size, character set and styles, parted by commas; the blank at the end must not spoil
    // the last style.
    popup.pszFont = "Liberation Sans, 14, ascii, Bold Italic ";
    const std::string source = help_file + "::/popups.txt";
    const std::int32_t h = HtmlHelpA(0, source.c_str(), HH_DISPLAY_TEXT_POPUP, address(&popup));
    ASSERT_NE(h, 0);
    help_engine::HelpPopup* p = help_engine::find_popup(h);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->isVisible());
    EXPECT_EQ(p->text(), "F1 types pi in a range box; F2 to F12 type 2*pi to 12*pi. Hold Shift for a minus sign.");
    EXPECT_EQ(p->text_colour(), QColor(255, 0, 0));
    EXPECT_EQ(p->back_colour(), QColor(255, 255, 255));
    EXPECT_EQ(p->pos(), QPoint(300, 200));
    const QFont f = p->findChild<QLabel*>("popup_text")->font();
    EXPECT_TRUE(f.bold());
    EXPECT_TRUE(f.italic());
    EXPECT_FALSE(f.underline());
    EXPECT_EQ(f.pointSize(), 14);

    // Text in the colour of its ground would not show: the usual pair instead.
    HH_POPUP literal;
    literal.pszText = "A literal text";
    literal.clrForeground = 0;
    literal.clrBackground = 0;
    // With no file named, the text comes from the record itself.
    const std::int32_t l = HtmlHelpA(0, nullptr, HH_DISPLAY_TEXT_POPUP, address(&literal));
    ASSERT_NE(help_engine::find_popup(l), nullptr);
    EXPECT_EQ(help_engine::find_popup(l)->text(), "A literal text");
    EXPECT_NE(help_engine::find_popup(l)->text_colour(), help_engine::find_popup(l)->back_colour());

    // The file has no text under this number, and the literal below is empty: in both cases no
    // popup is made and the call returns 0.
    popup.idString = 99;
    EXPECT_EQ(HtmlHelpA(0, source.c_str(), HH_DISPLAY_TEXT_POPUP, address(&popup)), 0);
    literal.pszText = "";
    EXPECT_EQ(HtmlHelpA(0, nullptr, HH_DISPLAY_TEXT_POPUP, address(&literal)), 0);
    // Closing everything takes the popups along with the viewers, after which the old handle finds
    // nothing.
    HtmlHelpA(0, "", HH_CLOSE_ALL, 0);
    QApplication::processEvents();
    EXPECT_EQ(help_engine::find_popup(h), nullptr);
}

TEST_F(HelpCall, TheJumpCommandAsksForAnAddressUntilItIsRemoved)
{
    const std::int32_t h = HtmlHelpA(0, help_file.c_str(), HH_DISPLAY_TOC, 0);
    HelpViewer& v = viewer(h);
    auto* menu = v.findChild<QMenu*>();
    ASSERT_NE(menu, nullptr);
    // Queued before the command is triggered, because the trigger does not return until the dialog
    // has been answered. The assertion inside leaves only this function, not the test.
    forms::Responder::push([](QWidget* w) {
        auto* dlg = qobject_cast<QInputDialog*>(w);
        ASSERT_NE(dlg, nullptr);
        forms::Responder::type(dlg, "", "pages/surface_plots.html");
        forms::Responder::press(Qt::Key_Return);
    });
    menu->actions().front()->trigger();
    EXPECT_EQ(v.current_topic(), "pages/surface_plots.html");
    EXPECT_TRUE(help_engine::delete_menu_command(h, HelpViewer::jump_to_url_command));
    QApplication::processEvents();
    EXPECT_TRUE(menu->actions().isEmpty());
    // Removing succeeds once; a command already gone and a handle with no viewer both give false.
    EXPECT_FALSE(help_engine::delete_menu_command(h, HelpViewer::jump_to_url_command));
    EXPECT_FALSE(help_engine::delete_menu_command(12345, HelpViewer::jump_to_url_command));
}
