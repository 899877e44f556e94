#include "graph/store/PX_print.h"

// The printed reports and their preview are still to come.
void print_request() {}
