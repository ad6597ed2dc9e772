#pragma once
// The daily sign-in: one reward per sign-in day, claimed once, plainly or twice over after a
// rewarded video (all but the last day, whose reward is a motorcycle).
#include <memory>
#include <optional>
#include <vector>

#include "BrindleUIExport/SignInPanel.h"
#include "TableTool/AllTables.h"
#include "game/screens/SignInItemMediator.h"
#include "ui/core/UIPanel.h"

namespace Project_Assets::Scripts::UI::Panel {

class SignInPanelMediator : public BrindleUI::UIPanel {
public:
    using TableSign = Brindle::Excel2Json::Export::TableSign;

    std::vector<BrindleEvent::ProxyPtr> eventProxies() override;
    // Grants the claimable day's reward (`multiple` times for coins, shields and nitro) and marks the
    // day claimed; does nothing when the day in focus is not claimable.
    void Claim(int32_t multiple);

    BrindleUIExport::SignInPanel& view() const { return *_ui; }
    const std::vector<::Project_Assets::Scripts::UI::Component::SignInItemMediator*>& items() const { return _signItemMediators; }

protected:
    void OnInitialize() override;
    void LoadStaticLocalizeInfo() override;
    void BeforeShow() override;
    void AfterHide() override;
    void OnBtnClick(vessa::Button* button) override;

private:
    std::unique_ptr<BrindleUIExport::SignInPanel> _ui;
    std::vector<TableSign> _tablesSign;
    std::vector<::Project_Assets::Scripts::UI::Component::SignInItemMediator*> _signItemMediators;
    std::optional<TableSign> _currentTableSign;

    void RefreshUI();
    // The day in focus and whether it can be claimed now.
    int32_t FocusDay() const;
    bool IsClaimable(int32_t day, bool* claimed = nullptr) const;
};

}  // namespace Project_Assets::Scripts::UI::Panel
