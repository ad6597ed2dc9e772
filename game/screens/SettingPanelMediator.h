#pragma once
// The settings: sound-effect volume slider, vibration switch, language dropdown and privacy
// options. A language change closes every panel, switches the language and reopens the main panel
// and this one.
#include <memory>
#include <string>

#include "BrindleUIExport/SettingPanel.h"
#include "ui/core/UIPanel.h"

namespace Harrowdale::UI {

class SettingPanelMediator : public BrindleUI::UIPanel {
public:
    BrindleUIExport::SettingPanel& view() const { return *_ui; }
    // The arrow points down while the language list is closed and up while it is open.
    void Update() override;

protected:
    void OnInitialize() override;
    void LoadStaticLocalizeInfo() override;
    void BeforeShow() override;
    void AfterHide() override;
    void OnBtnClick(vessa::Button* button) override;

private:
    std::unique_ptr<BrindleUIExport::SettingPanel> _ui;

    void RefreshVibrationSwitch();
    void RefreshArrow();
    void OnSfxVolumeChanged(float volume);
    void OnLanguageChanged(int index);
    // The option naming `language`; -1 when the dropdown has none.
    int OptionOf(const std::string& language) const;
};

}  // namespace Harrowdale::UI
