#pragma once
// The spline component: control points, the curve through them, and its arc-length table.
//
// Every rebuild evaluates the curve densely and accumulates the distance along it, so that a
// percent maps to the curve parameter at that share of the arc length. Evaluate gives points on
// the exact curve; the cached mode interpolates between the stored samples instead.
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Figment.h"
#include "engine/spline/SampleCollection.h"
#include "engine/spline/Spline.h"

namespace vessa {

// The curve one rebuild made: the control points in world space, the arc-length table and the
// stored samples. Queries on the exact curve read nothing else, so a curve held after its spline
// has changed, or is gone, answers as the spline did when it was built. A query is given the kind
// of curve it evaluates with (a spline evaluates with its current kind, which may differ from the
// one its table was measured with).
class SplineCurve {
public:
    double CalculateLength(double from = 0.0, double to = 1.0) const {
        return std::abs(Spline::Clamp01(to) - Spline::Clamp01(from)) * length_;
    }
    // As the spline's Evaluate on the exact curve; without rotation as its EvaluateAxes.
    void Evaluate(Spline::Type type, double percent, SplineSample& result, bool withRotation = true) const;

private:
    friend class SplineComputer;
    // Distance from the start at curve parameter u (0..segments).
    double DistanceAtParameter(double u) const;
    double ParameterAtDistance(double d) const;
    // The index of the first table entry above d, as std::upper_bound over the whole table finds it.
    size_t TableIndexAbove(double d) const;
    // Without `withPercent` the sample's percent is left as it was (callers that set their own).
    void EvaluateParameter(Spline::Type type, double u, SplineSample& out, bool withRotation = true,
                           bool withPercent = true) const;

    std::vector<SplinePoint> world_;       // control points in world space
    std::vector<double> table_;            // cumulative arc length at u = k / subdivisions_
    std::vector<Vector3> tablePositions_;  // curve position at the same parameters
    std::vector<SplineSample> samples_;
    std::vector<Spline::CatmullRomTerms> catmullRom_;  // per segment of a curve built as Catmull-Rom, else empty
    // For distance buckets of length_ / (table_.size() - 1): the last table index at or below each
    // bucket's start, so that a distance search looks at a few entries.
    std::vector<uint32_t> bucketFloor_;
    int segments_ = 0;
    int subdivisions_ = 64;  // table steps per segment
    Spline::Type builtType_ = Spline::Type::CatmullRom;
    double length_ = 0.0;
};

class SplineComputer : public Behaviour {
public:
    // ---- settings (serialised) ----
    Spline::Type type = Spline::Type::CatmullRom;
    Spline::Space space = Spline::Space::World;  // the space `points` are stored in
    Spline::SampleMode sampleMode = Spline::SampleMode::Default;
    Spline::UpdateMode updateMode = Spline::UpdateMode::Update;
    int sampleRate = 10;          // samples per segment (1 to 1000 used)
    bool multithreaded = false;   // kept for authored data; rebuilds always run on the caller's thread
    bool rebuildOnAwake = true;
    std::vector<SplinePoint> points;
    std::vector<TriggerGroup> triggerGroups;  // adding a group moves the others (hold indices, not references)

    void Awake() override;
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;

    // ---- control points ----
    int pointCount() const { return static_cast<int>(points.size()); }
    SplinePoint GetPoint(int index, Spline::Space in = Spline::Space::World) const;
    Vector3 GetPointPosition(int index, Spline::Space in = Spline::Space::World) const;
    std::vector<SplinePoint> GetPoints(Spline::Space in = Spline::Space::World) const;
    // Setters mark the spline for a rebuild (done by the update mode, or by RebuildImmediate).
    void SetPoint(int index, const SplinePoint& point, Spline::Space in = Spline::Space::World);
    void SetPointPosition(int index, const Vector3& position, Spline::Space in = Spline::Space::World);
    void SetPoints(const std::vector<SplinePoint>& pts, Spline::Space in = Spline::Space::World);
    void SetPoints(const std::vector<Vector3>& positions, Spline::Space in = Spline::Space::World);
    void SetType(Spline::Type t) { type = t; Rebuild(); }
    void SetSampleRate(int rate) { sampleRate = rate; Rebuild(); }
    void SetSampleMode(Spline::SampleMode m) { sampleMode = m; Rebuild(); }
    void SetSpace(Spline::Space s);

