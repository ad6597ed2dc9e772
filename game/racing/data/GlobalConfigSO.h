#pragma once
// The racing tuning of the whole game (one asset, reached through ResLoader).
#include "engine/assets/Assets.h"

class GlobalConfigSO : public vessa::DataAsset {
public:
    // While true the player's motorcycle takes its top speed and acceleration from its asset
    // instead of its upgrade levels.
    bool isDev = true;
    float roadWidth = 10;  // a racer's sideways borders are -roadWidth/2 and +roadWidth/2
    // Lead of the last computer rider over the player (share of the route) beyond which all
    // computer riders are slowed, and the lead at or below which they recover.
    double allAiCarSlowerThreshold_PlayerToLastAiCarDisPercent = static_cast<double>(0.3f);
    float allAiCarMaxSpeed_ToPlayerMaxSpeedPercent = 0.5f;
    float allAiCarAcceleration_ToPlayerAccelerationPercent = 0.6f;
    double allAiCarRecoverThreshold_PlayerToLastAiCarDisPercent = static_cast<double>(0.3f);
    // Lead of the player over an S or A grade rider beyond which that rider pursues, and its factor.
    double AorSAiCar_SpeedUpThreshold_ToPlayerPercent = static_cast<double>(0.2f);
    float AorSAiCar_SpeedUpPercent = 1.3f;
    float acceleratePropDuration = 3;  // seconds of a belt's speed buff
    float extraAccelerateProp = 0.2f;
    float slopeAngle = 15;  // ramp angle, degrees
    float slopeHight = 2;   // ramp height, world units
    float shieldValidDuration = 5;
    float UIShowScaleMultiple = 1.5f;  // player's speed to the speed shown on the HUD
    float waitForSecondsTobeResurrected = 2;
    float beforehandResurrectedDistance = 100;
};
