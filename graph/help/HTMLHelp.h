// The help-file class: opens the program's compiled help file in the help
// viewer at its contents, index, search, topics, keywords and popups,
// registers help files with the help engine and checks the engine's version.
// Its messages are the system's own boxes, captioned "HTML Help Class".
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

class HTMLHelp {
public:
    using Colour = std::int32_t; // red + 256 green + 65536 blue

    // The program folder is the executable's folder.
    HTMLHelp();
    explicit HTMLHelp(std::string program_folder);

    // Plain properties: a set stores, a get returns.
    const std::string& CHMFile() const { return chm_file_; }
    void CHMFile(std::string v) { chm_file_ = std::move(v); }
    const std::string& HHWindow() const { return window_; }
    void HHWindow(std::string v) { window_ = std::move(v); }
    bool HHShowOnTop() const { return show_on_top_; }
    void HHShowOnTop(bool v) { show_on_top_ = v; }
    const std::string& HHTopicURL() const { return topic_url_; }
    void HHTopicURL(std::string v) { topic_url_ = std::move(v); }
    std::int32_t HHTopicID() const { return topic_id_; }
    void HHTopicID(std::int32_t v) { topic_id_ = v; }
    const std::string& HHKeyword() const { return keyword_; }
    void HHKeyword(std::string v) { keyword_ = std::move(v); }
    const std::string& HHALink() const { return alink_; }
    void HHALink(std::string v) { alink_ = std::move(v); }
    const std::string& HHDefaultURL() const { return default_url_; }
    void HHDefaultURL(std::string v) { default_url_ = std::move(v); }
    const std::string& HHMsgText() const { return msg_text_; }
    void HHMsgText(std::string v) { msg_text_ = std::move(v); }
    const std::string& HHMsgTitle() const { return msg_title_; }
    void HHMsgTitle(std::string v) { msg_title_ = std::move(v); }
    const std::string& HHRegFileName() const { return reg_file_name_; }
    const std::string& HHRegFilePath() const { return reg_file_path_; }
    bool HHRegFileExists() const { return reg_file_exists_; }
    void HHPopupType(std::int32_t v) { popup_type_ = v; }
    void HHPopupFile(std::string v) { popup_file_ = std::move(v); }
    void HHPopupID(std::int32_t v) { popup_id_ = v; }
    void HHPopupText(std::string v) { popup_text_ = std::move(v); }
    void HHPopupTextColor(Colour v) { popup_text_colour_ = v; }
    void HHPopupBackColor(Colour v) { popup_back_colour_ = v; }
    void HHPopupCustomTextColor(Colour v) { popup_custom_text_colour_ = v; }
    void HHPopupCustomBackColor(Colour v) { popup_custom_back_colour_ = v; }
    bool HHPopupCustomColors() const { return popup_custom_colours_; }
    void HHPopupCustomColors(bool v) { popup_custom_colours_ = v; }
    void HHPopupTextFont(std::string v) { popup_font_ = std::move(v); }
    void HHPopupTextSize(std::string v) { popup_size_ = std::move(v); }
    void HHPopupTextBold(bool v) { popup_bold_ = v; }
    void HHPopupTextItalic(bool v) { popup_italic_ = v; }
    void HHPopupTextUnderline(bool v) { popup_underline_ = v; }

    // The handle of the last help window; 0 after a warning when there is none.
    std::int32_t HHWndHandle();

    // Display commands; CallingForm is the caller's window handle, 0 for none.
    void HHDisplayContents(std::int32_t CallingForm = 0);
    void HHDisplayIndex(std::int32_t CallingForm = 0);
    void HHDisplaySearch(std::int32_t CallingForm = 0);
    void HHDisplayTopicURL(std::int32_t CallingForm = 0);
    void HHDisplayTopicID(std::int32_t CallingForm = 0);
    void HHDisplayKeyword(std::int32_t CallingForm = 0);
    void HHDisplayALink(std::int32_t CallingForm = 0);
    // A text popup at the mouse pointer; a missing string resource (type 2)
    // raises its run-time error to the caller.
    void HHDisplayPopup(std::int32_t CallingForm = 0);
    void HHClose();
    void HHInvokeWhatsThisHelp(std::int32_t CallingForm);
    void HHDeleteJumpURLSysMenu(std::int32_t HH_hWnd);

