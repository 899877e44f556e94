#include "platform/forms/common_dialog.h"

#include "platform/forms/modal.h"
#include "platform/runtime/runtime_error.h"

#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QLineEdit>
#include <QMessageBox>

#include <vector>

namespace forms {

CommonDialog::CommonDialog(QWidget* parent, std::string name) : Control(new QWidget(parent), std::move(name))
{
    set_visible(false);
}

std::string qt_filter(const std::string& filter)
{
    // Pairs of description and pattern; Qt takes the descriptions, which
    // carry the patterns in brackets, one per line.
    std::vector<std::string> parts;
    std::string cur;
    for (char c : filter) {
        if (c == '|') {
            parts.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    if (!cur.empty())
        parts.push_back(cur);
    std::string out;
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        if (!out.empty())
            out += ";;";
        std::string desc = parts[i];
        if (desc.find('(') == std::string::npos)
            desc += " (" + parts[i + 1] + ")";
        out += desc;
    }
    return out;
}

namespace {

// Qt's file dialog reads double quotes in the typed text as a list of names;
// here the text is one name, and a path that must exist is checked before
// the dialog closes.
class OpenFileDialog : public QFileDialog {
public:
    OpenFileDialog(QWidget* parent, const CommonDialog& settings)
        : QFileDialog(parent, QString::fromStdString(settings.dialog_title), QString::fromStdString(settings.init_dir)),
          flags_(settings.flags)
    {
        setOption(QFileDialog::DontUseNativeDialog, true);
        setAcceptMode(QFileDialog::AcceptOpen);
        setFileMode((flags_ & ofn_file_must_exist) ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
        setNameFilter(QString::fromStdString(qt_filter(settings.filter)));
        setDefaultSuffix(QString::fromStdString(settings.default_ext));
        setObjectName(QStringLiteral("cdc_open"));
    }

    QString chosen() const { return chosen_; }

    void accept() override
    {
        auto* edit = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        const QString typed = edit ? edit->text().trimmed() : QString();
        // A folder typed and entered is opened, and the name box emptied for
        // the name that comes next: left there, the next name would be glued
        // to the folder's path and land one folder up.
        if (!typed.isEmpty()) {
            const QString named = QDir(directory().absolutePath()).absoluteFilePath(typed);
            if (QFileInfo(named).isDir()) {
                setDirectory(named);
                edit->clear();
                return;
            }
        }
        if (typed.contains(QLatin1Char('"')) && fileMode() == QFileDialog::AnyFile) {
            QString path = QDir(directory().absolutePath()).absoluteFilePath(typed);
            if (QFileInfo(typed).suffix().isEmpty() && !defaultSuffix().isEmpty())
                path += QLatin1Char('.') + defaultSuffix();
            if (!folder_exists(path))
                return;
            chosen_ = path;
            QDialog::accept();
            return;
        }
        const QStringList files = selectedFiles();
        if (!files.isEmpty() && !QFileInfo(files.front()).isDir() && !folder_exists(files.front()))
            return;
        QFileDialog::accept();
        if (result() == QDialog::Accepted && !selectedFiles().isEmpty())
            chosen_ = selectedFiles().front();
    }

private:
    // False, after saying so, when the path must exist and its folder does not.
    bool folder_exists(const QString& path)
    {
        if (!(flags_ & ofn_path_must_exist) || QFileInfo(path).absoluteDir().exists())
            return true;
        QMessageBox box(QMessageBox::Warning, windowTitle(),
                        path + QStringLiteral("\nThe path does not exist.\nCheck the path and try again."),
                        QMessageBox::Ok, this);
        box.setObjectName(QStringLiteral("cdc_path_missing"));
        run_modal(box, this);
        return false;
    }

    std::int32_t flags_;
    QString chosen_;
};

} // namespace

void CommonDialog::show_open()
{
    QWidget* opener = widget() ? widget()->window() : nullptr;
    OpenFileDialog dlg(modal_owner(opener), *this);
    const bool accepted = run_modal(dlg, opener) == QDialog::Accepted && !dlg.chosen().isEmpty();
    if (!accepted) {
        file_name.clear();
        if (cancel_error)
            runtime::raise(runtime::err_dialog_cancelled);
        return;
    }
    file_name = dlg.chosen().toStdString();
}

namespace {

// Runs a shown dialog to its end; false (after raising the cancel error when
// asked) when it was cancelled.
bool accepted(QDialog& dlg, QWidget* opener, bool cancel_error)
{
    if (run_modal(dlg, opener) == QDialog::Accepted)
        return true;
    if (cancel_error)
        runtime::raise(runtime::err_dialog_cancelled);
    return false;
}

} // namespace

bool CommonDialog::show_color()
{
    QWidget* opener = widget() ? widget()->window() : nullptr;
    QColorDialog dlg(modal_owner(opener));
    dlg.setObjectName(QStringLiteral("cdc_color"));
    dlg.setOption(QColorDialog::DontUseNativeDialog, true);
    if (flags & cc_rgb_init)
        dlg.setCurrentColor(QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF));
    if (!accepted(dlg, opener, cancel_error))
        return false;
    const QColor c = dlg.selectedColor();
    color = c.red() + 256 * c.green() + 65536 * c.blue();
    return true;
}

bool CommonDialog::show_font()
{
    QWidget* opener = widget() ? widget()->window() : nullptr;
    QFontDialog dlg(modal_owner(opener));
    dlg.setObjectName(QStringLiteral("cdc_font"));
    dlg.setOption(QFontDialog::DontUseNativeDialog, true);
    if (flags & cf_scalable_only)
        dlg.setOption(QFontDialog::ScalableFonts, true);
    QFont start(QString::fromStdString(font_name.empty() ? std::string("Arial") : font_name));
    start.setPointSizeF(font_size > 0 ? font_size : 10);
    start.setBold(font_bold);
    start.setItalic(font_italic);
    dlg.setCurrentFont(start);
    if (!accepted(dlg, opener, cancel_error))
        return false;
    const QFont f = dlg.selectedFont();
    font_name = f.family().toStdString();
    font_size = f.pointSizeF();
    font_bold = f.bold();
    font_italic = f.italic();
    return true;
}

} // namespace forms
