/*
 * Moves an object along a spline by keeping a percent from 0 to 1, sampling the curve there and
 * writing the sample to the transform. One of the three update callbacks, picked by updateMethod,
 * calls Step, which first moves the percent and then places the object. Move and SetPercent both
 * pass through Moved, which re-arms the end flags and checks triggers; only Move calls the end
 * listeners.
 */
#include "engine/spline/SplineFollower.h"
#include "engine/core/ComponentRegistration.h"

#include <cmath>

#include "engine/core/Time.h"

namespace vessa {

void TransformModule::Apply(const SplineSample& sample, Transform& target) const {
    const bool move = applyPositionX || applyPositionY || applyPositionZ;
    Vector3 p;
    if (move) {
        p = OffsetPosition(sample);
        // An axis that is switched off keeps the target's current coordinate, so the combined
        // vector can be written in one call.
        if (!(applyPositionX && applyPositionY && applyPositionZ)) {
            Vector3 cur = target.position();
            if (!applyPositionX) p.x = cur.x;
            if (!applyPositionY) p.y = cur.y;
            if (!applyPositionZ) p.z = cur.z;
        }
    }
    if (!applyRotation) {
        if (move) target.SetPosition(p);
        return;
    }
    const Quaternion q = Multiply(sample.rotation, offsetRotation_(rotationOffset, [](const Vector3& e) { return Euler(e); }));
    // Position and rotation together note one change of the target's pose.
    if (move) target.SetPositionAndRotation(p, q);
    else target.SetRotation(q);
}

void SplineFollower::SetSpline(SplineComputer* s) {
    spline_ = s;
    splineVersion_ = s ? s->version() : 0;
    if (s) s->Evaluate(percent_, result);
}

int SplineFollower::AddEndReachedListener(EndListener fn) {
    // Both lists draw ids from one counter, so an id is unique across them and RemoveListener can
    // search both.
    onEndReached_.emplace_back(nextListenerId_, std::move(fn));
    return nextListenerId_++;
}

int SplineFollower::AddBeginningReachedListener(EndListener fn) {
    onBeginningReached_.emplace_back(nextListenerId_, std::move(fn));
    return nextListenerId_++;
}

void SplineFollower::RemoveListener(int id) {
    for (auto* list : {&onEndReached_, &onBeginningReached_})
        std::erase_if(*list, [id](const auto& e) { return e.first == id; });
}

void SplineFollower::Awake() {
    if (!spline_) {
        if (auto* s = GetComponentInParent<SplineComputer>(true)) SetSpline(s);
    }
}

void SplineFollower::Start() {
    // A percent set by SetPercent or Move before Start wins over startPosition.
    if (!placed_) {
        percent_ = Spline::Clamp01(startPosition);
        placed_ = true;
    }
    if (spline_ && follow) Place();
}

void SplineFollower::Update() {
    if (updateMethod == UpdateMethod::Update) Step(Time::deltaTime());
}
void SplineFollower::FixedUpdate() {
    if (updateMethod == UpdateMethod::FixedUpdate) Step(Time::deltaTime());
}
void SplineFollower::LateUpdate() {
    if (updateMethod == UpdateMethod::LateUpdate) Step(Time::deltaTime());
}

void SplineFollower::Step(float dt) {
    if (!follow || !spline_) return;
    Move(static_cast<double>(followSpeed) * dt);
    Place();
}

void SplineFollower::Place() {
    SplineComputer* s = spline_.get();
    if (!s) return;
    if (s->version() != splineVersion_) splineVersion_ = s->version();
    s->Evaluate(percent_, result);
    motion.Apply(result, transform());
}

void SplineFollower::Move(double distance) {
    SplineComputer* s = spline_.get();
    if (!s || distance == 0.0 || !std::isfinite(distance)) return;
    Spline::Direction dir = direction;
    // A negative distance travels the other way: -3 with Forward becomes 3 Backward, so a negative
    // followSpeed reverses the object.
    if (distance < 0) {
        distance = -distance;
        dir = dir == Spline::Direction::Forward ? Spline::Direction::Backward : Spline::Direction::Forward;
    }
    double from = percent_, moved = 0.0;
    double to = s->Travel(from, distance, dir, moved);
    percent_ = to;
    placed_ = true;
    // Must come before the end tests, since it clears the flag of an end the object has left.
    Moved(from, to, distance, moved, true);
    if (dir == Spline::Direction::Forward && to >= 1.0 && !endFired_) {
        // Set before the calls, so a listener that loops with SetPercent(0.0) clears it again and
        // the end can fire next time round.
        endFired_ = true;
        // Iterating over a copy lets a listener add or remove listeners; one removed during the
        // round is still called in it.
        auto listeners = onEndReached_;
        // Asked for 5 with 3 travelled, listeners get 2. During Step they run before Place, so
        // result and the transform still hold the previous position.
        for (auto& [id, fn] : listeners)
            if (fn) fn(distance - moved);
    } else if (dir == Spline::Direction::Backward && to <= 0.0 && !beginningFired_) {
        beginningFired_ = true;
        auto listeners = onBeginningReached_;
        for (auto& [id, fn] : listeners)
            if (fn) fn(distance - moved);
    }
}

void SplineFollower::Moved(double from, double to, double, double, bool checkTriggers) {
    if (to < 1.0) endFired_ = false;
    if (to > 0.0) beginningFired_ = false;
    if (checkTriggers && spline_ && from != to) spline_->CheckTriggers(from, to, this);
}

void SplineFollower::SetPercent(double percent, bool checkTriggers, bool) {
    double from = percent_;
    percent_ = Spline::Clamp01(percent);
    placed_ = true;
    Moved(from, percent_, 0.0, 0.0, checkTriggers);
    if (!spline_) return;
    spline_->Evaluate(percent_, result);
    // With follow off, only result is refreshed and the transform stays put.
    if (follow) motion.Apply(result, transform());
}

void SplineFollower::RebuildImmediate() {
    if (spline_) {
        spline_->Evaluate(percent_, result);
        if (follow) motion.Apply(result, transform());
    }
}

}  // namespace vessa

VESSA_COMPONENT(vessa::SplineFollower, "vessa.SplineFollower",
                (follow, followSpeed, direction, updateMethod, startPosition, motion))
