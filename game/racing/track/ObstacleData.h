#pragma once
// Planned track objects and the component every spawned track object carries.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Harrowdale {

enum class ObstacleType : int32_t { None = 0, NormalObstacle = 1, AcceleratingBeltObstacle = 2, JumpPlatformObstacle = 3 };

// One planned object along the track spline.
struct ObstacleData {
    int32_t obstacleId = 0;    // Id of the row in the kind's sheet
    float pointDistance = 0;   // distance along the track spline from its start
    ObstacleType obstacleType = ObstacleType::None;
    vessa::Vector3 pos{0, 0, 0};  // world position of the spline there
    float length = 10;

    ObstacleData() = default;
    ObstacleData(int32_t obstacleId_, float pointDistance_, ObstacleType obstacleType_, vessa::Vector3 pos_, float length_)
        : obstacleId(obstacleId_), pointDistance(pointDistance_), obstacleType(obstacleType_), pos(pos_), length(length_) {}
};

// Where a spawned track object was planned and which pool it goes back to.
class ObstacleMange : public vessa::Behaviour {
public:
    float distance = 0;
    std::string prefabName;
};

}  // namespace Harrowdale

VESSA_ENUM(Harrowdale::ObstacleType, "Harrowdale.ObstacleType", (None, NormalObstacle, AcceleratingBeltObstacle, JumpPlatformObstacle))
