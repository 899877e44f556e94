#include "graph/surface_host/surface_control.h"
#include "graph/surface_host/surface_host.h"

#include "graph/state/program_state.h"
#include "platform/forms/form.h"

#include <QString>

#include <array>
#include <cctype>

namespace {

struct name_rewrite {
    std::string_view from;
    std::string_view to;
};

// graph's names and the control's; graph's log is the natural logarithm,
// the control's log is to base 10, so log goes over as ln and log10 as log.
constexpr std::array<name_rewrite, 6> rewrites = {{
    {"a", "theta"},
    {"sqr", "sqrt"},
    {"exp", "e^"},
    {"atn", "arctan"},
    {"log", "ln"},
    {"log10", "log"},
}};

// The function box of each surface kind: frames 0, 6 and 5.
constexpr std::array<int, 3> function_frames = {0, 6, 5};

bool is_letter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

// A digit or point that follows one of these belongs to a name (x2e3 is one
// name to graph) or to a number already begun.
bool continues_word(char c) { return is_letter(c) || is_digit(c) || c == '_' || c == '.'; }

// The length of the digits and points before the "e" when s starts with a
// number that has an exponent ("2.5e-3": 3), else 0.
std::size_t mantissa_before_exponent(std::string_view s)
{
    std::size_t n = 0;
    bool digits = false;
    for (; n < s.size() && (is_digit(s[n]) || s[n] == '.'); ++n)
        digits = digits || is_digit(s[n]);
    if (!digits || n == s.size() || s[n] != 'e')
        return 0;
    std::size_t d = n + 1;
    if (d < s.size() && (s[d] == '+' || s[d] == '-'))
        ++d;
    return d < s.size() && is_digit(s[d]) ? n : 0;
}

} // namespace

std::string rewrite_surface_function(std::string_view text, std::int16_t kind)
{
    const std::size_t equals = text.find('=');
    std::string lowered(equals == std::string_view::npos ? text : text.substr(equals + 1));
    for (char& c : lowered)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));

    std::string out;
    out.reserve(lowered.size() + 8);
    for (std::size_t i = 0; i < lowered.size();) {
        // The control's exponent is the operator "E", upper case only: its
        // lower-case e is the constant, so 1e9 would be read as 1*e*9. The E
        // of a number goes over upper case, and without a "+", which the
        // control takes for a second operator.
        if (i == 0 || !continues_word(lowered[i - 1])) {
            if (const std::size_t m = mantissa_before_exponent(std::string_view(lowered).substr(i))) {
                out.append(lowered, i, m);
                out += 'E';
                i += m + 1;
                if (lowered[i] == '+')
                    ++i;
                continue;
            }
        }
        if (!is_letter(lowered[i])) {
            out += lowered[i++];
            continue;
        }
        std::size_t end = i;
        while (end < lowered.size() && is_letter(lowered[end]))
            ++end;
        // graph's one name with digits in it.
        if (std::string_view(lowered).substr(i, end - i) == "log" && std::string_view(lowered).substr(end, 2) == "10")
            end += 2;
        const std::string_view name = std::string_view(lowered).substr(i, end - i);
        std::string_view replaced = name;
        for (const name_rewrite& r : rewrites)
            if (name == r.from)
                replaced = r.to;
        if (kind == 1 && name == "x")
            replaced = "r";
        out += replaced;
        i = end;
    }
    return out;
}

void send_function_to_control(std::int16_t kind)
{
    if (kind < 0 || kind > 2)
        return;
    forms::Form* g = registries.forms_registry[form_slot::PX_graph];
    forms::Control* box = g ? g->control("Text1", function_frames[static_cast<std::size_t>(kind)]) : nullptr;
    surface_view.surface_function_text = box ? box->text() : std::string();
    const std::string caption = rewrite_surface_function(surface_view.surface_function_text, kind);
    show_paste_buttons(true, kind);
    // Typing the function brought the entry form forward: the surface comes
    // back in front of it.
    if (forms::Form* f = registries.forms_registry[form_slot::PX_surf_plot])
        f->bring_to_front();
    surface_control::put(u"Caption", com::Variant::string(QString::fromStdString(caption).toStdU16String()));
}
