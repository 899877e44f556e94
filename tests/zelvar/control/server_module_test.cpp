/*
 * Exercises the control server through its entry points: fetching class objects, asking whether
 * the module may unload, registering and unregistering, and reading embedded resources. The tests
 * share one process-wide server state, since live objects and LockServer calls decide the answer
 * of ServerCanUnloadNow. A test therefore has to drop its pointers and undo its locks, or a later
 * unload check fails for a reason of its own. Outer stands in for a host object that aggregates
 * the control. The registration test writes the classes, reads the hive back, then unregisters and
 * reads it again.
 */
#include "platform/com/class_factory.h"
#include "platform/com/registry.h"
#include "zelvar/control/resources.h"
#include "zelvar/control/server_module.h"
#include "zelvar/control/surf_ctl.h"
#include "zelvar/control/zelvar_ids.h"

#include "../../platform/com/scratch_registry.h"

#include <QImage>
#include <gtest/gtest.h>

using namespace com;
using namespace zelvar;

TEST(ServerModule, CachesOneClassObjectPerClass)
{
    for (const CLSID& clsid : {CLSID_KVO_SurfCtlV1, CLSID_SurfCtlV1Props, CLSID_FontPPG}) {
        // Declared inside the loop so that both class object pointers are released before the next
        // class is tried.
        ComPtr<IClassFactory> a, b;
        ASSERT_EQ(ServerGetClassObject(clsid, IClassFactory::iid, a.put_void()), S_OK) << to_string(clsid);
        ASSERT_EQ(ServerGetClassObject(clsid, IUnknown::iid, b.put_void()), S_OK);
        // Two separate requests, under different interface ids, must give the same pointer; a
        // server that built a new factory per call would fail here.
        EXPECT_EQ(a.get(), b.get());
        ComPtr<IUnknown> object;
        EXPECT_EQ(a->CreateInstance(nullptr, IUnknown::iid, object.put_void()), S_OK);
    }
    // Starts as a non-null value so that the null check below proves the failing call cleared it.
    void* out = &out;
    EXPECT_EQ(ServerGetClassObject(CLSID_StockColorPage, IClassFactory::iid, &out), CLASS_E_CLASSNOTAVAILABLE);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(ServerGetClassObject(CLSID_FontPPG, IDispatch::iid, &out), E_NOINTERFACE);
}

TEST(ServerModule, MayUnloadOnlyWhenNothingLivesOrIsLocked)
{
    // Precondition for the rest: an object or lock left behind by an earlier test would make the
    // later S_FALSE results meaningless.
    ASSERT_EQ(ServerCanUnloadNow(), S_OK);
    ComPtr<IClassFactory> factory;
    ASSERT_EQ(ServerGetClassObject(CLSID_KVO_SurfCtlV1, IClassFactory::iid, factory.put_void()), S_OK);
    EXPECT_EQ(ServerCanUnloadNow(), S_FALSE) << "a host holds the class object";
    ComPtr<IKVO_SurfCtlV1> control;
    ASSERT_EQ(factory->CreateInstance(nullptr, IKVO_SurfCtlV1::iid, control.put_void()), S_OK);
    // With the factory gone, the control is the one remaining reason for S_FALSE in the next
    // check.
    factory.reset();
    EXPECT_EQ(ServerCanUnloadNow(), S_FALSE) << "one control alive";
    control.reset();
    EXPECT_EQ(ServerCanUnloadNow(), S_OK);

    ASSERT_EQ(ServerGetClassObject(CLSID_FontPPG, IClassFactory::iid, factory.put_void()), S_OK);
    // The lock has to outlive the pointer it was made through: the factory is released next and
    // the module must still refuse to unload.
    factory->LockServer(true);
    factory.reset();
    EXPECT_EQ(ServerCanUnloadNow(), S_FALSE);
    ASSERT_EQ(ServerGetClassObject(CLSID_FontPPG, IClassFactory::iid, factory.put_void()), S_OK);
    // Balances the lock through a newly fetched pointer. Left out, the module would stay locked
    // for the tests that run after this one.
    factory->LockServer(false);
    factory.reset();
    EXPECT_EQ(ServerCanUnloadNow(), S_OK);
}

