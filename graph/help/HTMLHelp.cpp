#include "graph/help/HTMLHelp.h"

#include "platform/forms/application.h"
#include "platform/system/file_search.h"
#include "platform/system/html_help.h"
#include "platform/system/system_message.h"

#include <strings.h>

namespace {

constexpr std::string_view caption = "HTML Help Class";

// The last three characters, compared without regard to case.
bool ends_in(const std::string& name, const char* extension)
{
    return name.size() >= 3 && ::strcasecmp(name.c_str() + name.size() - 3, extension) == 0;
}

std::string trimmed(const std::string& s)
{
    const auto first = s.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

} // namespace

HTMLHelp::HTMLHelp() : HTMLHelp(forms::App::path()) {}
HTMLHelp::HTMLHelp(std::string program_folder) : program_folder_(std::move(program_folder)) {}

void HTMLHelp::ShowError(std::string_view text) { show_system_message(text, caption, 16); }
void HTMLHelp::ShowWarning(std::string_view text) { show_system_message(text, caption, 48); }
void HTMLHelp::ShowInfo(std::string_view text) { show_system_message(text, caption, 64); }

bool HTMLHelp::IsValidHelpFile(const std::string& name)
{
    if (ends_in(name, "chm"))
        return true;
    ShowWarning(name + " is not a valid HTML Help file.");
    return false;
}

bool HTMLHelp::IsValidPopupFile(const std::string& name)
{
    if (ends_in(name, "txt"))
        return true;
    ShowWarning("The file specified as the text popup source, '" + name + "', is not a valid popup file.");
    return false;
}

bool HTMLHelp::EnsureFileExists(std::string& FileToFind)
{
    if (FileToFind.find('/') == std::string::npos) {
        HHCheckRegistry(FileToFind);
        if (!reg_file_name_.empty())
            FileToFind = reg_file_path_ + reg_file_name_;
        else
            FileToFind = program_folder_ + "/" + FileToFind;
    }
    // The file system matches names exactly; the help file's name is matched
    // without regard to case, so any spelling of it finds the one file.
    if (auto found = find_file(FileToFind)) {
        FileToFind = *found;
        return true;
    }
    ShowWarning("The file " + FileToFind + " does not exist.\n" +
                "Please make sure the correct path and file name have been specified.");
    return false;
}

bool HTMLHelp::file_ready() { return IsValidHelpFile(chm_file_) && EnsureFileExists(chm_file_); }

void HTMLHelp::display(std::uint32_t command, std::intptr_t data, std::int32_t CallingForm, bool keep_handle)
{
    if (!file_ready())
        return;
    const std::string file = trimmed(window_).empty() ? chm_file_ : chm_file_ + ">" + window_;
    try {
        const std::int32_t handle = HtmlHelpA(owner(CallingForm), file.c_str(), command, data);
        if (keep_handle)
            wnd_handle_ = handle;
    } catch (...) {
        // A failing engine opens nothing and says nothing; the kept handle stays.
    }
}

void HTMLHelp::HHDisplayContents(std::int32_t CallingForm) { display(HH_DISPLAY_TOC, 0, CallingForm, true); }

void HTMLHelp::HHDisplayIndex(std::int32_t CallingForm)
{
    display(HH_DISPLAY_INDEX, 0, CallingForm, !trimmed(window_).empty());
}

void HTMLHelp::HHDisplaySearch(std::int32_t CallingForm)
{
    HH_FTS_QUERY query;
    query.cbStruct = 32;
    query.fUniCodeStrings = 0;
    query.pszSearchQuery = "";
    query.iProximity = 0;
    query.fStemmedSearch = 0;
    query.fTitleOnly = 0;
    query.fExecute = 1;
    query.pszWindow = "";
    display(HH_DISPLAY_SEARCH, reinterpret_cast<std::intptr_t>(&query), CallingForm, true);
}

void HTMLHelp::HHDisplayTopicURL(std::int32_t CallingForm)
{
    const std::string url = topic_url_;
    display(HH_DISPLAY_TOPIC, reinterpret_cast<std::intptr_t>(url.c_str()), CallingForm, true);
}

void HTMLHelp::HHDisplayTopicID(std::int32_t CallingForm)
{
    display(HH_HELP_CONTEXT, static_cast<std::intptr_t>(topic_id_), CallingForm, true);
}

std::int32_t HTMLHelp::HHWndHandle()
{
    if (wnd_handle_ == 0) {
        ShowWarning("No HTML Help window handle to retrieve.");
        return 0;
    }
    return wnd_handle_;
}
