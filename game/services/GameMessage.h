#pragma once
// The game's message vocabulary outside the screens, nested in holders by area. All are value
// types except ShippingMessage::ExecuteShipping, which carries one delivery order.
#include <cstdint>
#include <memory>
#include <string>

namespace Harrowdale::Shipping {
class ShippingData;
}

namespace Harrowdale {

class GameMessage {
public:
    struct CreateObstacle {
        float splineDistance = 0;  // the player's distance along the track spline
    };
    struct GameStart {};
    struct GameOver {};
    struct GameStatistics {
        bool isInvincible = false;
        bool isAccidented = false;
        bool isAccelerateBuffVaild = false;
        bool isEndReach = false;
        bool isNitrogenAccelerateing = false;
    };
    struct GameCollisionRecycle {
        std::string name;  // a pool name
    };
    struct OnIAPInfoLoadSuccess {};
    struct BuyShopGift {};
    struct ChangeSfxVolume {
        float Volume = 0;
    };
    struct OpenShield {};
};

class TaskMessage {
public:
    struct UpdatePlayTimes {};
    struct GameVictory {};
    struct MotorCollision {};
    struct UpgradeMotor {};
    struct MotorAirborne {
        float duration = 0;  // seconds in the air
    };
    struct TaskFinish {};
};

class ArchiveMessage {
public:
    struct OnMoneyChanged {
        std::string reason;      // left empty by the save kit
        int32_t changedNum = 0;  // new minus old
    };
    struct OnPropSpeedUpChanged {
        int32_t changedNum = 0;
    };
    struct OnPropShieldChanged {
        int32_t changedNum = 0;
    };
};

class ShippingMessage {
public:
    class ExecuteShipping {
    public:
        std::shared_ptr<Shipping::ShippingData> Data;
    };
};

}  // namespace Harrowdale
