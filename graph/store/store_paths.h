// Where the store's files lie: the default store and the list file in the
// data folder, whatever the written form of the default store's list entry.
#pragma once

#include <string>

// The data folder with its trailing "/".
std::string store_folder();
// The real path of the default store, "DEF-STORE.pwz" in the data folder.
std::string default_store_path();
