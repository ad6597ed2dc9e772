/*
 * Holds the curve mathematics, the frames of spline samples, position triggers and the JSON form
 * of spline points. A segment is evaluated from the four points around it, with made-up neighbours
 * past the ends. Samples are blended with Lerp, which rebuilds their axes through SetFrame. A
 * TriggerGroup tests each trigger against a move from one percent to another and invokes those
 * that were crossed.
 */
#include "engine/spline/Spline.h"

namespace vessa {

// Builds three perpendicular unit axes: the tangent is normalised, then the part of the up hint
// along it is removed. A tangent of nearly zero length falls back to Vec3::forward.
void SplineSample::SetFrame(const Vector3& fwd, const Vector3& upHint, bool withRotation) {
    float fl = glm::length(fwd);
    forward = fl > 1e-12f ? fwd / fl : Vec3::forward;
    Vector3 u = upHint - glm::dot(upHint, forward) * forward;
    float ul = glm::length(u);
    if (ul < 1e-6f) {
        // Up hint along the tangent (a vertical stretch): take any perpendicular.
        Vector3 alt = std::fabs(forward.y) < 0.99f ? Vec3::up : Vec3::forward;
        // The alternative axis was chosen not to be parallel to the tangent, so this length cannot
        // be zero in the division below.
        u = alt - glm::dot(alt, forward) * forward;
        ul = glm::length(u);
    }
    up = u / ul;
    right = glm::cross(up, forward);
    if (withRotation) rotation = LookRotation(forward, up);
}

void SplineSample::Lerp(const SplineSample& a, const SplineSample& b, double t, SplineSample& out) {
    float f = static_cast<float>(t);
    out.position = a.position + (b.position - a.position) * f;
    out.size = a.size + (b.size - a.size) * f;
    out.percent = a.percent + (b.percent - a.percent) * t;
    // Blended axes are neither unit length nor perpendicular, so SetFrame makes them so again.
    out.SetFrame(a.forward + (b.forward - a.forward) * f, a.up + (b.up - a.up) * f);
}

// The start of a move is excluded and its end included, so a trigger at 0.5 fires once over the
// moves 0.4 to 0.5 and 0.5 to 0.6, not twice.
bool SplineTrigger::Check(double from, double to) const {
    if (!enabled || (workOnce && worked) || from == to) return false;
    bool forwardCross = from < position && to >= position;
    bool backwardCross = from > position && to <= position;
    switch (type) {
        case Type::Double: return forwardCross || backwardCross;
        case Type::Forward: return forwardCross;
        case Type::Backward: return backwardCross;
    }
    return false;
}

void SplineTrigger::Invoke(SplineFollower* user) {
    // Set before the listeners run, so one that causes another check does not fire this trigger
    // again.
    if (workOnce) worked = true;
    // A listener may add listeners; iterate over a copy.
    auto listeners = listeners_;
    for (auto& fn : listeners)
        if (fn) fn(user);
}

// The returned reference holds only until the next trigger is added, which may move the vector's
// contents.
SplineTrigger& TriggerGroup::AddTrigger(double position, SplineTrigger::Type type, std::string triggerName) {
    SplineTrigger t;
    t.position = Spline::Clamp01(position);
    t.type = type;
    t.name = std::move(triggerName);
    triggers.push_back(std::move(t));
    return triggers.back();
}

int TriggerGroup::Check(double from, double to, SplineFollower* user) {
    if (!enabled) return 0;
    int fired = 0;
    // Goes by index and rereads the size, because a listener may add triggers and so reallocate
    // the vector; those added are checked in this same pass.
    for (size_t i = 0; i < triggers.size(); ++i) {
        if (!triggers[i].Check(from, to)) continue;
        triggers[i].Invoke(user);
        ++fired;
    }
    return fired;
}

namespace Spline {
namespace {
// Needs at least one point. With points at x 0 and 10, index -1 gives -10 and index 2 gives 20; a
// single point is its own neighbour.
Vector3 P(const std::vector<SplinePoint>& pts, int i) {
    int n = static_cast<int>(pts.size());
    // Reflected end points, so that the curve starts and ends at the first and last point.
    if (i < 0) return pts[0].position * 2.f - pts[std::min(1, n - 1)].position;
    if (i >= n) return pts[n - 1].position * 2.f - pts[std::max(n - 2, 0)].position;
    return pts[i].position;
}
}  // namespace

// Prepares the polynomial's coefficients once per segment, so that many values of t can be
// evaluated from them. The common factor 0.5 is left to EvaluateCatmullRom.
CatmullRomTerms CatmullRomTermsOf(const std::vector<SplinePoint>& pts, int seg) {
    // Uniform Catmull-Rom, tension 0.5.
    Vector3 p0 = P(pts, seg - 1), p1 = P(pts, seg), p2 = P(pts, seg + 1), p3 = P(pts, seg + 2);
    CatmullRomTerms k;
    k.p1x2 = 2.f * p1;
    k.b = -p0 + p2;
    k.c = 2.f * p0 - 5.f * p1 + 4.f * p2 - p3;
    k.d = -p0 + 3.f * p1 - 3.f * p2 + p3;
    // The derivative's factors 2 and 3 are multiplied in here instead of at each evaluation.
    k.cx2 = 2.f * k.c;
    k.dx3 = 3.f * k.d;
    return k;
}

// At t = 0 the result is p1 and at t = 1 it is p2, so neighbouring segments meet at the points.
// The derivative is per unit of t and not normalised.
void EvaluateCatmullRom(const CatmullRomTerms& k, double td, Vector3& position, Vector3& derivative) {
    float t = static_cast<float>(td);
    float t2 = t * t, t3 = t2 * t;
    position = 0.5f * (k.p1x2 + k.b * t + k.c * t2 + k.d * t3);
    derivative = 0.5f * (k.b + k.cx2 * t + k.dx3 * t2);
}

void EvaluateSegment(Type type, const std::vector<SplinePoint>& pts, int seg, double td, Vector3& position,
                     Vector3& derivative) {
    if (type == Type::CatmullRom) {
        EvaluateCatmullRom(CatmullRomTermsOf(pts, seg), td, position, derivative);
        return;
    }
    float t = static_cast<float>(td);
    Vector3 p0 = P(pts, seg - 1), p1 = P(pts, seg), p2 = P(pts, seg + 1), p3 = P(pts, seg + 2);
    switch (type) {
        case Type::Linear:
            position = p1 + (p2 - p1) * t;
            derivative = p2 - p1;
            return;
        case Type::CatmullRom: break;  // above
        case Type::BSpline: {
            // Uniform cubic B-spline over the points around the segment.
            float it = 1.f - t, t2 = t * t, t3 = t2 * t;
            // The curve passes near its points, not through them: t = 0 gives (p0 + 4 p1 + p2) /
            // 6. At the first point the reflected p0 = 2 p1 - p2 turns that into exactly p1.
            position = (it * it * it * p0 + (3.f * t3 - 6.f * t2 + 4.f) * p1 + (-3.f * t3 + 3.f * t2 + 3.f * t + 1.f) * p2 +
                        t3 * p3) / 6.f;
            derivative = (-it * it * p0 + (3.f * t2 - 4.f * t) * p1 + (-3.f * t2 + 2.f * t + 1.f) * p2 + t2 * p3) * 0.5f;
            return;
        }
        case Type::Bezier: {
            // The handles are positions, not offsets from their points. The points are indexed
            // directly here, so seg + 1 must exist.
            const Vector3 a = pts[seg].position, b = pts[seg].tangent2, c = pts[seg + 1].tangent, d = pts[seg + 1].position;
            float it = 1.f - t;
            position = it * it * it * a + 3.f * it * it * t * b + 3.f * it * t * t * c + t * t * t * d;
            derivative = 3.f * it * it * (b - a) + 6.f * it * t * (c - b) + 3.f * t * t * (d - c);
            return;
        }
    }
    position = p1;
    derivative = p2 - p1;
}
}  // namespace Spline

}  // namespace vessa

