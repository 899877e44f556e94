// Font names as the font system resolves them, and the installed-font test
// built on that: a face counts as installed when the name resolves to itself
// or to a metric-compatible stand-in, not when it falls back to the default face.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace forms {

// The family the font system actually uses for the name.
std::string resolved_family(std::string_view name);
// True when the name resolves to a face of its own (not the fallback face).
bool font_installed(std::string_view name);
// The name a control reports back after the name was written into its font.
std::string font_name_read_back(std::string_view name);
// The outline (TrueType-like) families for Western text, with the common
// face names that the font system maps onto an installed stand-in.
std::vector<std::string> outline_font_families();

} // namespace forms
