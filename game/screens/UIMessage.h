#pragma once
// Messages of the screens, delivered through the event kit.
#include <cstdint>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/screens/GarageCardType.h"
#include "game/services/archive/ArchiveVer1001.h"

namespace Project_Assets::Scripts::UI::Component {
class SignInItemMediator;
}

namespace Harrowdale {

class UIMessage {
public:
    // The next level's resources have loaded: the loading bar goes to Process.
    struct RefreshLoadingProgressUI {
        float Process = 0;
        RefreshLoadingProgressUI() = default;
        RefreshLoadingProgressUI(float process) : Process(process) {}
    };
    struct Finishloading {};
    // The player's speed and top speed in display units, rounded up.
    struct RefreshMotoSpeedUI {
        int32_t speed = 0;
        int32_t maxSpeed = 0;
    };
    // Share of the route covered.
    struct RefreshGameProgressUI {
        float gameProgress = 0;
    };
    struct RefreshRankUI {
        int32_t rankNum = 0;  // 1 for the leader, -1 before the first ranking
    };
    struct AddPropSpeedUp {};
    struct SetSplashLoadingTxt {
        std::string Tips;
        SetSplashLoadingTxt() = default;
        SetSplashLoadingTxt(std::string tips) : Tips(std::move(tips)) {}
    };
    struct SetSplashProcess {
        float Process = 0;
        SetSplashProcess() = default;
        SetSplashProcess(float process) : Process(process) {}
    };
    struct GarageStartGame {};
    struct SelectGarageCard {
        int32_t id = 0;
        GarageCardType cardType = GarageCardType::MotorCycle;
    };
    struct SwitchGarageTab {};
    struct ComfirmSelectMotor {
        int32_t motorId = 0;
    };
    struct ComfirmSelectDriver {
        int32_t driverId = 0;
    };
    struct UnlockMotor {
        int32_t motorId = 0;
    };
    struct RefreshCarageItems {};
    struct MotorUpGradeAreaActiveChanged {
        bool isShow = false;
    };
    struct OnGaragePanelClosed {};
    struct RefreshUpgradeItem {};
    struct UpgradeAttribute {
        MotorAttribute type = MotorAttribute::MaxSpeed;
    };
    struct SelectSignInItem {
        Project_Assets::Scripts::UI::Component::SignInItemMediator* selectItem = nullptr;
    };
    struct UpdateTaskItems {};
    struct CloseTaskPanel {};
    struct OnTaskPanelClosed {};
    struct BeforeReceiveTaskReward {
        vessa::Ref<vessa::Transform> rewardIcon;
    };
    struct BeforeGetUpgradePanelVideoMoneyReward {
        vessa::Ref<vessa::Transform> rewardIconParent;
    };
    // A buy tap on a product card: the Name of a row of sheet product.
    struct ClickProductBtnBuy {
        std::string ProductName;
    };
};

}  // namespace Harrowdale
