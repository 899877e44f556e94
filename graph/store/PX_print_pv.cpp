#include "graph/store/PX_print_pv.h"

#include "graph/state/program_state.h"
#include "graph/store/PX_print.h"

#include "platform/forms/twips.h"

#include <stdexcept>

#include <algorithm>

PX_print_pv::PX_print_pv()
    : forms::Form("PX_print_pv"),
      Label1(add<forms::Label>(this, "Label1")),
      Command1(add<forms::CommandButton>(this, "Command1")),
      Command2(add<forms::CommandButton>(this, "Command2")),
      Command3(add<forms::CommandButton>(this, "Command3")),
      Command4(add<forms::CommandButton>(this, "Command4")),
      Picture1(add<forms::PictureBox>(this, "Picture1"))
{
    // A page of its own over the main window: no border, no task-bar entry.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    set_caption("PRINT PREVIEW");
    set_back_colour(0xC0C0C0);
    Label1.set_text("PRINT PREVIEW");
    Label1.set_font_size(9.75);
    Label1.set_font_bold(true);
    // The bold caption needs a little more than the button row: it reaches
    // over the page's white top margin, in front of the page.
    Label1.move(60, 0, 1900, 270);
    const char* captions[] = {"PRINT", "CLOSE", "NEXT", "PREV."};
    forms::CommandButton* buttons[] = {&Command1, &Command2, &Command3, &Command4};
    for (int i = 0; i < 4; ++i) {
        buttons[i]->set_text(captions[i]);
        buttons[i]->set_font_size(7);
        buttons[i]->move(2000 + 700 * i, 0, 700, 200);
    }
    Picture1.set_back_colour(0xFFFFFF);
    Picture1.move(0, 200, 8000, 11000);
    if (QWidget* w = Label1.widget())
        w->raise();
    Command1.on_click = [] { preview_print(); };
    Command2.on_click = [] { preview_close(); };
    Command3.on_click = [] { preview_next(); };
    Command4.on_click = [] { preview_previous(); };
    hide_form();
}

PX_print_pv::~PX_print_pv() = default;

forms::PicturePage& PX_print_pv::page()
{
    const int w = Picture1.width(), h = Picture1.height();
    if (!page_ || page_->image().width() != std::max(1, w / forms::twips_per_pixel) ||
        page_->image().height() != std::max(1, h / forms::twips_per_pixel))
        page_ = std::make_unique<forms::PicturePage>(w, h);
    return *page_;
}

void PX_print_pv::clear_page()
{
    if (page_)
        page_->clear();
    Picture1.clear_picture();
}

void PX_print_pv::show_page()
{
    Picture1.scale_pixels();
    Picture1.clear();
    if (page_)
        Picture1.paint_picture(page_->image(), 0, 0);
    Picture1.refresh();
}

// Closing the window (a window manager's close, Alt+F4) is CLOSE: the run
// that waits behind the page ends instead of going on with the next one.
void PX_print_pv::on_close_button() { preview_close(); }

PX_print_pv& preview_form()
{
    if (auto* f = dynamic_cast<PX_print_pv*>(registries.forms_registry[form_slot::PX_print_pv]))
        return *f;
    throw std::logic_error("the print preview form is not in the forms registry");
}
