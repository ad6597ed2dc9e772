#pragma once
// Value types of the spline toolkit: curve kinds and settings, control points, samples, triggers
// and trigger groups, and the line-cast hook the ray cast along a spline goes through.
//
// Percents along a spline are normalised arc length: percent x length is a distance from the
// start. They are doubles, clamped to [0, 1].
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/MathJson.h"
#include "engine/core/Object.h"
#include "engine/physics/Physics.h"

namespace vessa {

class SplineFollower;

namespace Spline {
enum class Type { CatmullRom = 0, BSpline = 1, Bezier = 2, Linear = 3 };
enum class Space { World = 0, Local = 1 };
// Default: samples evenly in curve parameter per segment; Uniform: evenly in arc length;
// Optimized: default, with samples on nearly straight stretches dropped.
enum class SampleMode { Default = 0, Uniform = 1, Optimized = 2 };
// When the component recomputes by itself (after a change of its points or of its transform).
enum class UpdateMode { Update = 0, FixedUpdate = 1, LateUpdate = 2, AllUpdate = 3, None = 4 };
enum class Direction { Forward = 1, Backward = -1 };
// Evaluate on the exact curve, or interpolate between the precomputed samples.
enum class EvaluateMode { Calculate = 0, Cached = 1 };

// Clamps a percent to [0, 1] (NaN reads as 0).
inline double Clamp01(double p) { return p > 0.0 ? (p < 1.0 ? p : 1.0) : 0.0; }
}  // namespace Spline

// One control point. `tangent` and `tangent2` are the incoming and outgoing handles (positions)
// that Bezier curves use; a point read from JSON without them has both at its position.
struct SplinePoint {
    Vector3 position{0, 0, 0};
    Vector3 tangent{0, 0, 0};
    Vector3 tangent2{0, 0, 0};
    Vector3 normal{0, 1, 0};  // the road's up at this point
    float size = 1.f;         // width factor used by mesh generators

    SplinePoint() = default;
    explicit SplinePoint(const Vector3& p) : position(p), tangent(p), tangent2(p) {}
    SplinePoint(const Vector3& p, const Vector3& in, const Vector3& out) : position(p), tangent(in), tangent2(out) {}
    // Moves the point and its handles together.
    void SetPosition(const Vector3& p) {
        Vector3 d = p - position;
        position = p;
        tangent += d;
        tangent2 += d;
    }
    bool operator==(const SplinePoint&) const = default;
};

// A point of the spline with its frame. `forward` is the unit tangent in the travel direction,
// `up` the unit normal (perpendicular to forward), `right` = up x forward.
struct SplineSample {
    Vector3 position{0, 0, 0};
    Vector3 forward{0, 0, 1};
    Vector3 up{0, 1, 0};
    Vector3 right{1, 0, 0};
    Quaternion rotation{1, 0, 0, 0};
    float size = 1.f;
    double percent = 0.0;

    // Fills rotation and right from forward and up (up is made perpendicular to forward). Without
    // `withRotation` the rotation is left as it was (callers that only read the axes).
    void SetFrame(const Vector3& fwd, const Vector3& upHint, bool withRotation = true);
    static void Lerp(const SplineSample& a, const SplineSample& b, double t, SplineSample& out);
};

// A point along the spline that fires when something travelling the spline crosses it.
struct SplineTrigger {
    enum class Type { Double = 0, Forward = 1, Backward = 2 };
    std::string name = "Trigger";
    double position = 0.5;  // percent
    bool enabled = true;
    Type type = Type::Double;
    bool workOnce = false;
    bool worked = false;  // fired already (only kept for workOnce triggers)

    using Listener = std::function<void(SplineFollower*)>;
    void AddListener(Listener fn) { listeners_.push_back(std::move(fn)); }
    void RemoveAllListeners() { listeners_.clear(); }
    size_t listenerCount() const { return listeners_.size(); }
    // Fires when a travel from `from` to `to` crosses the trigger in a direction it listens to.
    bool Check(double from, double to) const;
    void Invoke(SplineFollower* user);
    void ResetWorkOnce() { worked = false; }

private:
    std::vector<Listener> listeners_;
};

struct TriggerGroup {
    std::string name;
    bool enabled = true;
    std::vector<SplineTrigger> triggers;

    SplineTrigger& AddTrigger(double position, SplineTrigger::Type type = SplineTrigger::Type::Double,
                              std::string triggerName = "Trigger");
    // Fires every enabled trigger crossed between the two percents; the number fired.
    int Check(double from, double to, SplineFollower* user);
};

// Casts a segment against the colliders of `layerMask` (nearest hit into `hit`); `hitTriggers`
// includes trigger colliders. The ray cast along a spline goes through one of these: the physics
// line cast unless SplineComputer::SetLineCaster installed another.
using LineCaster = std::function<bool(const Vector3& from, const Vector3& to, int layerMask, bool hitTriggers, RaycastHit& hit)>;

namespace Spline {
// Position and first derivative of segment `seg` (between point seg and seg + 1) at t in [0, 1].
// `pts` are the control points in world space.
void EvaluateSegment(Type type, const std::vector<SplinePoint>& pts, int seg, double t, Vector3& position,
                     Vector3& derivative);
// Number of segments a curve of `count` points has (0 below two points).
inline int SegmentCount(int count) { return count < 2 ? 0 : count - 1; }
// The terms of a Catmull-Rom segment that do not depend on t: a curve evaluated many times forms
// them once per segment, and EvaluateSegment forms them on each call; both evaluate through
// EvaluateCatmullRom.
struct CatmullRomTerms {
    Vector3 p1x2, b, c, d, cx2, dx3;  // 2 p1, the t, t^2 and t^3 factors, and the derivative's 2 c and 3 d
};
CatmullRomTerms CatmullRomTermsOf(const std::vector<SplinePoint>& pts, int seg);
void EvaluateCatmullRom(const CatmullRomTerms& k, double t, Vector3& position, Vector3& derivative);
}  // namespace Spline

}  // namespace vessa

VESSA_ENUM(vessa::Spline::Type, "vessa.Spline.Type", (CatmullRom, BSpline, Bezier, Linear))
VESSA_ENUM(vessa::Spline::Space, "vessa.Spline.Space", (World, Local))
VESSA_ENUM(vessa::Spline::SampleMode, "vessa.Spline.SampleMode", (Default, Uniform, Optimized))
VESSA_ENUM(vessa::Spline::UpdateMode, "vessa.Spline.UpdateMode", (Update, FixedUpdate, LateUpdate, AllUpdate, None))
VESSA_FIELDS(vessa::SplineTrigger, (name, position, enabled, type, workOnce))
VESSA_FIELDS(vessa::TriggerGroup, (name, enabled, triggers))

namespace vessa::json {
// {"position": [..], "tangent": [..], "tangent2": [..], "normal": [..], "size": 1}; handles
// default to the position, the normal to world up.
template <> struct Adapter<SplinePoint> {
    static void Read(const Value& v, SplinePoint& out, Context*);
    static Value Write(const SplinePoint& in, Context*);
};
}  // namespace vessa::json
