// Putting a function loaded from the store into the entry form and drawing it.
#pragma once

void show_record();
void show_record_superimposed();
// The record labels after a save made the loaded function a new record.
void show_saved_record();
// Gives the store these steps and the plot command for its loads.
void hand_store_view_steps();
