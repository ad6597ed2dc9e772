#pragma once
// Constant settings and run-time counters of the game (never saved).
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "game/services/SoundName.h"

namespace Harrowdale {

class GameConfig {
public:
    static inline std::string loadGenerateCoreTaskName = "LoadGenerateCore";
    static inline std::array<std::string, 5> startLoadPanel = {"LoadingPanel_UIPackage", "MainPanel_UIPackage",
                                                               "SettingPanel_UIPackage", "SettlementPanel_UIPackage",
                                                               "GamePanel_UIPackage"};
    // Suppresses interstitials and rewarded videos, not the banner.
    static inline bool IsCloseAd = false;
    // Set by the debug panel: the next level repeats the current one.
    static inline bool IsDebug = false;
    static inline int32_t DebugAddSignDay = 0;
    // A developer switch of the program: the main panel shows its debug button. Never on for players.
    static inline bool ShowDebugButton = false;
    // Seconds after local midnight at which the daily data are refreshed (04:00).
    static constexpr int64_t DAILY_TASK_START_OFFSET_SECOND = 14400;
    // Levels without obstacles, jump platforms, start or end pieces.
    static inline std::vector<int32_t> NotCreateObstacle = [] {
        std::vector<int32_t> v;
        for (int i = 11; i <= 30; ++i) v.push_back(i);
        return v;
    }();
    static inline int32_t GamePlayTime = -1;  // +1 at each opening of the main panel
    static inline int32_t GamePropTime = 0;   // +1 at each showing of the pre-race prop offer
    static inline std::vector<SoundName> bgmConfig = {SoundName::bgm,   SoundName::bgm_2, SoundName::bgm_3,
                                                      SoundName::bgm_4, SoundName::bgm_5, SoundName::bgm_6,
                                                      SoundName::bgm_7, SoundName::bgm_8, SoundName::bgm_9};
};

}  // namespace Harrowdale
