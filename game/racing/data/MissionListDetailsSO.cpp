/*
 * Looks up a mission by id and registers the mission types. The search runs in list order and
 * skips null references, so of two missions with one id the earlier wins.
 */
#include "game/racing/data/MissionListDetailsSO.h"

#include "engine/json/Json.h"

namespace Project_Assets::Scripts::Missions {
MissionDetailsSO* MissionListDetailsSO::Find(int32_t missionId) const {
    for (const auto& m : missionDetails)
        if (MissionDetailsSO* mission = m.get(); mission && mission->MissionId == missionId) return mission;
    return nullptr;
}
}  // namespace Project_Assets::Scripts::Missions

// The two nested structs are described before MissionDetailsSO, whose lists hold them.
VESSA_FIELDS(MissionReward, (rewardType, rewardValue))
VESSA_FIELDS(MissionAiCarConfig, (aiCarDegree, aiCarValue))
VESSA_DATA_ASSET(MissionDetailsSO, "MissionDetailsSO",
                 (MissionId, FirstReward, SecondReward, ThirdAndLaterReward, MissionAiCarConfigs))
VESSA_DATA_ASSET(Project_Assets::Scripts::Missions::MissionListDetailsSO,
                 "Project_Assets.Scripts.Missions.MissionListDetailsSO", (missionDetails))
