#pragma once
// The game's panels. A value's name is its panel template, its UI package ("_UIPackage" appended)
// and its ad placement.
#include <cstdint>
#include <string>

#include "engine/reflect/Reflect.h"

namespace Harrowdale::UI {

enum class UIPanelType : int32_t {
    MainPanel = 0, LoadingPanel = 1, SettlementPanel = 2, SettingPanel = 3, GamePanel = 4, NetworkErrorPanel = 5,
    GaragePanel = 6, MotorUpGradePanel = 7, TaskPanel = 8, TestPanel = 9, SignInPanel = 10, DebugPanel = 11,
    ShopPanel = 12, GetMoneyPanel = 13, MainPropPanel = 14
};

// The value's name: its template, and its package with "_UIPackage" appended.
std::string PanelName(UIPanelType type);

}  // namespace Harrowdale::UI

VESSA_ENUM(Harrowdale::UI::UIPanelType, "Harrowdale.UI.UIPanelType",
           (MainPanel, LoadingPanel, SettlementPanel, SettingPanel, GamePanel, NetworkErrorPanel, GaragePanel,
            MotorUpGradePanel, TaskPanel, TestPanel, SignInPanel, DebugPanel, ShopPanel, GetMoneyPanel,
            MainPropPanel))
