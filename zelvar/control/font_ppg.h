// CFontPPG: the "Font" property page (face, size and the four styles of the
// control's text, with a live sample), talking to the control only through
// its interface.
#pragma once

#include "platform/com/module.h"
#include "platform/com/property_page_impl.h"
#include "zelvar/control/display_info.h"
#include "zelvar/control/font_info.h"
#include "zelvar/control/surf_ctl_interface.h"

#include <QFont>

#include <optional>

class CStaticPlus;
class QCheckBox;
class QComboBox;

class CFontPPG final : public com::PropertyPageImpl {
public:
    CFontPPG(com::IUnknown* outer, com::Module& module);
    static com::HRESULT CreateInstance(com::IUnknown* outer, const com::IID& iid, void** out);

    com::HRESULT Apply() override;
    // A style box clicked, or a face or size chosen.
    void OnStyleClicked();
    void UpdateSample();

    // The point sizes the size list offers, in order.
    static constexpr int kPointSizes[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 32, 36, 48, 72};

private:
    ~CFontPPG() override;
    void OnInitDialog(QWidget& dialog) override;
    void OnDestroy() override;
    QSize DialogSize() const override;
    void CreateControls(QWidget& dialog);
    void FillLists();

    com::ModuleLock m_moduleLock;
    CStaticPlus* m_staticSample = nullptr;
    QComboBox* m_cmbFace = nullptr;
    QComboBox* m_cmbSize = nullptr;
    QCheckBox* m_btnBold = nullptr;
    QCheckBox* m_btnItalic = nullptr;
    QCheckBox* m_btnUnderline = nullptr;
    QCheckBox* m_btnStrikeout = nullptr;
    CDisplayInfo m_displayInfo;
    CFontInfo m_fontInfo;
    std::optional<QFont> m_sampleFont;
    bool m_bInitializing = false;
};
