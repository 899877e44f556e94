/*
 * Builds the message-box form and its service where they are absent, and hands out the form.
 */
#include "graph/support/message_boxes.h"

#include "graph/state/mbx.h"
#include "graph/state/mesage_box.h"
#include "graph/state/program_state.h"

#include <memory>
#include <stdexcept>

void make_message_boxes()
{
    auto& s = service_objects;
    if (!s.message_box_form) {
        // The service is built on a reference to the form, so an old one goes before a new form is
        // made.
        s.message_box_service.reset();
        s.message_box_form = std::make_unique<mesage_box>();
    }
    if (!s.message_box_service)
        s.message_box_service = std::make_unique<mbx>(*s.message_box_form);
}

mesage_box& message_box_form()
{
    if (!service_objects.message_box_form)
        throw std::logic_error("no message-box form: the test made none");
    return *service_objects.message_box_form;
}