namespace vessa::json {
// Accepts an object or a bare position; null leaves `out` as it was. The object is read into a
// local point first, so an error part way through does not leave `out` half filled.
void Adapter<SplinePoint>::Read(const Value& v, SplinePoint& out, Context* ctx) {
    if (v.is_null()) return;
    if (v.is_array()) {  // a bare position
        Vector3 p{};
        json::Read(v, p, ctx);
        out = SplinePoint(p);
        return;
    }
    if (!v.is_object()) throw JsonError(std::string("expected object or array, found ") + KindName(v));
    auto find = [&](const char* name) -> const Value* {
        for (auto it = v.begin(); it != v.end(); ++it)
            if (NameEquals(it.key(), name)) return &it.value();
        return nullptr;
    };
    SplinePoint p;
    if (auto* e = find("position")) json::Read(*e, p.position, ctx);
    // Handles default to the point itself, so this has to follow the position and precede the
    // handles' own reads.
    p.tangent = p.tangent2 = p.position;
    if (auto* e = find("tangent")) json::Read(*e, p.tangent, ctx);
    if (auto* e = find("tangent2")) json::Read(*e, p.tangent2, ctx);
    if (auto* e = find("normal")) json::Read(*e, p.normal, ctx);
    if (auto* e = find("size")) json::Read(*e, p.size, ctx);
    out = p;
}

// Writes the full object form even for a point read from a bare position, under the names that
// Read looks up.
Value Adapter<SplinePoint>::Write(const SplinePoint& in, Context* ctx) {
    Value o = Value::object();
    o["position"] = json::Write(in.position, ctx);
    o["tangent"] = json::Write(in.tangent, ctx);
    o["tangent2"] = json::Write(in.tangent2, ctx);
    o["normal"] = json::Write(in.normal, ctx);
    o["size"] = json::Write(in.size, ctx);
    return o;
}
}  // namespace vessa::json
