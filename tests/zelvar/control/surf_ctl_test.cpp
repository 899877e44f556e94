/*
 * Exercises one surface control through its COM interfaces, by late-bound names and by direct
 * calls, and compares the outcome with the stored values, the scene's rebuild marks, the mesh and
 * a recording sink. A property put that changes a value asks the sink, stores, marks parts of the
 * scene and notifies, so the tests look at those stages separately. The scene marks and the sink's
 * lists accumulate, which is why many tests clear them between a preparing call and the call under
 * test. Googletest builds a fresh fixture per test, but the rows of a table inside one test share
 * a single control.
 */
#include "control_fixture.h"

#include "platform/com/class_factory.h"
#include "zelvar/control/zelvar_ids.h"

using namespace com;
using namespace zelvar;

namespace {

// Widens the numeric variant types to double so one table can hold them all. Any other type gives
// -12345, which no row expects, so a wrong type fails on the value as well as on the type.
double number_of(const Variant& v)
{
    switch (v.vt) {
    case VT_I4: return v.lVal;
    case VT_UI4: return v.ulVal;
    case VT_BOOL: return v.boolVal;
    default: return -12345;
    }
}

} // namespace

TEST_F(ControlTest, StartsWithItsDefaults)
{
    struct Case {
        std::u16string_view name;
        VARTYPE type;
        double value;
    };
    // Colours keep red in the low byte, so 0x0000FF is pure red. Flags are expected as -1 because
    // that is the value of VARIANT_TRUE; a 1 here would fail.
    const Case cases[] = {
        {u"BackColor", VT_UI4, 0xC0DCC0}, {u"TextColor", VT_UI4, 0x0000FF},  {u"AxisColor", VT_UI4, 0x8080FF},
        {u"ForeColor", VT_UI4, 0x0000FF}, {u"BorderWidth", VT_I4, 4},        {u"BorderStyle", VT_I4, 1},
        {u"TrackAmbients", VT_BOOL, -1},  {u"Enabled", VT_BOOL, -1},         {u"BoldFont", VT_BOOL, -1},
        {u"ItalicFont", VT_BOOL, 0},      {u"UnderlineFont", VT_BOOL, 0},    {u"StrikeoutFont", VT_BOOL, 0},
        {u"FontSize", VT_I4, 12},         {u"ContinuityCheck", VT_BOOL, -1},
    };
    for (const auto& c : cases) {
        Variant v = get(c.name);
        EXPECT_EQ(v.vt, c.type) << std::string(c.name.begin(), c.name.end());
        EXPECT_EQ(number_of(v), c.value) << std::string(c.name.begin(), c.name.end());
    }
    Variant caption = get(u"caption");
    EXPECT_EQ(caption.vt, VT_BSTR);
    EXPECT_EQ(caption.bstrVal, nullptr) << "a new control has a null caption";
    EXPECT_EQ(bstr_view(get(u"FontName").bstrVal), u"Arial");
    EXPECT_TRUE(ctl->fonts_blocked());
    // Pointers are compared, so the mesh must hold the calculator's own F1 object and not an equal
    // copy.
    EXPECT_EQ(ctl->mesh().m_pFunction, ctl->calculator().FindFunction("F1"));
}

TEST_F(ControlTest, PutOfAnUnchangedValueDoesNothing)
{
    ASSERT_EQ(put(u"Caption", Variant::string(u"sin(x)*y")), S_OK);
    // The preparing put really changes the caption, so it leaves marks and notifications behind.
    // Both records are emptied here, or the checks below would see that first put.
    ctl->scene().clear();
    sink->clear();
    EXPECT_EQ(put(u"Caption", Variant::string(u"sin(x)*y")), S_OK);
    // The double 12.0 becomes the integer 12 before it is compared with the stored size, so it
    // counts as unchanged although the variant types differ.
    EXPECT_EQ(put(u"FontSize", Variant::r8(12.0)), S_OK);
    EXPECT_EQ(put(u"BoldFont", Variant::boolean(true)), S_OK);
    EXPECT_TRUE(sink->requested.empty());
    EXPECT_TRUE(sink->changed.empty());
    EXPECT_FALSE(ctl->scene().surface_list) << "no rebuild for an unchanged caption";
}

