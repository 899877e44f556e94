// CSurfCtlV1Props: the "Attributes" property page (caption, border, ambient
// tracking, continuity check), talking to the control only through its
// interface.
#pragma once

#include "platform/com/module.h"
#include "platform/com/property_page_impl.h"
#include "zelvar/control/display_info.h"
#include "zelvar/control/font_info.h"
#include "zelvar/control/surf_ctl_interface.h"

class CEditPlus;
class QCheckBox;
class QComboBox;
class UpDownControl;

class CSurfCtlV1Props final : public com::PropertyPageImpl {
public:
    CSurfCtlV1Props(com::IUnknown* outer, com::Module& module);
    static com::HRESULT CreateInstance(com::IUnknown* outer, const com::IID& iid, void** out);

    com::HRESULT Apply() override;
    // An edit, check box or the style list changed.
    void OnFieldChanged();

private:
    ~CSurfCtlV1Props() override;
    void OnInitDialog(QWidget& dialog) override;
    void OnDestroy() override;
    QSize DialogSize() const override;
    void CreateControls(QWidget& dialog);

    com::ModuleLock m_moduleLock;
    CEditPlus* m_editExpression = nullptr;
    CEditPlus* m_editMargin = nullptr;
    QCheckBox* m_btnTrackAmbients = nullptr;
    QCheckBox* m_btnContinuity = nullptr;
    QComboBox* m_cmbStyle = nullptr;
    UpDownControl* m_spinMargin = nullptr;
    CDisplayInfo m_displayInfo;
    CFontInfo m_fontInfo;
    bool m_bInitializing = false;
};
