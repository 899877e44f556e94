// The printer: the system's default printer, or, where none is installed, PDF
// files in a folder the caller names. Each document is begun and ended on its
// own; on the PDF side each document is a file of its own.
#pragma once

#include "platform/forms/print_target.h"

#include <QPrinter>
#include <QSize>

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

    // Opens a document for drawing; false with the reason when it cannot be.
    bool begin_document(std::string& error);
    // Ends the document: it goes to the printer, or its file is written.
    void end_document();
    // The PDF files written so far, in order.
    const std::vector<std::string>& written_files() const { return written_; }

private:
    void apply_pdf_margins();

    QPrinter printer_;
    bool system_printer_ = false;
    std::string pdf_folder_;
    std::string open_file_;
    std::vector<std::string> written_;
};

} // namespace forms