namespace {

// An outer object that aggregates the control and hands out its interfaces.
class Outer final : public com::Implements<com::IPersist> {
public:
    explicit Outer(IUnknown* outer) : Implements(outer) {}
    HRESULT GetClassID(CLSID* clsid) override
    {
        *clsid = GUID_NULL;
        return S_OK;
    }
    ComPtr<IUnknown> inner;

private:
    // Answers IPersist itself and passes other ids to the aggregated control. The pointer from the
    // inner QueryInterface already carries a reference, which under COM aggregation is counted on
    // the outer object. Release() takes it back, so this branch returns an uncounted pointer just
    // as the IPersist branch does. Without it each forwarded query would leak one reference. A
    // missing inner object or a failed query gives null.
    void* find_interface(const IID& iid) noexcept override
    {
        if (iid == IPersist::iid)
            return static_cast<IPersist*>(this);
        void* found = nullptr;
        return inner && succeeded(inner->QueryInterface(iid, &found)) ? (Release(), found) : nullptr;
    }
};

} // namespace

TEST(ServerModule, ControlsCanBeAggregated)
{
    auto outer = make_object<Outer>();
    void* out = nullptr;
    // COM lets an aggregated object be created only through IUnknown, because the outer object
    // needs the inner's own, non-delegating IUnknown to control its lifetime. Asking for another
    // interface is refused.
    EXPECT_EQ(CKVO_SurfCtlV1::CreateInstance(outer.get(), IKVO_SurfCtlV1::iid, &out), CLASS_E_NOAGGREGATION);
    ASSERT_EQ(CKVO_SurfCtlV1::CreateInstance(outer.get(), IUnknown::iid, outer->inner.put_void()), S_OK);

    // This query reaches the control by way of Outer::find_interface and the inner pointer.
    ComPtr<IKVO_SurfCtlV1> control = outer.as<IKVO_SurfCtlV1>();
    ASSERT_TRUE(control);
    EXPECT_EQ(control.as<IUnknown>().get(), outer.as<IUnknown>().get()) << "the outer object is the identity";
    EXPECT_TRUE(control.as<IPersist>()) << "queries go to the outer object";
    EXPECT_EQ(control->put_FontSize(20), S_OK);
    // Order matters: the control interface counts on the outer object, so it is given up before
    // the inner IUnknown that keeps the control alive. The outer object still exists at the unload
    // check, which shows that it does not count as a server object.
    control.reset();
    outer->inner.reset();
    EXPECT_EQ(ServerCanUnloadNow(), S_OK);
}

