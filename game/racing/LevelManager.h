#pragma once
// The race's state holder and roster: the race state, every racer of the current race and the
// places handed out by the last sort. Building, starting and ending a race drive it from outside.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "framework/utils/SingletonMono.h"
#include "game/racing/LevelState.h"

namespace Ferno::Harrowdale {
class BaseCharacterController;
}

class LevelManager : public SingletonMono<LevelManager> {
public:
    using LevelState = Project_Assets::Scripts::Global::LevelState;
    using BaseCharacterController = Ferno::Harrowdale::BaseCharacterController;

    // Every racer of the current race; sorted by route percent while racing.
    std::vector<vessa::Ref<BaseCharacterController>> allBaseCharacterControllerArray;
    // The computer riders of the current race, in creation order.
    std::vector<vessa::Ref<BaseCharacterController>> aiCharacterControllerArray;
    // The player's racer; set in the scene.
    vessa::Ref<BaseCharacterController> mainCharacterController;
    vessa::Vector3 startModifyPos{0, 0, 0};  // not used by the race
    double currentSlowerAiCarPercent = 1;    // route percent of the last computer rider
    vessa::Ref<BaseCharacterController> currentSlowerAiCar;
    double currentfastAiCarPercent = 1;
    vessa::Ref<BaseCharacterController> currentfastAiCar;
    bool isAiCarSlowDownState = false;  // the all-computer-rider slow-down is in force
    LevelState currentLevelState = LevelState::None;
    int32_t totalCreateAiCarNumber = 0;  // computer riders still to create while a race is built

    static LevelManager* Instance() { return SingletonMono<LevelManager>::Instance(); }

    LevelState CurrentLevelState() const { return currentLevelState; }
    void SwitchLevelState(LevelState state) { currentLevelState = state; }

    // 1 + the racer's index in the last sort; -1 when it is not in the current race.
    int GetRank(const BaseCharacterController* racer) const;
    // The racer at place `rank` (1 = leader); nullptr outside 1..number of racers.
    BaseCharacterController* GetCharacterControllerByRank(int rank) const;

    // Stand-ins until the race flow lands: building a race and the end of the player's podium run.
    void InitializeLevel(int32_t levelId);
    void OnLevelWinEnd();

    double CurrentSlowerAiCarPercent() const { return currentSlowerAiCarPercent; }
    void SetCurrentSlowerAiCarPercent(double v) { currentSlowerAiCarPercent = v; }
    BaseCharacterController* CurrentSlowerAiCar() const { return currentSlowerAiCar.get(); }
    void SetCurrentSlowerAiCar(BaseCharacterController* c);
    double CurrentfastAiCarPercent() const { return currentfastAiCarPercent; }
    void SetCurrentfastAiCarPercent(double v) { currentfastAiCarPercent = v; }
    BaseCharacterController* CurrentfastAiCar() const { return currentfastAiCar.get(); }
    void SetCurrentfastAiCar(BaseCharacterController* c);
    vessa::Vector3 StartModifyPos() const { return startModifyPos; }
    void SetStartModifyPos(const vessa::Vector3& p) { startModifyPos = p; }
};
