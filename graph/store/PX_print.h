// Printing: the print request with its preview question, the page geometry of
// a report run, the output primitives that write to the printer or the preview
// page, page endings, and the three reports.
#pragma once

#include "graph/state/program_state.h"

#include <memory>
#include <string>
#include <string_view>

class QImage;
class QRect;

namespace forms {
class PrintTarget;
class Printer;
struct DocumentFault;
}

void print_request();

// The page values of a page of that size in twips; orientation 1 portrait, 2 landscape.
PX_main::page_geometry_t compute_page_geometry(PX_main::Long page_width, PX_main::Long page_height,
                                               PX_main::Integer orientation);

// One run of a report on the target print_target names as it starts. It keeps
// its own page state: a printer run started from a waiting preview puts the
// preview's back when it ends. The page is laid out once, in page units, as
// the printer measures it; the preview draws that layout to its scale, so a
// preview page holds exactly what its sheet will.
class print_run {
public:
    explicit print_run(PX_main::Integer orientation, bool one_page);
    ~print_run();
    print_run(const print_run&) = delete;
    print_run& operator=(const print_run&) = delete;

    // False when the printer dialog was cancelled or no page could be begun.
    bool usable() const { return usable_; }
    bool preview() const { return preview_; }

    // The font of what follows; size in points of the reference page.
    void set_font(std::string_view font, double size, bool bold);
    // Page units, in the current font, measured on the printer page.
    double text_width(std::string_view text) const;
    double line_height() const;
    // Writes the text with its top left corner at (x, y), in page units; a
    // TAB moves on to the next print zone of the page.
    void write(std::string_view text, double x, double y);
    void paint_picture(const QImage& picture, double x, double y, double w, double h, const QRect& source);

    // The printer side opens its document when the first thing is drawn.
    bool open_page();
    // Finishes a page of a many-page report (footer, showing or sending),
    // then starts the next one with the continuation header, if any.
    void end_page(bool more, const std::string& continuation_header = {});
    // Ends a one-page report: the preview shown, or the page sent.
    void finish_one_page();
    // CLOSE or PREV. was pressed in the preview: nothing more is produced.
    bool stopped() const;
    // PREV. asked for an earlier page, which a fresh run seeks.
    bool wants_restart() const { return restart_; }

    // The date and the page number at the foot of the page.
    void page_footer();
    // The heading of a page that goes on with what the page before began.
    void print_cont_header(const std::string& text);

private:
    forms::PrintTarget& target();
    void send_page();
    void show_preview_page();
    // A printer page that could not be begun or written: said, and the run stops.
    void report_page_fault(const forms::DocumentFault& fault);

    struct saved_page_state;
    std::unique_ptr<saved_page_state> outer_;
    std::unique_ptr<forms::Printer> printer_;
    bool one_page_ = false;
    bool preview_ = false;
    bool usable_ = false;
    bool page_open_ = false;
    bool restart_ = false;
};

// The primitives, in page units (twips of the printer page), on the run's target.
void print_line(print_run& run, std::string_view text, std::string_view font, double size, bool bold);
void print_at(print_run& run, std::string_view text, double x, std::string_view font, double size, bool bold);
void new_line(print_run& run);
double text_width(print_run& run, std::string_view text);
double centre_x(print_run& run, std::string_view text, std::string_view font, double size, bool bold);
void print_picture(print_run& run, const QImage& picture, double x, double y, double w, double h, const QRect& source);

// Text that ends at the right edge.
void print_at_right(print_run& run, std::string_view text, std::string_view font, double size, bool bold);
// The title at the left and the date at the right of the page's first line.
void print_heading(print_run& run, std::string_view title);
// Ends a one-page report: on the footer line the stored function's name at the
// left and its file and record at the right (only just after a load), then the
// preview shown or the page sent. True when PREV. asked for a fresh run.
bool finish_with_record_footer(print_run& run);

// The reports.
void print_display();
void choose_catalogue_files();
void print_catalogues(PX_main::Integer choice);
void print_surface_view();
// Runs the report of print_mode on the target print_target names.
void run_report();
// Runs one run of a report, and again in the preview as long as PREV. asks
// for an earlier page (the run returns true then).
void repeat_report(bool (*one_run)());

// The resolution text of a catalogue entry.
std::string resolution_text(PX_main::Integer kind, PX_main::Integer index);

// The preview's buttons while a page is shown.
void preview_print();
void preview_close();
void preview_next();
void preview_previous();
