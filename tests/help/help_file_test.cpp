// The help file: its sources compile, and the compiled file that ships next
// to the program holds every page with working links, the contents, the
// index, the window type "basic", the context numbers and the popup texts.
#include "platform/system/chm_file.h"
#include "platform/system/help_sitemap.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <filesystem>
#include <gtest/gtest.h>
#include <set>

namespace fs = std::filesystem;
using help_engine::ChmFile;

namespace {

// PLOTWISE_BIN_DIR is a string literal from the build, joined to the file name at compile time.
const std::string shipped = PLOTWISE_BIN_DIR "/vekta_Help.chm";

} // namespace

// Compiles a temporary copy of the sources and compares the result page by page with the shipped
// file. A page edited without rebuilding the shipped file therefore fails here.
TEST(HelpFile, ItsSourcesCompile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const fs::path stage = dir.path().toStdString();
    // The project is compiled in the copy, so the output lands there and goes away with the
    // temporary directory.
    fs::copy(PLOTWISE_HELP_SOURCES, stage, fs::copy_options::recursive);
    QProcess chmcmd;
    chmcmd.setWorkingDirectory(dir.path());
    chmcmd.start("chmcmd", {"--verbosity", "0", "vekta_Help.hhp"});
    // False when chmcmd could not be started as well as when it needs more than 60 seconds, so the
    // tool has to be on the search path.
    ASSERT_TRUE(chmcmd.waitForFinished(60000));
    EXPECT_EQ(chmcmd.exitCode(), 0) << chmcmd.readAllStandardError().toStdString();
    auto built = ChmFile::open((stage / "vekta_Help.chm").string());
    ASSERT_TRUE(built);
    auto ships = ChmFile::open(shipped);
    ASSERT_TRUE(ships);
    EXPECT_EQ(built->pages(), ships->pages());
    for (const auto& page : built->pages())
        EXPECT_EQ(built->read(page), ships->read(page)) << page << " differs from the shipped file";
}

TEST(HelpFile, EveryPageHasATitleAndEveryLinkOpensAStoredFile)
{
    auto f = ChmFile::open(shipped);
    ASSERT_TRUE(f);
    // The capture stops at a # or the closing quote: "a.html#top" gives "a.html", while "#top"
    // gives an empty target, which the loop skips as a link within the page.
    const QRegularExpression link(R"((?:href|src)\s*=\s*"([^"#]*)[^"]*")", QRegularExpression::CaseInsensitiveOption);
    int links = 0;
    for (const auto& page : f->pages()) {
        // A page that cannot be read becomes an empty text and so fails the title check.
        const QString html = QString::fromStdString(f->read(page).value_or(""));
        EXPECT_TRUE(html.contains("<title>")) << page;
        const fs::path folder = fs::path(page).parent_path();
        for (auto it = link.globalMatch(html); it.hasNext();) {
            const std::string target = it.next().captured(1).toStdString();
            if (target.empty())
                continue;
            ++links;
            // Links are relative to the page's folder. From "pages/graph_kinds.html", a target
            // "../x.css" becomes "pages/../x.css" and then "x.css", the form in which stored names
            // are looked up.
            EXPECT_TRUE(f->contains((folder / target).lexically_normal().string())) << page << " -> " << target;
        }
    }
    // Keeps the test from passing because the pattern matched little or nothing.
    EXPECT_GE(links, 20);
}

TEST(HelpFile, DescribesWhatTheProgramDoes)
{
    auto f = ChmFile::open(shipped);
    ASSERT_TRUE(f);
    // A missing contents file yields an empty text here, and the topic checks below then report
    // the names not found.
    const auto contents = help_engine::parse_sitemap(f->read(f->contents_file()).value_or(""));
    std::set<std::string> names;
    for (const auto& e : contents)
        names.insert(e.name);
    for (const char* topic : {"The nine kinds of graph", "Entering functions and ranges", "The function keys",
                              "The function store", "Printing", "Surface plots"})
        EXPECT_TRUE(names.count(topic)) << topic;
    const std::string kinds = f->read("pages/graph_kinds.html").value_or("");
    for (const char* kind :
         {"3D, z = f(x,y)", "3D, Parametric surface, x/y/z = f(u,v)", "3D, Parametric line. x/y/z = f(t)",
          "3D, Polar, r = f(a,b)", "3D, Polar parametric, r/a/z = f(t)", "3D, Polar, z = f(r,a)", "2D, y = f(x)",
          "2D, Polar, r = f(a)", "2D, Parametric line, x/y = f(t)"})
        EXPECT_NE(kinds.find(kind), std::string::npos) << kind;
    ASSERT_NE(f->window_type("basic"), nullptr);
    EXPECT_EQ(f->default_window(), "basic");
    // Eight context numbers, 1000 to 1070 in steps of ten, each of which has to lead to a topic.
    for (std::uint32_t id = 1000; id <= 1070; id += 10)
        EXPECT_TRUE(f->topic_of_context(id)) << id;
    const std::string popups = f->read("popups.txt").value_or("");
    EXPECT_NE(popups.find(".topic 1"), std::string::npos);
    EXPECT_NE(popups.find(".topic 3"), std::string::npos);
}
