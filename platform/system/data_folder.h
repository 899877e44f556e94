// The per-user folders: the one for the files the program writes
// ($PLOTWISE_DATA_DIR when set, else the user's data location, that is
// $XDG_DATA_HOME or ~/.local/share, followed by /plotwise) and the user's
// configuration location ($XDG_CONFIG_HOME or ~/.config).
#pragma once

#include <string>

// The folder's path without a trailing "/"; it need not exist yet.
std::string data_folder();

// Makes the folder (with any missing parents); true when it exists
// afterwards. On failure error says why.
bool make_data_folder(const std::string& folder, std::string& error);

// The user's configuration folder, without a trailing "/".
std::string user_config_folder();
