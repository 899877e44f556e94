/*
 * Shows the first connected control's settings in Qt widgets and writes the user's changes back.
 * OnInitDialog builds the widgets and loads them through the control's getters; their change
 * signals then lead to OnFieldChanged, which marks the page dirty; Apply sends the widgets' state
 * to the setters and clears the mark. The widget pointers are shared by these steps and are set
 * only between OnInitDialog and OnDestroy. A setter that fails ends Apply at once, with earlier
 * values already in the control and the page still dirty.
 */
#include "zelvar/control/surf_ctl_v1_props.h"

#include "zelvar/control/edit_plus.h"
#include "zelvar/control/multi_line_check_box.h"
#include "zelvar/control/page_controls.h"
#include "zelvar/control/resources.h"
#include "zelvar/control/server_module.h"
#include "zelvar/control/up_down_control.h"

#include "platform/com/strings.h"

#include <QComboBox>

using namespace com;

namespace {

// The position in this list is used as the tagBORDERSTYLE value, both when loading and in Apply,
// so the order must match the enumeration: choosing "Etched" puts the value 3.
const char* const kBorderStyles[] = {"None", "Line", "Bump", "Etched", "Raised", "Sunken"};

} // namespace

CSurfCtlV1Props::CSurfCtlV1Props(IUnknown* outer, Module& module)
    : PropertyPageImpl(outer, zelvar::LoadResourceString(zelvar::IDS_TITLESurfCtlV1Props).toStdU16String(),
                       zelvar::LoadResourceString(zelvar::IDS_DOCSTRINGSurfCtlV1Props).toStdU16String()),
      m_moduleLock(module)
{
}

CSurfCtlV1Props::~CSurfCtlV1Props() = default;

HRESULT CSurfCtlV1Props::CreateInstance(IUnknown* outer, const IID& iid, void** out)
{
    return create_object<CSurfCtlV1Props>(outer, iid, out, zelvar::server_module());
}

QSize CSurfCtlV1Props::DialogSize() const { return zelvar::PageSize(); }

void CSurfCtlV1Props::CreateControls(QWidget& dialog)
{
    using zelvar::PlaceControl;
    // Takes the dialog's font as it is now, so OnInitDialog sets that font before calling here.
    const zelvar::DialogUnits du(dialog.font());
    zelvar::MakeGroupBox(dialog, du, 207, QStringLiteral("&Expression:"), 10, 13, 151, 72);
    zelvar::MakeText(dialog, du, 208,
                     QStringLiteral("Enter the expression which defines the surface you wish to view. The expression "
                                    "may contain the variables 'X', 'Y', 'R', and/or 'Theta'. "),
                     true, 19, 25, 129, 33);
    m_editExpression = PlaceControl(new CEditPlus(&dialog), du, 201, 15, 64, 141, 15);
    zelvar::MakeGroupBox(dialog, du, 225, QStringLiteral("&Continuity Detector:"), 10, 91, 151, 52);
    m_btnContinuity = PlaceControl(
        new MultiLineCheckBox(QStringLiteral("Enables/disables a 'filter' designed to catch discontinuities. "
                                             "More about it at www.plotwise.example.org/continuity."),
                              &dialog),
        du, 227, 17, 101, 135, 37);
    zelvar::MakeGroupBox(dialog, du, 209, QStringLiteral("&Misc:"), 171, 13, 92, 41);
    m_btnTrackAmbients = PlaceControl(
        new MultiLineCheckBox(QStringLiteral("Track Changes in Ambient Properties?"), &dialog), du, 205, 182, 24, 70,
        24);
    zelvar::MakeGroupBox(dialog, du, 206, QStringLiteral("&Border:"), 171, 59, 92, 84);
    zelvar::MakeText(dialog, du, 224, QStringLiteral("Style:"), false, 190, 73, 42, 12);
    m_cmbStyle = PlaceControl(new QComboBox(&dialog), du, 222, 190, 87, 58, 54);
    // A drop-down list stands as high as its edit part; the rest of its
    // place is for the list it drops.
    m_cmbStyle->resize(m_cmbStyle->width(), m_cmbStyle->sizeHint().height());
    zelvar::MakeText(dialog, du, 223, QStringLiteral("Margin:"), false, 198, 108, 28, 13);
    m_editMargin = PlaceControl(new CEditPlus(&dialog), du, 202, 198, 121, 43, 14);
    // The margin can't be typed, since the edit is also read-only; the user changes it with the
    // up-down.
    m_editMargin->SetNumbersOnly(true);
    m_editMargin->setReadOnly(true);
    m_editMargin->setAlignment(Qt::AlignCenter);
    m_spinMargin = PlaceControl(new UpDownControl(&dialog, *m_editMargin), du, 203, 228, 121, 13, 14);
    // The up-down sits inside the right end of its edit.
    m_editMargin->setTextMargins(0, 0, m_spinMargin->width(), 0);
    // Edit and up-down overlap: the edit spans 198 to 241 and the up-down 228 to 241. Raising the
    // up-down keeps the edit from covering it.
    m_spinMargin->raise();

    // The dialog is the context object of these connections, so they end with it and can't call a
    // page through a dialog that is gone.
    QObject::connect(m_editExpression, &QLineEdit::textChanged, &dialog, [this] { OnFieldChanged(); });
    QObject::connect(m_editMargin, &QLineEdit::textChanged, &dialog, [this] { OnFieldChanged(); });
    QObject::connect(m_btnTrackAmbients, &QCheckBox::clicked, &dialog, [this] { OnFieldChanged(); });
    QObject::connect(m_btnContinuity, &QCheckBox::clicked, &dialog, [this] { OnFieldChanged(); });
    QObject::connect(m_cmbStyle, &QComboBox::currentIndexChanged, &dialog, [this] { OnFieldChanged(); });
}

