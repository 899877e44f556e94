/*
 * Draws reports page by page on the printer or on the preview page. A report draws on a print_run
 * through the free functions, which place text at the shared print_settings.print_y. The run then
 * sends the sheet or waits behind the modal preview, whose NEXT, PREV. and CLOSE answer through
 * flags in print_settings that the run reads once the form is hidden. A run must exist before
 * anything is drawn, because its constructor sets the page geometry and the scale.
 */
#include "graph/store/PX_print.h"

#include "graph/state/mbx.h"
#include "graph/store/PX_StrSel.h"
#include "graph/store/PX_print_pv.h"
#include "graph/store/PX_store.h"
#include "graph/store/store_messages.h"
#include "graph/store/store_text.h"

#include "platform/forms/printer.h"
#include "platform/forms/screen.h"
#include "platform/runtime/integer_conversion.h"
#include "platform/system/data_folder.h"

#include <QImage>
#include <QRect>

#include <cmath>

using PX_main::Flag;
using PX_main::Integer;
using PX_main::Long;

namespace {

constexpr std::string_view arial = "Arial";
constexpr std::string_view printing_title = "PRINTING";
constexpr std::string_view printer_dialog_title = "PRINTER OPTIONS, (Pre-set for A4 paper)";

Long rounded(double v) { return runtime::to_long(v); }

double scale() { return print_settings.output_scale != 0 ? print_settings.output_scale : 1; }

// Clears cancelled; shows the printer's set-up dialog and sets cancelled when
// the user cancels it.
void printer_dialog(forms::Printer& p, Integer orientation)
{
    status_flags.cancelled = PX_main::False;
    if (!p.show_setup_dialog(printer_dialog_title)) {
        status_flags.cancelled = PX_main::True;
        return;
    }
    p.set_orientation(orientation);
}

// Fits the preview to the shape of the page at the given preview_height. With a preview height of
// 8000, a page 12000 wide and 16000 high gives a width of 6000 and a scale of 0.5. The check on
// page_height keeps the divisions off zero.
void size_preview()
{
    auto& s = print_settings;
    const auto& g = s.page_geometry;
    if (g.page_height <= 0)
        return;
    s.preview_width = rounded(static_cast<double>(s.preview_height) / g.page_height * g.page_width);
    s.preview_scale = static_cast<PX_main::Single>(static_cast<double>(s.preview_height) / g.page_height);
    // The width and scale above have already changed when a waiting preview ends the function
    // early; print_run saves both beforehand and puts them back.
    PX_print_pv& pv = preview_form();
    // A printer run started from a waiting preview leaves the preview as it stands.
    if (pv.showing_modal())
        return;
    pv.set_height(static_cast<std::int32_t>(s.screen_height));
    pv.set_width(s.preview_width);
    pv.set_left((static_cast<std::int32_t>(s.screen_width) - s.preview_width) / 2);
    pv.set_top(1000);
    pv.hide_form();
    pv.Picture1.move(pv.Picture1.left(), 200, s.preview_width, s.preview_height);
}

void page_setup(forms::Printer& p, Integer orientation)
{
    p.set_orientation(orientation);
    const QSize page = p.page_twips();
    print_settings.page_geometry = compute_page_geometry(page.width(), page.height(), orientation);
    size_preview();
}

} // namespace

// Scales margins, offsets and tabs from a reference page whose sides are stored for landscape, so
// portrait swaps them. With the fallback sides, a portrait page 22886 wide and 32976 high has both
// ratios at 2, hence a left margin of 1600, a top margin of 1000 and a right edge of 21286.
PX_main::page_geometry_t compute_page_geometry(Long page_width, Long page_height, Integer orientation)
{
    const auto& s = print_settings;
    const double ref_w = s.reference_width > 0 ? s.reference_width : 16488;
    const double ref_h = s.reference_height > 0 ? s.reference_height : 11443;
    const double usable = s.usable_fraction > 0 ? s.usable_fraction : 0.92;
    PX_main::page_geometry_t g;
    const bool landscape = orientation == 2;
    g.x_ratio = static_cast<PX_main::Single>(page_width / (landscape ? ref_w : ref_h));
    g.y_ratio = static_cast<PX_main::Single>(page_height / (landscape ? ref_h : ref_w));
    g.page_width = page_width;
    g.page_height = page_height;
    g.usable_height = rounded(page_height * usable);
    g.left_margin = rounded(800.0 * g.x_ratio);
    g.top_margin = rounded(500.0 * g.y_ratio);
    g.header_offset = rounded(200.0 * g.y_ratio);
    g.footer_offset = rounded(400.0 * g.y_ratio);
    g.right_edge = g.page_width - g.left_margin;
    g.tab_1 = rounded(1200.0 * g.x_ratio);
    g.tab_2 = rounded(2400.0 * g.x_ratio);
    return g;
}