// The comparison with the stored caption is made after conversion to the ANSI code page.
// Characters that page lacks turn into question marks, so two different Unicode texts can be the
// same caption, and the second put is then no edit at all.
TEST_F(ControlTest, NullAndEmptyCaptionsAreEqualAndTextsGoThroughTheAnsiForm)
{
    auto persist = control.as<IPersistStreamInit>();
    EXPECT_EQ(put(u"Caption", Variant::string(u"")), S_OK);
    EXPECT_TRUE(sink->changed.empty()) << "empty equals the null caption";
    EXPECT_EQ(persist->IsDirty(), S_FALSE);

    ASSERT_EQ(put(u"Caption", Variant::string(u"x\u4E2D")), S_OK);
    EXPECT_EQ(bstr_view(get(u"Caption").bstrVal), u"x?");
    sink->clear();
    EXPECT_EQ(put(u"Caption", Variant::string(u"x\u6587")), S_OK);
    EXPECT_TRUE(sink->changed.empty()) << "both read x? in the ANSI code page";
}

TEST_F(ControlTest, ChangedPutAsksStoresAndNotifies)
{
    // A double is accepted for a colour and converted to the unsigned 255. The sink must hear
    // exactly one request and one change, both with the property's own id.
    EXPECT_EQ(put(u"AxisColor", Variant::r8(255.0)), S_OK);
    EXPECT_EQ(sink->requested, std::vector<DISPID>{DISPID_AXISCOLOR});
    EXPECT_EQ(sink->changed, std::vector<DISPID>{DISPID_AXISCOLOR});
    EXPECT_EQ(get(u"AxisColor").ulVal, 255u);
    EXPECT_EQ(control.as<IPersistStreamInit>()->IsDirty(), S_OK);
}

// A refused put returns S_FALSE, which is still a success code under SUCCEEDED. Callers that need
// to know whether the value was stored have to compare with S_OK, as these checks do.
TEST_F(ControlTest, VetoedEditChangesNothing)
{
    sink->refuse = true;
    EXPECT_EQ(put(u"Caption", Variant::string(u"x*y")), S_FALSE);
    EXPECT_EQ(put(u"FontName", Variant::string(u"Courier")), S_FALSE);
    EXPECT_EQ(get(u"Caption").bstrVal, nullptr);
    EXPECT_EQ(bstr_view(get(u"FontName").bstrVal), u"Arial");
    EXPECT_TRUE(sink->changed.empty());
    EXPECT_EQ(control.as<IPersistStreamInit>()->IsDirty(), S_FALSE);
}

TEST_F(ControlTest, FrozenEventsSkipThePermissionButStillNotify)
{
    sink->refuse = true;
    auto ole = control.as<IOleControl>();
    ole->FreezeEvents(true);
    // The sink still refuses, yet the put succeeds, because frozen events leave out the request
    // and so nobody gets to say no. The change notification is sent all the same.
    EXPECT_EQ(put(u"BorderWidth", Variant::i4(9)), S_OK);
    EXPECT_TRUE(sink->requested.empty());
    EXPECT_EQ(sink->changed, std::vector<DISPID>{DISPID_BORDERWIDTH});
    ole->FreezeEvents(false);
    // The value must differ from the 9 just stored: an unchanged value returns S_OK without
    // asking, and the veto would not show.
    EXPECT_EQ(put(u"BorderWidth", Variant::i4(10)), S_FALSE);
}

