/*
 * Builds a real entry form and wires it into the global registries and settings, so that a test
 * can fill it in without starting the whole program. Set-up saves the globals before it changes
 * them, then resets them, registers the form's controls and lays the form out. A test queues
 * answers for the message boxes it expects, types a case in with enter and runs the code under
 * test. Tear-down checks that the queued answers and the boxes shown matched, and restores the
 * globals before the form goes.
 */
#include "entry_fixture.h"

#include "graph/shell/PX_main.h"
#include "graph/shell/entry_layout.h"
#include "graph/shell/show_record.h"
#include "graph/state/mbx.h"
#include "graph/state/mesage_box.h"
#include "graph/support/message_boxes.h"
#include "graph/support/message_icon.h"
#include "platform/forms/check_box.h"
#include "platform/forms/colour.h"
#include "platform/forms/frame.h"
#include "platform/forms/list_box.h"
#include "platform/forms/picture_box.h"
#include "platform/forms/progress_bar.h"
#include "support/responder.h"
#include "platform/forms/tab_strip.h"
#include "platform/forms/text_box.h"

#include <numbers>
#include <ostream>

using forms::Responder;

void PrintTo(const ShownMessage& m, std::ostream* os)
{
    *os << "{\"" << m.text << "\", \"" << m.title << "\", " << m.icon << "}";
}

// Call this before the action that shows the boxes. The queued answers hold seen by reference, so
// the vector must outlive them.
void answer_messages(std::vector<ShownMessage>& seen, int count)
{
    for (int i = 0; i < count; ++i)
        Responder::push([&seen](QWidget*) {
            // The box is read before the click on its button, which ends it.
            mesage_box& f = message_box_form();
            seen.push_back({f.Label1.text(), f.caption(), shown_icon(f)});
            Responder::click(&f, "Command1");
        });
}

EntryFormTest::EntryFormTest() = default;
EntryFormTest::~EntryFormTest() = default;

void EntryFormTest::SetUp()
{
    Responder::clear();
    // The count runs on across tests, so TearDown compares it with this value and not with 0.
    unanswered_before_ = Responder::unanswered();
    saved_ = std::make_unique<saved_global_sets>();
    make_message_boxes();
    PX_main::set_numbers();
    PX_main::set_tables();
    hand_store_view_steps();
    drawing_options = {};
    plot_state = {};
    view_settings = {};
    surface_view = {};
    status_flags = {};
    function_settings = {};

    form = std::make_unique<PX_graph>();
    auto& r = registries;
    r = {};
    r.forms_registry[form_slot::PX_graph] = form.get();
    // The lists of the nine kinds take consecutive slots, so kind 6 is found at resolution_lists +
    // 6.
    for (std::size_t k = 0; k < 9; ++k)
        r.control_registry[control_slot::resolution_lists + k] = form->List1[k];
    // The check box indexes do not follow the frame numbers: frame 5 has index 2 and frame 6 has
    // index 1.
    r.control_registry[control_slot::surface_box_frame_5] = form->Check1[2];
    r.control_registry[control_slot::surface_box_frame_0] = form->Check1[0];
    r.control_registry[control_slot::surface_box_frame_6] = form->Check1[1];
    r.control_registry[control_slot::TabStrip1] = form->TabStrip1;
    r.picture_registry[picture_slot::pic1] = form->pic1;
    // Has no parent, so the fixture owns it and frees it apart from the form.
    progress_bar = std::make_unique<forms::ProgressBar>(nullptr, "pb1");
    progress_bar->set_max(plot_state.progress_max);
    progress_bar->set_visible(false);
    r.control_registry[control_slot::pb1] = progress_bar.get();

    // As start-up places them: the strip, the frames over its client area,
    // and the picture with its 1024 by 1024 scale, y upwards.
    form->set_width(12000);
    form->set_height(9000);
    form->TabStrip1->move(200, 200, 8400, 5200);
    // All frames cover the same rectangle, taken from the strip's client area, so the strip must
    // have its place first.
    for (forms::Frame* f : form->Frame1)
        f->move(form->TabStrip1->client_left(), form->TabStrip1->client_top(), form->TabStrip1->client_width(),
                form->TabStrip1->client_height());
    form->pic1->move(60, 0, 6000, 4243);
    form->pic1->scale(0, 1024, 1024, 0);
    form->show_form();

    layout_entry_frames();
    status_flags.startup_done = PX_main::True;
    status_flags.frames_shown = PX_main::True;
    function_settings.graph_type = 0;
}

void EntryFormTest::TearDown()
{
    // Checked before the clear below, which would drop the answers still waiting.
    EXPECT_EQ(Responder::pending(), 0u) << "a message that the test expected was not shown";
    EXPECT_EQ(Responder::unanswered(), unanswered_before_) << "a message box the test did not expect";
    Responder::clear();
    // The saved globals go back first, so the registries no longer point to the form and progress
    // bar when these are destroyed.
    saved_.reset();
    form.reset();
    progress_bar.reset();
}

// Boxes a kind lacks are null and are skipped along with their text. More than three functions or
// four ranges make at() throw, unless the extra entries are null. The resolution line is set on
// every call, to 0 by default. For example, kind 6 with one function and the ranges "-3" and "3"
// fills Text1[6], text4[6] and Text5[6] and leaves the factor alone.
void EntryFormTest::enter(int kind, std::vector<const char*> functions, std::vector<const char*> ranges,
                          const char* factor, int resolution_line)
{
    const auto k = static_cast<std::size_t>(kind);
    const std::array<forms::TextBox*, 3> fboxes = {form->Text1[k], form->Text2[k], form->Text3[k]};
    for (std::size_t i = 0; i < functions.size(); ++i)
        if (functions[i] && fboxes.at(i))
            fboxes[i]->set_text(functions[i]);
    const std::array<forms::TextBox*, 4> rboxes = {form->text4[k], form->Text5[k], form->Text6[k], form->Text7[k]};
    for (std::size_t i = 0; i < ranges.size(); ++i)
        if (ranges[i] && rboxes.at(i))
            rboxes[i]->set_text(ranges[i]);
    if (factor)
        form->Text8[k]->set_text(factor);
    form->List1[k]->set_value(resolution_line);
    function_settings.graph_type = static_cast<PX_main::Integer>(kind);
}