// The page state of a run, kept aside while a run started inside it goes.
struct print_run::saved_page_state {
    PX_main::page_geometry_t page_geometry;
    Long print_y;
    Integer page_number;
    PX_main::Single output_scale;
    Long preview_width;
    PX_main::Single preview_scale;
};

// Saving comes first, because page_setup overwrites the shared geometry and preview size. A
// cancelled dialog leaves usable_ false, and the destructor still restores the saved state.
print_run::print_run(Integer orientation, bool one_page) : one_page_(one_page)
{
    auto& s = print_settings;
    PX_print_pv& pv = preview_form();
    if (pv.showing_modal())
        outer_ = std::make_unique<saved_page_state>(saved_page_state{s.page_geometry, s.print_y, s.page_number,
                                                                     s.output_scale, s.preview_width, s.preview_scale});
    // Kept for the run's lifetime: PRINT in the preview sets print_target to 0 while this run
    // waits, and it must go on as a preview afterwards.
    preview_ = s.print_target != 0;
    printer_ = std::make_unique<forms::Printer>(data_folder());
    page_setup(*printer_, orientation);
    if (preview_) {
        pv.clear_page();
        pv.hide_form();
        s.preview_closed = PX_main::False;
        s.output_scale = s.preview_scale;
        if (one_page) {
            pv.Command3.set_enabled(false);
            pv.Command4.set_enabled(false);
        }
    } else {
        printer_dialog(*printer_, orientation);
        if (status_flags.cancelled)
            return;
        s.output_scale = 1;
    }
    s.print_y = s.page_geometry.top_margin;
    s.page_number = 1;
    usable_ = true;
}

// A page begun but not ended is sent before the written files are listed, so its file can be named
// too. The saved state goes back last, since a fault message still needs this run's page number.
print_run::~print_run()
{
    if (printer_ && page_open_)
        send_page();
    if (printer_ && !printer_->has_system_printer() && !printer_->written_files().empty()) {
        std::string where;
        for (const std::string& f : printer_->written_files())
            where += "\n" + f;
        store_message("No printer is installed, so the printout was saved as PDF:" + where, mbx::icon_information,
                      printing_title);
    }
    if (outer_) {
        auto& s = print_settings;
        s.page_geometry = outer_->page_geometry;
        s.print_y = outer_->print_y;
        s.page_number = outer_->page_number;
        s.output_scale = outer_->output_scale;
        s.preview_width = outer_->preview_width;
        s.preview_scale = outer_->preview_scale;
    }
}

// Opens one printer document per page: send_page clears page_open_, so the next drawing call
// begins another. After a fault usable_ is false and no new attempt is made, which keeps the
// message from repeating.
bool print_run::open_page()
{
    if (preview_ || page_open_ || !usable_)
        return usable_;
    forms::DocumentFault fault;
    if (!printer_->begin_document(fault)) {
        report_page_fault(fault);
        return false;
    }
    page_open_ = true;
    return true;
}

void print_run::report_page_fault(const forms::DocumentFault& fault)
{
    // On a full or read-only disk the pages after it would fail alike.
    usable_ = false;
    const std::string consequence = one_page_ ? "The page was not printed."
                                              : "Page " + std::to_string(print_settings.page_number) +
                                                    " was not printed, and the printing stopped.";
    store_message(file_fault_text(fault.what, fault.path, fault.problem, consequence), mbx::icon_critical,
                  printing_title);
}

forms::PrintTarget& print_run::target()
{
    if (preview_)
        return preview_form().page();
    open_page();
    return *printer_;
}

// The constructor resets preview_closed for a preview run alone, so a printer run may find it
// still set from a preview closed earlier and has to ignore it.
bool print_run::stopped() const { return !usable_ || restart_ || (preview_ && print_settings.preview_closed); }

void print_run::send_page()
{
    if (!page_open_)
        return;
    // Cleared before the document ends, so a failing page is not sent a second time by the
    // destructor.
    page_open_ = false;
    forms::DocumentFault fault;
    if (!printer_->end_document(fault))
        report_page_fault(fault);
}

