#pragma once
// A computer rider: its roster entry and grade, a motorcycle of its grade, and speeds taken as
// shares of the player's for this race. Drift and pursuit come with the computer-rider model.
#include "game/racing/AICharacterDetailsSO.h"
#include "game/racing/BaseCharacterController.h"
#include "game/racing/LevelState.h"

class AICharacterController : public Ferno::Harrowdale::BaseCharacterController {
public:
    AICharacterDetailsSO* aiCharacterDetailsSo = nullptr;
    Project_Assets::Scripts::Global::AICarDegree aiCarDegree = Project_Assets::Scripts::Global::AICarDegree::None;
    float MaxSpeedPercentage = 1, AccelerationPercentage = 1;
    bool isLauncheVehile = false;

    void SetAiCharacterDetails(AICharacterDetailsSO* aiCharacterDetail,
                               Project_Assets::Scripts::Global::AICarDegree degree);
    void Initialize(vessa::SplineComputer* curvex) override;
    void InitalizeVehicle() override;
    void InitializeCharacter() override;
    void LaunchVeicle() override;
    void UpdateCurrentRank(int32_t rankValue) override {
        lastRank = currentRank;
        currentRank = rankValue;
    }
};
