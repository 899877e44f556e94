/*
 * Looks up members and prepares calls against a small type description written by hand, without
 * any object behind it. find_member turns a name into an id; prepare_call takes that id with flags
 * and arguments, picks the matching entry and fills a PreparedCall with the arguments in their
 * declared types. The tests then read the chosen slot and the converted arguments.
 */
#include "platform/com/dispatch.h"

#include <array>
#include <gtest/gtest.h>

using namespace com;

namespace {

constexpr std::array<ParamInfo, 1> colour{{{"newVal", VT_UI4}}};
// The third value marks pSuccess as an out argument; FileName goes in.
constexpr std::array<ParamInfo, 2> save{{{"pSuccess", VT_BOOL, true}, {"FileName", VT_BSTR}}};
// BackColor stands twice under the id -501, once to put and once to get. Only the slots, 7 and 8,
// tell which entry a call picked.
constexpr std::array<FunctionInfo, 4> members{{
    {"BackColor", -501, MemberKind::property_put, colour, VT_EMPTY, 7, ""},
    {"BackColor", -501, MemberKind::property_get, {}, VT_UI4, 8, ""},
    {"ZoomIn", 10, MemberKind::method, {}, VT_EMPTY, 9, ""},
    {"SaveImage", 23, MemberKind::method, save, VT_EMPTY, 10, ""},
}};
constexpr TypeInfo info{"IDemo", GUID_NULL, "", members};

} // namespace

TEST(Dispatch, FindsMembersByNameWithoutCase)
{
    DISPID id = 0;
    EXPECT_EQ(find_member(info, u"backcolor", &id), S_OK);
    EXPECT_EQ(id, -501);
    EXPECT_EQ(find_member(info, u"ZOOMIN", &id), S_OK);
    EXPECT_EQ(id, 10);
    EXPECT_EQ(find_member(info, u"ZoomInn", &id), DISP_E_UNKNOWNNAME);
}

TEST(Dispatch, PicksTheMemberTheFlagsAskForAndCoercesArguments)
{
    PreparedCall call;
    // A double where the member declares VT_UI4; 12632256 is whole and fits, so the conversion
    // loses nothing.
    Variant arg = Variant::r8(12632256.0);
    ASSERT_EQ(prepare_call(info, -501, DISPATCH_PROPERTYPUT, &arg, 1, call), S_OK);
    EXPECT_EQ(call.function->slot, 7);
    EXPECT_EQ(call.args[0].vt, VT_UI4);
    EXPECT_EQ(call.args[0].ulVal, 12632256u);

    PreparedCall get;
    // Both flags are given, but -501 has no method entry, so the getter is the one that fits.
    ASSERT_EQ(prepare_call(info, -501, DISPATCH_METHOD | DISPATCH_PROPERTYGET, nullptr, 0, get), S_OK);
    EXPECT_EQ(get.function->slot, 8);
}

TEST(Dispatch, RefusesWrongCallsWithTheirCodes)
{
    Variant text = Variant::string(u"red");
    Variant number = Variant::i4(1);
    Variant path = Variant::string(u"/tmp/x.bmp");
    struct Case {
        DISPID id;
        std::uint16_t flags;
        Variant* args;
        std::uint32_t count;
        HRESULT status;
    };
    // "red" has no number to convert to. Id 10 exists only as a method, so a put on it gets the
    // same code as the unknown id 99, even though its argument count is wrong too.
    const Case cases[] = {
        {-501, DISPATCH_PROPERTYPUT, &text, 1, DISP_E_TYPEMISMATCH},
        {-501, DISPATCH_PROPERTYPUT, nullptr, 0, DISP_E_BADPARAMCOUNT},
        {10, DISPATCH_METHOD, &number, 1, DISP_E_BADPARAMCOUNT},
        {10, DISPATCH_PROPERTYPUT, &number, 1, DISP_E_MEMBERNOTFOUND},
        {99, DISPATCH_METHOD, nullptr, 0, DISP_E_MEMBERNOTFOUND},
    };
    for (const auto& c : cases) {
        PreparedCall call;
        EXPECT_EQ(prepare_call(info, c.id, c.flags, c.args, c.count, call), c.status) << c.id;
    }
    // An out argument must be a reference the callee can write.
    std::array<Variant, 2> by_value{Variant::boolean(false), path};
    PreparedCall call;
    EXPECT_EQ(prepare_call(info, 23, DISPATCH_METHOD, by_value.data(), 2, call), DISP_E_TYPEMISMATCH);
}

TEST(Dispatch, OutArgumentsWriteIntoTheCallersSlot)
{
    Variant slot;
    // The arguments stand in declared order, the out argument first.
    std::array<Variant, 2> args{Variant::reference(VT_VARIANT, &slot), Variant::string(u"/tmp/x.bmp")};
    PreparedCall call;
    ASSERT_EQ(prepare_call(info, 23, DISPATCH_METHOD, args.data(), 2, call), S_OK);
    *call.args[0].pboolVal = VARIANT_TRUE;
    // The slot began as a default Variant and the write above went through a plain bool pointer,
    // so the VT_BOOL type was set by prepare_call.
    EXPECT_EQ(slot.vt, VT_BOOL);
    EXPECT_EQ(slot.boolVal, VARIANT_TRUE);
    EXPECT_EQ(bstr_view(call.args[1].bstrVal), u"/tmp/x.bmp");
}
