#include "graph/help/HTMLHelp.h"

#include "platform/runtime/runtime_error.h"
#include "platform/system/cursor_position.h"
#include "platform/system/help_engine.h"
#include "platform/system/html_help.h"
#include "platform/system/string_resource.h"

namespace {

const char* or_null(const std::string& s) { return s.empty() ? nullptr : s.c_str(); }

constexpr int resource_not_found = 326;
// The help window's command that asks for an address to jump to.
constexpr int jump_to_url_command = 0xEFFF;

} // namespace

void HTMLHelp::lookup(std::uint32_t command, const std::string& names, std::int32_t CallingForm)
{
    if (!file_ready())
        return;
    try {
        if (command == HH_KEYWORD_LOOKUP)
            wnd_handle_ = HtmlHelpA(owner(CallingForm), chm_file_.c_str(), HH_DISPLAY_TOPIC, 0);
        const std::string window = window_.find_first_not_of(' ') == std::string::npos ? std::string() : window_;
        HH_AKLINK link;
        link.cbStruct = 28;
        link.fReserved = 0;
        link.pszKeywords = or_null(names);
        link.pszUrl = or_null(default_url_);
        link.pszMsgText = or_null(msg_text_);
        link.pszMsgTitle = or_null(msg_title_);
        link.pszWindow = or_null(window);
        link.fIndexOnFail = 0;
        wnd_handle_ = HtmlHelpA(owner(CallingForm), chm_file_.c_str(), command, reinterpret_cast<std::intptr_t>(&link));
    } catch (...) {
        // As the display commands: a failing engine is passed over.
    }
}

void HTMLHelp::HHDisplayKeyword(std::int32_t CallingForm) { lookup(HH_KEYWORD_LOOKUP, keyword_, CallingForm); }
void HTMLHelp::HHDisplayALink(std::int32_t CallingForm) { lookup(HH_ALINK_LOOKUP, alink_, CallingForm); }

void HTMLHelp::HHDisplayPopup(std::int32_t CallingForm)
{
    if (popup_type_ == 0)
        return;
    if (popup_type_ == 1 && !file_ready())
        return;
    std::string text;
    if (popup_type_ == 2) {
        auto resource = load_string_resource(static_cast<std::uint32_t>(popup_id_));
        if (!resource)
            throw runtime::RuntimeError(resource_not_found,
                                        "Resource with identifier '" + std::to_string(popup_id_) + "' not found");
        text = *resource;
    } else if (popup_type_ == 4) {
        if (popup_text_.empty())
            return;
        text = popup_text_;
    }
    if (popup_font_.empty())
        popup_font_ = "Arial";
    if (popup_size_.empty())
        popup_size_ = "10";
    std::string font = popup_font_ + ", " + popup_size_ + ", ascii, ";
    if (popup_bold_)
        font += "Bold ";
    if (popup_italic_)
        font += "Italic ";
    if (popup_underline_)
        font += "Underline";

    const ScreenPoint at = cursor_position();
    HH_POPUP popup;
    popup.cbStruct = 50;
    popup.hinst = 0;
    popup.idString = popup_type_ == 1 ? static_cast<std::uint32_t>(popup_id_) : 0;
    popup.pszText = popup_type_ == 1 ? nullptr : text.c_str();
    popup.pt = {at.x, at.y};
    popup.clrForeground = popup_custom_colours_ ? popup_custom_text_colour_ : popup_text_colour_;
    popup.clrBackground = popup_custom_colours_ ? popup_custom_back_colour_ : popup_back_colour_;
    popup.rcMargins = {-1, -1, -1, -1};
    popup.pszFont = font.c_str();

    if (popup_type_ == 1) {
        if (!IsValidPopupFile(popup_file_))
            return;
        const std::string source = chm_file_ + "::/" + popup_file_;
        HtmlHelpA(CallingForm, source.c_str(), HH_DISPLAY_TEXT_POPUP, reinterpret_cast<std::intptr_t>(&popup));
    } else if (popup_type_ == 2 || popup_type_ == 4) {
        HtmlHelpA(CallingForm, nullptr, HH_DISPLAY_TEXT_POPUP, reinterpret_cast<std::intptr_t>(&popup));
    } else {
        return;
    }
    popup_text_colour_ = popup_back_colour_ = popup_custom_text_colour_ = popup_custom_back_colour_ = 0;
    popup_font_ = "Arial";
    popup_size_ = "10";
    popup_bold_ = popup_italic_ = popup_underline_ = false;
}

void HTMLHelp::HHClose()
{
    try {
        HtmlHelpA(0, "", HH_CLOSE_ALL, 0);
    } catch (...) {
    }
}

void HTMLHelp::HHInvokeWhatsThisHelp(std::int32_t CallingForm) { help_engine::enter_context_help_mode(CallingForm); }

void HTMLHelp::HHDeleteJumpURLSysMenu(std::int32_t HH_hWnd)
{
    help_engine::delete_menu_command(HH_hWnd, jump_to_url_command);
}
