/*
 * Turns control points into a curve measured by arc length and answers queries on it by percent.
 * Setters only mark the spline dirty; the update phase that matches the update mode then rebuilds
 * it, which fills the world points, the arc-length table and the stored samples of one
 * SplineCurve. Const queries call EnsureBuilt, which builds only if no build has ever run, so
 * after a change they keep answering from the previous curve until the next rebuild. An exact
 * query goes from percent to distance, through the table to a curve parameter, and from there to a
 * position and frame. Projection and the ray cast are built on those evaluations.
 */
#include "engine/spline/SplineComputer.h"
#include "engine/core/ComponentRegistration.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/spline/SplineFollower.h"

namespace vessa {

namespace {
// One caster shared by all splines, created on first use. While it is empty, Raycast falls back to
// the physics line cast.
LineCaster& Caster() {
    static LineCaster caster;
    return caster;
}
constexpr int kMaxSampleRate = 1000;
// AllUpdate matches all three phases and None matches none, so a spline set to None changes only
// through RebuildImmediate, apart from its first build.
bool Matches(Spline::UpdateMode mode, Spline::UpdateMode phase) {
    return mode == phase || mode == Spline::UpdateMode::AllUpdate;
}
}  // namespace

void SplineComputer::SetLineCaster(LineCaster caster) { Caster() = std::move(caster); }

namespace {
bool PhysicsLineCast(const Vector3& from, const Vector3& to, int layerMask, bool hitTriggers, RaycastHit& hit) {
    return Physics::Linecast(from, to, hit, layerMask,
                             hitTriggers ? QueryTriggerInteraction::Collide : QueryTriggerInteraction::Ignore);
}
}  // namespace

void SplineComputer::Awake() {
    // When this is off, the first build comes from the first query or the first permitted update,
    // since a new component starts dirty.
    if (rebuildOnAwake) RebuildImmediate();
}

// Points stored in world space do not depend on the transform, so the matrix is compared only for
// local ones. A rebuild stores the new matrix and clears the dirty flag, so under AllUpdate the
// later phases of a frame do nothing unless something changed again.
void SplineComputer::CheckTransform() {
    if (space == Spline::Space::Local && transform().localToWorldMatrix() != builtMatrix_) dirty_ = true;
    if (dirty_) RebuildImmediate();
}

void SplineComputer::Update() {
    if (Matches(updateMode, Spline::UpdateMode::Update)) CheckTransform();
}
void SplineComputer::FixedUpdate() {
    if (Matches(updateMode, Spline::UpdateMode::FixedUpdate)) CheckTransform();
}
void SplineComputer::LateUpdate() {
    if (Matches(updateMode, Spline::UpdateMode::LateUpdate)) CheckTransform();
}

// ---- control points ----------------------------------------------------------------------

namespace {
// Positions and handles use w = 1 so that translation applies. The normal is a direction and uses
// w = 0, then is normalised because the matrix may scale it.
SplinePoint Transformed(const SplinePoint& p, const Matrix4x4& m) {
    SplinePoint out = p;
    out.position = Vector3(m * Vector4(p.position, 1.f));
    out.tangent = Vector3(m * Vector4(p.tangent, 1.f));
    out.tangent2 = Vector3(m * Vector4(p.tangent2, 1.f));
    out.normal = Normalized(Vector3(m * Vector4(p.normal, 0.f)));
    return out;
}
}  // namespace

SplinePoint SplineComputer::GetPoint(int index, Spline::Space in) const {
    // An index out of range yields a default point at the origin instead of failing, so callers
    // that must tell the two apart check the index first.
    if (index < 0 || index >= pointCount()) return SplinePoint{};
    if (in == space) return points[index];
    // The spaces differ here, so the wanted space alone decides the matrix: asking for world means
    // the points are stored local, and the reverse.
    Matrix4x4 m = in == Spline::Space::World ? transform().localToWorldMatrix() : transform().worldToLocalMatrix();
    return Transformed(points[index], m);
}

Vector3 SplineComputer::GetPointPosition(int index, Spline::Space in) const { return GetPoint(index, in).position; }

std::vector<SplinePoint> SplineComputer::GetPoints(Spline::Space in) const {
    std::vector<SplinePoint> out;
    out.reserve(points.size());
    for (int i = 0; i < pointCount(); ++i) out.push_back(GetPoint(i, in));
    return out;
}

void SplineComputer::SetPoint(int index, const SplinePoint& point, Spline::Space in) {
    if (index < 0) return;
    // Setting past the end grows the list, and the gap is filled with copies of the last point.
    // With 3 points and index 5, entries 3 and 4 repeat point 2 and entry 5 is overwritten below.
    // An empty list is filled with default points.
    if (index >= pointCount()) points.resize(index + 1, index > 0 && !points.empty() ? points.back() : SplinePoint{});
    if (in == space) points[index] = point;
    else {
        // The reverse choice to GetPoint: here the result must be in the stored space, so storing
        // in world means the incoming point is local.
        Matrix4x4 m = space == Spline::Space::World ? transform().localToWorldMatrix() : transform().worldToLocalMatrix();
        points[index] = Transformed(point, m);
    }
    Rebuild();
}

void SplineComputer::SetPointPosition(int index, const Vector3& position, Spline::Space in) {
    // An existing point is read first so that its normal, size and handle offsets survive the
    // move. An index out of range starts from a fresh point with both handles at the position.
    SplinePoint p = index >= 0 && index < pointCount() ? GetPoint(index, in) : SplinePoint(position);
    p.SetPosition(position);
    SetPoint(index, p, in);
}

void SplineComputer::SetPoints(const std::vector<SplinePoint>& pts, Spline::Space in) {
    // Clearing first drops old points beyond the new count. It also means `pts` must not be this
    // component's own `points`.
    points.clear();
    for (int i = 0; i < static_cast<int>(pts.size()); ++i) SetPoint(i, pts[i], in);
    // Needed for an empty list, where no SetPoint call has marked the spline.
    Rebuild();
}

void SplineComputer::SetPoints(const std::vector<Vector3>& positions, Spline::Space in) {
    std::vector<SplinePoint> pts;
    pts.reserve(positions.size());
    for (auto& p : positions) pts.emplace_back(p);
    SetPoints(pts, in);
}

void SplineComputer::SetSpace(Spline::Space s) {
    if (s == space) return;
    // The world positions must be read while `space` still names the old storage space. SetPoints
    // then converts them into the new one, so the curve keeps its place in the world.
    auto world = GetPoints(Spline::Space::World);
    space = s;
    SetPoints(world, Spline::Space::World);
}

// ---- rebuilding --------------------------------------------------------------------------

void SplineComputer::RebuildImmediate() { BuildNow(); }

void SplineComputer::EnsureBuilt() const {
    // Looks at built_ and not at dirty_, so a pending change does not trigger a rebuild in the
    // middle of a query.
    if (!built_) const_cast<SplineComputer*>(this)->BuildNow();
}

void SplineComputer::BuildNow() {
    // A curve still held elsewhere stays as it is: this rebuild makes its own.
    if (curve_.use_count() > 1) curve_ = std::make_shared<SplineCurve>();
    SplineCurve& c = *curve_;
    auto& world_ = c.world_;
    auto& table_ = c.table_;
    auto& tablePositions_ = c.tablePositions_;
    auto& samples_ = c.samples_;
    auto& segments_ = c.segments_;
    auto& subdivisions_ = c.subdivisions_;
    auto& builtType_ = c.builtType_;
    auto& length_ = c.length_;
    // Remembered so that CheckTransform can notice a later move of the transform.
    builtMatrix_ = transform().localToWorldMatrix();
    world_ = space == Spline::Space::World ? points : GetPoints(Spline::Space::World);
    segments_ = Spline::SegmentCount(static_cast<int>(world_.size()));
    // Damaged settings must not exhaust memory: at most kMaxSampleRate samples per segment.
    int rate = std::clamp(sampleRate, 1, kMaxSampleRate);
    // The table is at least four times as dense as the samples and never coarser than 64 steps:
    // rate 10 gives 64, rate 20 gives 80, rate 1000 gives 4000.
    subdivisions_ = std::max(64, rate * 4);
    builtType_ = type;
    // All derived data is emptied before the early returns below, so a spline reduced to one point
    // or none keeps nothing of its former curve.
    table_.clear();
    tablePositions_.clear();
    samples_.clear();
    c.catmullRom_.clear();
    c.bucketFloor_.clear();
    length_ = 0.0;
    dirty_ = false;
    // Set before the early returns, so an empty spline also counts as built and queries do not
    // rebuild it each time.
    built_ = true;
    ++version_;
    if (world_.empty()) return;

    // A single point has no direction or length. It gets one table entry and one sample facing
    // world forward, and EvaluateParameter returns that sample for any parameter.
    if (segments_ == 0) {
        table_.push_back(0.0);
        tablePositions_.push_back(world_[0].position);
        SplineSample s;
        s.position = world_[0].position;
        s.size = world_[0].size;
        s.SetFrame(Vec3::forward, world_[0].normal);
        samples_.push_back(s);
        return;
    }

    // Only a Catmull-Rom curve evaluates through per-segment terms: formed once here, they serve
    // the table below and every later evaluation.
    if (type == Spline::Type::CatmullRom) {
        c.catmullRom_.reserve(segments_);
        for (int seg = 0; seg < segments_; ++seg) c.catmullRom_.push_back(Spline::CatmullRomTermsOf(world_, seg));
    }

    // Arc-length table: chord sums over a dense, even split of each segment's parameter.
    size_t steps = static_cast<size_t>(segments_) * subdivisions_;
    table_.resize(steps + 1);
    tablePositions_.resize(steps + 1);
    double acc = 0.0;
    Vector3 prev{}, d{};
    for (size_t k = 0; k <= steps; ++k) {
        // The last step would name a segment past the end, so it is folded into the last one at t
        // = 1. With 3 segments of 64 steps, k = 100 is segment 1 at t = 0.5625 and k = 192 is
        // segment 2 at t = 1.
        int seg = std::min(static_cast<int>(k / subdivisions_), segments_ - 1);
        double t = static_cast<double>(k) / subdivisions_ - seg;
        Vector3 p;
        if (type == Spline::Type::CatmullRom) Spline::EvaluateCatmullRom(c.catmullRom_[static_cast<size_t>(seg)], t, p, d);
        else Spline::EvaluateSegment(type, world_, seg, t, p, d);
        // Summed in double precision, as many short chords added in float would lose accuracy on
        // long curves.
        if (k > 0) acc += glm::length(glm::dvec3(p) - glm::dvec3(prev));
        table_[k] = acc;
        tablePositions_[k] = p;
        prev = p;
    }
    length_ = acc;
    c.bucketFloor_.resize(steps + 1);
    // Both the bucket starts and the table ascend, so k only moves forward and the fill takes one
    // pass over each. TableIndexAbove relies on there being as many buckets as table entries.
    for (size_t j = 0, k = 0; j <= steps; ++j) {
        const double start = length_ * static_cast<double>(j) / static_cast<double>(steps);
        while (k + 1 <= steps && table_[k + 1] <= start) ++k;
        c.bucketFloor_[j] = static_cast<uint32_t>(k);
    }

    // Stored samples.
    if (sampleMode == Spline::SampleMode::Uniform) {
        int count = segments_ * rate;
        samples_.resize(count + 1);
        for (int i = 0; i <= count; ++i) {
            double percent = static_cast<double>(i) / count;
            // Even steps in distance are turned into uneven steps in parameter, so the samples lie
            // equally far apart along the curve.
            c.EvaluateParameter(type, c.ParameterAtDistance(percent * length_), samples_[i], true, false);
            samples_[i].percent = percent;  // the sample's own share, not worked out from its parameter
        }
    } else {
        int count = segments_ * rate;
        samples_.reserve(count + 1);
        for (int i = 0; i <= count; ++i) {
            SplineSample s;
            // Dividing by the rate makes every rate-th sample fall exactly on a control point's
            // parameter. The percent comes from the table, since these samples are not evenly
            // spaced in distance.
            c.EvaluateParameter(type, static_cast<double>(i) / rate, s);
            if (sampleMode == Spline::SampleMode::Optimized && samples_.size() >= 2 && i < count) {
                // Drop the previous sample when the stretch through it stays straight.
                const SplineSample& a = samples_[samples_.size() - 2];
                const SplineSample& b = samples_.back();
                // The comparison is with the last sample that was kept, so a slow bend adds up
                // until it passes the limit and a sample stays. Size and up are compared too,
                // because a straight stretch may still widen or twist. The first and last samples,
                // and the one just before the last, are not dropped by this test at the final
                // step.
                if (Angle(a.forward, s.forward) < 0.5f && std::fabs(a.size - s.size) < 1e-4f &&
                    Angle(a.up, s.up) < 0.5f && Angle(a.forward, b.forward) < 0.5f)
                    samples_.pop_back();
            }
            samples_.push_back(s);
        }
    }
}

bool SplineComputer::Build::operator==(const Build& other) const {
    // Guards the memcmp below: four vectors and one float fill the struct without padding, whose
    // bytes could differ between equal points.
    static_assert(sizeof(SplinePoint) == 13 * sizeof(float), "points compare as plain floats");
    return type == other.type && tableType == other.tableType && subdivisions == other.subdivisions && points.size() == other.points.size() &&
           (points.empty() || std::memcmp(points.data(), other.points.data(), points.size() * sizeof(SplinePoint)) == 0);
}

SplineComputer::Build SplineComputer::build() const {
    EnsureBuilt();
    // The current type and the type the table was measured with are both recorded, as they differ
    // between a type change and the next rebuild and both affect the result.
    return Build{type, curve_->builtType_, curve_->subdivisions_, curve_->world_};
}

std::shared_ptr<const SplineCurve> SplineComputer::curve() const {
    EnsureBuilt();
    return curve_;
}

const std::vector<SplineSample>& SplineComputer::samples() const {
    EnsureBuilt();
    return curve_->samples_;
}

void SplineComputer::GetSamples(SampleCollection& collection) const {
    EnsureBuilt();
    collection.samples = curve_->samples_;
    collection.length = curve_->length_;
    collection.clipFrom = 0.0;
    collection.clipTo = 1.0;
}

double SplineComputer::moveStep() const {
    EnsureBuilt();
    const auto& samples_ = curve_->samples_;
    // This is the exact spacing for Uniform samples and an average for the other modes: 11 samples
    // give 0.1.
    return samples_.size() > 1 ? 1.0 / (samples_.size() - 1) : 1.0;
}

// ---- parameter and distance --------------------------------------------------------------

double SplineCurve::DistanceAtParameter(double u) const {
    if (table_.size() < 2) return 0.0;
    double x = std::clamp(u, 0.0, static_cast<double>(segments_)) * subdivisions_;
    // Capped so that entry k + 1 exists. At the very end of the curve k is the last interval and f
    // is 1.
    size_t k = std::min(static_cast<size_t>(x), table_.size() - 2);
    double f = x - k;
    return table_[k] + (table_[k + 1] - table_[k]) * f;
}

double SplineCurve::ParameterAtDistance(double d) const {
    if (table_.size() < 2) return 0.0;
    if (length_ <= 0.0) return 0.0;
    d = std::clamp(d, 0.0, length_);
    size_t above = TableIndexAbove(d);
    // The entry before the first one above d starts the interval that holds d. At d equal to the
    // length the search returns the table size, and the cap below brings k back to the last
    // interval with f = 1.
    size_t k = above == 0 ? 0 : above - 1;
    k = std::min(k, table_.size() - 2);
    double span = table_[k + 1] - table_[k];
    // Coincident points give an interval of zero length, where the start is used instead of
    // dividing by zero.
    double f = span > 0 ? (d - table_[k]) / span : 0.0;
    return (k + f) / subdivisions_;
}

size_t SplineCurve::TableIndexAbove(double d) const {
    const size_t n = table_.size();
    if (n >= 2 && bucketFloor_.size() == n && length_ > 0.0 && d >= 0.0 && d <= length_) {
        // The bucket of d gives a bracket [a, b] with table_[a] <= d < table_[b] (b == n past the
        // end); entries never decrease, so the first entry above d inside it is the first in the
        // table. A bracket that rounding let slip is not used.
        const size_t j = std::min(static_cast<size_t>(d / length_ * static_cast<double>(n - 1)), n - 2);
        // The first entry above the next bucket's start lies one past its floor. One more makes
        // room for rounding, and b is exclusive.
        const size_t a = bucketFloor_[j], b = std::min<size_t>(n, bucketFloor_[j + 1] + 2);
        if (table_[a] <= d && (b == n || table_[b] > d))
            return std::upper_bound(table_.begin() + a + 1, table_.begin() + b, d) - table_.begin();
    }
    // The full search gives the same index, only more slowly, so a rejected bracket costs time and
    // not correctness.
    return std::upper_bound(table_.begin(), table_.end(), d) - table_.begin();
}

void SplineCurve::EvaluateParameter(Spline::Type type, double u, SplineSample& out, bool withRotation,
                                    bool withPercent) const {
    if (world_.empty()) {
        out = SplineSample{};
        return;
    }
    if (segments_ == 0) {
        out = samples_.empty() ? SplineSample{} : samples_[0];
        return;
    }
    u = std::clamp(u, 0.0, static_cast<double>(segments_));
    // The end parameter equals the segment count and belongs to the last segment at t = 1.
    int seg = std::min(static_cast<int>(u), segments_ - 1);
    double t = u - seg;
    Vector3 p, d;
    // The terms exist only if the curve was built as Catmull-Rom. After a switch to that type,
    // queries before the rebuild find none and take the general path.
    if (type == Spline::Type::CatmullRom && static_cast<size_t>(seg) < catmullRom_.size())
        Spline::EvaluateCatmullRom(catmullRom_[static_cast<size_t>(seg)], t, p, d);
    else Spline::EvaluateSegment(type, world_, seg, t, p, d);
    if (glm::dot(d, d) < 1e-12f) {
        // Zero derivative (coincident handles): take the direction to a nearby curve point.
        double k = u * subdivisions_;
        // Spans the table points on either side of u: with 64 steps, u = 0.5 uses entries 31 and
        // 33, while u = 0 uses 0 and 2.
        size_t a = static_cast<size_t>(std::max(0.0, std::floor(k) - 1));
        size_t b = std::min(tablePositions_.size() - 1, a + 2);
        d = tablePositions_.empty() ? Vec3::forward : tablePositions_[b] - tablePositions_[a];
        // Still no direction when those points coincide as well, so the line from the first to the
        // last control point is the last resort.
        if (glm::dot(d, d) < 1e-12f) d = world_.back().position - world_.front().position;
    }
    float tf = static_cast<float>(t);
    // The blended normal is only a hint, as SetFrame makes it perpendicular to the direction.
    Vector3 normal = world_[seg].normal + (world_[seg + 1].normal - world_[seg].normal) * tf;
    out.position = p;
    out.size = world_[seg].size + (world_[seg + 1].size - world_[seg].size) * tf;
    out.SetFrame(d, normal, withRotation);
    // A curve without length has no distance share, so the share of the parameter stands in for
    // it.
    if (withPercent) out.percent = length_ > 0 ? Spline::Clamp01(DistanceAtParameter(u) / length_) : u / segments_;
}

// ---- queries -----------------------------------------------------------------------------

void SplineCurve::Evaluate(Spline::Type type, double percent, SplineSample& result, bool withRotation) const {
    percent = Spline::Clamp01(percent);
    if (length_ > 0) EvaluateParameter(type, ParameterAtDistance(percent * length_), result, withRotation, false);
    else EvaluateParameter(type, percent * segments_, result, withRotation, false);
    // Written last because the paths for an empty or single-point curve overwrite the whole
    // sample, percent included.
    result.percent = percent;
}

double SplineComputer::CalculateLength(double from, double to) const {
    EnsureBuilt();
    return curve_->CalculateLength(from, to);
}

void SplineComputer::Evaluate(double percent, SplineSample& result, Spline::EvaluateMode mode) const {
    EnsureBuilt();
    percent = Spline::Clamp01(percent);
    const auto& samples_ = curve_->samples_;
    if (mode == Spline::EvaluateMode::Cached) {
        if (samples_.empty()) {
            result = SplineSample{};
        } else {
            // Finds the first sample at or after the percent, which needs the samples in ascending
            // order. That sample and the one before it enclose the percent, and Lerp blends them.
            auto it = std::lower_bound(samples_.begin(), samples_.end(), percent,
                                       [](const SplineSample& s, double p) { return s.percent < p; });
            if (it == samples_.begin()) result = samples_.front();
            else if (it == samples_.end()) result = samples_.back();
            else {
                const SplineSample &a = *(it - 1), &b = *it;
                double span = b.percent - a.percent;
                SplineSample::Lerp(a, b, span > 0 ? (percent - a.percent) / span : 0.0, result);
            }
        }
        result.percent = percent;
        return;
    }
    curve_->Evaluate(type, percent, result);
}

void SplineComputer::EvaluateAxes(double percent, SplineSample& result) const {
    EnsureBuilt();
    curve_->Evaluate(type, percent, result, false);
}

Vector3 SplineComputer::EvaluatePosition(double percent, Spline::EvaluateMode mode) const {
    SplineSample s;
    Evaluate(percent, s, mode);
    return s.position;
}

double SplineComputer::Travel(double from, double distance, Spline::Direction direction, double& moved) const {
    EnsureBuilt();
    const double length_ = curve_->length_;
    moved = 0.0;
    from = Spline::Clamp01(from);
    if (length_ <= 0.0 || distance == 0.0 || !std::isfinite(distance)) return from;
    // Stops at the ends of the spline, and `moved` reports the distance really covered. On a
    // length of 20, going 5 forward from 0.9 would reach 1.15, so the result is 1 and `moved` is
    // 2. A negative distance travels against the given direction.
    double p = Spline::Clamp01(from + static_cast<int>(direction) * distance / length_);
    moved = std::abs(p - from) * length_;
    return p;
}

double SplineComputer::Project(const Vector3& point, double from, double to) const {
    EnsureBuilt();
    const auto& table_ = curve_->table_;
    const auto& tablePositions_ = curve_->tablePositions_;
    const double length_ = curve_->length_;
    if (tablePositions_.size() < 2 || length_ <= 0.0) return Spline::Clamp01(from);
    from = Spline::Clamp01(from);
    to = Spline::Clamp01(to);
    if (to < from) std::swap(from, to);
    // Coarse: the nearest table point in range; fine: golden-section search around it.
    size_t k0 = static_cast<size_t>(std::lower_bound(table_.begin(), table_.end(), from * length_) - table_.begin());
    size_t k1 = static_cast<size_t>(std::upper_bound(table_.begin(), table_.end(), to * length_) - table_.begin());
    k0 = std::min(k0, table_.size() - 1);
    // Keeps at least one table entry to look at, even when the range is so narrow that it falls
    // between two entries.
    k1 = std::clamp(k1, k0 + 1, table_.size());
    size_t best = k0;
    float bestD = INFINITY;
    for (size_t k = k0; k < k1; ++k) {
        Vector3 d = tablePositions_[k] - point;
        float dd = glm::dot(d, d);
        // Strictly nearer, so of equally near table points the first along the curve wins.
        if (dd < bestD) {
            bestD = dd;
            best = k;
        }
    }
    // The true nearest point lies close to the best table point, so the fine search spans its two
    // neighbours, cut to the requested range.
    double lo = std::max(from, table_[best > 0 ? best - 1 : 0] / length_);
    double hi = std::min(to, table_[std::min(best + 1, table_.size() - 1)] / length_);
    auto dist = [&](double p) {
        Vector3 d = EvaluatePosition(p) - point;
        return glm::dot(d, d);
    };
    // With the golden ratio, one inner point of the old bracket is also an inner point of the
    // smaller one, so each round needs a single new evaluation. Forty rounds shrink the bracket to
    // about 4e-9 of its width.
    const double g = 0.6180339887498949;
    double a = lo, b = hi;
    double c = b - g * (b - a), d = a + g * (b - a);
    float fc = dist(c), fd = dist(d);
    for (int i = 0; i < 40 && b - a > 1e-12; ++i) {
        if (fc < fd) {
            b = d; d = c; fd = fc;
            c = b - g * (b - a); fc = dist(c);
        } else {
            a = c; c = d; fc = fd;
            d = a + g * (b - a); fd = dist(d);
        }
    }
    double p = (a + b) * 0.5;
    // The ends of the search range may be nearer than the interior minimum.
    if (dist(lo) < dist(p)) p = lo;
    if (dist(hi) < dist(p)) p = hi;
    return p;
}

void SplineComputer::Project(SplineSample& result, const Vector3& point, double from, double to) const {
    Evaluate(Project(point, from, to), result);
}

// ---- triggers ----------------------------------------------------------------------------

TriggerGroup& SplineComputer::AddTriggerGroup(std::string name) {
    triggerGroups.push_back(TriggerGroup{std::move(name), true, {}});
    return triggerGroups.back();
}

TriggerGroup* SplineComputer::GetTriggerGroup(std::string_view name) {
    // Searched from the back, so a group added later hides an earlier one of the same name.
    for (auto it = triggerGroups.rbegin(); it != triggerGroups.rend(); ++it)
        if (it->name == name) return &*it;
    return nullptr;
}

int SplineComputer::CheckTriggers(double from, double to, SplineFollower* user) {
    int fired = 0;
    // By index: a listener may add groups.
    for (size_t i = 0; i < triggerGroups.size(); ++i) fired += triggerGroups[i].Check(from, to, user);
    return fired;
}

// ---- ray cast ----------------------------------------------------------------------------

bool SplineComputer::Raycast(RaycastHit& hit, double& hitPercent, int layerMask, double resolution, double from,
                             double to, bool hitTriggers) const {
    hit = RaycastHit{};
    hitPercent = 0.0;
    const LineCaster& installed = Caster();
    auto cast = [&](const Vector3& a, const Vector3& b, RaycastHit& h) {
        return installed ? installed(a, b, layerMask, hitTriggers, h) : PhysicsLineCast(a, b, layerMask, hitTriggers, h);
    };
    EnsureBuilt();
    if (curve_->samples_.size() < 2) return false;
    from = Spline::Clamp01(from);
    to = Spline::Clamp01(to);
    // Written as a negation so that NaN is replaced too, as well as zero and negative values.
    if (!(resolution > 0.0)) resolution = 1.0;
    // A spacing of 0.1 with resolution 2 gives steps of 0.05. The cap on the resolution bounds the
    // number of casts.
    double step = moveStep() / std::min(resolution, 1.0e3);
    double dir = to >= from ? 1.0 : -1.0;
    double a = from;
    Vector3 pa = EvaluatePosition(a);
    while (dir > 0 ? a < to : a > to) {
        // The last piece is shortened to end exactly at `to`. Equal ends run no piece at all and
        // report no hit.
        double b = dir > 0 ? std::min(to, a + step) : std::max(to, a - step);
        Vector3 pb = EvaluatePosition(b);
        RaycastHit h;
        if (cast(pa, pb, h)) {
            float len = glm::length(pb - pa);
            double f = len > 0 ? std::clamp(static_cast<double>(h.distance) / len, 0.0, 1.0) : 0.0;
            hit = h;
            // The hit's share of the chord is taken as its share of the percent step: a hit 1
            // along a chord of length 4 between 0.2 and 0.3 gives 0.225. Finer resolution brings
            // this closer to the curve.
            hitPercent = a + (b - a) * f;
            return true;
        }
        // The next piece starts at the very point where this one ended, which leaves no gap and
        // saves an evaluation.
        a = b;
        pa = pb;
    }
    return false;
}

}  // namespace vessa

VESSA_COMPONENT(vessa::SplineComputer, "vessa.SplineComputer",
                (type, space, sampleMode, updateMode, sampleRate, multithreaded, rebuildOnAwake, points, triggerGroups))