    // True when the file exists; a bare name is looked up in the help
    // engine's registry, else in the program folder, and FileToFind becomes
    // the path found. Otherwise a warning and false.
    bool EnsureFileExists(std::string& FileToFind);

    // Registration of help files with the help engine.
    void HHRegister(std::string& FileToRegister);
    void HHUnRegister(std::string& FileToUnRegister);
    // Fills the three registration properties; nullopt for an empty name, else false.
    std::optional<bool> HHCheckRegistry(const std::string& FileToCheck);
    std::string HHSetHelpFile(int intSelHelpFile) const;

    // Version checks of the help engine and its page renderer.
    bool HHVerifyMinConfig(int MinHHVersion, int MinIEVersion);
    const std::string& HHVersion();
    const std::string& IEVersion();
    const std::string& HHFriendlyName();
    const std::string& IEFriendlyName();
    bool HHInstalled();

private:
    enum class Component { help_engine, renderer };

    bool IsValidHelpFile(const std::string& name);
    bool IsValidPopupFile(const std::string& name);
    bool file_ready(); // the name check and EnsureFileExists on CHMFile
    std::int32_t owner(std::int32_t CallingForm) const { return show_on_top_ ? CallingForm : 0; }
    void display(std::uint32_t command, std::intptr_t data, std::int32_t CallingForm, bool keep_handle);
    void lookup(std::uint32_t command, const std::string& names, std::int32_t CallingForm);

    // The found name and the text name & "=" & data & CR; both empty when no value matched.
    static std::pair<std::string, std::string> ReadRegistryValue(std::string_view root, std::string_view subkey,
                                                                 std::string_view value_name);
    static bool RegistryKeyAccessible(std::string_view subkey);

    void FindHHVersion() { find_version(Component::help_engine); }
    void FindIEVersion() { find_version(Component::renderer); }
    void find_version(Component c);
    static std::string GetFileVersionString(const std::string& file);
    static std::string GetLongPath(const std::string& path);
    static std::string TrimAtNull(const std::string& text);
    static int GetWindowsKind();
    void SetHHFriendlyName();
    void SetIEFriendlyName();

    static void ShowError(std::string_view text);
    static void ShowWarning(std::string_view text);
    static void ShowInfo(std::string_view text);

    std::string program_folder_;
    std::string chm_file_, window_;
    bool show_on_top_ = false;
    std::int32_t wnd_handle_ = 0;
    std::string topic_url_;
    std::int32_t topic_id_ = 0;
    std::string keyword_, alink_, default_url_, msg_text_, msg_title_;
    std::string reg_file_name_, reg_file_path_;
    bool reg_file_exists_ = false;
    std::int32_t popup_type_ = 0;
    std::string popup_file_;
    std::int32_t popup_id_ = 0;
    std::string popup_text_;
    Colour popup_text_colour_ = 0, popup_back_colour_ = 0;
    Colour popup_custom_text_colour_ = 0, popup_custom_back_colour_ = 0;
    bool popup_custom_colours_ = false;
    std::string popup_font_, popup_size_;
    bool popup_bold_ = false, popup_italic_ = false, popup_underline_ = false;
    bool installed_ = false;
    std::string hh_version_, ie_version_, hh_friendly_name_, ie_friendly_name_;
};

// Compares two dotted version texts part by part as numbers, a missing part
// counting 0: negative, 0 or positive as a is below, equal to or above b.
// nullopt when either is not a version (empty, or a part that is not digits).
std::optional<int> compare_versions(std::string_view a, std::string_view b);
