/*
 * Registers the tuning asset together with its grade and speed share fields.
 */
#include "game/racing/data/AIVehicleDetailsSO.h"

VESSA_DATA_ASSET(AIVehicleDetailsSO, "AIVehicleDetailsSO",
                 (aiCarDegree, MaxSpeedPercentage, AccelerationPercentage, AlterMaxSpeedDistancePercentage,
                  AlterMaxSpeedPercentage))