// The incoming value is compared raw with the stored flag, but what gets stored is only whether it
// equals VARIANT_TRUE, which is -1. With the flag set, a put of 1 therefore differs, notifies and
// clears the flag. With the flag clear, 1 differs from 0 and notifies, yet the flag ends as it
// began.
TEST_F(ControlTest, OnlyVariantTrueSetsAFlag)
{
    struct Case {
        VARIANT_BOOL before;
        VARIANT_BOOL put;
        bool notified;
        VARIANT_BOOL after;
    };
    const Case cases[] = {
        {VARIANT_TRUE, VARIANT_TRUE, false, VARIANT_TRUE},
        {VARIANT_FALSE, VARIANT_FALSE, false, VARIANT_FALSE},
        {VARIANT_TRUE, VARIANT_FALSE, true, VARIANT_FALSE},
        {VARIANT_FALSE, VARIANT_TRUE, true, VARIANT_TRUE},
        {VARIANT_TRUE, 1, true, VARIANT_FALSE},
        {VARIANT_FALSE, 1, true, VARIANT_FALSE}, // runs the rule though the flag stays clear
        {VARIANT_FALSE, 2, true, VARIANT_FALSE},
    };
    for (const auto& c : cases) {
        // The method is called directly so that raw values such as 1 and 2 reach it unconverted.
        // This first put brings the flag to the row's starting state whatever the previous row
        // left, and the clear after it drops any notification it caused.
        ASSERT_EQ(ctl->put_ItalicFont(c.before), S_OK);
        sink->clear();
        EXPECT_EQ(ctl->put_ItalicFont(c.put), S_OK);
        EXPECT_EQ(!sink->changed.empty(), c.notified) << c.before << " then " << c.put;
        // Seeded with 7, which is neither flag value, so a getter that writes nothing cannot pass.
        VARIANT_BOOL now = 7;
        ASSERT_EQ(ctl->get_ItalicFont(&now), S_OK);
        EXPECT_EQ(now, c.after) << c.before << " then " << c.put;
    }
}

TEST_F(ControlTest, EachPutMarksTheScenePartsItChanges)
{
    struct Case {
        std::u16string_view name;
        Variant value;
        bool room, surface, axes;
    };
    // The rows run in order on one control and their changes pile up. Each property appears once
    // with a value other than its default, since an unchanged put would mark nothing and fail the
    // rows that expect marks.
    const Case cases[] = {
        {u"ForeColor", Variant::i4(1), false, true, false},
        {u"TextColor", Variant::i4(1), true, false, false},
        {u"AxisColor", Variant::i4(1), false, false, true},
        {u"BackColor", Variant::i4(1), true, true, true},
        {u"Caption", Variant::string(u"x"), true, true, true},
        {u"BorderWidth", Variant::i4(1), true, true, true},
        {u"BorderStyle", Variant::i4(3), false, false, false},
        {u"TrackAmbients", Variant::boolean(false), false, false, false},
        {u"Enabled", Variant::boolean(false), true, true, true},
        {u"ContinuityCheck", Variant::boolean(false), true, true, true},
        {u"FontSize", Variant::i4(20), false, false, false}, // fonts blocked until the window exists
    };
    for (const auto& c : cases) {
        ctl->scene().clear();
        ASSERT_EQ(put(c.name, c.value), S_OK);
        const auto& s = ctl->scene();
        std::string name(c.name.begin(), c.name.end());
        EXPECT_EQ(s.room_list, c.room) << name;
        // The wall texture is expected to go with the room list, and the GL fonts with the axes
        // list, so three columns cover five marks.
        EXPECT_EQ(s.wall_texture, c.room) << name;
        EXPECT_EQ(s.surface_list, c.surface) << name;
        EXPECT_EQ(s.axes_list, c.axes) << name;
        EXPECT_EQ(s.gl_fonts, c.axes) << name;
    }
    // The last effective put of the flag must also have reached the mesh, which keeps its own
    // copy.
    EXPECT_EQ(ctl->mesh().m_bContinuityCheck, 0);
}

TEST_F(ControlTest, FontPutsFollowTheBlock)
{
    // Updates start out blocked, so they are released first; only then does a font put mark the GL
    // fonts for rebuilding.
    ASSERT_EQ(call(u"BlockFontUpdates", Variant::boolean(false)), S_OK);
    ctl->scene().clear();
    EXPECT_EQ(put(u"FontName", Variant::string(u"Courier")), S_OK);
    EXPECT_TRUE(ctl->scene().gl_fonts);
    ASSERT_EQ(call(u"BlockFontUpdates", Variant::boolean(true)), S_OK);
    ctl->scene().clear();
    sink->clear();
    // While blocked, the put still stores the value and notifies the sink. Only the font rebuild
    // mark is held back.
    EXPECT_EQ(put(u"StrikeoutFont", Variant::boolean(true)), S_OK);
    EXPECT_FALSE(ctl->scene().gl_fonts);
    EXPECT_EQ(sink->changed, std::vector<DISPID>{DISPID_STRIKEOUTFONT});
    EXPECT_EQ(call(u"UpdateFonts"), S_OK);
}

