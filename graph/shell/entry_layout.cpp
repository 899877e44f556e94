#include "graph/shell/entry_layout.h"

// The entry frames' layout is still to come.
void layout_entry_frames() {}
