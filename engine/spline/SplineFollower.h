#pragma once
// Carries its object along a spline at a follow speed (world units per second, arc length),
// placing it at a sideways (x) and height (y) offset along the sample's right and up axes.
#include <functional>
#include <vector>

#include "engine/core/Figment.h"
#include "engine/spline/SplineComputer.h"

namespace vessa {

// What of the sample the follower writes to its transform, and the offsets it applies.
struct TransformModule {
    Vector2 offset{0, 0};              // x along the sample's right, y along its up
    Vector3 rotationOffset{0, 0, 0};   // Euler degrees applied after the sample's rotation
    bool applyPositionX = true, applyPositionY = true, applyPositionZ = true;
    bool applyRotation = true;

    // The transform's new position and rotation for a sample.
    void Apply(const SplineSample& sample, Transform& target) const;
    Vector3 OffsetPosition(const SplineSample& sample) const {
        return sample.position + sample.right * offset.x + sample.up * offset.y;
    }

private:
    mutable LastCall<Vector3, Quaternion> offsetRotation_;  // Euler(rotationOffset), kept while it stays
};

class SplineFollower : public Behaviour {
public:
    enum class UpdateMethod { Update = 0, FixedUpdate = 1, LateUpdate = 2 };

    // ---- settings (serialised) ----
    bool follow = true;
    float followSpeed = 1.f;  // world units per second along the spline
    Spline::Direction direction = Spline::Direction::Forward;
    UpdateMethod updateMethod = UpdateMethod::Update;
    double startPosition = 0.0;  // percent taken at the first placement when none was set
    TransformModule motion;

    // ---- state ----
    SplineSample result;  // the sample at the current percent

    // The end-reached callbacks get the distance the last move asked for beyond the end.
    // Adding returns an id for removal.
    using EndListener = std::function<void(double)>;
    int AddEndReachedListener(EndListener fn);
    int AddBeginningReachedListener(EndListener fn);
    void RemoveListener(int id);
    void ClearEndReachedListeners() { onEndReached_.clear(); }
    size_t endReachedListenerCount() const { return onEndReached_.size(); }

    SplineComputer* spline() const { return spline_.get(); }
    void SetSpline(SplineComputer* s);

    double GetPercent() const { return percent_; }
    // Moves to a percent at once; with checkTriggers, fires the triggers between the old and the
    // new percent. handleJumps is accepted for callers that pass it (this toolkit has no jumps).
    void SetPercent(double percent, bool checkTriggers = false, bool handleJumps = false);
    void SetDistance(double distance, bool checkTriggers = false) {
        SetPercent(spline() ? spline()->Travel(0.0, distance) : 0.0, checkTriggers);
    }
    // Moves by a distance along the spline in the follow direction, firing triggers.
    void Move(double distance);
    // Re-evaluates the current percent on the spline and places the object.
    void RebuildImmediate();
    void SetFollowSpeed(float speed) { followSpeed = speed; }
    bool endReached() const { return endFired_; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;

private:
    void Step(float dt);
    void Place();
    void Moved(double from, double to, double asked, double moved, bool checkTriggers);

    Ref<SplineComputer> spline_;
    double percent_ = 0.0;
    bool placed_ = false;
    bool endFired_ = false;
    bool beginningFired_ = false;
    uint64_t splineVersion_ = 0;
    std::vector<std::pair<int, EndListener>> onEndReached_, onBeginningReached_;
    int nextListenerId_ = 1;
};

}  // namespace vessa

VESSA_ENUM(vessa::SplineFollower::UpdateMethod, "vessa.SplineFollower.UpdateMethod", (Update, FixedUpdate, LateUpdate))
VESSA_FIELDS(vessa::TransformModule, (offset, rotationOffset, applyPositionX, applyPositionY, applyPositionZ, applyRotation))