// Late-bound arguments are converted before the control sees them, and each kind of failure has
// its own code: text that is no number is a type mismatch, -1 does not fit an unsigned colour and
// overflows, an unknown name is reported as such, and ZoomIn takes no argument.
TEST_F(ControlTest, LateBoundCallersGetClearCodes)
{
    EXPECT_EQ(put(u"FontSize", Variant::string(u"big")), DISP_E_TYPEMISMATCH);
    EXPECT_EQ(put(u"BackColor", Variant::r8(-1)), DISP_E_OVERFLOW);
    EXPECT_EQ(put(u"NoSuchThing", Variant::i4(1)), DISP_E_UNKNOWNNAME);
    EXPECT_EQ(call(u"ZoomIn", Variant::i4(1)), DISP_E_BADPARAMCOUNT);
    EXPECT_EQ(put(u"FontSize", Variant::r8(10.5)), S_OK);
    EXPECT_EQ(get(u"FontSize").lVal, 10) << "halves round to even";
    BSTR none = nullptr;
    // A null out pointer is an error, whereas a null caption is a normal result: a null BSTR
    // stands for the empty string, so that getter succeeds.
    EXPECT_EQ(ctl->get_Caption(nullptr), E_POINTER);
    EXPECT_EQ(ctl->get_Caption(&none), S_OK);
    EXPECT_EQ(ctl->get_BackColor(nullptr), E_POINTER);
}

namespace {

struct Box {
    double x0, x1, y0, y1, z0, z1;
};

// The initialiser relies on the member order of Box, a minimum and maximum pair per axis.
// Reordering either side would swap bounds without a compile error.
Box box_of(const CKVO_SurfCtlV1& c) { return {c.m_dXMin, c.m_dXMax, c.m_dYMin, c.m_dYMax, c.m_dZMin, c.m_dZMax}; }

} // namespace

TEST_F(ControlTest, ViewBoxMethodsMoveTheBoxAndTheMesh)
{
    struct Case {
        std::vector<std::u16string_view> calls;
        Box expected;
    };
    // From the starting box of -5 to 5, a zoom halves or doubles the range and a shift moves it by
    // a quarter of its current width. The two do not commute. ZoomIn then ShiftNegX gives -2.5 to
    // 2.5, then a step of 1.25, so -3.75 to 1.25. ShiftPosX then ZoomIn gives -2.5 to 7.5, then
    // half the width about the centre 2.5, so 0 to 5.
    const Case cases[] = {
        {{u"ZoomIn"}, {-2.5, 2.5, -2.5, 2.5, -2.5, 2.5}},
        {{u"ZoomOut"}, {-10, 10, -10, 10, -10, 10}},
        {{u"ShiftPosX"}, {-2.5, 7.5, -5, 5, -5, 5}},
        {{u"ShiftNegX"}, {-7.5, 2.5, -5, 5, -5, 5}},
        {{u"ShiftPosY"}, {-5, 5, -2.5, 7.5, -5, 5}},
        {{u"ShiftNegY"}, {-5, 5, -7.5, 2.5, -5, 5}},
        {{u"ZoomIn", u"ShiftNegX"}, {-3.75, 1.25, -2.5, 2.5, -2.5, 2.5}},
        {{u"ShiftPosX", u"ZoomIn"}, {0, 5, -2.5, 2.5, -2.5, 2.5}},
        {{u"ZoomIn", u"ZoomOut", u"ShiftPosY", u"ResetBoundaries"}, {-5, 5, -5, 5, -5, 5}},
    };
    for (const auto& c : cases) {
        // Every row starts from the default box, because the moves of the row before are still in
        // the control.
        ASSERT_EQ(call(u"ResetBoundaries"), S_OK);
        for (auto name : c.calls)
            ASSERT_EQ(call(name), S_OK);
        Box b = box_of(*ctl);
        EXPECT_DOUBLE_EQ(b.x0, c.expected.x0);
        EXPECT_DOUBLE_EQ(b.x1, c.expected.x1);
        EXPECT_DOUBLE_EQ(b.y0, c.expected.y0);
        EXPECT_DOUBLE_EQ(b.y1, c.expected.y1);
        EXPECT_DOUBLE_EQ(b.z0, c.expected.z0);
        EXPECT_DOUBLE_EQ(b.z1, c.expected.z1);
        // Exact equality is meant here: the mesh must hold the very numbers of the control, not
        // recomputed ones.
        EXPECT_EQ(ctl->mesh().m_dXMin, b.x0);
        EXPECT_EQ(ctl->mesh().m_dYMax, b.y1);
        EXPECT_EQ(ctl->mesh().m_dZMin, b.z0);
    }
    EXPECT_TRUE(sink->changed.empty()) << "the view box is no property";
}

