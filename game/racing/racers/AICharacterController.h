#pragma once
// A computer rider: takes its speeds from the player's, accelerates toward its top speed, drifts
// sideways at random, bumps other computer riders aside, pursues the player when it is of grade S
// or A and has fallen behind, changes its top speed once along the route, and relaunches itself
// after each revive.
#include "game/racing/data/AICharacterDetailsSO.h"
#include "game/racing/racers/BaseCharacterController.h"
#include "game/racing/LevelState.h"

class AICharacterController : public Ferno::Harrowdale::BaseCharacterController {
public:
    using AICarDegree = Project_Assets::Scripts::Global::AICarDegree;

    AICharacterDetailsSO* aiCharacterDetailsSo = nullptr;  // the rider's roster entry
    AICarDegree aiCarDegree = AICarDegree::None;            // from the drawn motorcycle's tuning
    float maxSpeedPercentage = 1, accelerartionPercentage = 1, alterMaxSpeedDistancePercentage = 1,
          alterMaxSpeedPercentage = 1;
    float horizontalMoveInterval = 0;  // not used: the roster's value is read
    bool isLauncheVehile = false;
    bool isHorizontalMoving = false;   // a drift is running
    bool AorSPursueState = false;      // pursuing the player
    bool isTriggerTargetDisPercentAutoDecelerate = false;  // the one-time top-speed change happened
    float AorSPursueBeforeSpeed = 0;   // the speed when the pursuit began
    vessa::RoutineHandle dealNextHorizontalMoveCoroutine;
    vessa::RoutineHandle horizontalMoveCoroutine;
    vessa::RoutineHandle dealHorizontalMoveCoroutine;  // the drift cycle (pause, drift, pause ...)

    void SetAiCharacterDetails(AICharacterDetailsSO* aiCharacterDetail, AICarDegree degree);
    void Initialize(vessa::SplineComputer* curvex) override;
    void InitalizeVehicle() override;
    void InitializeCharacter() override;
    void LaunchVeicle() override;
    double GetCurrentDistancePercent() const;
    void Update() override;
    void DealHitAiCar(vessa::Collider& collider) override;
    void ResurrectRevive() override;
    void FallToGround() override;
    void OnReachWinOrFail() override;
    void UpdatePlayerRank() const;

    void HorizontalMove(float h);

private:
    void StartDealHorizontalMove();
    vessa::Routine DriftCycle();
    void CheckPursue();
    void CheckAlterMaxSpeed();
};
