#pragma once
// The player's racer: the saved motorcycle and rider, throttle while the screen is held, braking
// on release, steering by horizontal drag, the place and distance messages, and the finish.
// Contacts, crash, revive and shield come with the contact model.
#include <cstdint>

#include "engine/assets/Assets.h"
#include "game/racing/BaseCharacterController.h"
#include "game/racing/CurrentCharacterDetailsSO.h"

class MainCharacterController : public Ferno::Harrowdale::BaseCharacterController {
public:
    vessa::AssetRef<CurrentCharacterDetailsSO> currentCharacterDetails;  // start point and fallbacks
    const Ferno::Harrowdale::CharacterDetailsSO* activeCharacterDetails = nullptr;
    const VehicleDetailsSO* activeVehicleDetails = nullptr;
    int32_t horizontalSpeed = 0;
    float horizontalMoveSensitivity = 0;
    float CreateObstacleEventFrequency = 1;  // seconds between two distance messages
    vessa::RoutineHandle sendCreateObstacleCoroutine, updateRouteDistanceCoroutine;

    void Start() override;
    void OnDestroy() override;

    void Initialize(vessa::SplineComputer* curvex) override;
    void InitalizeVehicle() override;
    void InitializeCharacter() override;
    void LaunchGo();
    void LaunchVeicle() override;
    double GetCurrentDistancePercent() const;
    void UpdateCurrentRank(int32_t rankValue) override;
    void OpenCharacterControl() override;
    void CloseCharacterControl() override;
    void ActiveFollowerOnEndReached(double endDis) override;
    void OnReachWinOrFail() override;

private:
    vessa::Routine SendCreateObstacle();
    vessa::Routine UpdateRouteDistance();
    void Subscribe();
    void Unsubscribe();
    int beginToken_ = 0, moveToken_ = 0, releaseToken_ = 0;
};
