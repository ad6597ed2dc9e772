#pragma once
// A physics jump test (test scenes only): the key A throws the rider off its spline as a rigid
// body; where it lands on a "Path" trigger, a ray cast along the spline finds the percent at which
// the spline follower takes it back.
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/spline/SplineFollower.h"

class PlayerTest : public vessa::Behaviour {
public:
    int layerMask = ~0;  // what the landing ray cast hits
    bool AppliedForce = false;
    float forceMagnitude = 10;
    vessa::Ref<vessa::SplineFollower> curvexRider;  // authored
    vessa::Ref<vessa::Rigidbody> rb;
    float progress = 0;
    double startLeaveGroundSplinePercent = 0;
    float startLeaveGroundTime = 0;
    float leavedGroundTime = 0;
    float distance = 0;

    void Start() override;
    void FixedUpdate() override;
    void OnTriggerEnter(vessa::Collider& other) override;
    // Casts along the follower's whole spline at resolution 1 whatever `resolution`, `from` and
    // `to` ask; false without a hit (both results cleared).
    bool CastSplineRay(vessa::RaycastHit& hit, double& hitPercent, int layerMask, double resolution, double from,
                       double to, bool hitTriggers);
    // Two seconds after leaving the ground: back on the spline where the follow speed would have taken it.
    vessa::Routine waitEnd();
};