// With page 3 shown, PREV. sets target_page to 2, and 2 < 3 ends this run. A page reached by
// seeking has target_page equal to page_number, so closing it does not restart the report.
void print_run::show_preview_page()
{
    PX_print_pv& pv = preview_form();
    forms::Screen::set_mouse_pointer(forms::MousePointer::ArrowHourglass);
    pv.show_page();
    pv.show_modal();
    // PREV. asks for an earlier page: this run ends and a fresh one seeks it.
    if (print_settings.seeking_page && print_settings.target_page < print_settings.page_number)
        restart_ = true;
}

// The printer gets the font even in a preview run, because widths and line heights are measured
// there. At y_ratio 1 and scale 0.5, size 10 is measured at 10 points and drawn at 5.
void print_run::set_font(std::string_view font, double size, bool bold)
{
    const double points = size * print_settings.page_geometry.y_ratio;
    printer_->set_font(font, points, bold);
    if (preview_)
        target().set_font(font, points * scale(), bold);
}

double print_run::text_width(std::string_view text) const { return printer_->text_width(text); }

double print_run::line_height() const { return printer_->line_height(); }

// Positions advance by printer widths and are scaled only for drawing. Zones count from the page's
// left edge: with a zone of 1000, a piece at 800 that is 350 wide ends at 1150 and the next starts
// at 2000, while one ending exactly on 2000 moves on to 3000.
void print_run::write(std::string_view text, double x, double y)
{
    forms::PrintTarget& t = target();
    const double zone = printer_->tab_zone();
    std::size_t start = 0;
    for (;;) {
        const std::size_t tab = text.find('\t', start);
        const std::string_view piece = text.substr(start, tab == std::string_view::npos ? tab : tab - start);
        t.set_position(x * scale(), y * scale());
        t.print(piece, false);
        if (tab == std::string_view::npos)
            return;
        x += text_width(piece);
        if (zone > 0)
            x = (std::floor(x / zone) + 1) * zone;
        start = tab + 1;
    }
}

void print_run::paint_picture(const QImage& picture, double x, double y, double w, double h, const QRect& source)
{
    target().paint_picture(picture, x * scale(), y * scale(), w * scale(), h * scale(), source);
}

void print_run::page_footer()
{
    auto& s = print_settings;
    const auto& g = s.page_geometry;
    s.print_y = g.page_height - g.footer_offset;
    print_at(*this, forms::long_date_today(), g.left_margin, arial, 10, true);
    const std::string page = "Page " + std::to_string(s.page_number);
    print_at(*this, page, centre_x(*this, page, arial, 10, true), arial, 10, true);
    new_line(*this);
}

void print_run::print_cont_header(const std::string& text)
{
    auto& s = print_settings;
    s.print_y = s.page_geometry.header_offset;
    print_at(*this, text, centre_x(*this, text, arial, 10, false), arial, 10, false);
    new_line(*this);
    s.print_y = s.page_geometry.top_margin;
}

// While seeking, pages before target_page are drawn and cleared without being shown, so that the
// target page starts with the right content. The later stopped() checks keep a failed, closed or
// restarting run from beginning another page.
void print_run::end_page(bool more, const std::string& continuation_header)
{
    if (stopped())
        return;
    auto& s = print_settings;
    page_footer();
    if (!preview_) {
        send_page();
        if (stopped())
            return;
    } else {
        PX_print_pv& pv = preview_form();
        if (!s.seeking_page || s.page_number == s.target_page) {
            pv.Command3.set_enabled(more);
            // Nothing comes before page 1; preview_next enables PREV. again.
            if (s.page_number == 1)
                pv.Command4.set_enabled(false);
            show_preview_page();
        }
        pv.clear_page();
        if (stopped())
            return;
    }
    s.page_number = static_cast<Integer>(s.page_number + 1);
    s.print_y = s.page_geometry.top_margin;
    if (!continuation_header.empty())
        print_cont_header(continuation_header);
}

void print_run::finish_one_page()
{
    if (stopped())
        return;
    if (preview_)
        show_preview_page();
    else
        send_page();
}

void print_line(print_run& run, std::string_view text, std::string_view font, double size, bool bold)
{
    print_at(run, text, print_settings.page_geometry.left_margin, font, size, bold);
    new_line(run);
}

// Leaves print_y alone, so several pieces can share a line; new_line moves down by the height of
// the font set last.
void print_at(print_run& run, std::string_view text, double x, std::string_view font, double size, bool bold)
{
    run.set_font(font, size, bold);
    run.write(text, x, print_settings.print_y);
}

