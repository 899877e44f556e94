#include "platform/forms/printer.h"

#include "platform/forms/modal.h"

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

// A document still open goes unwritten: its file is removed with pdf_file_.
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

bool Printer::begin_document(DocumentFault& fault)
{
    if (system_printer_) {
        if (begin(printer_))
            return true;
        fault = {"The printer", "", "cannot be used"};
        return false;
    }
    if (!pdf_file_.create(pdf_folder_, fault))
        return false;
    // Drawn with the printer's page and resolution, so that what was
    // measured on the printer is what the page holds.
    pdf_bytes_.clear();
    pdf_buffer_ = std::make_unique<QBuffer>(&pdf_bytes_);
    pdf_buffer_->open(QIODevice::WriteOnly);
    pdf_writer_ = std::make_unique<QPdfWriter>(pdf_buffer_.get());
    pdf_writer_->setResolution(printer_.resolution());
    pdf_writer_->setPageLayout(printer_.pageLayout());
    if (!begin(*pdf_writer_)) {
        fault = {"The printout", pdf_file_.path(), "cannot be drawn"};
        pdf_file_.discard();
        pdf_writer_.reset();
        pdf_buffer_.reset();
        attach(printer_);
        return false;
    }
    return true;
}

bool Printer::end_document(DocumentFault& fault)
{
    if (!painting())
        return true;
    end();
    attach(printer_);
    if (system_printer_)
        return true;
    pdf_writer_.reset();
    pdf_buffer_.reset();
    const std::string path = pdf_file_.path();
    const bool whole = pdf_file_.write(std::string_view(pdf_bytes_.constData(), pdf_bytes_.size()), fault);
    pdf_bytes_.clear();
    if (whole)
        written_.push_back(path);
    return whole;
}

} // namespace forms
