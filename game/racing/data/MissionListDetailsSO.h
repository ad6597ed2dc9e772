#pragma once
// Missions: per level id the coins paid by place and the computer riders by grade.
#include <cstdint>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/reflect/Reflect.h"
#include "game/racing/LevelState.h"

namespace Project_Assets::Scripts::Global {
enum class RewardType : int32_t { Coin = 0 };
}  // namespace Project_Assets::Scripts::Global

class MissionReward {
public:
    Project_Assets::Scripts::Global::RewardType rewardType = Project_Assets::Scripts::Global::RewardType::Coin;
    int32_t rewardValue = 0;  // coins
};

class MissionAiCarConfig {
public:
    Project_Assets::Scripts::Global::AICarDegree aiCarDegree = Project_Assets::Scripts::Global::AICarDegree::None;
    int32_t aiCarValue = 0;  // how many riders of that grade
};

class MissionDetailsSO : public vessa::DataAsset {
public:
    int32_t MissionId = 0;
    std::vector<MissionReward> FirstReward;
    std::vector<MissionReward> SecondReward;
    std::vector<MissionReward> ThirdAndLaterReward;
    std::vector<MissionAiCarConfig> MissionAiCarConfigs;
};

namespace Project_Assets::Scripts::Missions {
class MissionListDetailsSO : public vessa::DataAsset {
public:
    std::vector<vessa::AssetRef<MissionDetailsSO>> missionDetails;

    // The first mission of that id; nullptr when none has it.
    MissionDetailsSO* Find(int32_t missionId) const;
};
}  // namespace Project_Assets::Scripts::Missions

VESSA_ENUM(Project_Assets::Scripts::Global::RewardType, "Project_Assets.Scripts.Global.RewardType", (Coin))