void new_line(print_run& run) { print_settings.print_y = rounded(print_settings.print_y + run.line_height()); }

double text_width(print_run& run, std::string_view text) { return run.text_width(text); }

// The font is set before measuring and stays set afterwards. On a page 12000 wide, a text 2000
// wide starts at 5000.
double centre_x(print_run& run, std::string_view text, std::string_view font, double size, bool bold)
{
    run.set_font(font, size, bold);
    return (print_settings.page_geometry.page_width - run.text_width(text)) / 2;
}

void print_picture(print_run& run, const QImage& picture, double x, double y, double w, double h, const QRect& source)
{
    run.paint_picture(picture, x, y, w, h, source);
}

void print_at_right(print_run& run, std::string_view text, std::string_view font, double size, bool bold)
{
    run.set_font(font, size, bold);
    print_at(run, text, print_settings.page_geometry.right_edge - run.text_width(text), font, size, bold);
}

void print_heading(print_run& run, std::string_view title)
{
    print_at(run, title, print_settings.page_geometry.left_margin, arial, 14, true);
    print_at_right(run, forms::long_date_today(), arial, 14, true);
    new_line(run);
    print_settings.print_y += 200;
}

namespace {

// The path is cut after its last slash or backslash: data/curves.dat with record 7 prints
// curves.dat\Record number 7. A blank function name leaves the left side empty.
void print_record_footer(print_run& run)
{
    const std::string name = trim_blanks(function_settings.function_name);
    if (!name.empty())
        print_at(run, name, print_settings.page_geometry.left_margin, arial, 12, true);
    const std::string& path = storage_state.current_storage_file;
    const std::size_t cut = path.find_last_of("/\\");
    const std::string file = cut == std::string::npos ? path : path.substr(cut + 1);
    print_at_right(run, file + "\\Record number " + std::to_string(function_settings.record_number), arial, 12, true);
}

} // namespace

bool finish_with_record_footer(print_run& run)
{
    const auto& g = print_settings.page_geometry;
    print_settings.print_y = g.page_height - g.footer_offset;
    if (function_settings.from_store)
        print_record_footer(run);
    new_line(run);
    run.finish_one_page();
    return run.wants_restart();
}

void run_report()
{
    switch (print_settings.print_mode) {
    case 0: print_display(); break;
    case 1: choose_catalogue_files(); break;
    case 2: print_surface_view(); break;
    default: break;
    }
}

void print_request()
{
    const std::int16_t answer = store_question("Do you want to preview the printing?", mbx::vb_yes_no,
                                               mbx::icon_question, printing_title);
    if (answer == mbx::YES)
        print_settings.print_target = 1;
    else if (answer == mbx::NO)
        print_settings.print_target = 0;
    else
        return; // the question was closed unanswered
    // A seek left over from an earlier preview would keep the pages before its target from being
    // shown.
    print_settings.seeking_page = PX_main::False;
    print_settings.target_page = 1;
    run_report();
}

// Hiding the form lets the waiting end_page go on. NEXT stays disabled until end_page is told
// whether another page follows.
void preview_next()
{
    PX_print_pv& pv = preview_form();
    pv.clear_page();
    print_settings.seeking_page = PX_main::False;
    pv.Command3.set_enabled(false);
    pv.Command4.set_enabled(true);
    pv.hide_form();
}

void preview_previous()
{
    preview_form().hide_form();
    print_settings.seeking_page = PX_main::True;
    print_settings.target_page = static_cast<Integer>(print_settings.page_number - 1);
}

// The form stays up and the report runs inside the waiting preview; a print_run made there sees
// that and saves the outer page state.
void preview_print()
{
    print_settings.seeking_page = PX_main::False;
    print_settings.print_target = 0;
    forms::Screen::set_mouse_pointer(forms::MousePointer::Default);
    run_report();
}

void preview_close()
{
    PX_print_pv& pv = preview_form();
    print_settings.preview_closed = PX_main::True;
    pv.clear_page();
    forms::Screen::set_mouse_pointer(forms::MousePointer::Default);
    pv.hide_form();
}

// print_target has to be set again, since PRINT pressed before PREV. leaves it at 0 and the fresh
// run would go to the printer.
void repeat_report(bool (*one_run)())
{
    while (one_run()) {
        // A fresh run in the preview, seeking the page PREV. asked for.
        print_settings.print_target = 1;
    }
}