// Unlike x, the z bounds are each halved, so the range shrinks towards zero and not towards its
// own centre: 1 to 3 becomes 0.5 to 1.5, where a centred zoom would give 1.5 to 2.5. The symmetric
// default range cannot tell these apart, so the bounds are set by hand.
TEST_F(ControlTest, ZoomHalvesTheZRangeAboutZero)
{
    ctl->m_dZMin = 1;
    ctl->m_dZMax = 3;
    ctl->scene().clear();
    ASSERT_EQ(call(u"ZoomIn"), S_OK);
    EXPECT_DOUBLE_EQ(ctl->m_dZMin, 0.5);
    EXPECT_DOUBLE_EQ(ctl->m_dZMax, 1.5);
    EXPECT_TRUE(ctl->scene().surface_list);
    EXPECT_TRUE(ctl->scene().axes_list);
    // A zoom changes what is drawn inside the room but not the room itself, so that list is left
    // alone.
    EXPECT_FALSE(ctl->scene().room_list);
}

TEST_F(ControlTest, ColourTextsReadAsHtmlColours)
{
    struct Case {
        std::u16string_view text;
        OLE_COLOR colour;
    };
    // The text runs red, green, blue, while the stored colour has red lowest, so #1F2E3D becomes
    // 0x3D2E1F. Any length other than seven gives black. In "#F G0Z9" the pair "F " stops after
    // one digit and gives 0x0F, and "G0" and "Z9" start with no hex digit and give 0, so the
    // result is 0x00000F.
    const Case cases[] = {
        {u"#FF8000", 0x0080FF}, {u"xFF8000", 0x0080FF}, // the first character is never read
        {u"#ff8000", 0x0080FF}, {u"FF8000", 0},         // six characters: black
        {u"#FF80001", 0},       {u"", 0},
        {u"#F G0Z9", 0x00000F}, // pairs read as far as their hex digits go
        {u"#1F2E3D", 0x3D2E1F},
    };
    for (const auto& c : cases) {
        // A known colour that no row expects is put first, so a black result proves that black was
        // stored and not that the text was ignored.
        ASSERT_EQ(put(u"BackColor", Variant::i4(0x123456)), S_OK);
        EXPECT_EQ(call(u"ScriptBkgndColor", Variant::string(c.text)), S_OK);
        EXPECT_EQ(get(u"BackColor").ulVal, c.colour) << std::string(c.text.begin(), c.text.end());
    }
}

TEST_F(ControlTest, SurfaceColourSetsTextColourOnlyWhenTheForeColourPutSucceeds)
{
    ASSERT_EQ(call(u"ScriptSurfaceColor", Variant::string(u"#00FF00")), S_OK);
    EXPECT_EQ(get(u"ForeColor").ulVal, 0x00FF00u);
    EXPECT_EQ(get(u"TextColor").ulVal, 0x00FF00u);

    sink->refuse = true;
    // The refusal of the fore colour is handed back to the caller as S_FALSE, and both colours
    // keep the green of the first call.
    EXPECT_EQ(call(u"ScriptSurfaceColor", Variant::string(u"#0000FF")), S_FALSE);
    EXPECT_EQ(get(u"ForeColor").ulVal, 0x00FF00u);
    EXPECT_EQ(get(u"TextColor").ulVal, 0x00FF00u);
}

