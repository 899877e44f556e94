#include "graph/help/help_commands.h"

#include "graph/help/HTMLHelp.h"
#include "graph/state/program_state.h"
#include "platform/forms/application.h"

#include <memory>

namespace {

// One spelling for every command: on this file system the two spellings
// "vekta_Help.chm" and "vekta_help.chm" would name two files.
constexpr const char* help_file_name = "/vekta_Help.chm";

HTMLHelp& help_service()
{
    auto& service = service_objects.help_service;
    if (!service)
        service = std::make_shared<HTMLHelp>();
    service->CHMFile(forms::App::path() + help_file_name);
    service->HHWindow("basic");
    return *service;
}

} // namespace

void show_help_contents() { help_service().HHDisplayContents(); }
void show_help_index() { help_service().HHDisplayIndex(); }
void show_help_search() { help_service().HHDisplaySearch(); }

// The About entry is PX_about's show_about.
