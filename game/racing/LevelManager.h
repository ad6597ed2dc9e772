#pragma once
// The race's state holder and roster: the race state, every racer of the current race and the
// places handed out by the last sort. Building, starting and ending a race drive it from outside.
#include <cstdint>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "framework/event/EventKit.h"
#include "framework/utils/SingletonMono.h"
#include "game/racing/data/AICharacterDetailsSO.h"
#include "game/racing/LevelState.h"
#include "game/racing/data/MissionListDetailsSO.h"

namespace Ferno::Harrowdale {
class BaseCharacterController;
}
class AICharacterController;
class MainCharacterController;
class RouteHandler;
class LevelGenerateEvent;
class LaunchLevelEvent;

class LevelManager : public SingletonMono<LevelManager>, public BrindleEvent::IEventOperation {
public:
    using LevelState = Project_Assets::Scripts::Global::LevelState;
    using BaseCharacterController = Ferno::Harrowdale::BaseCharacterController;

    vessa::AssetRef<vessa::Template> aiCharacterPrefab;  // carries an AICharacterController
    std::vector<vessa::AssetRef<AICharacterDetailsSO>> canBeSelectedAiCharacterArray;  // the roster
    // Every racer of the current race; sorted by route percent while racing.
    std::vector<vessa::Ref<BaseCharacterController>> allBaseCharacterControllerArray;
    // The computer riders of the current race, in creation order.
    std::vector<vessa::Ref<AICharacterController>> aiCharacterControllerArray;
    vessa::AssetRef<Project_Assets::Scripts::Missions::MissionListDetailsSO> missionListDetails;
    vessa::Ref<RouteHandler> routeHandler;  // set in the scene
    // The player's racer; set in the scene.
    vessa::Ref<MainCharacterController> mainCharacterController;
    vessa::Ref<LevelGenerateEvent> levelGenerateEvent;
    vessa::Ref<LaunchLevelEvent> launchLevelEvent;
    vessa::Vector3 startModifyPos{0, 0, 0};  // not used by the race
    double currentSlowerAiCarPercent = 1;    // route percent of the last computer rider
    vessa::Ref<AICharacterController> currentSlowerAiCar;
    MissionDetailsSO* currentMissionDetails = nullptr;
    std::vector<MissionReward> firstRewards, secondRewards, thirdAndLaterRewards;
    std::vector<MissionAiCarConfig> missionAiCarConfigArray;
    double currentfastAiCarPercent = 1;
    vessa::Ref<AICharacterController> currentfastAiCar;
    bool isAiCarSlowDownState = false;  // the all-computer-rider slow-down is in force
    LevelState currentLevelState = LevelState::None;
    BrindleEvent::EventOperation EventOperation;
    int32_t totalCreateAiCarNumber = 0;  // computer riders still to create while a race is built
    std::vector<AICharacterDetailsSO*> remainSelectedAiCharacterList;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Clears the previous racers, takes the level's mission, creates its computer riders and has
    // the route built; the race waits for the start one frame later.
    void InitializeLevel(int32_t levelId);
    // The start of a race waiting for it (GameStartMessage).
    void LevelStart();
    // The player's podium run has ended: settlement with place and reward.
    void OnLevelWinEnd();
    // Coins for a place (1 = first).
    int32_t GetRewardRank(int32_t rank) const;
    void ClearMainCharacter();
    void TestWin();
    // The mission that (levelId mod 101) + 1 names.
    static int32_t MissionIdOf(int32_t levelId) { return levelId % 101 + 1; }

    BrindleEvent::EventOperation eventOperation() const override { return EventOperation; }
    void SetEventOperation(BrindleEvent::EventOperation operation) override { EventOperation = operation; }
    std::vector<BrindleEvent::ProxyPtr> eventProxies() override;

    static LevelManager* Instance() { return SingletonMono<LevelManager>::Instance(); }

    LevelState CurrentLevelState() const { return currentLevelState; }
    void SwitchLevelState(LevelState state) { currentLevelState = state; }

    // 1 + the racer's index in the last sort; -1 when it is not in the current race.
    int GetRank(const BaseCharacterController* racer) const;
    // The racer at place `rank` (1 = leader); nullptr outside 1..number of racers.
    BaseCharacterController* GetCharacterControllerByRank(int rank) const;
    // Orders the racers by route percent, leader first (racers on equal percents keep their order,
    // so places do not flicker between frames), drops the gone ones and hands out the places.
    void RankRacers();


    double CurrentSlowerAiCarPercent() const { return currentSlowerAiCarPercent; }
    void SetCurrentSlowerAiCarPercent(double v) { currentSlowerAiCarPercent = v; }
    AICharacterController* CurrentSlowerAiCar() const { return currentSlowerAiCar.get(); }
    void SetCurrentSlowerAiCar(AICharacterController* c);
    double CurrentfastAiCarPercent() const { return currentfastAiCarPercent; }
    void SetCurrentfastAiCarPercent(double v) { currentfastAiCarPercent = v; }
    AICharacterController* CurrentfastAiCar() const { return currentfastAiCar.get(); }
    void SetCurrentfastAiCar(AICharacterController* c);
    vessa::Vector3 StartModifyPos() const { return startModifyPos; }
    void SetStartModifyPos(const vessa::Vector3& p) { startModifyPos = p; }

private:
    void BalanceComputerRiders();
    AICharacterDetailsSO* PickAiCharacterDetails();
    std::vector<BaseCharacterController*> sortBuffer_;
};
