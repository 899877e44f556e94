// Colours written as HTML-style texts such as "#FF8000", for scripting hosts.
#pragma once

#include "platform/com/variant.h"

#include <string_view>

namespace zelvar {

// Seven characters: any first one, then red, green and blue as two hex digits
// each (a pair reads as far as its hex digits go, else 0). Any other length
// gives black. The text is taken in its ANSI form, as the rest of the control
// holds texts.
com::OLE_COLOR ParseHtmlColor(std::u16string_view text);

} // namespace zelvar
