// The steps of the entry form and the plot command that loading a stored
// function takes. They belong to the shell above the store, which hands them
// over at start-up; until then a load only fills function_settings.
#pragma once

namespace store_view {

struct steps {
    void (*show_record)() = nullptr;              // the record into the entry frame of its kind
    void (*show_record_superimposed)() = nullptr; // only its function boxes and labels
    void (*clear_drawing)() = nullptr;
    void (*plot)() = nullptr;
    // The record labels, where they show, after a save made the function a new record.
    void (*show_saved_record)() = nullptr;
};

void hand_over(const steps& s);

} // namespace store_view
