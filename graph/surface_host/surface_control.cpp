/*
 * Gives the rest of the program access to the hosted surface control, and builds the property
 * stream it is created from. Reads, writes and calls go through site(), which finds the control in
 * the registry and yields null until it has been created, so callers get a failure result instead
 * of a crash when it is absent. report_if_missing tells the user why there is no control and
 * disables the surface boxes.
 */
#include "graph/surface_host/surface_control.h"

#include "graph/state/mbx.h"
#include "graph/state/program_state.h"
#include "platform/forms/application.h"

namespace surface_control {

namespace {

// Writes the control's stream format: little-endian words and typed values.
class PropertyWriter {
public:
    // Lowest byte first whatever the machine's own order: 0x0300 is written as 00 03 00 00.
    void word(std::uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    void type(std::uint16_t vt)
    {
        bytes.push_back(static_cast<std::uint8_t>(vt));
        bytes.push_back(static_cast<std::uint8_t>(vt >> 8));
    }
    void integer(std::int32_t v)
    {
        type(com::VT_I4);
        word(static_cast<std::uint32_t>(v));
    }
    void colour(std::uint32_t v)
    {
        type(com::VT_UI4);
        word(v);
    }
    // A VARIANT_BOOL is 16 bits wide and true is -1, hence two bytes of 0xFF.
    void flag(bool v)
    {
        type(com::VT_BOOL);
        bytes.push_back(v ? 0xFF : 0);
        bytes.push_back(v ? 0xFF : 0);
    }
    // A null text when empty, else UTF-16 with its terminator.
    void text(std::u16string_view t)
    {
        type(com::VT_BSTR);
        if (t.empty()) {
            word(0);
            return;
        }
        // The length is in bytes and includes the terminator: "Arial" gives 2 * (5 + 1) = 12.
        word(static_cast<std::uint32_t>(2 * (t.size() + 1)));
        for (char16_t c : t) {
            bytes.push_back(static_cast<std::uint8_t>(c));
            bytes.push_back(static_cast<std::uint8_t>(c >> 8));
        }
        bytes.push_back(0);
        bytes.push_back(0);
    }

    std::vector<std::uint8_t> bytes;
};

} // namespace

// The stream carries types and values but no property names, so a value is known only by its
// place. Keep the order and the types below as they are when changing a default.
std::vector<std::uint8_t> saved_properties()
{
    // 8000 twips square, as the form places the control.
    constexpr std::uint32_t extent = 8000 * 2540 / 1440;
    PropertyWriter w;
    w.word(0x0300);
    // 1440 twips and 2540 hundredths of a millimetre both make an inch, so 8000 twips become 14111
    // after integer division, written once for each side.
    w.word(extent);
    w.word(extent);
    w.integer(4);       // BorderWidth
    w.integer(1);       // BorderStyle: line
    w.text(u"");        // Caption
    w.flag(true);       // TrackAmbients
    w.flag(false);      // BoldFont
    w.flag(false);      // ItalicFont
    w.flag(false);      // UnderlineFont
    w.flag(false);      // StrikeoutFont
    w.integer(10);      // FontSize
    w.text(u"Arial");   // FontName
    w.colour(0xC0DCC0); // BackColor
    w.colour(0x0000FF); // ForeColor
    w.colour(0x8080FF); // AxisColor
    w.colour(0x0000FF); // TextColor
    w.flag(true);       // ContinuityCheck
    w.flag(true);       // Enabled
    // The explicit move is needed because bytes is a member of a local, which a plain return would
    // copy.
    return std::move(w.bytes);
}

// Null when the slot is empty, holds another type, or holds a site whose control was not created.
com::ControlSite* site()
{
    auto* s = dynamic_cast<com::ControlSite*>(registries.control_registry[control_slot::KVOS1]);
    return s && s->created() ? s : nullptr;
}

com::HRESULT put(std::u16string_view name, com::Variant value)
{
    com::ControlSite* s = site();
    return s ? s->put(name, std::move(value)) : com::E_UNEXPECTED;
}

com::HRESULT call(std::u16string_view name)
{
    com::ControlSite* s = site();
    return s ? s->call(name) : com::E_UNEXPECTED;
}

// Reads into a separate variant and converts to the type asked for, so callers can use the
// matching field directly, such as dblVal after VT_R8. When false is returned, value must not be
// relied on.
bool get(std::u16string_view name, com::VARTYPE type, com::Variant& value)
{
    com::ControlSite* s = site();
    com::Variant raw;
    if (!s || com::failed(s->get(name, raw)))
        return false;
    return !com::failed(com::change_type(value, raw, type));
}

// Does nothing when the control exists. Otherwise the three boxes are disabled first, which
// happens even if there is no service to show the message.
void report_if_missing()
{
    if (site())
        return;
    for (std::size_t slot :
         {control_slot::surface_box_frame_0, control_slot::surface_box_frame_6, control_slot::surface_box_frame_5})
        if (forms::Control* box = registries.control_registry[slot])
            box->set_enabled(false);
    // Looked up again without site(), which hides a site whose creation failed; that site holds
    // the reason and the failure code needed here.
    auto* s = dynamic_cast<com::ControlSite*>(registries.control_registry[control_slot::KVOS1]);
    const std::string why = s && !s->why_not().empty() ? s->why_not() : "the surface form has no control";
    const std::string bin = forms::App::path();
    const std::string register_command = bin + "/zelvar-register " + bin + "/libzelvar.so";
    // A damaged registry is no missing registration: registering again
    // fails on it too until the file is out of the way.
    const std::string text =
        s && s->failure() == com::REGDB_E_CORRUPT
            ? "Surface plots are not available: " + why + ".\n\nMove that file aside, register Zelvar again with\n" +
                  register_command + "\nand start the program again."
            : "Surface plots are not available: the surface-plot library Zelvar could not be loaded (" + why +
                  ").\n\nRegister it with\n" + register_command + "\nand start the program again.";
    if (service_objects.message_box_service)
        service_objects.message_box_service->message_box(text, mbx::vb_ok, mbx::icon_information, "SURFACE PLOTS");
}

} // namespace surface_control
