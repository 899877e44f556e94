#include "platform/forms/printer.h"

#include "platform/forms/modal.h"

#include <QDir>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinterInfo>

#include <cmath>

namespace forms {

Printer::Printer(std::string pdf_folder) : printer_(QPrinter::HighResolution), pdf_folder_(std::move(pdf_folder))
{
    system_printer_ = !QPrinterInfo::availablePrinters().isEmpty();
    if (!system_printer_)
        printer_.setOutputFormat(QPrinter::PdfFormat);
    printer_.setPageSize(QPageSize(QPageSize::A4));
    apply_pdf_margins();
    attach(printer_);
}

Printer::~Printer() { end(); }

// A PDF page gets the printable area of a common A4 printer, so a report lays
// out on it as on paper.
void Printer::apply_pdf_margins()
{
    if (system_printer_)
        return;
    const bool landscape = printer_.pageLayout().orientation() == QPageLayout::Landscape;
    const QMarginsF across(8.75, 11.55, 8.75, 11.55); // points: 175 and 231 twips
    printer_.setPageMargins(landscape ? across : QMarginsF(across.top(), across.left(), across.top(), across.left()),
                            QPageLayout::Point);
}

void Printer::set_orientation(int orientation)
{
    printer_.setPageOrientation(orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
    apply_pdf_margins();
}

int Printer::orientation() const { return printer_.pageLayout().orientation() == QPageLayout::Landscape ? 2 : 1; }

QSize Printer::page_twips() const
{
    const QRectF r = printer_.pageLayout().paintRect(QPageLayout::Point);
    return {static_cast<int>(std::lround(r.width() * 20)), static_cast<int>(std::lround(r.height() * 20))};
}

bool Printer::show_setup_dialog(std::string_view title, QWidget* parent)
{
    const int keep = orientation();
    QPrintDialog dlg(&printer_, modal_owner(parent));
    dlg.setObjectName(QStringLiteral("printer_dialog"));
    dlg.setWindowTitle(QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size())));
    dlg.setOptions(QAbstractPrintDialog::PrintShowPageSize);
    const bool accepted = run_modal(dlg, parent) == QDialog::Accepted;
    // The dialog may have turned the output towards a file of its own choosing.
    if (!system_printer_) {
        printer_.setOutputFormat(QPrinter::PdfFormat);
        printer_.setPageSize(QPageSize(QPageSize::A4));
    }
    set_orientation(keep);
    return accepted;
}

bool Printer::begin_document(std::string& error)
{
    if (!system_printer_) {
        QDir dir(QString::fromStdString(pdf_folder_));
        if (!dir.mkpath(QStringLiteral("."))) {
            error = "the folder " + pdf_folder_ + " can't be made";
            return false;
        }
        QString path;
        for (int n = 1;; ++n) {
            path = dir.filePath(QStringLiteral("printout-%1.pdf").arg(n));
            if (!QFileInfo::exists(path))
                break;
        }
        printer_.setOutputFileName(path);
        open_file_ = path.toStdString();
    }
    if (!begin(printer_)) {
        error = system_printer_ ? "the printer can't be used" : "the file " + open_file_ + " can't be written";
        open_file_.clear();
        return false;
    }
    return true;
}

void Printer::end_document()
{
    if (!painting())
        return;
    end();
    if (!open_file_.empty())
        written_.push_back(open_file_);
    open_file_.clear();
}

} // namespace forms