    // ---- rebuilding ----
    // Recomputes at the next update that the update mode allows.
    void Rebuild() { dirty_ = true; }
    void RebuildImmediate();
    bool dirty() const { return dirty_; }
    // Grows by one with every rebuild (users compare it to see a change).
    uint64_t version() const { return version_; }
    // What the curve was last built from: two splines with equal builds evaluate alike, bit for
    // bit (generators key what they made from a curve on it).
    struct Build {
        Spline::Type type = Spline::Type::CatmullRom;       // evaluated with
        Spline::Type tableType = Spline::Type::CatmullRom;  // its arc-length table measured with
        int subdivisions = 0;
        std::vector<SplinePoint> points;  // world space
        bool operator==(const Build& other) const;  // bitwise, so -0 and NaN never pass for others
    };
    Build build() const;
    // The curve of the last rebuild, shared: a later rebuild makes a new one.
    std::shared_ptr<const SplineCurve> curve() const;

    // ---- queries (percents are normalised arc length) ----
    double CalculateLength(double from = 0.0, double to = 1.0) const;
    void Evaluate(double percent, SplineSample& result, Spline::EvaluateMode mode = Spline::EvaluateMode::Calculate) const;
    SplineSample Evaluate(double percent, Spline::EvaluateMode mode = Spline::EvaluateMode::Calculate) const {
        SplineSample s;
        Evaluate(percent, s, mode);
        return s;
    }
    Vector3 EvaluatePosition(double percent, Spline::EvaluateMode mode = Spline::EvaluateMode::Calculate) const;
    // As Evaluate on the exact curve, without the rotation (not computed): position, size, the
    // three axes and the percent, for callers that build on the axes alone (mesh generators).
    void EvaluateAxes(double percent, SplineSample& result) const;
    double Travel(double from, double distance, Spline::Direction direction, double& moved) const;
    double Travel(double from, double distance, Spline::Direction direction = Spline::Direction::Forward) const {
        double moved;
        return Travel(from, distance, direction, moved);
    }
    // Percent of the curve point nearest to `point`, searched within [from, to].
    double Project(const Vector3& point, double from = 0.0, double to = 1.0) const;
    void Project(SplineSample& result, const Vector3& point, double from = 0.0, double to = 1.0) const;
    // The percent step between two stored samples.
    double moveStep() const;
    // The stored samples (world space), ascending percent.
    const std::vector<SplineSample>& samples() const;
    int sampleCount() const { return static_cast<int>(samples().size()); }
    // Copies the samples into a collection (clip range 0..1).
    void GetSamples(SampleCollection& collection) const;

    // ---- triggers ----
    TriggerGroup& AddTriggerGroup(std::string name);
    // The last group of that name; nullptr when there is none.
    TriggerGroup* GetTriggerGroup(std::string_view name);
    // Fires the triggers of every enabled group crossed between the two percents.
    int CheckTriggers(double from, double to, SplineFollower* user = nullptr);

    // ---- ray cast along the spline ----
    // Line-casts segment by segment from `from` to `to` (resolution 1 = one segment per stored
    // sample, 2 = two per sample) against `layerMask`; on the first hit fills `hit` and the spline
    // percent of the hit point. False (and both cleared) without a hit.
    bool Raycast(RaycastHit& hit, double& hitPercent, int layerMask, double resolution = 1.0, double from = 0.0,
                 double to = 1.0, bool hitTriggers = false) const;
    // Replaces the physics line cast the ray cast goes through (tests); empty restores it.
    static void SetLineCaster(LineCaster caster);

private:
    void EnsureBuilt() const;
    void BuildNow();
    void CheckTransform();

    std::shared_ptr<SplineCurve> curve_ = std::make_shared<SplineCurve>();  // never null
    bool dirty_ = true;
    bool built_ = false;
    uint64_t version_ = 0;
    Matrix4x4 builtMatrix_{1.f};
};

}  // namespace vessa
