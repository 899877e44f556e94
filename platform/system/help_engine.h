// The help engine behind the help call: the viewers and popups it has open,
// the registration through which programs find it and its version, and the
// window commands the help class sends to its windows.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace help_engine {

class HelpViewer;
class HelpPopup;

// The registry entries that name the engine. The engine's class key and the
// page renderer's class key hold the file of each as their default value
// (classes_root hive); the type library key (local_machine hive) marks it installed.
inline constexpr std::string_view engine_class_key = "CLSID\\{4662DAB0-D393-11D0-9A56-00C04FB68B66}\\InprocServer32";
inline constexpr std::string_view renderer_class_key = "CLSID\\{0A89A860-D7B1-11CE-8350-444553540000}\\InProcServer32";
inline constexpr std::string_view type_library_key =
    "SOFTWARE\\Classes\\TypeLib\\{ADB880A2-D8FF-11CF-9377-00AA003B7A11}";

// The engine's own version, carried as the version record of the file that holds it.
inline constexpr std::uint16_t engine_version[4] = {4, 74, 8702, 0};

// Writes the three entries unless they already name this engine's files.
// False when the registry could not be written.
bool register_help_engine();

// The file that holds the engine (the running program) and the one that renders its pages.
std::string engine_file();
std::string renderer_file();

// The open viewer or popup of a handle the help call returned, or nullptr.
HelpViewer* find_viewer(std::int32_t handle);
HelpPopup* find_popup(std::int32_t handle);
std::vector<HelpViewer*> open_viewers();

// Removes a command from the options menu of the help window of that handle;
// false when there is no such window or command.
bool delete_menu_command(std::int32_t handle, int command);

// Puts the application into the mode in which the next click on a window
// asks for that window's help instead of acting.
void enter_context_help_mode(std::int32_t handle);

} // namespace help_engine
