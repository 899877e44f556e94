// Lays out the nine entry frames of the entry form and fills their resolution lists.
#pragma once

void layout_entry_frames();
