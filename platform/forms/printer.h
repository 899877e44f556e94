// The printer: the system's default printer, or, where none is installed, PDF
// files in a folder the caller names. Each document is begun and ended on its
// own; on the PDF side each document is a file of its own (printout_file.h).
#pragma once

#include "platform/forms/print_target.h"
#include "platform/forms/printout_file.h"

#include <QBuffer>
#include <QByteArray>
#include <QPdfWriter>
#include <QPrinter>
#include <QSize>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QWidget;

namespace forms {

class Printer : public PrintTarget {
public:
    // pdf_folder receives the documents when the system has no printer.
    explicit Printer(std::string pdf_folder);
    ~Printer() override;

    bool has_system_printer() const { return system_printer_; }

    // 1 portrait, 2 landscape; A4 paper either way.
    void set_orientation(int orientation);
    int orientation() const;
    // The printable page in twips, rounded.
    QSize page_twips() const;

    // Qt's print dialog with that title, print-to-file left out; false when
    // the user cancels it.
    bool show_setup_dialog(std::string_view title, QWidget* parent = nullptr);

    // Opens a document for drawing; false with the fault when it cannot be.
    // Without a printer the document's file is made now and written at its end.
    bool begin_document(DocumentFault& fault);
    // Ends the document: it goes to the printer, or its file is written whole.
    // False with the fault when the file could not be; it is then removed.
    bool end_document(DocumentFault& fault);
    // The PDF files written whole so far, in order.
    const std::vector<std::string>& written_files() const { return written_; }

private:
    void apply_pdf_margins();

    QPrinter printer_;
    bool system_printer_ = false;
    std::string pdf_folder_;
    // The open PDF document: drawn in memory, then written to its file.
    QByteArray pdf_bytes_;
    std::unique_ptr<QBuffer> pdf_buffer_;
    std::unique_ptr<QPdfWriter> pdf_writer_;
    PrintoutFile pdf_file_;
    std::vector<std::string> written_;
};

} // namespace forms