// Ambient colours come from the container, not from an edit, so they bypass the sink and leave the
// control clean for saving. The first client site supplies them; after that only an ambient change
// notice brings new ones, and only while TrackAmbients is set.
TEST_F(ControlTest, AmbientColoursAreTakenOnceAndTrackedOnlyWhenAsked)
{
    auto site = make_object<AmbientSite>();
    site->back = 0x111111;
    site->fore = 0x222222;
    auto ole = control.as<IOleObject>();
    ASSERT_EQ(ole->SetClientSite(site.get()), S_OK);
    EXPECT_EQ(get(u"BackColor").ulVal, 0x111111u);
    EXPECT_EQ(get(u"ForeColor").ulVal, 0x222222u);
    EXPECT_TRUE(sink->changed.empty()) << "ambients neither ask nor notify";
    EXPECT_EQ(control.as<IPersistStreamInit>()->IsDirty(), S_FALSE);

    site->back = 0x333333;
    ASSERT_EQ(ole->SetClientSite(site.get()), S_OK);
    EXPECT_EQ(get(u"BackColor").ulVal, 0x111111u) << "taken once per object";

    auto ambient = control.as<IOleControl>();
    // The notice names one property, and the control then fetches the current value from the site,
    // here the 0x333333 that the second SetClientSite did not pick up.
    EXPECT_EQ(ambient->OnAmbientPropertyChange(DISPID_AMBIENT_BACKCOLOR), S_OK);
    EXPECT_EQ(get(u"BackColor").ulVal, 0x333333u);
    site->fore = -1; // the container no longer knows its fore colour
    EXPECT_EQ(ambient->OnAmbientPropertyChange(DISPID_AMBIENT_FORECOLOR), S_OK);
    EXPECT_EQ(get(u"ForeColor").ulVal, 0x222222u);
    site->fore = 0x444444;
    site->back = 0x555555;
    // DISPID_UNKNOWN tells the control that several ambients may have changed, so both colours are
    // fetched again.
    EXPECT_EQ(ambient->OnAmbientPropertyChange(DISPID_UNKNOWN), S_OK);
    EXPECT_EQ(get(u"ForeColor").ulVal, 0x444444u);
    EXPECT_EQ(get(u"BackColor").ulVal, 0x555555u);

    ASSERT_EQ(put(u"TrackAmbients", Variant::boolean(false)), S_OK);
    site->back = 0x666666;
    EXPECT_EQ(ambient->OnAmbientPropertyChange(DISPID_UNKNOWN), S_OK);
    EXPECT_EQ(get(u"BackColor").ulVal, 0x555555u);
    // The list need not be empty here, because the put of TrackAmbients is an ordinary edit. The
    // check therefore looks for the back colour's id alone.
    EXPECT_TRUE(std::find(sink->changed.begin(), sink->changed.end(), DISPID_BACKCOLOR) == sink->changed.end());
}

// Quick activation delivers site, sink and colours in one call. The container's colours win over
// the site's ambient 0x999999 and count as the one-time taking, so a later SetClientSite must not
// replace them.
TEST_F(ControlTest, QuickActivationTakesTheContainerColoursAndConnectsItsSink)
{
    ComPtr<IKVO_SurfCtlV1> other;
    ASSERT_EQ(CKVO_SurfCtlV1::CreateInstance(nullptr, IKVO_SurfCtlV1::iid, other.put_void()), S_OK);
    auto second_sink = make_object<RecordingSink>();
    auto site = make_object<AmbientSite>();
    site->back = 0x999999;
    QuickActivateContainer container;
    container.client_site = site.get();
    container.property_notify_sink = second_sink.get();
    container.fore_colour = 0x0A0B0C;
    container.back_colour = 0x010203;
    QuickActivateControl answer;
    ASSERT_EQ(other.as<IQuickActivate>()->QuickActivate(&container, &answer), S_OK);
    EXPECT_EQ(answer.misc_status, 147857u);
    // A nonzero cookie means the sink was connected. The BorderStyle put at the end proves it by
    // arriving at that sink.
    EXPECT_NE(answer.property_notify_cookie, 0u);
    OLE_COLOR c = 0;
    other->get_BackColor(&c);
    EXPECT_EQ(c, 0x010203u);
    other->get_ForeColor(&c);
    EXPECT_EQ(c, 0x0A0B0Cu);
    EXPECT_TRUE(second_sink->changed.empty());

    ASSERT_EQ(other.as<IOleObject>()->SetClientSite(site.get()), S_OK);
    other->get_BackColor(&c);
    EXPECT_EQ(c, 0x010203u) << "colours already taken by quick activation";
    ASSERT_EQ(other->put_BorderStyle(bsSunken), S_OK);
    EXPECT_EQ(second_sink->changed, std::vector<DISPID>{DISPID_BORDERSTYLE});
}

