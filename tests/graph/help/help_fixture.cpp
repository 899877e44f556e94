/*
 * Gives each help test its own program folder inside the scratch registry's folder and answers the
 * message boxes the class shows. A test queues its answers before the call that opens the boxes;
 * each answer records one box and clicks OK. The destructor closes the help viewers and fails the
 * test if a queued answer was not used.
 */
#include "graph/help/help_fixture.h"

#include "support/responder.h"
#include "platform/system/help_engine.h"
#include "platform/system/html_help.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>

#include <ostream>

namespace fs = std::filesystem;

std::ostream& operator<<(std::ostream& out, const SystemBox& b)
{
    return out << "[" << b.caption << "|" << b.icon << "] " << b.text;
}

namespace {

fs::path made_folder(const ScratchRegistry& r)
{
    const fs::path f = r.folder() / "program";
    fs::create_directories(f);
    fs::copy_file(PLOTWISE_BIN_DIR "/vekta_Help.chm", f / "vekta_Help.chm");
    return f;
}

} // namespace

// Members are built in the order of their declaration, so the registry exists before made_folder
// asks for its folder, and help_file before help.
HelpClass::HelpClass()
    : folder(made_folder(registry)), help_file((folder / "vekta_Help.chm").string()), help(folder.string())
{
    forms::Responder::clear();
}

HelpClass::~HelpClass()
{
    HtmlHelpA(0, "", HH_CLOSE_ALL, 0);
    QApplication::processEvents();
    EXPECT_EQ(forms::Responder::pending(), 0u) << "a box the test expected was not shown";
}

void HelpClass::expect_boxes(int count)
{
    for (int i = 0; i < count; ++i)
        forms::Responder::push([this](QWidget* w) {
            auto* b = qobject_cast<QMessageBox*>(w);
            ASSERT_NE(b, nullptr) << "not a system box";
            const int icon = b->icon() == QMessageBox::Critical      ? 16
                             : b->icon() == QMessageBox::Warning     ? 48
                             : b->icon() == QMessageBox::Information ? 64
                                                                     : 0;
            boxes.push_back({b->windowTitle().toStdString(), b->text().toStdString(), icon});
            forms::Responder::click(b, "ok");
        });
}
