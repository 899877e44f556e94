#include "platform/forms/common_dialog.h"

#include "platform/forms/responder.h"

#include <QFileDialog>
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
        unanswered = Responder::unanswered();
        dialog.dialog_title = "PICK";
        dialog.init_dir = folder();
        dialog.flags = forms::ofn_hide_read_only | forms::ofn_no_change_dir | forms::ofn_path_must_exist;
        dialog.filter = "PWZ Files (*.pwz)|*.pwz|";
        dialog.default_ext = "pwz";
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
        Responder::push([text](QWidget* w) {
            Responder::type(w, "fileNameEdit", text);
            static_cast<QDialog*>(w)->accept();
        });
    }

    QTemporaryDir dir;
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
    const Row rows[] = {
        {"second", "second.pwz"},
        {"third.pwz", "third.pwz"},
        {"notes.txt", "notes.txt"},
        {"odd \"q\" x.pwz", "odd \"q\" x.pwz"},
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
    Responder::push([&](QWidget* w) {
        Responder::type(w, "fileNameEdit", "no-such-folder/x.pwz");
        static_cast<QDialog*>(w)->accept(); // the warning below answers inside
        open_after = w->isVisible();
        Responder::type(w, "fileNameEdit", "x");
        static_cast<QDialog*>(w)->accept();
    });
    Responder::push([&](QWidget* w) {
        said = static_cast<QMessageBox*>(w)->text().toStdString();
        static_cast<QMessageBox*>(w)->accept();
    });
    dialog.show_open();
    EXPECT_EQ(said, folder() + "/no-such-folder/x.pwz\nThe path does not exist.\nCheck the path and try again.");
    EXPECT_TRUE(open_after);
    EXPECT_EQ(dialog.file_name, folder() + "/x.pwz");

    // The same for a quoted name.
    Responder::push([&](QWidget* w) {
        Responder::type(w, "fileNameEdit", "gone/\"q\"");
        static_cast<QDialog*>(w)->accept();
        open_after = w->isVisible();
        static_cast<QDialog*>(w)->reject();
    });
    Responder::push([&](QWidget* w) { static_cast<QMessageBox*>(w)->accept(); });
    dialog.show_open();
    EXPECT_TRUE(open_after);
    EXPECT_EQ(dialog.file_name, "");
}
