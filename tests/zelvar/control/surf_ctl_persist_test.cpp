/*
 * Checks how the control saves and restores its properties through a stream, a storage and a
 * property bag. The helpers build the expected stream byte by byte, so the layout is tested
 * independently of the control's own writer. Many tests save, replace the control by calling
 * TearDown and SetUp, and load into the new one, so that a restored value cannot be a leftover.
 * The sink records edit requests and change notices and can refuse edits. A failed load must leave
 * the properties as they were.
 */
#include "control_fixture.h"

#include "platform/com/property_bag.h"
#include "platform/com/storage.h"
#include "platform/com/stream.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>
#include <cstring>

using namespace com;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Writes the low byte first whatever the host's byte order: 0x0300 becomes 00 03 00 00.
void add32(Bytes& b, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void add16(Bytes& b, std::uint16_t v)
{
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}
// A two-byte type tag and a four-byte value, six bytes in all.
void add_long(Bytes& b, VARTYPE vt, std::uint32_t v)
{
    add16(b, vt);
    add32(b, v);
}
void add_flag(Bytes& b, bool v)
{
    // True is stored as 0xFFFF, the bit pattern of VARIANT_TRUE, not as 1. With the tag an entry
    // takes four bytes.
    add16(b, VT_BOOL);
    add16(b, v ? 0xFFFF : 0);
}
void add_text(Bytes& b, std::u16string_view text)
{
    add16(b, VT_BSTR);
    // The length counts bytes and includes the terminating zero: u"Arial" gives (5 + 1) * 2 = 12,
    // and the whole entry takes 2 + 4 + 12 = 18 bytes.
    add32(b, static_cast<std::uint32_t>((text.size() + 1) * 2));
    for (char16_t c : text)
        add16(b, c);
    add16(b, 0);
}

// A stream of the control's layout; `caption` holds the caption entry's bytes.
Bytes stream_bytes(std::uint32_t version, std::int32_t cx, std::int32_t cy, const Bytes& caption,
                   std::int32_t border_width = 4)
{
    // With a null caption the size is 12 for the header, 18 up to the caption, 20 for five flags,
    // 6 + 18 for font size and name, 24 for four colours and 8 for two flags: 106 bytes. The value
    // types follow the same sequence as the names in the property bag test.
    Bytes b;
    add32(b, version);
    add32(b, static_cast<std::uint32_t>(cx));
    add32(b, static_cast<std::uint32_t>(cy));
    add_long(b, VT_I4, static_cast<std::uint32_t>(border_width));
    add_long(b, VT_I4, 1);
    b.insert(b.end(), caption.begin(), caption.end());
    add_flag(b, true);
    add_flag(b, true);
    add_flag(b, false);
    add_flag(b, false);
    add_flag(b, false);
    add_long(b, VT_I4, 12);
    add_text(b, u"Arial");
    add_long(b, VT_UI4, 0xC0DCC0);
    add_long(b, VT_UI4, 0x0000FF);
    add_long(b, VT_UI4, 0x8080FF);
    add_long(b, VT_UI4, 0x0000FF);
    add_flag(b, true);
    add_flag(b, true);
    return b;
}

Bytes null_caption()
{
    Bytes b;
    // A null string is a length of 0 with nothing after it, whereas an empty text from add_text
    // has length 2 and a terminator.
    add_long(b, VT_BSTR, 0);
    return b;
}

} // namespace

class PersistTest : public ControlTest {
protected:
    Size extent()
    {
        Size s;
        EXPECT_EQ(control.as<IOleObject>()->GetExtent(DVASPECT_CONTENT, &s), S_OK);
        return s;
    }
    Bytes save()
    {
        auto stream = MemoryStream::create();
        // Passing true asks the control to clear its dirty mark, which a later IsDirty check
        // relies on.
        EXPECT_EQ(control.as<IPersistStreamInit>()->Save(stream.get(), true), S_OK);
        return stream->bytes();
    }
    HRESULT load(const Bytes& bytes)
    {
        auto stream = MemoryStream::create(bytes);
        return control.as<IPersistStreamInit>()->Load(stream.get());
    }
};

TEST_F(PersistTest, NewControlSavesTheDefault106Bytes)
{
    // The extent depends on the screen's resolution, so it is read from the control and not
    // written as a constant.
    Size s = extent();
    EXPECT_GT(s.cx, 0);
    Bytes expected = stream_bytes(0x0300, s.cx, s.cy, null_caption());
    ASSERT_EQ(expected.size(), 106u);
    EXPECT_EQ(save(), expected);
    std::uint64_t size = 0;
    EXPECT_EQ(control.as<IPersistStreamInit>()->GetSizeMax(&size), S_OK);
    EXPECT_EQ(size, 106u);
}

