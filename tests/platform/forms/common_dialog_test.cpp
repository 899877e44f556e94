/*
 * Drives the open, colour and font dialogs as a user would and checks what CommonDialog hands
 * back. Showing a dialog blocks until it closes, so each test first queues its answers with
 * Responder::push and only then calls show_open, show_color or show_font. The queued functions run
 * while the dialog is up, and what they note in local variables is checked after the call returns.
 * Both fixtures end by checking that no answer is left over and that no further window went
 * unanswered.
 */
#include "platform/forms/common_dialog.h"

#include "support/responder.h"
#include "platform/runtime/runtime_error.h"

#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QFontDialog>
#include <QFontInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

using forms::Responder;

namespace {

class OpenDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        Responder::clear();
        Responder::set_strict(true);
        // The count is compared with this starting value at the end, so windows left unanswered
        // before this test do not fail it.
        unanswered = Responder::unanswered();
        dialog.dialog_title = "PICK";
        dialog.init_dir = folder();
        dialog.flags = forms::ofn_hide_read_only | forms::ofn_no_change_dir | forms::ofn_path_must_exist;
        dialog.filter = "PWZ Files (*.pwz)|*.pwz|";
        // Given without a dot: second becomes second.pwz.
        dialog.default_ext = "pwz";
        // With this off, a cancelled dialog returns normally instead of raising an error.
        dialog.cancel_error = false;
    }
    void TearDown() override
    {
        EXPECT_EQ(Responder::pending(), 0u);
        EXPECT_EQ(Responder::unanswered(), unanswered);
    }
    std::string folder() const { return dir.path().toStdString(); }

    // Answers the dialog by typing text and pressing Enter in the name box.
    static void type_name(const std::string& text)
    {
        // The text is captured by value because the answer runs later, inside show_open, when the
        // caller's string may be gone.
        Responder::push([text](QWidget* w) {
            Responder::type(w, "fileNameEdit", text);
            Responder::press(Qt::Key_Return);
        });
    }

    QTemporaryDir dir;
    // Declared before the dialog, which takes its address, and therefore destroyed after it.
    QWidget parent;
    forms::CommonDialog dialog{&parent, "cdc1"};
    int unanswered = 0;
};

} // namespace

TEST_F(OpenDialog, ATypedNameIsOneNameAndABareOneGetsTheDefaultExtension)
{
    struct Row {
        std::string typed;
        std::string chosen; // in the folder
    };
    // None of these files exists, so a new name is accepted as long as its folder is there. Quotes
    // are part of the name and do not split it into several, and an extension that is already
    // typed stays even if the filter does not list it.
    const Row rows[] = {
        {"second", "second.pwz"},   {"third.pwz", "third.pwz"},
        {"notes.txt", "notes.txt"}, {"odd \"q\" x.pwz", "odd \"q\" x.pwz"},
        {"\"q\"", "\"q\".pwz"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.typed);
        type_name(r.typed);
        dialog.show_open();
        EXPECT_EQ(dialog.file_name, folder() + "/" + r.chosen);
    }
}

TEST_F(OpenDialog, ANameInAFolderThatDoesNotExistIsRefusedAndTheDialogStaysOpen)
{
    std::string said;
    bool open_after = false;
    // The first answer is for the file dialog. Its Enter brings up the warning, which takes the
    // second answer before press returns, so open_after is read once the warning is gone.
    Responder::push([&](QWidget* w) {
        Responder::type(w, "fileNameEdit", "no-such-folder/x.pwz");
        Responder::press(Qt::Key_Return); // the warning below answers inside
        open_after = w->isVisible();
        // Without a window manager too, the keyboard is back in the dialog.
        Responder::type(w, "fileNameEdit", "x");
        Responder::press(Qt::Key_Return);
    });
    Responder::push([&](QWidget* w) {
        said = static_cast<QMessageBox*>(w)->text().toStdString();
        Responder::press(Qt::Key_Return);
    });
    dialog.show_open();
    // The name was typed relative to the folder, but the message gives the full path.
    EXPECT_EQ(said, folder() + "/no-such-folder/x.pwz\nThe path does not exist.\nCheck the path and try again.");
    EXPECT_TRUE(open_after);
    EXPECT_EQ(dialog.file_name, folder() + "/x.pwz");

    // The same for a quoted name.
    Responder::push([&](QWidget* w) {
        Responder::type(w, "fileNameEdit", "gone/\"q\"");
        Responder::press(Qt::Key_Return);
        open_after = w->isVisible();
        // The file dialog is still open after the refusal, so it has to be cancelled here or
        // show_open would not return.
        Responder::press(Qt::Key_Escape);
    });
    Responder::push([&](QWidget*) { Responder::press(Qt::Key_Escape); });
    dialog.show_open();
    EXPECT_TRUE(open_after);
    // A cancel clears the name; x.pwz from the showing before must not remain.
    EXPECT_EQ(dialog.file_name, "");
}

