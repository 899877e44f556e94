// The main window's storage-file commands: choose (or create) the storage
// file to use, and delete one, each through the open-file dialog.
#pragma once

void select_storage_file();
void delete_storage_file();
