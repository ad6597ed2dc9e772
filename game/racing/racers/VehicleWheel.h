#pragma once
// Spins a wheel about its own right axis at the racer's speed.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class VehicleWheel : public vessa::Behaviour {
public:
    static constexpr float SPEED_FACTOR = 2.0f;
    float speed = 0;  // the racer's current speed, set whenever the racer's speed is set

    void SetSpeed(float s) { speed = s; }
    void Update() override;

private:
    // The half angle of the last frame's turn: the turn stays while the speed does.
    vessa::LastCall<float, vessa::HalfAngle> halfAngle_;
};
