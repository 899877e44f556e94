// The help class's road into the viewer: the file checks with their
// messages, contents, index, search, topics, lookups and popups.
#include "graph/help/help_fixture.h"
#include "support/damaged_help_files.h"
#include "support/help_file_probe.h"

#include "platform/runtime/runtime_error.h"
#include "platform/system/help_engine.h"
#include "platform/system/help_popup.h"
#include "platform/system/help_viewer.h"

#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QMenu>
#include <QWhatsThis>

#include <fstream>

using help_engine::HelpViewer;

namespace {

// The tail of the missing-file message; tests put "The file " and the full path before it.
const std::string missing_text_end =
    " does not exist.\nPlease make sure the correct path and file name have been specified.";

// Gives null for two or more viewers as well as for none, so a non-null result also proves that no
// second window was left open.
HelpViewer* only_viewer()
{
    const auto open = help_engine::open_viewers();
    return open.size() == 1 ? open.front() : nullptr;
}

using Display = void (HTMLHelp::*)(std::int32_t);

// One row per display command, so that the tests below run the same checks on each; tab is the
// caption the viewer must then show as current.
struct DisplayCase {
    const char* name;
    Display method;
    const char* tab;
};

const DisplayCase display_cases[] = {
    {"contents", &HTMLHelp::HHDisplayContents, "Contents"},
    {"index", &HTMLHelp::HHDisplayIndex, "Index"},
    {"search", &HTMLHelp::HHDisplaySearch, "Search"},
};

} // namespace

// Pins the defaults that later tests lean on, such as HHShowOnTop being off until it is set.
TEST_F(HelpClass, StartsEmpty)
{
    EXPECT_EQ(help.CHMFile(), "");
    EXPECT_EQ(help.HHWindow(), "");
    EXPECT_FALSE(help.HHShowOnTop());
    EXPECT_EQ(help.HHTopicID(), 0);
    EXPECT_EQ(help.HHRegFileName(), "");
    EXPECT_FALSE(help.HHRegFileExists());
    EXPECT_FALSE(help.HHPopupCustomColors());
}

TEST_F(HelpClass, EachDisplayCommandOpensItsTabInTheBasicWindow)
{
    // The viewer is not closed between rounds, so from the second round on only_viewer also checks
    // that another command does not add a window beside the first.
    for (const auto& c : display_cases) {
        // Any spelling of the help file's name finds the one file.
        help.CHMFile((folder / "VEKTA_help.chm").string());
        help.HHWindow("basic");
        (help.*c.method)(0);
        // The display call has rewritten the property from the spelling set above to the real path
        // of the file.
        EXPECT_EQ(help.CHMFile(), help_file) << c.name;
        HelpViewer* v = only_viewer();
        ASSERT_NE(v, nullptr) << c.name;
        EXPECT_EQ(help.HHWndHandle(), static_cast<std::int32_t>(v->winId())) << c.name;
        EXPECT_EQ(v->current_tab(), c.tab) << c.name;
        EXPECT_EQ(v->window_type(), "basic");
        EXPECT_EQ(v->current_topic(), "pages/welcome.html");
        EXPECT_TRUE(v->isVisible());
    }
    EXPECT_TRUE(boxes.empty());
}

TEST_F(HelpClass, AMissingFileIsNamedInFullAndNothingOpens)
{
    for (const auto& c : display_cases) {
        // The comparison below covers the whole list, so a message left from the round before
        // would fail it.
        boxes.clear();
        help.CHMFile((folder / "gone.chm").string());
        expect_boxes();
        (help.*c.method)(0);
        EXPECT_EQ(boxes, (std::vector{box("The file " + (folder / "gone.chm").string() + missing_text_end, 48)}))
            << c.name;
        EXPECT_TRUE(help_engine::open_viewers().empty()) << c.name;
    }
}

// Each damaged copy in place of the program's help file: read first in a
// child process under a time bound, so that a reader that crashes or hangs
// on it fails this copy's test alone; then each display command on it.
class DamagedHelpClass : public HelpClass, public ::testing::WithParamInterface<DamagedHelpFile> {};