TEST_F(PersistTest, ExtentIs300PixelsInHimetricAtTheScreensResolution)
{
    // 300 pixels at 96 per inch are 7937.5 hundredths of a millimetre.
    double dpi_x = 96, dpi_y = 96;
    // Without a screen the 96 set above stays. In that case 7937.5 + 0.5 is floored to 7938.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        dpi_x = std::round(screen->logicalDotsPerInchX());
        dpi_y = std::round(screen->logicalDotsPerInchY());
    }
    Size s = extent();
    EXPECT_EQ(s.cx, static_cast<std::int32_t>(std::floor(300 * 2540 / dpi_x + 0.5)));
    EXPECT_EQ(s.cy, static_cast<std::int32_t>(std::floor(300 * 2540 / dpi_y + 0.5)));
}

TEST_F(PersistTest, SaveAndLoadGiveEqualPropertiesButNotTheViewBox)
{
    ASSERT_EQ(put(u"Caption", Variant::string(u"sin(x)*cos(y)")), S_OK);
    // A floating-point value for a colour makes the put convert the type as well.
    ASSERT_EQ(put(u"BackColor", Variant::r8(0x102030)), S_OK);
    ASSERT_EQ(put(u"FontName", Variant::string(u"Courier \u00E9")), S_OK);
    ASSERT_EQ(put(u"FontSize", Variant::i4(14)), S_OK);
    ASSERT_EQ(put(u"BorderStyle", Variant::i4(5)), S_OK);
    ASSERT_EQ(put(u"ItalicFont", Variant::boolean(true)), S_OK);
    ASSERT_EQ(put(u"ContinuityCheck", Variant::boolean(false)), S_OK);
    Size big{12000, 9000};
    ASSERT_EQ(control.as<IOleObject>()->SetExtent(DVASPECT_CONTENT, &big), S_OK);
    // Zooming changes the view box, which is expected to stay out of the saved bytes.
    ASSERT_EQ(call(u"ZoomIn"), S_OK);
    Bytes saved = save();
    EXPECT_EQ(control.as<IPersistStreamInit>()->IsDirty(), S_FALSE);

    // Keeps the first control alive across TearDown, so that first_ctl stays valid for the
    // comparisons below.
    ComPtr<IKVO_SurfCtlV1> first = control;
    auto* first_ctl = ctl;
    TearDown();
    SetUp();
    ASSERT_EQ(load(saved), S_OK);
    for (const char16_t* name : {u"Caption", u"BackColor", u"FontName", u"FontSize", u"BorderStyle", u"ItalicFont",
                                 u"ContinuityCheck", u"Enabled", u"TextColor"}) {
        Variant a, b;
        ASSERT_EQ(invoke_by_name(first.get(), name, DISPATCH_PROPERTYGET, {}, &a), S_OK);
        b = get(name);
        Variant ta, tb;
        // Both values are turned into text so that one comparison serves strings, numbers and
        // flags.
        ASSERT_EQ(change_type(ta, a, VT_BSTR), S_OK);
        ASSERT_EQ(change_type(tb, b, VT_BSTR), S_OK);
        EXPECT_EQ(bstr_view(ta.bstrVal), bstr_view(tb.bstrVal)) << to_utf8(name);
    }
    EXPECT_EQ(extent().cx, 12000);
    EXPECT_EQ(extent().cy, 9000);
    // The zoomed control has its lower x bound at -2.5, while the loaded one starts at the default
    // -5.
    EXPECT_EQ(first_ctl->m_dXMin, -2.5);
    EXPECT_EQ(ctl->m_dXMin, -5);
    EXPECT_EQ(ctl->m_dZMax, 5);
    // The loaded flag must also reach the mesh, not just the property.
    EXPECT_EQ(ctl->mesh().m_bContinuityCheck, 0);
}

TEST_F(PersistTest, NegativeBorderWidthIsKeptAsPut)
{
    // The layout takes it as 0; the property and the stream keep the value.
    ASSERT_EQ(put(u"BorderWidth", Variant::i4(-40)), S_OK);
    EXPECT_EQ(get(u"BorderWidth").lVal, -40);
    const Bytes saved = save();
    // A new control has border width 4, so -40 afterwards can only come from the stream.
    TearDown();
    SetUp();
    ASSERT_EQ(load(saved), S_OK);
    EXPECT_EQ(get(u"BorderWidth").lVal, -40);
}

