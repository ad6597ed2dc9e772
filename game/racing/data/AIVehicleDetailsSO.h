#pragma once
// The computer-rider tuning of one motorcycle: the grade that may ride it and its speed shares.
#include "engine/assets/Assets.h"
#include "game/racing/LevelState.h"

class AIVehicleDetailsSO : public vessa::DataAsset {
public:
    Project_Assets::Scripts::Global::AICarDegree aiCarDegree = Project_Assets::Scripts::Global::AICarDegree::None;
    float MaxSpeedPercentage = 1;      // top speed as a share of the player's current top speed
    float AccelerationPercentage = 1;  // acceleration as a share of the player's current acceleration
    float AlterMaxSpeedDistancePercentage = 1;  // route percent at which the top speed changes once
    float AlterMaxSpeedPercentage = 1;          // that new top speed as a share of the player's own
};
