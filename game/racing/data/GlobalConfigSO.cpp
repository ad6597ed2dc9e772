/*
 * Registers the tuning asset and its fields. The list uses the C++ member names, so renaming a
 * member in the header means changing it here as well.
 */
#include "game/racing/data/GlobalConfigSO.h"

VESSA_DATA_ASSET(GlobalConfigSO, "GlobalConfigSO",
                 (isDev, roadWidth, allAiCarSlowerThreshold_PlayerToLastAiCarDisPercent,
                  allAiCarMaxSpeed_ToPlayerMaxSpeedPercent, allAiCarAcceleration_ToPlayerAccelerationPercent,
                  allAiCarRecoverThreshold_PlayerToLastAiCarDisPercent, AorSAiCar_SpeedUpThreshold_ToPlayerPercent,
                  AorSAiCar_SpeedUpPercent, acceleratePropDuration, extraAccelerateProp, slopeAngle, slopeHight,
                  shieldValidDuration, UIShowScaleMultiple, waitForSecondsTobeResurrected,
                  beforehandResurrectedDistance))