TEST_F(ControlTest, SmallOleAnswers)
{
    std::uint32_t status = 0;
    auto ole = control.as<IOleObject>();
    EXPECT_EQ(ole->GetMiscStatus(DVASPECT_CONTENT, nullptr), E_POINTER);
    EXPECT_EQ(ole->GetMiscStatus(DVASPECT_CONTENT, &status), S_OK);
    EXPECT_EQ(status, 147857u);
    // The 5 and 9 are there to be overwritten; the zeros below must come from the control.
    ControlInfo info{nullptr, 5, 9};
    EXPECT_EQ(control.as<IOleControl>()->GetControlInfo(nullptr), E_POINTER);
    EXPECT_EQ(control.as<IOleControl>()->GetControlInfo(&info), S_OK);
    EXPECT_EQ(info.accelerator_count, 0);
    EXPECT_EQ(info.flags, 0u);
    auto errors = control.as<ISupportErrorInfo>();
    EXPECT_EQ(errors->InterfaceSupportsErrorInfo(IKVO_SurfCtlV1::iid), S_OK);
    // IDispatch is an interface of the control, yet rich error information is promised only for
    // the control's own interface.
    EXPECT_EQ(errors->InterfaceSupportsErrorInfo(IDispatch::iid), S_FALSE);
    Message tab{WM_KEYFIRST, 9, 0};
    EXPECT_EQ(control.as<IOleInPlaceActiveObject>()->TranslateAccelerator(&tab), S_FALSE) << "no control site";
    Guid events{};
    EXPECT_EQ(control.as<IProvideClassInfo2>()->GetGUID(GUIDKIND_DEFAULT_SOURCE_DISP_IID, &events), S_OK);
    EXPECT_EQ(events, DIID__IKVO_SurfCtlV1Events);
}

// COM requires that asking for IUnknown through any interface of an object gives the same pointer,
// since callers compare those pointers to tell objects apart. An interface added to the control
// belongs in this list too.
TEST_F(ControlTest, AnswersEveryInterfaceOfItsListWithOneIdentity)
{
    const IID listed[] = {IKVO_SurfCtlV1::iid,
                          IDispatch::iid,
                          IOleControl::iid,
                          IOleObject::iid,
                          IOleInPlaceActiveObject::iid,
                          IOleInPlaceObject::iid,
                          IOleWindow::iid,
                          IQuickActivate::iid,
                          IObjectSafety::iid,
                          IPersistStorage::iid,
                          IPersistStreamInit::iid,
                          IPersist::iid,
                          IPersistPropertyBag::iid,
                          ISupportErrorInfo::iid,
                          ISpecifyPropertyPages::iid,
                          IPerPropertyBrowsing::iid,
                          ICategorizeProperties::iid,
                          IConnectionPointContainer::iid,
                          IProvideClassInfo::iid,
                          IProvideClassInfo2::iid};
    ComPtr<IUnknown> identity = control.as<IUnknown>();
    for (const IID& iid : listed) {
        ComPtr<IUnknown> i;
        ASSERT_EQ(control->QueryInterface(iid, i.put_void()), S_OK) << to_string(iid);
        EXPECT_EQ(i.as<IUnknown>().get(), identity.get()) << to_string(iid);
    }
    ComPtr<IUnknown> none;
    EXPECT_EQ(control->QueryInterface(IClassFactory::iid, none.put_void()), E_NOINTERFACE);
}

