#pragma once
// The race result screen. Bound in the binding table; its screen is built on it.
#include <cstdint>

#include "ui/core/UIPanel.h"

namespace Harrowdale::UI {

class SettlementPanelMediator : public BrindleUI::UIPanel {
public:
    // Open data: the player's place and the coins it earns.
    class OpenModel {
    public:
        int32_t moneyReward = 0;  // the coins for the player's place
        int32_t rank = 0;         // the player's place, 1 = first
    };

protected:
    void OnInitialize() override {}
};

}  // namespace Harrowdale::UI
