/*
 * Drives the control's property pages inside an open frame and checks which values reach the
 * control and by which calls. A test queues a script with Responder::push and then opens the
 * frame; the script runs while the frame is up, edits widgets found by name and closes it, and the
 * test reads the properties back once the opening call has returned. The script has to be queued
 * first, because the test gets no further until the frame is closed. The remaining tests cover the
 * number filter of the edit field, the archive form of the font description and the About box.
 */
#include "control_fixture.h"
#include "forwarding_control.h"
#include "library_pages.h"

#include "platform/com/class_factory.h"
#include "platform/com/property_frame.h"
#include "support/responder.h"
#include "zelvar/control/about_dlg.h"
#include "zelvar/control/edit_plus.h"
#include "zelvar/control/font_ppg.h"
#include "zelvar/control/server_module.h"
#include "zelvar/control/up_down_control.h"
#include "zelvar/control/zelvar_ids.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QTabWidget>

#include <functional>

using namespace com;
using forms::Responder;

namespace {

// Finds a descendant by object name and widget type. A missing one is recorded as a non-fatal
// failure and comes back as null, so a script that must stop there asserts on the pointer.
template <class W>
W* child(QWidget* root, const char* name)
{
    W* w = root->findChild<W*>(QString::fromLatin1(name));
    if (!w)
        ADD_FAILURE() << "no control " << name;
    return w;
}

class PropertyPagesTest : public ControlTest {
protected:
    // Opens the control's pages in the frame and runs script inside it; the
    // frame is cancelled afterwards when the script left it open.
    void open_pages(IUnknown* object, std::function<void(QWidget* frame)> script)
    {
        // Compared with its value after the frame rather than with zero, so counts left by earlier
        // tests do not matter.
        const int unanswered = Responder::unanswered();
        Responder::push([&](QWidget* frame) {
            // A failed ASSERT inside a script returns from the script alone, not from the test.
            // Control then comes back here and the frame still gets cancelled.
            script(frame);
            if (frame->isVisible())
                Responder::click(frame, "cancel");
        });
        EXPECT_EQ(show_pages(object), S_OK);
        // Nothing left pending proves that a frame did open and took the script; without this, a
        // script that did not run would pass unnoticed.
        EXPECT_EQ(Responder::pending(), 0u);
        Responder::clear();
        EXPECT_EQ(Responder::unanswered(), unanswered);
    }
    // The control's own pages, over the object (the control or a stand-in
    // in front of it).
    HRESULT show_pages(IUnknown* object)
    {
        if (object == control.get())
            return show_object_pages(nullptr, u"KVO_SurfCtlV1", object, LibraryPages());
        CountedGuids list;
        EXPECT_EQ(control.as<ISpecifyPropertyPages>()->GetPages(&list), S_OK);
        // GetPages hands the array over to the caller, so the ids are copied out before the array
        // is freed.
        std::vector<CLSID> pages(list.items, list.items + list.count);
        free_counted(list);
        IUnknown* objects[] = {object};
        return show_property_frame(nullptr, u"KVO_SurfCtlV1", objects, pages, LibraryPages());
    }
    std::u16string text_of(std::u16string_view name) { return std::u16string(bstr_view(get(name).bstrVal)); }
    long number(std::u16string_view name)
    {
        Variant v = get(name);
        // A true VARIANT_BOOL is -1, so boolean properties read as -1 or 0 here, not 1 or 0.
        return v.vt == VT_BOOL ? v.boolVal : v.lVal;
    }
};

TEST_F(PropertyPagesTest, FrameShowsTheTwoPagesOfTheControlAndCancelChangesNothing)
{
    ASSERT_EQ(put(u"Caption", Variant::string(u"x*y")), S_OK);
    // Cleared after the setup write, so that a change recorded later can come only from the pages.
    sink->clear();
    open_pages(control.get(), [&](QWidget* frame) {
        auto* tabs = child<QTabWidget>(frame, "tabs");
        ASSERT_TRUE(tabs);
        // The container's colour page is not one of the library's: left out.
        ASSERT_EQ(tabs->count(), 2);
        EXPECT_EQ(tabs->tabText(0), "Attributes");
        EXPECT_EQ(tabs->tabText(1), "Font");
        auto* apply = child<QAbstractButton>(frame, "apply");
        EXPECT_FALSE(apply->isEnabled()) << "filling the pages marks nothing dirty";
        // The widgets are named by numbers. The next test ties them to properties: 201 is Caption,
        // 202 BorderWidth with 203 as its stepper, 222 BorderStyle, and 205 and 227 the two
        // switches TrackAmbients and ContinuityCheck.
        EXPECT_EQ(child<QLineEdit>(frame, "201")->text(), "x*y");
        EXPECT_EQ(child<QLineEdit>(frame, "202")->text(), "4");
        EXPECT_EQ(child<QComboBox>(frame, "222")->currentText(), "Line");
        EXPECT_TRUE(child<QCheckBox>(frame, "205")->isChecked());
        EXPECT_TRUE(child<QCheckBox>(frame, "227")->isChecked());
        EXPECT_EQ(child<QComboBox>(frame, "222")->count(), 6);
        EXPECT_EQ(child<QComboBox>(frame, "217")->count(), 17);
        EXPECT_TRUE(child<QCheckBox>(frame, "213")->isChecked());
        EXPECT_FALSE(child<QCheckBox>(frame, "214")->isChecked());
        // The edit makes the page dirty but is then cancelled, so the caption must still read x*y
        // afterwards.
        child<QLineEdit>(frame, "201")->setText("y");
        EXPECT_TRUE(apply->isEnabled());
        Responder::click(frame, "cancel");
    });
    EXPECT_EQ(text_of(u"Caption"), u"x*y");
    EXPECT_TRUE(sink->changed.empty());
}

TEST_F(PropertyPagesTest, AttributePageAppliesEveryField)
{
    // Longer than any fixed buffer a caption might be cut to.
    std::u16string caption = u"x*y";
    // Starts at 3 characters and adds 7 a round, so the loop ends after 214 rounds with 1501
    // characters.
    while (caption.size() < 1500)
        caption += u"+sin(x)";
    open_pages(control.get(), [&](QWidget* frame) {
        child<QLineEdit>(frame, "201")->setText(QString::fromStdU16String(caption));
        child<UpDownControl>(frame, "203")->Step(+1);
        EXPECT_EQ(child<QLineEdit>(frame, "202")->text(), "5");
        // Both boxes start checked, so one click each clears them and the properties read 0 below.
        child<QCheckBox>(frame, "205")->click();
        child<QCheckBox>(frame, "227")->click();
        // The list index is itself the property value: entry 3 gives BorderStyle 3.
        child<QComboBox>(frame, "222")->setCurrentIndex(3);
        auto* apply = child<QAbstractButton>(frame, "apply");
        ASSERT_TRUE(apply->isEnabled());
        // Apply does the writing here; OK afterwards finds clean pages and only has to close the
        // frame.
        apply->click();
        EXPECT_FALSE(apply->isEnabled()) << "applied pages are clean again";
        Responder::click(frame, "ok");
    });
    EXPECT_EQ(text_of(u"Caption"), caption) << "the whole caption arrives";
    EXPECT_EQ(number(u"BorderWidth"), 5);
    EXPECT_EQ(number(u"TrackAmbients"), 0);
    EXPECT_EQ(number(u"ContinuityCheck"), 0);
    EXPECT_EQ(number(u"BorderStyle"), 3);
}

TEST_F(PropertyPagesTest, AttributePageKeepsWhatItHasNoValueFor)
{
    ASSERT_EQ(put(u"BorderStyle", Variant::i4(4)), S_OK);
    ASSERT_EQ(put(u"Caption", Variant::string(u"x*y")), S_OK);
    sink->clear();
    open_pages(control.get(), [&](QWidget* frame) {
        // Index -1 is a combo box with no selection. The page has no value to write then and must
        // leave the 4 set above.
        child<QComboBox>(frame, "222")->setCurrentIndex(-1);
        child<QLineEdit>(frame, "201")->setText("");
        Responder::click(frame, "ok");
    });
    EXPECT_EQ(number(u"BorderStyle"), 4) << "no style chosen leaves the style";
    Variant empty = get(u"Caption");
    // By COM convention a null BSTR stands for an empty string too, so the pointer is checked
    // apart from the text.
    EXPECT_NE(empty.bstrVal, nullptr) << "an empty edit gives an empty caption, not a null one";
    EXPECT_EQ(bstr_view(empty.bstrVal), u"");
    for (DISPID id : sink->requested)
        EXPECT_NE(id, zelvar::DISPID_BORDERWIDTH) << "an unchanged margin is not written";
}

TEST_F(PropertyPagesTest, FontPageAppliesEveryFieldWithOneFontRebuild)
{
    // Starts with font updates unblocked, so the final check shows that the page released the
    // block it took.
    ASSERT_EQ(call(u"BlockFontUpdates", Variant::boolean(false)), S_OK);
    // The spy passes calls on to the control and records those that touch the font, which makes
    // their order visible.
    auto spy = make_object<ForwardingControl>(control.get());
    open_pages(spy.get(), [&](QWidget* frame) {
        auto* faces = child<QComboBox>(frame, "211");
        EXPECT_EQ(faces->currentText(), "Arial");
        EXPECT_EQ(child<QComboBox>(frame, "217")->currentText(), "12");
        const int mono = faces->findText("Liberation Mono");
        ASSERT_GE(mono, 0);
        faces->setCurrentIndex(mono);
        auto* sizes = child<QComboBox>(frame, "217");
        sizes->setCurrentIndex(sizes->findText("20"));
        // Qt emits activated for a user's choice but not for setCurrentIndex, so the signal is
        // sent by hand.
        emit sizes->activated(sizes->currentIndex());
        // Each click flips its box. Bold starts on and ends at 0; italic, underline and strikeout
        // start off and end at -1.
        for (const char* box : {"213", "214", "215", "216"})
            child<QCheckBox>(frame, box)->click();
        auto* sample = child<QLabel>(frame, "212");
        EXPECT_EQ(sample->text(), "Liberation Mono") << "the sample shows the chosen face";
        EXPECT_TRUE(sample->font().italic());
        EXPECT_TRUE(sample->font().strikeOut());
        // Drops the calls made while the page was filled, leaving those of the OK alone.
        spy->font_calls.clear();
        Responder::click(frame, "ok");
    });
    EXPECT_EQ(text_of(u"FontName"), u"Liberation Mono");
    EXPECT_EQ(number(u"FontSize"), 20);
    EXPECT_EQ(number(u"BoldFont"), 0);
    EXPECT_EQ(number(u"ItalicFont"), -1);
    EXPECT_EQ(number(u"UnderlineFont"), -1);
    EXPECT_EQ(number(u"StrikeoutFont"), -1);
    const std::vector<std::string> expected = {
        "block",        "put_BoldFont", "put_ItalicFont", "put_UnderlineFont", "put_StrikeoutFont", "put_FontSize",
        "put_FontName", "unblock",      "update"};
    EXPECT_EQ(spy->font_calls, expected) << "the six writes are bracketed and the fonts rebuilt once";
    EXPECT_FALSE(ctl->fonts_blocked());
}

TEST_F(PropertyPagesTest, FontPageSelectsSizesByPrefixAndKeepsWhatIsNotSelected)
{
    struct Case {
        int size;
        const char* selected;
    };
    // The size selects the first entry that begins with its digits: 12 finds 12, 13 finds nothing,
    // and 7 finds 72. On OK a selected entry is written, so 7 turns into 72, while 13 stays
    // because nothing is selected.
    for (const Case& c : {Case{12, "12"}, Case{13, ""}, Case{7, "72"}}) {
        ASSERT_EQ(put(u"FontSize", Variant::i4(c.size)), S_OK);
        open_pages(control.get(), [&](QWidget* frame) {
            EXPECT_EQ(child<QComboBox>(frame, "217")->currentText(), c.selected) << c.size;
            // No face chosen: the control's face must survive the Apply.
            child<QComboBox>(frame, "211")->setCurrentIndex(-1);
            // Makes the page dirty, so that OK really applies it.
            child<QCheckBox>(frame, "214")->click();
            Responder::click(frame, "ok");
        });
        EXPECT_EQ(number(u"FontSize"), c.size == 7 ? 72 : c.size) << c.size;
        EXPECT_EQ(text_of(u"FontName"), u"Arial") << c.size;
        EXPECT_EQ(number(u"ItalicFont"), -1);
        // Puts italic back to off; otherwise the click in the next round would clear it instead of
        // setting it.
        ASSERT_EQ(put(u"ItalicFont", Variant::boolean(false)), S_OK);
    }
}

TEST_F(PropertyPagesTest, PagesOverAnObjectWithoutTheInterfaceChangeNothing)
{
    // The sink stands in for an object without the control's interface, so the pages are named
    // here instead of being asked for.
    const CLSID pages[] = {zelvar::CLSID_SurfCtlV1Props, zelvar::CLSID_FontPPG};
    IUnknown* objects[] = {sink.get()};
    Responder::push([](QWidget* frame) {
        EXPECT_EQ(child<QLineEdit>(frame, "201")->text(), "");
        EXPECT_EQ(child<QComboBox>(frame, "222")->currentIndex(), -1);
        Responder::type(frame, "201", "x");
        Responder::click(frame, "ok");
        EXPECT_FALSE(frame->isVisible()) << "Apply succeeds with nothing to write to";
        // The expectation above does not stop the script, so a frame that refused to close is
        // cancelled here and the test can go on.
        if (frame->isVisible())
            Responder::click(frame, "cancel");
    });
    EXPECT_EQ(show_property_frame(nullptr, u"x", objects, pages, LibraryPages()), S_OK);
    EXPECT_TRUE(sink->changed.empty());
}

TEST_F(PropertyPagesTest, FrameWithNoPageItCanMakeShowsNothing)
{
    const int unanswered = Responder::unanswered();
    // The library's class objects do not make this page. With no page left the frame reports the
    // missing class, and with no objects it rejects the arguments.
    const CLSID pages[] = {zelvar::CLSID_StockColorPage};
    IUnknown* objects[] = {control.get()};
    EXPECT_EQ(show_property_frame(nullptr, u"x", objects, pages, LibraryPages()), CLASS_E_CLASSNOTAVAILABLE);
    EXPECT_EQ(show_property_frame(nullptr, u"x", {}, pages, LibraryPages()), E_INVALIDARG);
    EXPECT_EQ(Responder::unanswered(), unanswered);
}

TEST(EditPlusTest, NumbersOnlyFilterTable)
{
    struct Case {
        const char* text;
        int caret;
        char16_t typed;
        bool accepted;
    };
    // A minus is taken at the start or right after the e, an e once and after a digit, a point
    // once and not behind the e. The caret counts: in 12 a minus passes at 0 but not at 1.
    // Backspace passes as an editing key.
    const Case cases[] = {
        {"", 0, u'1', true},      {"1", 1, u'e', true},     {"1e", 2, u'-', true},  {"1e-", 3, u'5', true},
        {"1e-5", 4, u'e', false}, {"1e-5", 1, u'E', false}, {"-", 1, u'-', false},  {"", 0, u'-', true},
        {"-1", 0, u'-', false},   {"12", 0, u'-', true},    {"12", 1, u'-', false}, {"1.5", 3, u'.', false},
        {"1e5", 3, u'.', false},  {"15", 1, u'.', true},    {"", 0, u'e', false},   {"-", 1, u'e', false},
        {"-2", 2, u'E', true},    {"1", 1, u'x', false},    {"1", 1, u' ', false},  {"1", 1, u'+', false},
        {"12", 1, u'\b', true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CEditPlus::AcceptsNumberChar(QString::fromLatin1(c.text), c.caret, QChar(c.typed)), c.accepted)
            << c.text << " at " << c.caret << " typed " << static_cast<char>(c.typed);
}

TEST(EditPlusTest, TypedKeysPassTheFilterOnlyWhenNumbersOnly)
{
    // Sends each key straight to the widget, which needs neither focus nor a visible window. The
    // key code is 0, so the character travels in the event's text.
    auto type = [](CEditPlus& edit, const QString& keys) {
        for (QChar k : keys) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(k));
            QApplication::sendEvent(&edit, &press);
        }
    };
    CEditPlus edit(nullptr);
    edit.SetNumbersOnly(true);
    // 1, e, - and 5 are kept; the second e, the point behind the exponent and the x are refused.
    type(edit, QStringLiteral("1e-5e.x"));
    EXPECT_EQ(edit.text(), "1e-5");
    CEditPlus plain(nullptr);
    type(plain, QStringLiteral("1e-5e.x"));
    EXPECT_EQ(plain.text(), "1e-5e.x");
}

