// Printing: asks for preview or printer, then produces the report of print_mode.
#pragma once

void print_request();
