// The function store: stored functions in storage files of fixed-size
// records, the catalogue of them, and the list of storage files. The main
// window, start-up and the printing of catalogues call these.
#pragma once

#include "graph/state/program_state.h"
#include "graph/store/store_record.h"
#include "graph/store/store_startup.h"

#include <string>

// The one record buffer of the program, overwritten by every read; kept with
// the store's global set.
inline constexpr store_record& record_buffer = storage_state.record_buffer;

// Records of the current storage file.
PX_main::Integer first_free_record();
void refresh_catalogue();
void save_function();
// Reads record n into the record buffer and from there into function_settings;
// false (after a message) when it could not be read.
bool read_record(PX_main::Integer n);
void apply_record();
void load_record(PX_main::Integer n);
void delete_record(PX_main::Integer n);

// The catalogue and the store dialogs.
bool build_catalogue();
std::string catalogue_line(PX_main::Integer record_number, int number_width);
void open_catalogue(PX_main::Integer mode);
PX_main::Integer picked_record();
void ask_function_name();
void confirm_delete_record(PX_main::Integer n);

// The list of storage files.
PX_main::Integer find_storage_file(const std::string& path);
bool write_store_list(PX_main::Integer count, PX_main::Integer selected);
void fill_store_file_list();
bool use_storage_file(const std::string& path);
bool remove_storage_file(const std::string& path);
