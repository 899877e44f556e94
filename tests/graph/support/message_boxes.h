// The program's message-box form and service as start-up makes them, for
// tests that run without the started program.
#pragma once

class mesage_box;

// Makes the form and the service when the program has none yet.
void make_message_boxes();
// The form the message-box service drives.
mesage_box& message_box_form();
