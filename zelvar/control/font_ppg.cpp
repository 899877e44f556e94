/*
 * Shows the control's font settings on a property page, previews each choice, and writes the
 * choices back on Apply. OnInitDialog builds the widgets, reads the control through its interface,
 * fills the lists and selects the matching entries. User choices go through OnStyleClicked, which
 * redraws the sample and marks the page dirty. The widget pointers are valid between OnInitDialog
 * and OnDestroy, and the display facts must be refreshed before the sample is sized.
 */
#include "zelvar/control/font_ppg.h"

#include "zelvar/control/deci_point_font.h"
#include "zelvar/control/page_controls.h"
#include "zelvar/control/resources.h"
#include "zelvar/control/server_module.h"
#include "zelvar/control/static_plus.h"

#include "platform/com/strings.h"
#include "platform/forms/fonts.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

using namespace com;

namespace {

// Selects the first entry that begins with text, ignoring case, as a list's
// prefix selection does; with none, the selection stays as it was.
void SelectPrefix(QComboBox& list, const QString& text)
{
    for (int i = 0; i < list.count(); ++i) {
        if (list.itemText(i).startsWith(text, Qt::CaseInsensitive)) {
            list.setCurrentIndex(i);
            return;
        }
    }
}

} // namespace

// The module lock is held as a member, so it lasts exactly as long as the page object.
CFontPPG::CFontPPG(IUnknown* outer, Module& module)
    : PropertyPageImpl(outer, zelvar::LoadResourceString(zelvar::IDS_TITLEFontPPG).toStdU16String(),
                       zelvar::LoadResourceString(zelvar::IDS_DOCSTRINGFontPPG).toStdU16String()),
      m_moduleLock(module)
{
}

CFontPPG::~CFontPPG() = default;

HRESULT CFontPPG::CreateInstance(IUnknown* outer, const IID& iid, void** out)
{
    return create_object<CFontPPG>(outer, iid, out, zelvar::server_module());
}

QSize CFontPPG::DialogSize() const { return zelvar::PageSize(); }

void CFontPPG::CreateControls(QWidget& dialog)
{
    using zelvar::PlaceControl;
    // Positions below are in dialog units measured from the dialog's font, so that font must be
    // set before this method runs.
    const zelvar::DialogUnits du(dialog.font());
    auto* face_label = zelvar::MakeText(dialog, du, 219, QStringLiteral("&Font:"), false, 42, 4, 52, 9);
    m_cmbFace = PlaceControl(new QComboBox(&dialog), du, 211, 42, 17, 113, 68);
    auto* size_label = zelvar::MakeText(dialog, du, 220, QStringLiteral("&Size"), false, 176, 4, 43, 9);
    m_cmbSize = PlaceControl(new QComboBox(&dialog), du, 217, 176, 17, 50, 70);
    // The heights 68 and 70 given above are far taller than a closed box needs; each list keeps
    // its width and takes its natural height.
    for (QComboBox* list : {m_cmbFace, m_cmbSize})
        list->resize(list->width(), list->sizeHint().height());
    // The buddy link makes the label's & shortcut move focus to the list.
    static_cast<QLabel*>(face_label)->setBuddy(m_cmbFace);
    static_cast<QLabel*>(size_label)->setBuddy(m_cmbSize);
    zelvar::MakeGroupBox(dialog, du, 218, QStringLiteral("&Effects"), 42, 38, 184, 47);
    m_btnBold = PlaceControl(new QCheckBox(QStringLiteral("Bold"), &dialog), du, 213, 70, 52, 50, 10);
    m_btnItalic = PlaceControl(new QCheckBox(QStringLiteral("Italic"), &dialog), du, 214, 70, 66, 50, 10);
    m_btnUnderline = PlaceControl(new QCheckBox(QStringLiteral("Underline"), &dialog), du, 215, 147, 52, 60, 10);
    m_btnStrikeout = PlaceControl(new QCheckBox(QStringLiteral("Strikeout"), &dialog), du, 216, 147, 66, 60, 10);
    auto* sample_label = zelvar::MakeText(dialog, du, 221, QStringLiteral("&Sample Text:"), false, 19, 90, 50, 9);
    m_staticSample = PlaceControl(new CStaticPlus(&dialog), du, 212, 19, 103, 230, 40);
    m_staticSample->setText(QStringLiteral("Sample Text"));
    static_cast<QLabel*>(sample_label)->setBuddy(m_staticSample);

    // The clicked signal, and activated below, come from user actions and not from setChecked or
    // setCurrentIndex, so loading values does not mark the page dirty. Using the dialog as context
    // ends the connections when it is destroyed.
    for (QCheckBox* box : {m_btnBold, m_btnItalic, m_btnUnderline, m_btnStrikeout})
        QObject::connect(box, &QCheckBox::clicked, &dialog, [this] { OnStyleClicked(); });
    for (QComboBox* list : {m_cmbFace, m_cmbSize})
        QObject::connect(list, &QComboBox::activated, &dialog, [this] { OnStyleClicked(); });
}