TEST(ServerModule, RegistrationWritesAndRemovesTheClasses)
{
    ScratchRegistry scratch;
    ASSERT_EQ(ServerRegister(), S_OK);
    RegistryHive h;
    ASSERT_EQ(read_hive(Hive::classes_root, h), S_OK);
    const std::string path = ModulePath();
    const std::string control = "CLSID\\{289BE149-73D8-4EE3-B3AC-34634FBE4A37}";
    struct Case {
        std::string key, name, value;
    };
    // The versioned and the version-independent names both lead to the same class id, and CurVer
    // leads from the second to the first. The toolbox entry joins the module path with number 102,
    // the 16 by 16 bitmap that the resource test loads.
    const Case cases[] = {
        {"Zelvar.KVO_SurfCtlV1.1", "", "KVO_SurfCtlV1 Class"},
        {"Zelvar.KVO_SurfCtlV1.1\\CLSID", "", "{289BE149-73D8-4EE3-B3AC-34634FBE4A37}"},
        {"Zelvar.KVO_SurfCtlV1\\CLSID", "", "{289BE149-73D8-4EE3-B3AC-34634FBE4A37}"},
        {"Zelvar.KVO_SurfCtlV1\\CurVer", "", "Zelvar.KVO_SurfCtlV1.1"},
        {control, "", "KVO_SurfCtlV1 Class"},
        {control + "\\ProgID", "", "Zelvar.KVO_SurfCtlV1.1"},
        {control + "\\VersionIndependentProgID", "", "Zelvar.KVO_SurfCtlV1"},
        {control + "\\InprocServer32", "", path},
        {control + "\\InprocServer32", "ThreadingModel", "Apartment"},
        {control + "\\ToolboxBitmap32", "", path + ", 102"},
        {control + "\\MiscStatus", "", "0"},
        {control + "\\MiscStatus\\1", "", "131473"},
        {control + "\\TypeLib", "", "{8AB88181-AE40-47E5-AF05-953642F8651A}"},
        {control + "\\Version", "", "1.0"},
        {"Zelvar.SurfCtlV1Props.1\\CLSID", "", "{4ACD36C5-4162-4295-9A2E-A9CF34C81C91}"},
        {"Zelvar.SurfCtlV1Props\\CurVer", "", "Zelvar.SurfCtlV1Props.1"},
        {"CLSID\\{4ACD36C5-4162-4295-9A2E-A9CF34C81C91}", "", "SurfCtlV1Props Class"},
        {"CLSID\\{4ACD36C5-4162-4295-9A2E-A9CF34C81C91}\\InprocServer32", "ThreadingModel", "Apartment"},
        {"Zelvar.FontPPG.1\\CLSID", "", "{C91CC010-5207-438E-ABBA-7846D0B575CC}"},
        {"Zelvar.FontPPG\\CLSID", "", "{C91CC010-5207-438E-ABBA-7846D0B575CC}"},
        {"CLSID\\{C91CC010-5207-438E-ABBA-7846D0B575CC}\\InprocServer32", "", path},
        {"TypeLib\\{8AB88181-AE40-47E5-AF05-953642F8651A}\\1.0", "", "Zelvar 1.0 Type Library"},
        {"Interface\\{A6E793AA-1B20-4E6A-A431-EE1C13FD45E5}", "", "IKVO_SurfCtlV1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(h.string_value(c.key, c.name), c.value) << c.key << " " << c.name;
    for (const char* empty : {"\\Insertable", "\\Programmable", "\\Control"})
        EXPECT_TRUE(h.key_exists(control + empty)) << empty;
    EXPECT_TRUE(h.key_exists("Zelvar.KVO_SurfCtlV1.1\\Insertable"));
    // Names point to the property page's class, but the class has no ProgID key pointing back.
    EXPECT_FALSE(h.key_exists("CLSID\\{4ACD36C5-4162-4295-9A2E-A9CF34C81C91}\\ProgID"));

    ASSERT_EQ(ServerUnregister(), S_OK);
    // The hive is read again because h was filled before the classes were removed.
    ASSERT_EQ(read_hive(Hive::classes_root, h), S_OK);
    // The CLSID key itself is shared by every registered class, so unregistering may empty it of
    // its own entries but must leave the key.
    EXPECT_TRUE(h.key_exists("CLSID"));
    EXPECT_TRUE(h.subkey_names("CLSID").empty());
    for (const char* gone :
         {"Zelvar.KVO_SurfCtlV1.1", "Zelvar.KVO_SurfCtlV1", "Zelvar.SurfCtlV1Props.1", "Zelvar.SurfCtlV1Props",
          "Zelvar.FontPPG.1", "Zelvar.FontPPG", "TypeLib\\{8AB88181-AE40-47E5-AF05-953642F8651A}",
          "Interface\\{A6E793AA-1B20-4E6A-A431-EE1C13FD45E5}"})
        EXPECT_FALSE(h.key_exists(gone)) << gone;
}

TEST(ServerModule, ResourcesCarryTheirNumbersSizesAndTexts)
{
    struct Picture {
        int id, width, height, depth;
    };
    for (const Picture& p : {Picture{102, 16, 16, 4}, Picture{201, 304, 225, 8}, Picture{202, 64, 64, 8}}) {
        QByteArray bytes = LoadResource("bitmap", p.id);
        QImage image = QImage::fromData(bytes, "BMP");
        ASSERT_FALSE(image.isNull()) << p.id;
        EXPECT_EQ(image.width(), p.width) << p.id;
        EXPECT_EQ(image.height(), p.height) << p.id;
        // A BMP file has a 14-byte file header, and the bit count lies 14 bytes into the info
        // header that follows: 14 + 14 = 28.
        EXPECT_EQ(bytes[28], p.depth) << p.id; // bits per pixel in the file
    }
    // The colour count lies 32 bytes into the info header, 14 + 32 = 46. The cast is needed where
    // char is signed, since 236 would read as -20.
    EXPECT_EQ(static_cast<unsigned char>(LoadResource("bitmap", 202)[46]), 236u) << "colours used";
    EXPECT_FALSE(LoadResource("cursor", 203).isEmpty());
    EXPECT_FALSE(LoadResource("icon", 205).isEmpty());
    // An unknown number gives an empty array.
    EXPECT_TRUE(LoadResource("bitmap", 999).isEmpty());
    EXPECT_EQ(LoadResourceString(100), "Zelvar");
    EXPECT_EQ(LoadResourceString(104), "Attributes");
    EXPECT_EQ(LoadResourceString(106), "Custom properties for KVO_SurfCtl");
    EXPECT_EQ(LoadResourceString(109), "Font");
    EXPECT_EQ(LoadResourceString(111), "Font Attributes");
    EXPECT_EQ(VersionValue("FileVersion"), "2, 0, 0, 1");
    EXPECT_EQ(VersionValue("ProductName"), "Ostrelle");
    EXPECT_EQ(VersionValue("OriginalFilename"), "Zelvar.DLL");
}
