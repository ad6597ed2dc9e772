#pragma once
// A breakable track object: its fragments fly apart when a racer hits it and are put back two
// seconds later, when the object returns itself to its pool.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/Rigidbody.h"
#include "game/racing/track/ObstacleData.h"

namespace Harrowdale {

class ImpactRestore : public vessa::Behaviour {
public:
    std::vector<vessa::Ref<vessa::Rigidbody>> _fragments;
    // Each fragment's pose relative to the piece, so that the piece goes back together wherever
    // the pool places it next.
    std::vector<vessa::Vector3> _lastPos;
    std::vector<vessa::Quaternion> _lastRotation;

    void Start() override;
    void Explode(const vessa::Vector3& direction);
    void Restore();
    vessa::Routine ResetFragments();

private:
    // The frame fragment poses are kept in: the piece itself, or its parent when the piece's own
    // object is a fragment.
    const vessa::Transform* Frame() const;
    vessa::RoutineHandle resetRoutine_;
    vessa::Ref<ObstacleMange> _obstacleMange;
};

}  // namespace Harrowdale