TEST_F(ControlTest, UntrustedCallersCannotBeEnabled)
{
    auto safety = control.as<IObjectSafety>();
    std::uint32_t supported = 0, enabled = 0;
    ASSERT_EQ(safety->GetInterfaceSafetyOptions(IDispatch::iid, &supported, &enabled), S_OK);
    EXPECT_EQ(supported & INTERFACESAFE_FOR_UNTRUSTED_CALLER, 0u);
    EXPECT_EQ(supported & INTERFACESAFE_FOR_UNTRUSTED_DATA, INTERFACESAFE_FOR_UNTRUSTED_DATA);
    const std::uint32_t both = INTERFACESAFE_FOR_UNTRUSTED_CALLER | INTERFACESAFE_FOR_UNTRUSTED_DATA;
    // Asking for an unsupported option fails the whole call, even though the other option in the
    // mask is supported.
    EXPECT_EQ(safety->SetInterfaceSafetyOptions(IDispatch::iid, both, both), E_FAIL);
    EXPECT_EQ(safety->SetInterfaceSafetyOptions(IPersistPropertyBag::iid, INTERFACESAFE_FOR_UNTRUSTED_DATA,
                                                INTERFACESAFE_FOR_UNTRUSTED_DATA),
              S_OK);
    ASSERT_EQ(safety->GetInterfaceSafetyOptions(IPersistPropertyBag::iid, &supported, &enabled), S_OK);
    EXPECT_EQ(enabled, INTERFACESAFE_FOR_UNTRUSTED_DATA);
    // The interface is checked even when the mask asks for nothing.
    EXPECT_EQ(safety->SetInterfaceSafetyOptions(IClassFactory::iid, 0, 0), E_NOINTERFACE);
}

namespace {

// A client site that is also a control site, recording the accelerators it gets.
class ControlSite final : public com::Implements<IOleClientSite, IOleControlSite> {
public:
    explicit ControlSite(IUnknown* outer) : Implements(outer) {}
    HRESULT TranslateAccelerator(const Message* message, std::uint32_t modifiers) override
    {
        keys.push_back(static_cast<int>(message->wparam));
        last_modifiers = modifiers;
        // S_OK says the site took the key, and the control passes that answer on to its own
        // caller.
        return S_OK;
    }
    std::vector<int> keys;
    // Starts at 99 so that the expected 0 can only come from a call.
    std::uint32_t last_modifiers = 99;

private:
    // Makes the control site reachable by a query on the client site, which is the only pointer
    // the control is given.
    void* find_interface(const IID& iid) noexcept override
    {
        return find_among<IOleClientSite, IOleControlSite>(this, iid);
    }
};

} // namespace

TEST_F(ControlTest, PassesTabAndReturnToTheControlSite)
{
    auto site = make_object<ControlSite>();
    ASSERT_EQ(control.as<IOleObject>()->SetClientSite(site.get()), S_OK);
    auto active = control.as<IOleInPlaceActiveObject>();
    struct Case {
        std::uint32_t message;
        std::uint64_t key;
        HRESULT status;
    };
    // Messages 256 to 264 count as key messages, both ends included; 255 and 265 lie just outside.
    // Within that range only Tab (9) and Return (13) are offered to the site, so key 65 is
    // declined.
    const Case cases[] = {
        {256, 9, S_OK}, {264, 13, S_OK}, {256, 65, S_FALSE}, {255, 9, S_FALSE}, {265, 13, S_FALSE}, {512, 9, S_FALSE},
    };
    for (const auto& c : cases) {
        Message m{c.message, c.key, 0};
        EXPECT_EQ(active->TranslateAccelerator(&m), c.status) << c.message << " " << c.key;
    }
    // The declined rows must not have reached the site at all, so only the two accepted keys are
    // recorded, in order.
    EXPECT_EQ(site->keys, (std::vector<int>{9, 13}));
    EXPECT_EQ(site->last_modifiers, 0u) << "no key held under the test display";
    EXPECT_EQ(active->TranslateAccelerator(nullptr), S_FALSE);
}
