#pragma once
// The settlement panel. Until the screens exist, only its open data.
#include <cstdint>

namespace Project_Assets::Scripts::UI::Panel {

class SettlementPanelMediator {
public:
    class OpenModel {
    public:
        int32_t moneyReward = 0;  // the coins for the player's place
        int32_t rank = 0;         // the player's place, 1 = first
    };
};

}  // namespace Project_Assets::Scripts::UI::Panel