TEST_F(PersistTest, LoadingTheCurrentValuesChangesAndNotifiesNothing)
{
    Bytes saved = save();
    // Forgets earlier notices, so whatever the sink records next comes from the load.
    sink->clear();
    ASSERT_EQ(load(saved), S_OK);
    EXPECT_TRUE(sink->requested.empty());
    EXPECT_TRUE(sink->changed.empty());
    EXPECT_EQ(control.as<IPersistStreamInit>()->IsDirty(), S_FALSE);
}

TEST_F(PersistTest, LoadRunsThePutRule)
{
    Size s = extent();
    Bytes caption;
    add_text(caption, u"x*y");
    // Each loaded value asks the sink as an ordinary put does. A refusal keeps the old width of 4,
    // yet Load still reports success.
    sink->refuse = true;
    ASSERT_EQ(load(stream_bytes(0x0300, s.cx, s.cy, caption, 7)), S_OK) << "a refused edit is no failure";
    EXPECT_EQ(get(u"BorderWidth").lVal, 4);
    sink->refuse = false;
    ASSERT_EQ(load(stream_bytes(0x0200, s.cx, s.cy, caption, 7)), S_OK) << "older versions read";
    EXPECT_EQ(get(u"BorderWidth").lVal, 7);
    EXPECT_EQ(bstr_view(get(u"Caption").bstrVal), u"x*y");
}

TEST_F(PersistTest, UntrustedStreamsAreRefusedWithoutChangingAnything)
{
    Size s = extent();
    // Builds a stream around a faulty caption entry. The extent and the width of 9 differ from the
    // control's current values, so a load that applied the leading entries before finding the
    // fault would be noticed.
    auto with_caption = [&](auto build) {
        Bytes c;
        build(c);
        return stream_bytes(0x0300, s.cx + 100, s.cy + 100, c, 9);
    };
    struct Case {
        const char* what;
        Bytes bytes;
    };
    Bytes truncated = stream_bytes(0x0300, s.cx + 100, s.cy + 100, null_caption(), 9);
    // Three bytes less leaves one byte of the last four-byte flag, so the fault comes after every
    // other entry has been read.
    truncated.resize(truncated.size() - 3);
    Bytes huge = with_caption([](Bytes& c) {
        add16(c, VT_BSTR);
        // The length is even, so it passes as whole characters and has to be checked against what
        // is left. The cut to 40 bytes leaves 10 after the length field, which ends at byte 30.
        add32(c, 0x7FFFFFF0);
        add16(c, 'x');
    });
    huge.resize(std::min<std::size_t>(huge.size(), 40));
    const Case cases[] = {
        {"newer version", stream_bytes(0x0301, s.cx + 100, s.cy + 100, null_caption(), 9)},
        {"odd string length", with_caption([](Bytes& c) {
             add16(c, VT_BSTR);
             // Three bytes cannot hold whole two-byte characters, although three bytes do follow.
             add32(c, 3);
             c.insert(c.end(), {'a', 0, 0});
         })},
        {"string longer than the stream", huge},
        {"unterminated string", with_caption([](Bytes& c) {
             add16(c, VT_BSTR);
             // Four bytes cover the two letters and leave no room for the terminator.
             add32(c, 4);
             add16(c, 'a');
             add16(c, 'b');
         })},
        {"unknown value type", with_caption([](Bytes& c) { add_long(c, 13, 0); })},
        {"text where a number belongs",
         [&] {
             Bytes b = stream_bytes(0x0300, s.cx + 100, s.cy + 100, null_caption(), 9);
             Bytes font;
             add_text(font, u"big");
             // FontSize is the entry after the caption and the five flags.
             std::size_t at = 12 + 6 + 6 + 6 + 5 * 4;
             // The offset comes to 50. The six bytes of the number entry there are replaced by a
             // 14-byte text entry, and the entries behind it stay intact.
             b.erase(b.begin() + static_cast<std::ptrdiff_t>(at), b.begin() + static_cast<std::ptrdiff_t>(at + 6));
             b.insert(b.begin() + static_cast<std::ptrdiff_t>(at), font.begin(), font.end());
             return b;
         }()},
        {"stream cut short", truncated},
        {"empty stream", Bytes{}},
    };
    for (const auto& c : cases) {
        // Cleared for each case so that a notice is blamed on the right stream.
        sink->clear();
        EXPECT_EQ(load(c.bytes), E_FAIL) << c.what;
        EXPECT_EQ(get(u"BorderWidth").lVal, 4) << c.what;
        EXPECT_EQ(extent().cx, s.cx) << c.what;
        EXPECT_TRUE(sink->changed.empty()) << c.what;
        EXPECT_TRUE(sink->requested.empty()) << c.what;
    }
}

