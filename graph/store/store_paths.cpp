#include "graph/store/store_paths.h"

#include "graph/state/program_state.h"
#include "platform/system/data_folder.h"

std::string store_folder()
{
    std::string folder = storage_state.program_folder;
    if (folder.empty())
        folder = data_folder();
    if (folder.back() != '/')
        folder += '/';
    return folder;
}

std::string default_store_path()
{
    // The list file writes the default store as "\DEF-STORE.pwz"; the file
    // itself is the one of that name in the data folder.
    std::string name = storage_state.default_store_entry;
    while (!name.empty() && (name.front() == '\\' || name.front() == '/'))
        name.erase(name.begin());
    if (name.empty())
        name = "DEF-STORE.pwz";
    return store_folder() + name;
}