TEST(FontInfoTest, SerialisesInItsOrderAndRefusesShortArchives)
{
    CFontInfo info;
    info.Set(QStringLiteral("Arial"), 12, true, false, true, false);
    FontArchive out;
    ASSERT_TRUE(info.Serialize(out));
    const std::vector<std::uint8_t> expected = {1, 0, 0, 0,  0, 0, 0, 0, 0,   0,   0,   0,   1,
                                                0, 0, 0, 12, 0, 0, 0, 5, 'A', 'r', 'i', 'a', 'l'};
    EXPECT_EQ(out.bytes, expected) << "bold, italic, strikeout, underline, size, then the face";

    CFontInfo back;
    // The false flag turns the same Serialize from writing to reading, starting at position 0.
    FontArchive in{false, out.bytes, 0};
    ASSERT_TRUE(back.Serialize(in));
    EXPECT_EQ(back.m_strFaceName, "Arial");
    EXPECT_EQ(back.m_nSize, 12);
    EXPECT_EQ(back.m_bBold, 1);
    EXPECT_EQ(back.m_bUnderline, 1);
    EXPECT_EQ(back.m_bItalic, 0);

    CFontInfo untouched;
    // One byte short, so the cut falls in the last letter of the face and all the fields before it
    // can still be read. Serialize must therefore store nothing until the whole archive has been
    // read.
    FontArchive cut{false, {out.bytes.begin(), out.bytes.end() - 1}, 0};
    EXPECT_FALSE(untouched.Serialize(cut));
    // The default face equals the archived one, so it is the size, 10 against 12, that tells the
    // two apart.
    EXPECT_EQ(untouched.m_strFaceName, "Arial");
    EXPECT_EQ(untouched.m_nSize, 10) << "a short archive leaves the description as it was";
}

TEST_F(ControlTest, AboutBoxShowsTheLibrarysPictureEachTimeAfresh)
{
    // The second round shows that a closed box leaves nothing behind that stops the next one from
    // loading its pictures.
    for (int opening = 0; opening < 2; ++opening) {
        bool seen = false;
        Responder::push([&](QWidget* box) {
            seen = true;
            auto* about = dynamic_cast<CAboutDlg*>(box);
            ASSERT_TRUE(about);
            EXPECT_EQ(about->PictureSize(), QSize(304, 225));
            EXPECT_EQ(about->PictureColours().size(), 256);
            EXPECT_FALSE(about->Picture().isNull());
            EXPECT_TRUE(child<QLabel>(box, "small_picture")->pixmap().size() == QSize(64, 64));
            Responder::click(box, "1");
        });
        EXPECT_EQ(call(u"AboutBox"), S_OK);
        EXPECT_TRUE(seen);
        EXPECT_EQ(Responder::pending(), 0u);
    }
}

} // namespace
