// The set-up form: the control's colours and font through the colour and
// font dialogs, each choice written to the control at once.
#include "surface_host_fixture.h"

#include "graph/surface_host/surface_control.h"
#include "platform/forms/common_dialog.h"
#include "support/responder.h"

#include <QColorDialog>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>

using forms::Responder;

namespace {

// Packed red + 256 green + 65536 blue.
constexpr double packed(int r, int g, int b) { return r + 256.0 * g + 65536.0 * b; }

// Answers the next colour dialog with a colour, noting the one it started from.
void choose_colour(QColor colour, QColor* started = nullptr)
{
    // The answer is queued before the click that opens the dialog, because the tests read the
    // results as soon as click() returns. The pointer is captured by value, so the colour it
    // points to has to outlive the answer.
    Responder::push([colour, started](QWidget* w) {
        auto* dlg = qobject_cast<QColorDialog*>(w);
        ASSERT_NE(dlg, nullptr);
        // Read before setCurrentColor below replaces it, otherwise the caller would get back its
        // own choice.
        if (started)
            *started = dlg->currentColor();
        dlg->setCurrentColor(colour);
        Responder::press(Qt::Key_Return);
    });
}

// Queues Escape for the next dialog, which Qt dialogs take as a rejection. Like choose_colour, it
// has to come before the click.
void cancel_dialog()
{
    Responder::push([](QWidget*) { Responder::press(Qt::Key_Escape); });
}

// Samples the swatch at one pixel, (2, 2). QColor::rgb() is 0xAARRGGBB, so the mask drops the
// alpha and leaves red in the high byte, the reverse of packed(). Pass the result through
// packed_of_swatch before comparing it with a property.
std::int32_t swatch_colour(PX_surf_setup& f, int i)
{
    return static_cast<std::int32_t>(f.Picture1[static_cast<std::size_t>(i)]->image().pixelColor(2, 2).rgb() &
                                     0xFFFFFF);
}

// 0x00BBGGRR of a QColor's rgb().
std::int32_t packed_of_swatch(std::int32_t qrgb)
{
    // Swaps red and blue. QColor(0, 128, 255) arrives as 0x0080FF and leaves as 0 + 128 * 256 +
    // 255 * 65536 = 16744448, which is 0xFF8000.
    return ((qrgb >> 16) & 0xFF) + ((qrgb >> 8) & 0xFF) * 256 + (qrgb & 0xFF) * 65536;
}

} // namespace

// The common dialog keeps its colour and font from one showing to the next, so the fixture notes
// them before each test and puts them back afterwards. Without that, a choice made in one test
// could become the starting point of another.
class SurfaceSetup : public SurfaceHostTest {
protected:
    void SetUp() override
    {
        SurfaceHostTest::SetUp();
        // Looked up after the base SetUp. The cast gives null if the slot holds another kind of
        // control, and the pointer is only borrowed: the fixture does not delete it.
        dialog = dynamic_cast<forms::CommonDialog*>(registries.control_registry[control_slot::cdc1]);
        ASSERT_NE(dialog, nullptr);
        dialog_before = {dialog->color, dialog->font_name, dialog->font_size, dialog->font_bold, dialog->font_italic};
    }
    void TearDown() override
    {
        // Undone in the reverse order of SetUp: the dialog first, then the base fixture.
        dialog->color = dialog_before.color;
        dialog->font_name = dialog_before.name;
        dialog->font_size = dialog_before.size;
        dialog->font_bold = dialog_before.bold;
        dialog->font_italic = dialog_before.italic;
        SurfaceHostTest::TearDown();
    }

    forms::CommonDialog* dialog = nullptr;
    struct {
        std::int32_t color;
        std::string name;
        double size;
        bool bold, italic;
    } dialog_before{};
};

TEST_F(SurfaceSetup, OpeningShowsTheControlsStoredColoursAndFont)
{
    open_surface_setup();
    EXPECT_TRUE(setup_form->is_shown());
    // In button order: title text, axes, background, surface. The third is 192 + 220 * 256 + 192 *
    // 65536 = 12639424. Whole numbers of this size are exact in a double, so plain equality is
    // enough.
    const std::array<double, 4> stored = {packed(255, 0, 0), packed(255, 128, 128), packed(192, 220, 192),
                                          packed(255, 0, 0)};
    EXPECT_EQ(surface_view.surface_colours, stored);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(packed_of_swatch(swatch_colour(*setup_form, i)),
                  static_cast<std::int32_t>(stored[static_cast<std::size_t>(i)]))
            << i;
    EXPECT_EQ(setup_form->Text2->text(), "Arial");
    EXPECT_EQ(setup_form->Text1->text(), "10");
    EXPECT_EQ(setup_form->Check1[0]->value(), 0);
    EXPECT_EQ(setup_form->Check1[1]->value(), 0);
}

