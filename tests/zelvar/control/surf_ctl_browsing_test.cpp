/*
 * Checks what the control tells a property browser: its pages, the category and page of each
 * property, display texts, and the predefined choices for the border style. Each test asks the
 * fixture's control for one browsing interface and compares results by dispatch id. Some tests
 * first change the control through ctl and then read the effect through that interface. Lists and
 * strings handed out by the control belong to the caller, so the tests free them.
 */
#include "control_fixture.h"

#include "zelvar/control/zelvar_ids.h"

using namespace com;
using namespace zelvar;

TEST_F(ControlTest, ListsItsThreePagesInMapOrder)
{
    auto pages = control.as<ISpecifyPropertyPages>();
    CountedGuids list;
    EXPECT_EQ(pages->GetPages(nullptr), E_POINTER);
    ASSERT_EQ(pages->GetPages(&list), S_OK);
    ASSERT_EQ(list.count, 3u);
    EXPECT_EQ(list.items[0], CLSID_SurfCtlV1Props);
    EXPECT_EQ(list.items[1], CLSID_FontPPG);
    EXPECT_EQ(list.items[2], CLSID_StockColorPage);
    // The control allocated the array behind list.items, so it is freed once the last item has
    // been compared.
    free_counted(list);
}

TEST_F(ControlTest, GroupsPropertiesIntoTheStandardCategories)
{
    auto cats = control.as<ICategorizeProperties>();
    struct Case {
        DISPID id;
        HRESULT status;
        std::int32_t category;
    };
    // ZoomIn is a method and -600 maps to no category, so both fail; their category column is a
    // filler that the loop does not compare.
    const Case cases[] = {
        {DISPID_AXISCOLOR, S_OK, PROPCAT_Appearance},
        {DISPID_TEXTCOLOR, S_OK, PROPCAT_Appearance},
        {DISPID_CAPTION, S_OK, PROPCAT_Appearance},
        {DISPID_FORECOLOR, S_OK, PROPCAT_Appearance},
        {DISPID_BORDERWIDTH, S_OK, PROPCAT_Appearance},
        {DISPID_BORDERSTYLE, S_OK, PROPCAT_Appearance},
        {DISPID_BACKCOLOR, S_OK, PROPCAT_Appearance},
        {DISPID_TRACKAMBIENTS, S_OK, PROPCAT_Behavior},
        {DISPID_CONTINUITYCHECK, S_OK, PROPCAT_Behavior},
        {DISPID_BOLDFONT, S_OK, PROPCAT_Font},
        {DISPID_FONTNAME, S_OK, PROPCAT_Font},
        {DISPID_ENABLED, S_OK, PROPCAT_Misc},
        {DISPID_ZOOMIN, E_FAIL, 0},
        {-600, E_FAIL, 0},
    };
    for (const auto& c : cases) {
        std::int32_t category = 0;
        EXPECT_EQ(cats->MapPropertyToCategory(c.id, &category), c.status) << c.id;
        if (c.status == S_OK) {
            EXPECT_EQ(category, c.category) << c.id;
        }
    }
    EXPECT_EQ(cats->MapPropertyToCategory(DISPID_ENABLED, nullptr), E_POINTER);
    BSTR name = nullptr;
    // Even a category that the control maps properties to gets no name from it.
    EXPECT_EQ(cats->GetCategoryName(PROPCAT_Font, 0x0409, &name), E_FAIL);
}