void CFontPPG::FillLists()
{
    m_cmbFace->clear();
    m_cmbSize->clear();
    QStringList faces;
    for (const std::string& family : forms::outline_font_families())
        faces << QString::fromStdString(family);
    // In sorted order a name comes before longer names that begin with it, so the prefix search
    // meets "Arial" before "Arial Black".
    faces.sort(Qt::CaseInsensitive);
    m_cmbFace->addItems(faces);
    for (int size : kPointSizes)
        m_cmbSize->addItem(QString::number(size));
    // Adding to an empty combo box selects its first entry. Clearing that leaves index -1 when
    // nothing matches later, which UpdateSample and Apply read as no choice made.
    m_cmbFace->setCurrentIndex(-1);
    m_cmbSize->setCurrentIndex(-1);
}

void CFontPPG::OnInitDialog(QWidget& dialog)
{
    // While this is set, OnStyleClicked returns at once, so a half-filled page neither redraws its
    // sample nor turns dirty.
    m_bInitializing = true;
    // The font comes first because CreateControls measures its layout from it.
    dialog.setFont(zelvar::DialogFont());
    CreateControls(dialog);
    m_displayInfo.Refresh();
    zelvar::ApplyLabelFont(m_fontInfo, m_displayInfo, dialog, {219, 220, 221, 218});

    ComPtr<IKVO_SurfCtlV1> control = zelvar::FirstControl(objects());
    Bstr face;
    std::int32_t size = 0;
    bool have_size = false;
    if (control) {
        if (succeeded(control->get_FontName(face.put())))
            m_staticSample->setText(QString::fromStdU16String(from_ansi(to_ansi(face.view()))));
        // Pairs each getter with its check box so one loop serves all four styles; a getter that
        // fails leaves its box unchecked.
        const std::pair<HRESULT (IKVO_SurfCtlV1::*)(VARIANT_BOOL*), QCheckBox*> styles[] = {
            {&IKVO_SurfCtlV1::get_BoldFont, m_btnBold},
            {&IKVO_SurfCtlV1::get_ItalicFont, m_btnItalic},
            {&IKVO_SurfCtlV1::get_UnderlineFont, m_btnUnderline},
            {&IKVO_SurfCtlV1::get_StrikeoutFont, m_btnStrikeout},
        };
        for (const auto& [get, box] : styles) {
            VARIANT_BOOL flag = VARIANT_FALSE;
            if (succeeded((control.get()->*get)(&flag)))
                box->setChecked(flag == VARIANT_TRUE);
        }
        // Remembers whether the size was really read, so a failed call does not search the list
        // for the initial 0.
        have_size = succeeded(control->get_FontSize(&size));
    }

    m_staticSample->SetSystemFace(false);
    m_staticSample->SetBackgroundColor(QApplication::palette().color(QPalette::Base));
    m_staticSample->SetTextColor(QApplication::palette().color(QPalette::Text));
    m_staticSample->SetHorzAlignment(CStaticPlus::HCentre);
    m_staticSample->SetVertAlignment(CStaticPlus::VCentre);

    // The lists must be filled before the prefix searches below can find anything. Without a
    // control both stay unselected.
    FillLists();
    if (control) {
        SelectPrefix(*m_cmbFace, QString::fromStdU16String(from_ansi(to_ansi(face.view()))));
        if (have_size)
            SelectPrefix(*m_cmbSize, QString::number(size));
    }
    // Called directly, because OnStyleClicked is still blocked by the initializing flag.
    UpdateSample();
    m_bInitializing = false;
    // Comes last so the page opens clean, with the control's own values counted as unchanged.
    SetDirty(false);
}