// A folder's full path and Enter enter the folder and leave the name box
// empty, so the name typed next is a name in that folder.
TEST_F(OpenDialog, AFolderTypedAndEnteredLeavesTheNameBoxToTheNextName)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("sub")));
    const std::string sub = folder() + "/sub";
    std::string box_after, directory_after;
    bool open_after = false;
    Responder::push([&](QWidget* w) {
        Responder::type(w, "fileNameEdit", sub);
        Responder::press(Qt::Key_Return);
        // Entering a folder must not count as choosing it, so the dialog is still open at this
        // point.
        open_after = w->isVisible();
        box_after = w->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text().toStdString();
        directory_after = static_cast<QFileDialog*>(w)->directory().absolutePath().toStdString();
        // The line break presses Enter. The keys go to no named widget, so this also shows that
        // the name box still has the keyboard.
        Responder::keys("neu\n");
    });
    dialog.show_open();
    EXPECT_TRUE(open_after);
    EXPECT_EQ(box_after, "");
    EXPECT_EQ(directory_after, sub);
    EXPECT_EQ(dialog.file_name, sub + "/neu.pwz");
}

namespace {

// The colour and font dialogs: a choice on OK, nothing changed on Cancel.
class ColourAndFontDialogs : public ::testing::Test {
protected:
    void SetUp() override
    {
        Responder::clear();
        Responder::set_strict(true);
        unanswered = Responder::unanswered();
    }
    void TearDown() override
    {
        EXPECT_EQ(Responder::pending(), 0u);
        EXPECT_EQ(Responder::unanswered(), unanswered);
    }
    // Queues an Escape for the next dialog, so it has to be called before the dialog is shown.
    static void reject()
    {
        Responder::push([](QWidget*) { Responder::press(Qt::Key_Escape); });
    }

    QWidget parent;
    forms::CommonDialog dialog{&parent, "cdc1"};
    int unanswered = 0;
};

} // namespace

TEST_F(ColourAndFontDialogs, AColourComesBackPackedAndTheNextShowingStartsFromIt)
{
    dialog.flags = forms::cc_rgb_init | forms::cc_full_open;
    dialog.color = 0x030201; // red 1, green 2, blue 3
    QColor started;
    Responder::push([&started](QWidget* w) {
        auto* dlg = qobject_cast<QColorDialog*>(w);
        // An ASSERT that fails here leaves only this function and not the test, so the dialog
        // would stay up without an answer.
        ASSERT_NE(dlg, nullptr);
        started = dlg->currentColor();
        dlg->setCurrentColor(QColor(200, 100, 50));
        Responder::press(Qt::Key_Return);
    });
    EXPECT_TRUE(dialog.show_color());
    EXPECT_EQ(started, QColor(1, 2, 3));
    // Red is the lowest byte, then green, then blue: 200 + 25600 + 3276800 = 3302600.
    EXPECT_EQ(dialog.color, 200 + 256 * 100 + 65536 * 50);

    struct Row {
        bool cancel_error;
        bool raises;
    };
    // The same Escape raises an error or just returns false, depending on cancel_error. In the
    // first row the call throws, so its EXPECT_FALSE is not reached.
    for (Row r : {Row{true, true}, Row{false, false}}) {
        dialog.cancel_error = r.cancel_error;
        reject();
        bool raised = false;
        try {
            EXPECT_FALSE(dialog.show_color());
        } catch (const runtime::RuntimeError& e) {
            // Only the number for a cancelled dialog counts; another runtime error leaves raised
            // false and fails the first row.
            raised = e.number() == runtime::err_dialog_cancelled;
        }
        EXPECT_EQ(raised, r.raises);
        EXPECT_EQ(dialog.color, 200 + 256 * 100 + 65536 * 50) << "a cancel keeps the colour";
    }
}

TEST_F(ColourAndFontDialogs, AFontComesBackWithNameSizeAndStyleAndACancelKeepsIt)
{
    dialog.flags = forms::cf_printer_fonts | forms::cf_scalable_only;
    dialog.cancel_error = true;
    // Arial may not be installed, so the test uses the family that Qt really picks for it.
    // Otherwise the name that comes back could differ for no fault of the dialog.
    const QString face = QFontInfo(QFont(QStringLiteral("Arial"))).family();
    bool scalable = false;
    Responder::push([&](QWidget* w) {
        auto* dlg = qobject_cast<QFontDialog*>(w);
        ASSERT_NE(dlg, nullptr);
        // Shows that cf_scalable_only reaches the Qt dialog as an option.
        scalable = dlg->testOption(QFontDialog::ScalableFonts);
        QFont f(face);
        f.setPointSize(14);
        f.setItalic(true);
        dlg->setCurrentFont(f);
        Responder::press(Qt::Key_Return);
    });
    EXPECT_TRUE(dialog.show_font());
    EXPECT_TRUE(scalable);
    EXPECT_EQ(dialog.font_name, face.toStdString());
    EXPECT_EQ(dialog.font_size, 14);
    EXPECT_FALSE(dialog.font_bold);
    EXPECT_TRUE(dialog.font_italic);

    // cancel_error is still on from above, so this Escape has to throw, and the font chosen before
    // must stay.
    reject();
    EXPECT_THROW(dialog.show_font(), runtime::RuntimeError);
    EXPECT_EQ(dialog.font_size, 14);
    EXPECT_TRUE(dialog.font_italic);
}
