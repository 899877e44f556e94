#include "platform/forms/common_dialog.h"

#include "platform/forms/responder.h"
#include "platform/runtime/runtime_error.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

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

void CommonDialog::show_open()
{
    QFileDialog dlg(widget() ? widget()->window() : nullptr, QString::fromStdString(dialog_title),
                    QString::fromStdString(init_dir));
    dlg.setOption(QFileDialog::DontUseNativeDialog, true);
    dlg.setAcceptMode(QFileDialog::AcceptOpen);
    dlg.setFileMode((flags & ofn_file_must_exist) ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dlg.setNameFilter(QString::fromStdString(qt_filter(filter)));
    dlg.setObjectName(QStringLiteral("cdc_open"));
    dlg.setWindowModality(Qt::ApplicationModal);
    dlg.show();
    Responder::modal_shown(&dlg);
    const bool accepted = dlg.exec() == QDialog::Accepted && !dlg.selectedFiles().isEmpty();
    if (!accepted) {
        file_name.clear();
        if (cancel_error)
            runtime::raise(runtime::err_dialog_cancelled);
        return;
    }
    const QString chosen = dlg.selectedFiles().front();
    if ((flags & ofn_path_must_exist) && !QFileInfo(chosen).absoluteDir().exists()) {
        file_name.clear();
        if (cancel_error)
            runtime::raise(runtime::err_dialog_cancelled);
        return;
    }
    file_name = chosen.toStdString();
}

} // namespace forms
