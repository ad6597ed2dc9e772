#pragma once
// What a garage card shows: a motorcycle or a rider.
#include <cstdint>

namespace Harrowdale {

enum class GarageCardType : int32_t { MotorCycle = 0, Driver = 1 };

}  // namespace Harrowdale