TEST_F(ControlTest, DisplayStringsForTextsAndBorderStyles)
{
    auto browse = control.as<IPerPropertyBrowsing>();
    // Checks the status, then adopts the string so that it is freed on return. The result is a
    // copy, because the view would dangle once owned is destroyed.
    auto text_of = [&](DISPID id, HRESULT expected) {
        BSTR s = nullptr;
        EXPECT_EQ(browse->GetDisplayString(id, &s), expected) << id;
        Bstr owned = Bstr::adopt(s);
        return std::u16string(owned.view());
    };
    EXPECT_EQ(text_of(DISPID_CAPTION, S_OK), u"") << "a null caption shows as empty";
    EXPECT_EQ(text_of(DISPID_FONTNAME, S_OK), u"Arial");
    // The index is the border style's value, so u"Etched" at index 3 is the text for style 3.
    const std::u16string_view styles[] = {u"None", u"Line", u"Bump", u"Etched", u"Raised", u"Sunken"};
    for (int i = 0; i < 6; ++i) {
        ASSERT_EQ(ctl->put_BorderStyle(static_cast<tagBORDERSTYLE>(i)), S_OK);
        EXPECT_EQ(text_of(DISPID_BORDERSTYLE, S_OK), styles[i]);
    }
    // The put accepts a value outside the six named styles; the missing name shows up later, as
    // S_FALSE from the display string.
    ASSERT_EQ(ctl->put_BorderStyle(static_cast<tagBORDERSTYLE>(9)), S_OK);
    text_of(DISPID_BORDERSTYLE, S_FALSE);
    // S_FALSE marks a known property that has no text of its own here, unlike the method ZoomIn
    // below, which is reported as not found.
    for (DISPID id : {1, 2, 3, 4, 5, 6, 7, 8, 21, -514, -513, -505, -501})
        text_of(id, S_FALSE);
    text_of(DISPID_ZOOMIN, DISP_E_MEMBERNOTFOUND);
    EXPECT_EQ(browse->GetDisplayString(DISPID_CAPTION, nullptr), E_POINTER);
}

TEST_F(ControlTest, MapsPropertiesToTheirPages)
{
    auto browse = control.as<IPerPropertyBrowsing>();
    struct Case {
        DISPID id;
        HRESULT status;
        CLSID page;
    };
    // Two kinds of failure are kept apart: Enabled is a property without a page, while ZoomIn is
    // not accepted as a property at all.
    const Case cases[] = {
        {DISPID_CAPTION, S_OK, CLSID_SurfCtlV1Props},    {DISPID_CONTINUITYCHECK, S_OK, CLSID_SurfCtlV1Props},
        {DISPID_FONTSIZE, S_OK, CLSID_FontPPG},          {DISPID_TEXTCOLOR, S_OK, CLSID_StockColorPage},
        {DISPID_ENABLED, PERPROP_E_NOPAGEAVAILABLE, {}}, {DISPID_ZOOMIN, E_INVALIDARG, {}},
    };
    for (const auto& c : cases) {
        CLSID page{};
        EXPECT_EQ(browse->MapPropertyToPage(c.id, &page), c.status) << c.id;
        if (c.status == S_OK) {
            EXPECT_EQ(page, c.page) << c.id;
        }
    }
}

TEST_F(ControlTest, OffersTheSixNamedBorderStyles)
{
    auto browse = control.as<IPerPropertyBrowsing>();
    CountedStrings names;
    CountedWords cookies;
    ASSERT_EQ(browse->GetPredefinedStrings(DISPID_BORDERSTYLE, &names, &cookies), S_OK);
    ASSERT_EQ(names.count, 6u);
    ASSERT_EQ(cookies.count, 6u);
    // A start value outside the six styles, so that a missing u"Etched" is not mistaken for a real
    // cookie.
    std::uint32_t etched = 99;
    // Names and cookies are paired by index. The cookie is looked up by name, so the test does not
    // depend on the order of the list.
    for (std::uint32_t i = 0; i < names.count; ++i)
        if (std::u16string_view(names.items[i]) == u"Etched")
            etched = cookies.items[i];
    // The cookie has been copied out, so both lists can go before it is used. The same variables
    // are filled again further down.
    free_counted(names);
    free_counted(cookies);
    Variant value;
    ASSERT_EQ(browse->GetPredefinedValue(DISPID_BORDERSTYLE, etched, &value), S_OK);
    EXPECT_EQ(value.vt, VT_I4);
    EXPECT_EQ(value.lVal, 3);

    // Six styles use cookies 0 to 5 here, which makes 6 the first one past the end.
    EXPECT_EQ(browse->GetPredefinedValue(DISPID_BORDERSTYLE, 6, &value), E_NOTIMPL);
    EXPECT_EQ(browse->GetPredefinedValue(DISPID_CAPTION, 0, &value), E_NOTIMPL);
    EXPECT_EQ(browse->GetPredefinedValue(DISPID_BORDERSTYLE, 0, nullptr), E_POINTER);
    // A property without predefined choices succeeds with two empty lists; it is not an error.
    ASSERT_EQ(browse->GetPredefinedStrings(DISPID_CAPTION, &names, &cookies), S_OK);
    EXPECT_EQ(names.count, 0u);
    EXPECT_EQ(cookies.count, 0u);
    EXPECT_EQ(browse->GetPredefinedStrings(DISPID_BORDERSTYLE, nullptr, &cookies), E_POINTER);
}