// An empty fault marks a copy that must still open despite its damage; any other fault is the
// phrase the refusal message has to contain.
TEST_P(DamagedHelpClass, IsRefusedWithAMessageOrShownAndTheProgramGoesOn)
{
    const DamagedHelpFile& damaged = GetParam();
    const std::string built = PLOTWISE_BIN_DIR "/vekta_Help.chm";
    // The lambda overwrites help_file with the damaged bytes, and the display commands further
    // down then open that same file.
    const HelpFileReading reading = read_help_file_in_child([&] {
        std::ofstream(help_file, std::ios::binary | std::ios::trunc) << damaged_help_file_bytes(built, damaged.name);
        return help_file;
    });
    // This has to be an ASSERT: it ends the test before a copy that crashed or hung the child can
    // be opened in the test process itself.
    ASSERT_EQ(reading.outcome,
              damaged.fault.empty() ? HelpFileReading::Outcome::read : HelpFileReading::Outcome::refused)
        << reading;
    for (const auto& c : display_cases) {
        boxes.clear();
        help.CHMFile(help_file);
        help.HHWindow("basic");
        // No box is announced with expect_boxes on this path, because a copy that can be read must
        // open without any message.
        if (damaged.fault.empty()) {
            (help.*c.method)(0);
            EXPECT_TRUE(boxes.empty()) << c.name;
            ASSERT_NE(only_viewer(), nullptr) << c.name;
            EXPECT_EQ(only_viewer()->current_tab(), c.tab);
            EXPECT_EQ(only_viewer()->current_topic(), "pages/welcome.html");
            continue;
        }
        expect_boxes();
        (help.*c.method)(0);
        ASSERT_EQ(boxes.size(), 1u) << c.name;
        // The whole sentence is the path, a space, the fault and the fixed ending, so the wording
        // of each fault must fit between them.
        EXPECT_EQ(boxes[0], (SystemBox{"HTML Help", help_file + " " + damaged.fault + ", so it cannot be shown.", 48}))
            << c.name;
        EXPECT_TRUE(help_engine::open_viewers().empty()) << c.name;
    }
}

// Each damaged copy becomes a test of its own, named after the copy, so a failure shows which
// damage caused it.
INSTANTIATE_TEST_SUITE_P(Copies, DamagedHelpClass, ::testing::ValuesIn(damaged_help_files()),
                         [](const auto& info) { return test_name_of(info.param); });

// Such a name gets its own message, different from the one for a missing file, and no viewer may
// open.
TEST_F(HelpClass, ANameThatIsNotAHelpFileIsRefused)
{
    for (const auto& c : display_cases) {
        boxes.clear();
        help.CHMFile(folder.string() + "/notes.txt");
        expect_boxes();
        (help.*c.method)(0);
        EXPECT_EQ(boxes, (std::vector{box(folder.string() + "/notes.txt is not a valid HTML Help file.", 48)}))
            << c.name;
    }
    EXPECT_TRUE(help_engine::open_viewers().empty());
}

TEST_F(HelpClass, ABareNameResolvesInTheProgramFolderWithoutRegardToCase)
{
    std::string name = "VEKTA_HELP.CHM";
    // The string is passed by reference and comes back as the resolved path, here with the
    // spelling the file has on disk.
    EXPECT_TRUE(help.EnsureFileExists(name));
    EXPECT_EQ(name, help_file);
    help.CHMFile("vekta_help.chm");
    help.HHDisplayContents();
    EXPECT_EQ(help.CHMFile(), help_file);
    ASSERT_NE(only_viewer(), nullptr);

    std::string absent = "absent.chm";
    expect_boxes();
    EXPECT_FALSE(help.EnsureFileExists(absent));
    // The name is resolved even when the check fails. The expected message below relies on that,
    // as it is built from absent after the call.
    EXPECT_EQ(absent, folder.string() + "/absent.chm");
    EXPECT_EQ(boxes, (std::vector{box("The file " + absent + missing_text_end, 48)}));
}

// Asking for the handle when none is kept returns 0 and also shows a message, so each such read
// adds one entry to boxes.
TEST_F(HelpClass, TheHandleIsKeptFromTheLastDisplay)
{
    expect_boxes();
    EXPECT_EQ(help.HHWndHandle(), 0);
    EXPECT_EQ(boxes, (std::vector{box("No HTML Help window handle to retrieve.", 48)}));

    // Without a window type the file's default window opens; the index then keeps no handle.
    help.CHMFile(help_file);
    // A window type of nothing but spaces has to count as none given.
    help.HHWindow("  ");
    help.HHDisplayIndex();
    ASSERT_NE(only_viewer(), nullptr);
    EXPECT_EQ(only_viewer()->window_type(), "basic");
    expect_boxes();
    EXPECT_EQ(help.HHWndHandle(), 0);
    // Search does keep its handle, even without a window type, unlike the index display just
    // before it.
    help.HHDisplaySearch();
    EXPECT_EQ(help.HHWndHandle(), static_cast<std::int32_t>(only_viewer()->winId()));
    // One box came from the read before any display and one from the read after the index; the
    // read after the search must add none.
    EXPECT_EQ(boxes.size(), 2u);
}