TEST_F(PersistTest, StorageKeepsTheStreamAsContents)
{
    ASSERT_EQ(put(u"Caption", Variant::string(u"x^2-y^2")), S_OK);
    auto storage = make_object<MemoryStorage>();
    ASSERT_EQ(control.as<IPersistStorage>()->Save(storage.get(), false), S_OK);
    EXPECT_TRUE(storage->has_stream(u"Contents"));
    TearDown();
    SetUp();
    auto empty = make_object<MemoryStorage>();
    // A storage without the stream gives its own error code, and the control can still load from a
    // good storage afterwards.
    EXPECT_EQ(control.as<IPersistStorage>()->Load(empty.get()), STG_E_FILENOTFOUND);
    ASSERT_EQ(control.as<IPersistStorage>()->Load(storage.get()), S_OK);
    EXPECT_EQ(bstr_view(get(u"Caption").bstrVal), u"x^2-y^2");
}

TEST_F(PersistTest, PropertyBagHoldsEveryNameWithItsType)
{
    ASSERT_EQ(put(u"FontSize", Variant::i4(10)), S_OK);
    auto bag = make_object<MemoryPropertyBag>();
    // The last argument asks for every property, so values still at their defaults are written
    // too.
    ASSERT_EQ(control.as<IPersistPropertyBag>()->Save(bag.get(), true, true), S_OK);
    struct Expect {
        std::u16string_view name;
        VARTYPE type;
    };
    const Expect names[] = {{u"_cx", VT_UI4},
                            {u"_cy", VT_UI4},
                            {u"BorderWidth", VT_I4},
                            {u"BorderStyle", VT_I4},
                            {u"Caption", VT_BSTR},
                            {u"TrackAmbients", VT_BOOL},
                            {u"BoldFont", VT_BOOL},
                            {u"ItalicFont", VT_BOOL},
                            {u"UnderlineFont", VT_BOOL},
                            {u"StrikeoutFont", VT_BOOL},
                            {u"FontSize", VT_I4},
                            {u"FontName", VT_BSTR},
                            {u"BackColor", VT_UI4},
                            {u"ForeColor", VT_UI4},
                            {u"AxisColor", VT_UI4},
                            {u"TextColor", VT_UI4},
                            {u"ContinuityCheck", VT_BOOL},
                            {u"Enabled", VT_BOOL}};
    // Together with the lookups below, the equal count rules out extra names in the bag.
    EXPECT_EQ(bag->values().size(), std::size(names));
    for (const auto& n : names) {
        auto it = bag->values().find(std::u16string(n.name));
        ASSERT_NE(it, bag->values().end()) << std::string(n.name.begin(), n.name.end());
        EXPECT_EQ(it->second.vt, n.type) << std::string(n.name.begin(), n.name.end());
    }

    // A property missing from the bag keeps its value; a value the bag
    // holds as text is coerced.
    bag->erase(u"FontName");
    // The temporary array lives until the end of the full expression, so the pointer is valid
    // during the call only.
    bag->Write(u"BorderWidth", std::array{Variant::string(u"6")}.data());
    TearDown();
    SetUp();
    // Differs from the default u"Arial", so the last check can tell a kept value from a reset one.
    ASSERT_EQ(put(u"FontName", Variant::string(u"Courier")), S_OK);
    ASSERT_EQ(control.as<IPersistPropertyBag>()->Load(bag.get(), nullptr), S_OK);
    EXPECT_EQ(get(u"FontSize").lVal, 10);
    EXPECT_EQ(get(u"BorderWidth").lVal, 6);
    EXPECT_EQ(bstr_view(get(u"FontName").bstrVal), u"Courier");
}

TEST_F(PersistTest, PropertyBagWithAnUnreadableValueChangesNothing)
{
    auto bag = make_object<MemoryPropertyBag>();
    // A readable value comes with an unreadable one: 8 must not be applied when u"big" fails to
    // convert, so the width stays 4.
    bag->Write(u"BorderWidth", std::array{Variant::i4(8)}.data());
    bag->Write(u"FontSize", std::array{Variant::string(u"big")}.data());
    sink->clear();
    EXPECT_EQ(control.as<IPersistPropertyBag>()->Load(bag.get(), nullptr), E_FAIL);
    EXPECT_EQ(get(u"BorderWidth").lVal, 4);
    EXPECT_TRUE(sink->changed.empty());
}
