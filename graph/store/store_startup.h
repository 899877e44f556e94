// What start-up asks of the function store: the list of storage files, the
// records of the current one and the store menu's state.
#pragma once

#include <string>

void read_store_list(const std::string& list_file_path);
// False (after a message) when the file could not be read as a storage file.
bool scan_records(const std::string& storage_file);
void enable_store_menus(short store_has_records);
