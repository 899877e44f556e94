/*
 * Builds a form of labels and fills it with product texts and the machine's memory figures for
 * each showing. The constructor sets the layout and the fixed wording; Form_Load copies in what
 * can vary, from about_texts, the main window's icon and a fresh memory reading. show_about drives
 * the sequence: it finds the form in the shared registry, sets the busy pointer, loads, shows
 * modally, hides, and lets Form_Unload put the default pointer back.
 */
#include "graph/help/PX_about.h"

#include "graph/help/help_commands.h"

#include "graph/state/program_state.h"
#include "platform/forms/screen.h"
#include "platform/forms/twips.h"

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>

namespace {

constexpr std::int32_t kBackColour = 0xE0E0E0;
constexpr std::int32_t kRed = 0x0000FF;

} // namespace

PX_about::PX_about()
    : forms::Form("PX_about"),
      PicIcon(add<forms::Image>(this, "PicIcon")),
      lblTitle(add<forms::Label>(this, "lblTitle")),
      lblversion(add<forms::Label>(this, "lblversion")),
      lbldescript(add<forms::Label>(this, "lbldescript")),
      Label3(add<forms::Label>(this, "Label3")),
      lblTotMem(add<forms::Label>(this, "lblTotMem")),
      Label1(add<forms::Label>(this, "Label1")),
      lblAvail(add<forms::Label>(this, "lblAvail")),
      Label2(add<forms::Label>(this, "Label2")),
      lblCopyR(add<forms::Label>(this, "lblCopyR")),
      Label4(add<forms::Label>(this, "Label4")),
      lblMail(add<forms::Label>(this, "lblMail")),
      Label5(add<forms::Label>(this, "Label5"))
{
    set_back_colour(kBackColour);
    set_width(4380);
    // The rows below are placed by hand around the separators: the version line ends at 570 + 255
    // = 825, the first separator sits at 930 and the description starts at 1020. Changing a height
    // means moving everything beneath it.
    set_height(4530);
    PicIcon.move(3765, 150, 465, 450);

    lblTitle.set_alignment_centre(true);
    lblTitle.set_font_size(12);
    lblTitle.set_font_bold(true);
    lblTitle.move(600, 150, 3120, 375);
    lblversion.set_alignment_centre(true);
    lblversion.move(600, 570, 3120, 255);
    add_separator(930);

    lbldescript.set_alignment_centre(true);
    lbldescript.set_word_wrap(true);
    lbldescript.set_font_bold(true);
    lbldescript.move(120, 1020, 4140, 840);
    add_separator(1950);

    Label3.set_text("System memory:");
    Label3.move(240, 2070, 1560, 255);
    lblTotMem.move(1860, 2070, 1500, 255);
    Label1.set_text("of which");
    Label1.move(240, 2370, 840, 255);
    lblAvail.move(1140, 2370, 600, 255);
    Label2.set_text("is available.");
    Label2.move(1800, 2370, 1500, 255);
    add_separator(2730);

    lblCopyR.set_alignment_centre(true);
    lblCopyR.set_word_wrap(true);
    lblCopyR.set_font_bold(true);
    lblCopyR.move(120, 2850, 4140, 480);
    Label4.set_text("Contact:");
    Label4.move(240, 3420, 840, 255);
    lblMail.set_fore_colour(kRed);
    lblMail.move(1140, 3420, 3120, 255);
    Label5.set_alignment_centre(true);
    Label5.set_word_wrap(true);
    Label5.move(120, 3780, 4140, 600);
    hide_form();
}

void PX_about::add_separator(int top_twips)
{
    // Converted once, with the second line offset by one whole pixel below; adding the offset in
    // twips could round both lines onto the same pixel.
    const int top = forms::to_pixels(top_twips);
    const int left = forms::to_pixels(120);
    const int width = forms::to_pixels(4140);
    const QColor colours[] = {QColor(0x80, 0x80, 0x80), QApplication::palette().color(QPalette::Window)};
    for (int i = 0; i < 2; ++i) {
        // Owned by the form, like the lines a form designer draws.
        auto* line = new QFrame(this);
        line->setObjectName(QStringLiteral("separator"));
        line->setGeometry(left, top + i, width, 1);
        // A plain QFrame does not paint its own background, so without this the palette colour set
        // below would not show.
        line->setAutoFillBackground(true);
        QPalette p = line->palette();
        p.setColor(QPalette::Window, colours[i]);
        line->setPalette(p);
    }
}

std::string PX_about::version_line(int major, int minor, int revision)
{
    return "Version " + std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(revision) +
           " (1/3/6)";
}

std::string PX_about::total_memory_text(const MemoryStatus& status)
{
    // The division drops the fraction, so 536000000 bytes, about 511.2 megabytes, reads "511 Mb".
    return std::to_string(status.total_phys / (1024 * 1024)) + " Mb";
}

std::string PX_about::available_text(const MemoryStatus& status)
{
    // The subtraction below is unsigned: a load of 130 would wrap to 4294967266, whereas the cap
    // turns it into "0%". A load of 40 gives "60%".
    const std::uint32_t load = std::min<std::uint32_t>(status.memory_load, 100);
    return std::to_string(100 - load) + "%";
}

void PX_about::Form_Load()
{
    set_caption("About " + about_texts.product_title);
    // With no main window registered, the icon and picture stay as they were. The pixmap is
    // requested at the size the constructor gave PicIcon, so the two must change together.
    if (forms::Form* main_window = registries.forms_registry[form_slot::PX_mdi]) {
        const QIcon icon = main_window->windowIcon();
        set_icon(icon);
        PicIcon.set_picture(icon.pixmap(forms::to_pixels(465), forms::to_pixels(450)));
    }
    lblversion.set_text(
        version_line(about_texts.version_major, about_texts.version_minor, about_texts.version_revision));
    lblTitle.set_text(about_texts.product_title);
    MemoryStatus memory;
    // On failure both figures are blanked, since the form is reused and would otherwise still show
    // those of an earlier load.
    if (read_memory_status(memory)) {
        lblTotMem.set_text(total_memory_text(memory));
        lblAvail.set_text(available_text(memory));
    } else {
        lblTotMem.set_text("");
        lblAvail.set_text("");
    }
    lblMail.set_text(about_texts.contact_address);
    lbldescript.set_text(about_texts.program_description);
    lblCopyR.set_text(about_texts.legal_notice);
    Label5.set_text(about_texts.comment);
}

void PX_about::Form_Unload() { forms::Screen::set_mouse_pointer(forms::MousePointer::Default); }

// Hides the form without destroying it, so the next show_about can load the same object again.
void PX_about::on_close_button() { hide_form(); }

void PX_about::keyPressEvent(QKeyEvent* e)
{
    // Shift+Escape closes too; with Ctrl or Alt held the key goes on to the base class.
    if (e->key() == Qt::Key_Escape && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        hide_form();
        return;
    }
    forms::Form::keyPressEvent(e);
}

// The help menu's About entry.
void show_about()
{
    // Gives null for an empty slot as well as for a form of another type; the function then
    // returns before the pointer is touched.
    auto* about = dynamic_cast<PX_about*>(registries.forms_registry[form_slot::PX_about]);
    if (!about)
        return;
    forms::Screen::set_mouse_pointer(forms::MousePointer::ArrowHourglass);
    // Loaded for each showing and unloaded after it, so every showing reads
    // the memory afresh.
    about->Form_Load();
    about->show_modal();
    about->hide_form();
    about->Form_Unload();
}