TEST_F(SurfaceSetup, EachColourButtonSetsItsPropertyAndSwatchAtOnce)
{
    struct Row {
        int button;
        const char16_t* property;
        QColor colour;
    };
    // The button number is also the index into surface_colours and Picture1, so the four rows have
    // to keep the order the form uses. All colours differ, so a button wired to the wrong property
    // or swatch shows up.
    const Row rows[] = {
        {0, u"TextColor", QColor(10, 20, 30)},
        {1, u"AxisColor", QColor(0, 128, 255)},
        {2, u"BackColor", QColor(250, 250, 200)},
        {3, u"ForeColor", QColor(40, 200, 90)},
    };
    open_surface_setup();
    for (const Row& r : rows) {
        choose_colour(r.colour);
        setup_form->Command1[static_cast<std::size_t>(r.button)]->click();
        const double expected = packed(r.colour.red(), r.colour.green(), r.colour.blue());
        // One choice has to reach three places: the control's property, the program's own record
        // in surface_view and the swatch on the form.
        EXPECT_EQ(number_property(r.property), expected) << r.button;
        EXPECT_EQ(surface_view.surface_colours[static_cast<std::size_t>(r.button)], expected);
        EXPECT_EQ(packed_of_swatch(swatch_colour(*setup_form, r.button)), static_cast<std::int32_t>(expected));
    }
    // CANCEL only hides the form; the choices stay with the control.
    setup_form->Command4->click();
    EXPECT_FALSE(setup_form->is_shown());
    EXPECT_EQ(number_property(u"ForeColor"), packed(40, 200, 90));
}

TEST_F(SurfaceSetup, TheDialogStartsFromItsLastColourAndACancelChangesNothing)
{
    open_surface_setup();
    choose_colour(QColor(1, 2, 3));
    setup_form->Command1[3]->click();
    QColor started;
    // Button 1 stands for AxisColor, whose own colour is not (1, 2, 3). Finding (1, 2, 3) here can
    // therefore only come from the dialog's previous showing.
    choose_colour(QColor(4, 5, 6), &started);
    setup_form->Command1[1]->click();
    EXPECT_EQ(started, QColor(1, 2, 3)) << "the dialog keeps its colour, not the control's";

    // By now the dialog holds (4, 5, 6) while ForeColor is (1, 2, 3), so a cancel that wrote the
    // dialog's colour anyway would be noticed as well as one that wrote black.
    const std::int32_t swatch = swatch_colour(*setup_form, 3);
    cancel_dialog();
    setup_form->Command1[3]->click();
    EXPECT_EQ(number_property(u"ForeColor"), packed(1, 2, 3)) << "not black";
    EXPECT_EQ(surface_view.surface_colours[3], packed(1, 2, 3));
    EXPECT_EQ(swatch_colour(*setup_form, 3), swatch);
}

TEST_F(SurfaceSetup, FontDialogListsScalableFacesAndSetsTheControlsFont)
{
    open_surface_setup();
    bool scalable_only = false;
    QFont started;
    Responder::push([&](QWidget* w) {
        auto* dlg = qobject_cast<QFontDialog*>(w);
        ASSERT_NE(dlg, nullptr);
        scalable_only = dlg->testOption(QFontDialog::ScalableFonts);
        started = dlg->currentFont();
        // The face the font system shows for Arial.
        QFont f(QFontInfo(QFont(QStringLiteral("Arial"))).family());
        // Bold is switched on and italic is left alone, so the two flags and their check boxes
        // cannot be mixed up unnoticed.
        f.setPointSize(14);
        f.setBold(true);
        dlg->setCurrentFont(f);
        Responder::press(Qt::Key_Return);
    });
    setup_form->Command2->click();
    EXPECT_TRUE(scalable_only);
    EXPECT_EQ(number_property(u"FontSize"), 14);
    EXPECT_TRUE(flag_property(u"BoldFont"));
    EXPECT_FALSE(flag_property(u"ItalicFont"));
    // Compared with the dialog's name and not with "Arial", since the font system may have put
    // another face in its place.
    EXPECT_EQ(text_property(u"FontName"), dialog->font_name);
    EXPECT_EQ(setup_form->Text2->text(), dialog->font_name);
    EXPECT_EQ(setup_form->Text1->text(), "14");
    EXPECT_EQ(setup_form->Check1[0]->value(), 1);
    EXPECT_EQ(setup_form->Check1[1]->value(), 0);

    // The next showing starts from that choice; a cancel changes nothing.
    Responder::push([&](QWidget* w) {
        // The same variable is filled again, so the checks after the click see the font of the
        // second showing.
        started = qobject_cast<QFontDialog*>(w)->currentFont();
        Responder::press(Qt::Key_Escape);
    });
    setup_form->Command2->click();
    EXPECT_EQ(started.pointSize(), 14);
    EXPECT_TRUE(started.bold());
    EXPECT_EQ(number_property(u"FontSize"), 14);
    EXPECT_EQ(setup_form->Text1->text(), "14");
}
