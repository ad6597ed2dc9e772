#pragma once
// Messages of the screens that other parts of the game publish or handle.
#include <cstdint>
#include <string>

namespace Harrowdale::UI {

class UIMessage {
public:
    struct RefreshMotoSpeedUI {
        int32_t speed = 0;
        int32_t maxSpeed = 0;
    };
    struct RefreshRankUI {
        int32_t rankNum = 0;  // 1 for the leader, -1 before the first ranking
    };
    struct RefreshGameProgressUI {
        float gameProgress = 0;
    };
    struct RefreshLoadingProgressUI {
        float Process = 0;
    };
    struct ComfirmSelectMotor {
        int32_t motorId = 0;
    };
    struct ComfirmSelectDriver {
        int32_t driverId = 0;
    };
    // The splash's loading text and bar; nothing in the game publishes them.
    struct SetSplashLoadingTxt {
        std::string Tips;
        SetSplashLoadingTxt() = default;
        explicit SetSplashLoadingTxt(std::string tips) : Tips(std::move(tips)) {}
    };
    struct SetSplashProcess {
        float Process = 0;
        SetSplashProcess() = default;
        explicit SetSplashProcess(float process) : Process(process) {}
    };
    // A buy tap on a product card: the Name of a row of sheet product.
    struct ClickProductBtnBuy {
        std::string ProductName;
    };
};

}  // namespace Harrowdale::UI
