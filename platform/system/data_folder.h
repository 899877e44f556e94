// The per-user folder for the files the program writes: $PLOTWISE_DATA_DIR
// when set, else the user's data location of the desktop's standard paths
// ($XDG_DATA_HOME, else ~/.local/share) followed by /plotwise.
#pragma once

#include <string>

// The folder's path without a trailing "/"; it need not exist yet.
std::string data_folder();

// Makes the folder (with any missing parents); true when it exists
// afterwards. On failure error says why.
bool make_data_folder(const std::string& folder, std::string& error);