// The cases share one help object and run in order, each leaving its properties set for the next.
// The one with a default address comes last, so the earlier lookups cannot pass by falling back on
// it.
TEST_F(HelpClass, TopicsByAddressNumberKeywordAndLink)
{
    help.CHMFile(help_file);
    help.HHWindow("basic");
    struct Case {
        const char* what;
        std::function<void()> run;
        const char* topic;
    } const cases[] = {
        {"address",
         [&] {
             help.HHTopicURL("pages/printing.html");
             help.HHDisplayTopicURL();
         },
         "pages/printing.html"},
        {"number",
         [&] {
             help.HHTopicID(1050);
             help.HHDisplayTopicID();
         },
         "pages/store.html"},
        {"keyword",
         [&] {
             help.HHKeyword("superimpose");
             help.HHDisplayKeyword();
         },
         "pages/drawing_options.html"},
        {"link",
         [&] {
             help.HHALink("surface plots");
             help.HHDisplayALink();
         },
         "pages/surface_plots.html"},
        {"default",
         [&] {
             // The keyword matches nothing, so the default address is shown instead. The empty
             // boxes at the end prove that this fallback raises no message.
             help.HHKeyword("unknown");
             help.HHDefaultURL("pages/function_keys.html");
             help.HHDisplayKeyword();
         },
         "pages/function_keys.html"},
    };
    for (const auto& c : cases) {
        c.run();
        HelpViewer* v = only_viewer();
        ASSERT_NE(v, nullptr) << c.what;
        EXPECT_EQ(v->current_topic(), c.topic) << c.what;
        EXPECT_EQ(help.HHWndHandle(), static_cast<std::int32_t>(v->winId())) << c.what;
    }
    EXPECT_TRUE(boxes.empty());
}

// No default address is set here, so the failed lookup has nothing to fall back on and must use
// the caller's own text and title.
TEST_F(HelpClass, ALookupThatFindsNothingShowsItsMessage)
{
    help.CHMFile(help_file);
    help.HHALink("no such link");
    help.HHMsgText("No topic is linked to that.");
    help.HHMsgTitle("Links");
    expect_boxes();
    help.HHDisplayALink();
    EXPECT_EQ(boxes, (std::vector{SystemBox{"Links", "No topic is linked to that.", 48}}));
}

