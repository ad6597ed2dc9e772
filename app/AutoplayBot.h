#pragma once
// Plays a race as a player would, through the touch input: holds the throttle, presses again after
// each revive, and drags sideways away from planned traps and onto belts and ramps ahead.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Harrowdale {
class ObstacleMange;
}

namespace Harrowdale::App {

class AutoplayBot : public vessa::Behaviour {
public:
    float lookAhead = 120;  // world units of track looked at ahead of the player
    int fingerId = 7;
    int32_t crashes = 0, revives = 0;  // seen on the player's racer

    void Update() override;
    void Release();

    // An object ahead as the lane choice sees it.
    struct Mark {
        float along = 0;    // world units ahead of the player
        float across = 0;   // sideways offset from the route's centre
        float half = 0;     // half the object's width across the road
        bool good = false;  // belt or ramp (true) or trap (false)
    };

private:
    float ChooseLane(float current) const;
    bool pressed_ = false;
    bool wasAccidented_ = false;
    float fingerX_ = 0;
    float lane_ = 0;
    int sinceLook_ = 0;
    // The track objects in the engine's order, found again only once a behaviour was created.
    mutable std::vector<vessa::Ref<ObstacleMange>> objects_;
    mutable uint64_t objectsAt_ = ~0ull;
    mutable std::vector<Mark> marks_;  // scratch of ChooseLane
};

}  // namespace Harrowdale::App
