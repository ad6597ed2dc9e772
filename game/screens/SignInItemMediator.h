#pragma once
// A day of the daily sign-in: its reward icon and amount, and the look of its state (claimable,
// claimed, not yet reached).
#include <memory>

#include "BrindleUIExport/SignInItem.h"
#include "TableTool/AllTables.h"
#include "game/services/ArchiveKit.h"
#include "ui/core/UIComponent.h"

namespace Project_Assets::Scripts::UI::Component {

class SignInItemMediator : public BrindleUI::UIComponent {
public:
    // Shows the sign row with `signID`.
    void UpdateUI(int32_t signID);
    // Applies the look of the day's state.
    void UpdateUIState();
    void ClearUIState();
    void UpdateSelectState(bool isSelect);

    int32_t signID() const { return _signID; }
    Harrowdale::ArchiveKit::SingState state() const { return singState; }
    BrindleUIExport::SignInItem& view() const { return *_ui; }

protected:
    void OnInitialize() override;

private:
    std::unique_ptr<BrindleUIExport::SignInItem> _ui;
    int32_t _signID = 0;
    Brindle::Excel2Json::Export::TableSign tableSign;
    Harrowdale::ArchiveKit::SingState singState = Harrowdale::ArchiveKit::SingState::NotUnlockSing;
};

}  // namespace Project_Assets::Scripts::UI::Component