TEST_F(HelpClass, PopupsOfEachKind)
{
    // The popup opens at the pointer, so the pointer is put at a known place for the position
    // check below.
    QCursor::setPos(400, 300);
    help.CHMFile(help_file);
    help.HHPopupType(1);
    help.HHPopupFile("popups.txt");
    // Type 1 takes its text from a file, and this number picks the entry in popups.txt.
    help.HHPopupID(3);
    help.HHPopupTextBold(true);
    help.HHDisplayPopup();
    auto popups = QApplication::topLevelWidgets();
    help_engine::HelpPopup* shown = nullptr;
    // The visibility test matters because a closed popup may still be among the top-level widgets.
    for (QWidget* w : popups)
        if (auto* p = qobject_cast<help_engine::HelpPopup*>(w); p && p->isVisible())
            shown = p;
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->text(), "The plot button draws the graph with the options on the toolbar.");
    EXPECT_EQ(shown->pos(), QPoint(400, 300)) << "at the mouse pointer";
    EXPECT_TRUE(shown->findChild<QLabel*>()->font().bold());
    EXPECT_EQ(shown->findChild<QLabel*>()->font().family(), "Arial");
    shown->close();

    // The style returned to its defaults after the popup.
    help.HHPopupType(4);
    // Type 4 shows the text given here as it stands.
    help.HHPopupText("Literal text");
    help.HHPopupCustomColors(true);
    // The lowest byte is red and the third is blue: 0xff0000 gives QColor(0, 0, 255), blue, and
    // 0x00ffff gives QColor(255, 255, 0), yellow.
    help.HHPopupCustomTextColor(0xff0000);
    help.HHPopupCustomBackColor(0x00ffff);
    help.HHDisplayPopup();
    shown = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* p = qobject_cast<help_engine::HelpPopup*>(w); p && p->isVisible())
            shown = p;
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->text(), "Literal text");
    // Nothing here turned bold off, so this checks that the first popup's style did not carry
    // over.
    EXPECT_FALSE(shown->findChild<QLabel*>()->font().bold());
    EXPECT_EQ(shown->text_colour(), QColor(0, 0, 255));
    EXPECT_EQ(shown->back_colour(), QColor(255, 255, 0));
    shown->close();
    QApplication::processEvents();

    const auto visible_popups = [] {
        int n = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            n += qobject_cast<help_engine::HelpPopup*>(w) && w->isVisible();
        return n;
    };
    // Three calls that must show nothing: one with empty text, then types 3 and 0 with text
    // present. The count is taken once, after all three.
    help.HHPopupText("");
    help.HHDisplayPopup();
    help.HHPopupText("text");
    help.HHPopupType(3);
    help.HHDisplayPopup();
    help.HHPopupType(0);
    help.HHDisplayPopup();
    EXPECT_EQ(visible_popups(), 0);

    help.HHPopupType(1);
    help.HHPopupFile("popups.htm");
    expect_boxes();
    help.HHDisplayPopup();
    // The list has not been cleared since the test began, so this exact match also proves that the
    // three calls above gave no message.
    EXPECT_EQ(boxes,
              (std::vector{
                  box("The file specified as the text popup source, 'popups.htm', is not a valid popup file.", 48)}));
    EXPECT_EQ(visible_popups(), 0);

    // Type 2 takes its text from a string resource. The error for number 9 has to pass through
    // HHDisplayPopup as error 326 and not turn into a message box.
    help.HHPopupType(2);
    help.HHPopupID(9);
    try {
        help.HHDisplayPopup();
        ADD_FAILURE() << "a missing string resource must reach the caller";
    } catch (const runtime::RuntimeError& e) {
        EXPECT_EQ(e.number(), 326);
    }
}

TEST_F(HelpClass, WindowCommands)
{
    help.CHMFile(help_file);
    help.HHDisplayContents();
    HelpViewer* v = only_viewer();
    ASSERT_NE(v, nullptr);
    auto* menu = v->findChild<QMenu*>();
    // The menu must start with exactly one entry, or the empty menu checked below would prove
    // nothing.
    ASSERT_EQ(menu->actions().size(), 1);
    help.HHDeleteJumpURLSysMenu(help.HHWndHandle());
    QApplication::processEvents();
    EXPECT_TRUE(menu->actions().isEmpty());

    help.HHInvokeWhatsThisHelp(0);
    EXPECT_TRUE(QWhatsThis::inWhatsThisMode());
    // The mode belongs to the whole application, so leaving it on would affect whatever runs next.
    QWhatsThis::leaveWhatsThisMode();

    help.HHClose();
    // Pending events are run first, so that the list of open viewers is read after the close has
    // taken effect.
    QApplication::processEvents();
    EXPECT_TRUE(help_engine::open_viewers().empty());
}

// The same handle is passed both times and only HHShowOnTop differs, so the change of parent can
// come from nothing else.
TEST_F(HelpClass, TheCallerOwnsTheHelpWindowOnlyWhenShownOnTop)
{
    QWidget caller;
    caller.show();
    const auto handle = static_cast<std::int32_t>(caller.winId());
    help.CHMFile(help_file);
    help.HHDisplayContents(handle);
    ASSERT_NE(only_viewer(), nullptr);
    EXPECT_EQ(only_viewer()->parentWidget(), nullptr);
    // Closing the first viewer lets the second display start with none open, so the parent checked
    // next is that of a new window.
    help.HHClose();
    QApplication::processEvents();

    help.HHShowOnTop(true);
    help.HHDisplayContents(handle);
    ASSERT_NE(only_viewer(), nullptr);
    EXPECT_EQ(only_viewer()->parentWidget(), &caller);
    // A widget with a parent is normally embedded in it; this checks that the viewer is owned by
    // the caller yet stays a separate window.
    EXPECT_TRUE(only_viewer()->isWindow());
    // The viewer is closed while caller still exists, since a Qt parent deletes its children when
    // it is destroyed.
    help.HHClose();
    QApplication::processEvents();
}