void CSurfCtlV1Props::OnInitDialog(QWidget& dialog)
{
    // Filling the edits and the style list emits the same signals as a user's change. While this
    // flag is set OnFieldChanged ignores them; without it the page would open dirty.
    m_bInitializing = true;
    dialog.setFont(zelvar::DialogFont());
    m_displayInfo.Refresh();
    CreateControls(dialog);
    // These numbers are the four group boxes made in CreateControls; change both places together.
    zelvar::ApplyLabelFont(m_fontInfo, m_displayInfo, dialog, {207, 209, 206, 225});

    for (const char* style : kBorderStyles)
        m_cmbStyle->addItem(QString::fromLatin1(style));
    // Qt selects the first item added to an empty combo box. Clearing that leaves "no style
    // chosen" unless the control reports one, and Apply then puts none.
    m_cmbStyle->setCurrentIndex(-1);
    m_spinMargin->SetRange(0, 100);

    if (ComPtr<IKVO_SurfCtlV1> control = zelvar::FirstControl(objects())) {
        tagBORDERSTYLE style = bsNone;
        // A value outside the list shows as no choice, so Apply leaves such a style alone.
        if (succeeded(control->get_BorderStyle(&style)))
            m_cmbStyle->setCurrentIndex(style >= 0 && style < m_cmbStyle->count() ? style : -1);
        std::int32_t width = 0;
        if (succeeded(control->get_BorderWidth(&width)))
            m_spinMargin->SetPos(width);
        VARIANT_BOOL flag = VARIANT_FALSE;
        if (succeeded(control->get_TrackAmbients(&flag)))
            m_btnTrackAmbients->setChecked(flag == VARIANT_TRUE);
        if (succeeded(control->get_ContinuityCheck(&flag)))
            m_btnContinuity->setChecked(flag == VARIANT_TRUE);
        Bstr caption;
        if (succeeded(control->get_Caption(caption.put())) && !caption.is_null())
            m_editExpression->setText(QString::fromStdU16String(from_ansi(to_ansi(caption.view()))));
    }
    m_editExpression->setFocus();
    m_bInitializing = false;
}

void CSurfCtlV1Props::OnDestroy()
{
    // The widgets are children of the dialog, which deletes them; only the pointers are dropped
    // here.
    m_editExpression = m_editMargin = nullptr;
    m_btnTrackAmbients = m_btnContinuity = nullptr;
    m_cmbStyle = nullptr;
    m_spinMargin = nullptr;
}

void CSurfCtlV1Props::OnFieldChanged()
{
    if (!m_bInitializing)
        SetDirty(true);
}

HRESULT CSurfCtlV1Props::Apply()
{
    ComPtr<IKVO_SurfCtlV1> control = zelvar::FirstControl(objects());
    // Without a dialog the widget pointers may be null, so this test must come before their first
    // use below.
    if (!control || !dialog())
        return S_OK;
    bool error = false;
    const int pos = m_spinMargin->GetPos(&error);
    // The whole caption goes over, however long it is.
    const Bstr caption(m_editExpression->text().toStdU16String());
    HRESULT hr = control->put_Caption(caption.get());
    if (failed(hr))
        return hr;
    std::int32_t current = 0;
    // The width is put only if the up-down gave no error, the control's width could be read and
    // the two differ in their low 16 bits. Otherwise this step is passed over and the rest is
    // still applied.
    if (!error && succeeded(control->get_BorderWidth(&current)) &&
        static_cast<std::int16_t>(pos) != static_cast<std::int16_t>(current)) {
        if (failed(hr = control->put_BorderWidth(pos)))
            return hr;
    }
    if (failed(hr = control->put_TrackAmbients(m_btnTrackAmbients->isChecked() ? VARIANT_TRUE : VARIANT_FALSE)))
        return hr;
    if (failed(hr = control->put_ContinuityCheck(m_btnContinuity->isChecked() ? VARIANT_TRUE : VARIANT_FALSE)))
        return hr;
    // With no style chosen the control keeps the one it has.
    if (const int style = m_cmbStyle->currentIndex(); style >= 0) {
        if (failed(hr = control->put_BorderStyle(static_cast<tagBORDERSTYLE>(style))))
            return hr;
    }
    // Reached only when no setter failed, so after a failure the page stays dirty and can be
    // applied again.
    SetDirty(false);
    return S_OK;
}