// The pointers are cleared because the widgets belong to the dialog and go with it; UpdateSample
// tests m_staticSample to see whether the page is still there.
void CFontPPG::OnDestroy()
{
    m_sampleFont.reset();
    m_staticSample = nullptr;
    m_cmbFace = m_cmbSize = nullptr;
    m_btnBold = m_btnItalic = m_btnUnderline = m_btnStrikeout = nullptr;
}

void CFontPPG::OnStyleClicked()
{
    if (m_bInitializing)
        return;
    UpdateSample();
    SetDirty(true);
}

void CFontPPG::UpdateSample()
{
    // With no size selected there is nothing to build a font from, and the sample keeps its
    // present look.
    if (!m_staticSample || m_cmbSize->currentIndex() < 0)
        return;
    const int s = m_cmbSize->currentText().toInt();
    const QString face = m_cmbFace->currentText();
    const int bits = (m_btnBold->isChecked() ? zelvar::FONT_BOLD : 0) |
                     (m_btnItalic->isChecked() ? zelvar::FONT_ITALIC : 0) |
                     (m_btnUnderline->isChecked() ? zelvar::FONT_UNDERLINE : 0) |
                     (m_btnStrikeout->isChecked() ? zelvar::FONT_STRIKEOUT : 0);
    QWidget& page = *dialog();
    // Whole-number division comes before the factor of ten: size 10 at 120 pixels per inch gives
    // 1200 / 96 = 12, then 120. At 96 the result is 100. The width is worked out the same way from
    // the horizontal resolution.
    const int height = s * m_displayInfo.m_nVertPixelsPerInch / 96 * 10;
    const int width = s * m_displayInfo.m_nHorzPixelsPerInch / 96 * 10;
    // The font is kept in a member and replaced on each update; the sample shows the chosen face's
    // name set in that font.
    m_sampleFont = zelvar::CreateDeciPointFont(page, face, height, width, bits, m_displayInfo.m_bWindowsNT != 0);
    m_staticSample->setFont(*m_sampleFont);
    m_staticSample->setText(face);
    m_staticSample->repaint();
}

HRESULT CFontPPG::Apply()
{
    ComPtr<IKVO_SurfCtlV1> control = zelvar::FirstControl(objects());
    // Leaves before updates are blocked, so every block below is matched by its release. With
    // nothing to write to, the call counts as a success.
    if (!control || !dialog())
        return S_OK;
    // The six puts only store; the control rebuilds its fonts once at the end.
    control->BlockFontUpdates(VARIANT_TRUE);
    auto flag = [](const QCheckBox* box) { return box->isChecked() ? VARIANT_TRUE : VARIANT_FALSE; };
    HRESULT hr = S_OK;
    // Keeps the first failure and ignores later results. The remaining puts still run, so one
    // refused property does not hold back the others.
    auto put = [&hr](HRESULT result) {
        if (succeeded(hr) && failed(result))
            hr = result;
    };
    put(control->put_BoldFont(flag(m_btnBold)));
    put(control->put_ItalicFont(flag(m_btnItalic)));
    put(control->put_UnderlineFont(flag(m_btnUnderline)));
    put(control->put_StrikeoutFont(flag(m_btnStrikeout)));
    // An unselected list would give an empty text, which converts to 0; skipping the put leaves
    // the control's own size alone.
    if (m_cmbSize->currentIndex() >= 0)
        put(control->put_FontSize(m_cmbSize->currentText().toInt()));
    // With no face chosen the control keeps the face it has.
    if (m_cmbFace->currentIndex() >= 0) {
        const Bstr face(m_cmbFace->currentText().toStdU16String());
        put(control->put_FontName(face.get()));
    }
    // After any failure the page stays dirty, so the choices still count as not applied.
    if (succeeded(hr))
        SetDirty(false);
    // Runs after failures too, or the control would stay blocked. The release must come before
    // UpdateFonts, which then picks up whatever was stored.
    control->BlockFontUpdates(VARIANT_FALSE);
    control->UpdateFonts();
    return hr;
}
