#pragma once
// Plays a race as a player would, through the touch input: holds the throttle, presses again after
// each revive, and drags sideways away from planned traps and onto belts and ramps ahead.
#include <cstdint>

#include "engine/core/Component.h"

namespace Harrowdale::App {

class AutoplayBot : public vessa::Behaviour {
public:
    float lookAhead = 120;  // world units of track looked at ahead of the player
    int fingerId = 7;
    int32_t crashes = 0, revives = 0;  // seen on the player's racer

    void Update() override;
    void Release();

private:
    float ChooseLane(float current) const;
    bool pressed_ = false;
    bool wasAccidented_ = false;
    float fingerX_ = 0;
    float lane_ = 0;
    int sinceLook_ = 0;
};

}  // namespace Harrowdale::App
