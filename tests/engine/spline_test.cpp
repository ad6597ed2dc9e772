// Spline toolkit: arc-length percents, travel, followers, triggers, ray cast, road meshes and
// authored settings.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Figment.h"
#include "engine/core/Time.h"
#include "engine/json/Json.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/spline/SplineComputer.h"
#include "engine/spline/SplineFollower.h"
#include "engine/spline/SplineMesh.h"
#include "engine/testing/World.h"

using namespace vessa;

namespace {

// A winding, climbing route whose segments differ a lot in length.
const std::vector<Vector3> kRoute = {{0, 0, 0}, {20, 0, 30}, {-10, 5, 60}, {15, 0, 140}, {0, 2, 160}, {5, 0, 175}};

// Gives the route's points in the form a curve type needs. Bezier reads the two handles of a
// point, so they are set here; for the other types the points keep what their constructor gave
// them.
std::vector<SplinePoint> RoutePoints(Spline::Type type) {
    std::vector<SplinePoint> pts;
    for (auto& p : kRoute) pts.emplace_back(p);
    if (type == Spline::Type::Bezier) {
        // Smooth handles a third of the way toward the neighbours' chord.
        for (size_t i = 0; i < pts.size(); ++i) {
            // At either end the missing neighbour is replaced by the point itself, so the chord
            // there runs to the one neighbour there is.
            Vector3 prev = kRoute[i == 0 ? 0 : i - 1], next = kRoute[std::min(i + 1, kRoute.size() - 1)];
            // The chord spans two segments, so a sixth of it is a third of an average one. For
            // point 1 the chord is {-10, 5, 60}, t is about {-1.67, 0.83, 10}, and tangent2 ends
            // up near {18.33, 0.83, 40}. Both handles lie on one line through the point, which
            // keeps the curve smooth there.
            Vector3 t = (next - prev) / 6.f;
            pts[i].tangent = kRoute[i] - t;
            pts[i].tangent2 = kRoute[i] + t;
        }
    }
    return pts;
}

// Returns a spline that can be evaluated at once: RebuildImmediate() makes the samples without
// waiting for a frame. The type is set before the points are built into samples. The component
// belongs to the World.
SplineComputer& MakeSpline(vessa::testing::World& world, Spline::Type type, std::string name = "route") {
    auto& s = world.Spawn(std::move(name)).AddComponent<SplineComputer>();
    s.type = type;
    s.SetPoints(RoutePoints(type));
    s.RebuildImmediate();
    return s;
}

// Arc length of the exact curve by a very fine chord sum, independent of the spline's table.
double ReferenceLength(Spline::Type type, const std::vector<SplinePoint>& pts, int stepsPerSegment = 20000) {
    double len = 0;
    Vector3 prev, d;
    // Only the starting position is needed here; d merely receives the direction that the call
    // also writes.
    Spline::EvaluateSegment(type, pts, 0, 0.0, prev, d);
    for (int seg = 0; seg < Spline::SegmentCount(static_cast<int>(pts.size())); ++seg)
        for (int k = 1; k <= stepsPerSegment; ++k) {
            Vector3 p;
            Spline::EvaluateSegment(type, pts, seg, static_cast<double>(k) / stepsPerSegment, p, d);
            // Converted to double before subtracting and summed in double: with 20000 steps in
            // each of five segments, a float total would lose part of every tiny chord.
            len += glm::length(glm::dvec3(p) - glm::dvec3(prev));
            prev = p;
        }
    return len;
}

// The parameter list of the SplineTypes suite; a type added here goes through every TEST_P below.
const Spline::Type kTypes[] = {Spline::Type::CatmullRom, Spline::Type::BSpline, Spline::Type::Bezier, Spline::Type::Linear};

// Becomes the suffix of the test's name, so a failure shows the curve type by name and not by
// index.
std::string TypeName(Spline::Type t) { return reflect::EnumName(t); }

// Components' fields are registered in their own sources: bind through the type registry, as
// templates do.
void ReadInto(reflect::Dynamic& obj, std::string_view text) {
    // Looked up by the type of the object itself, so one helper serves splines and road generators
    // alike.
    const reflect::TypeInfo* info = reflect::Registry::Get().Find(std::type_index(typeid(obj)));
    // A fatal failure leaves this helper but not the test that called it.
    ASSERT_NE(info, nullptr);
    json::Value v = json::Parse(text);
    info->readJson(&obj, &v, nullptr);
}
// The counterpart of ReadInto: its text can be read back into another component of the same type.
std::string WriteOut(const reflect::Dynamic& obj) { return json::ToJson(obj); }

}  // namespace

class SplineTypes : public ::testing::TestWithParam<Spline::Type> {};
INSTANTIATE_TEST_SUITE_P(All, SplineTypes, ::testing::ValuesIn(kTypes),
                         [](const auto& info) { return TypeName(info.param); });

TEST_P(SplineTypes, LengthMatchesTheExactCurve) {
    vessa::testing::World world;
    auto& s = MakeSpline(world, GetParam());
    double ref = ReferenceLength(GetParam(), RoutePoints(GetParam()));
    // The tolerance is relative, a ten-thousandth of the length, because the curve types differ in
    // length over the same points.
    EXPECT_NEAR(s.CalculateLength(), ref, ref * 1e-4);
    // Percent is arc length: the curve point at percent p lies p x length along the curve.
    for (double p : {0.1, 0.37, 0.5, 0.81}) {
        // Walks the exact curve until the summed chords reach p x length. Both loops stop on that
        // condition, so "at" overshoots by one chord at most. The longest straight segment is
        // about 84 units, which makes 84 / 20000 = 0.004 per step on the polyline, well inside the
        // 0.02 allowed.
        double target = p * ref, len = 0;
        auto pts = RoutePoints(GetParam());
        Vector3 prev, d, at;
        Spline::EvaluateSegment(GetParam(), pts, 0, 0.0, prev, d);
        at = prev;
        for (int seg = 0; seg < 5 && len < target; ++seg)
            for (int k = 1; k <= 20000 && len < target; ++k) {
                Spline::EvaluateSegment(GetParam(), pts, seg, k / 20000.0, at, d);
                len += glm::length(glm::dvec3(at) - glm::dvec3(prev));
                prev = at;
            }
        EXPECT_LT(glm::length(s.EvaluatePosition(p) - at), 0.02f) << "percent " << p;
    }
}

TEST_P(SplineTypes, FollowerCoversSpeedTimesTimeAndReportsTheEndOnce) {
    vessa::testing::World world;
    auto& s = MakeSpline(world, GetParam());
    auto& rider = world.Spawn("rider").AddComponent<SplineFollower>();
    rider.SetSpline(&s);
    rider.followSpeed = 25.f;
    rider.SetPercent(0.0);
    int ends = 0;
    double past = -1;
    rider.AddEndReachedListener([&](double d) { ++ends; past = d; });
    int removedCalls = 0;
    // Added and removed in one statement. Its counter has to stay at 0 through the arrival below,
    // which proves that the returned handle removes the right listener and leaves the other in
    // place.
    rider.RemoveListener(rider.AddEndReachedListener([&](double) { ++removedCalls; }));

    world.Step();  // Start places it; the first update moves it
    // Measuring starts after the first frame, so the jump from the spawn position onto the route
    // is not counted as distance.
    double startPercent = rider.GetPercent();
    Vector3 prev = rider.transform().position();
    double walked = 0;
    const int frames = 240;  // 4 s at 1/60
    for (int i = 0; i < frames; ++i) {
        world.Step();
        Vector3 p = rider.transform().position();
        // The straight distance between two frames. On a curve it falls slightly short of the arc,
        // hence the looser tolerance on the sum below.
        double chord = glm::length(glm::dvec3(p) - glm::dvec3(prev));
        if (GetParam() == Spline::Type::Linear) {
            // A polyline's path between two positions turns at the corner between them.
            for (auto& c : kRoute) {
                double via = glm::length(glm::dvec3(c) - glm::dvec3(prev)) + glm::length(glm::dvec3(p) - glm::dvec3(c));
                // A frame covers 25 / 60, about 0.417 units. The way through a corner that the
                // step did not pass is longer than that and is rejected; for the corner it did
                // pass, the way equals the step. The factor 1.0001 leaves room for rounding, and
                // max() keeps the plain chord when no corner qualifies.
                if (via <= 25.0 * Time::deltaTime() * 1.0001) chord = std::max(chord, via);
            }
        }
        walked += chord;
        prev = p;
    }
    // 25 x 240 / 60 = 100 units, about half of the polyline's 204, so the end is not reached yet.
    double expected = 25.0 * frames * Time::deltaTime();
    EXPECT_NEAR(walked, expected, expected * 1e-3) << "distance measured along the positions";
    // The same distance by the spline's own arc length, where no chords are involved, so it can be
    // held to one part in a million.
    EXPECT_NEAR(s.CalculateLength(startPercent, rider.GetPercent()), expected, expected * 1e-6);
    EXPECT_EQ(ends, 0);

    // Ride on to the end: one report, with the distance the last step asked beyond the end.
    double length = s.CalculateLength();
    double before = rider.GetPercent();
    // "before" follows the percent while no end has been reported, so on arrival it still holds
    // the value of the frame before. The limit of 2000 frames turns a rider that never arrives
    // into a failure.
    ASSERT_TRUE(world.StepUntil([&] {
        if (ends == 0) before = rider.GetPercent();
        return ends > 0;
    }, 2000));
    double step = 25.0 * Time::deltaTime();
    // If 0.1 units were left and the step asked for 0.417, the listener would be given 0.317: what
    // remains of the step after the rest of the route.
    EXPECT_NEAR(past, step - (1.0 - before) * length, 1e-6);
    // The rider still has its speed and keeps following for 30 more frames; waiting at the end
    // must not report it again.
    world.Step(30);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(removedCalls, 0);
    EXPECT_DOUBLE_EQ(rider.GetPercent(), 1.0);

    // Set back before the end, it reports the next arrival again.
    rider.SetPercent(0.99);
    // Moving back off the end arms the report again.
    world.StepUntil([&] { return ends > 1; }, 600);
    EXPECT_EQ(ends, 2);
}

TEST_P(SplineTypes, EvaluateGivesAnOrthonormalFrameAndCachedModeAgrees) {
    vessa::testing::World world;
    auto& s = MakeSpline(world, GetParam());
    for (double p : {0.0, 0.05, 0.33, 0.5, 0.77, 1.0}) {
        SplineSample a = s.Evaluate(p);
        EXPECT_DOUBLE_EQ(a.percent, p);
        EXPECT_NEAR(glm::length(a.forward), 1.f, 1e-5f);
        EXPECT_NEAR(glm::length(a.up), 1.f, 1e-5f);
        EXPECT_NEAR(glm::dot(a.forward, a.up), 0.f, 1e-5f);
        // right is up x forward, in that order; swapping the operands would flip the sideways
        // offsets of followers and roads.
        EXPECT_LT(glm::length(a.right - glm::cross(a.up, a.forward)), 1e-5f);
        // The quaternion and the three axes describe the same frame: turning the forward and up
        // unit vectors by it must give the sample's own.
        EXPECT_LT(glm::length(a.rotation * Vec3::forward - a.forward), 1e-4f);
        EXPECT_LT(glm::length(a.rotation * Vec3::up - a.up), 1e-4f);
        // Exact equality: evaluating the position alone must not take a path that rounds
        // differently from the full sample.
        EXPECT_EQ(s.EvaluatePosition(p), a.position);
        // The tangent points along the travel: a small step forward moves along it.
        if (p < 1.0) {
            // 1e-4 of the route is a step of about 0.02 units. Percent 1 is skipped because
            // nothing lies ahead of it.
            Vector3 ahead = s.EvaluatePosition(p + 1e-4) - a.position;
            EXPECT_GT(glm::dot(Normalized(ahead), a.forward), 0.999f);
        }
        SplineSample c = s.Evaluate(p, Spline::EvaluateMode::Cached);
        // Cached mode works from the stored samples and not from the curve, so between them it may
        // cut a bend slightly; hence a quarter of a unit and not an exact match.
        EXPECT_LT(glm::length(c.position - a.position), 0.25f) << "cached at " << p;
        // Projection of the sample's point comes back to its percent.
        EXPECT_NEAR(s.Project(a.position + a.up * 0.3f), p, 2e-4);
    }
}

// What a curve keeps per segment is made again by each rebuild: a spline rebuilt from other points
// (and another kind) evaluates bit for bit as one built from them at once.
TEST_P(SplineTypes, ARebuildEvaluatesAsAFreshBuild) {
    vessa::testing::World world;
    // Built once from the full route as CatmullRom, so that there is earlier segment data which
    // the second build has to replace.
    SplineComputer& rebuilt = MakeSpline(world, Spline::Type::CatmullRom, "rebuilt");
    std::vector<SplinePoint> moved = RoutePoints(GetParam());
    for (auto& p : moved) p.SetPosition(p.position * 0.5f + Vector3(3, 1, -2));
    // One point fewer than in the first build, so data left over from the old last segment would
    // have no place in the new curve.
    moved.pop_back();
    rebuilt.SetPoints(moved);
    // Set after the points here and before them in the fresh spline. The order makes no difference
    // as long as both are in place when the rebuild runs.
    rebuilt.type = GetParam();
    rebuilt.RebuildImmediate();
    auto& fresh = world.Spawn("fresh").AddComponent<SplineComputer>();
    fresh.type = GetParam();
    fresh.SetPoints(moved);
    fresh.RebuildImmediate();
    for (int i = 0; i <= 1000; ++i) {
        const double percent = i / 1000.0;
        // One percent is evaluated on both splines through the overload that fills a sample given
        // by the caller.
        SplineSample a, b;
        rebuilt.Evaluate(percent, a);
        fresh.Evaluate(percent, b);
        // Bytes are compared, with no tolerance: even a difference in the last bit of a coordinate
        // fails.
        ASSERT_EQ(std::memcmp(&a.position, &b.position, sizeof(Vector3)), 0) << percent;
        ASSERT_EQ(std::memcmp(&a.rotation, &b.rotation, sizeof(Quaternion)), 0) << percent;
    }
}

TEST(Spline, TravelAndCalculateLengthAgree) {
    vessa::testing::World world;
    auto& s = MakeSpline(world, Spline::Type::CatmullRom);
    const double L = s.CalculateLength();
    struct Case {
        double from, distance;
        Spline::Direction dir;
        // Values of 0 and above are taken as they stand, so -1 can serve as the marker for "work
        // it out".
        double expectTo;  // negative: from +- distance / L
        double expectMoved;
    };
    // Travel inside the route, travel past both ends, starts at an end and a distance of zero. In
    // the clamped rows twice the length is asked for: from 0.9 forward there is only 0.1 x L left,
    // so the result is percent 1 and a moved distance of 0.1 x L.
    const Case cases[] = {
        {0.0, 50.0, Spline::Direction::Forward, -1, 50.0},
        {0.25, 12.5, Spline::Direction::Forward, -1, 12.5},
        {0.8, 30.0, Spline::Direction::Backward, -1, 30.0},
        {0.9, 2 * L, Spline::Direction::Forward, 1.0, 0.1 * L},   // clamped at the end
        {0.1, 2 * L, Spline::Direction::Backward, 0.0, 0.1 * L},  // clamped at the start
        {1.0, 5.0, Spline::Direction::Forward, 1.0, 0.0},
        {0.0, 5.0, Spline::Direction::Backward, 0.0, 0.0},
        {0.3, 0.0, Spline::Direction::Forward, 0.3, 0.0},
    };
    for (const auto& c : cases) {
        double moved = -1;
        double to = s.Travel(c.from, c.distance, c.dir, moved);
        // The direction's numeric value is its sign, 1 or -1. {0.25, 12.5, Forward} expects 0.25 +
        // 12.5 / L, {0.8, 30, Backward} expects 0.8 - 30 / L.
        double want = c.expectTo >= 0 ? c.expectTo : c.from + static_cast<int>(c.dir) * c.distance / L;
        EXPECT_NEAR(to, want, 1e-12) << c.from << " by " << c.distance;
        EXPECT_NEAR(moved, c.expectMoved, 1e-9);
        // The length between two percents is positive in either order, so this holds for the
        // backward rows, where "to" is the smaller one.
        EXPECT_NEAR(s.CalculateLength(c.from, to), moved, 1e-9);
        // Travelling back the distance moved returns to the start.
        Spline::Direction back = c.dir == Spline::Direction::Forward ? Spline::Direction::Backward : Spline::Direction::Forward;
        // Goes back by the distance moved, not the one asked for, so clamped rows return as well:
        // 0.9 to 1 moved 0.1 x L, and the same distance back gives 0.9.
        EXPECT_NEAR(s.Travel(to, moved, back), c.from, 1e-12);
    }
    // A sum of travels is one travel.
    double p = 0.0;
    // Ten steps of 7 against one of 70: the error of repeated travel must not build up, or a
    // follower would drift with the number of frames.
    for (int i = 0; i < 10; ++i) p = s.Travel(p, 7.0);
    EXPECT_NEAR(p, s.Travel(0.0, 70.0), 1e-12);
    EXPECT_NEAR(s.CalculateLength(0.0, p), 70.0, 1e-9);
}

TEST(Spline, TriggerGroupsFireAsAFollowerCrossesThem) {
    vessa::testing::World world;
    auto& s = MakeSpline(world, Spline::Type::CatmullRom);
    s.AddTriggerGroup("no_obstacle").AddTrigger(0.9);  // an older group of the same name
    // The triggers and listeners below are added through this reference, and no further group is
    // added to the spline after it.
    auto& group = s.AddTriggerGroup("no_obstacle");
    std::vector<std::string> fired;
    // The name is copied into the listener and "fired" is held by reference, so what lands in the
    // list does not depend on the trigger object staying where it is.
    auto listen = [&](SplineTrigger& t) { t.AddListener([&fired, name = t.name](SplineFollower*) { fired.push_back(name); }); };
    listen(group.AddTrigger(0.25, SplineTrigger::Type::Forward, "fwd"));
    listen(group.AddTrigger(0.50, SplineTrigger::Type::Double, "both"));
    listen(group.AddTrigger(0.75, SplineTrigger::Type::Backward, "back"));
    // Two groups carry this name; the lookup gives the one added last, and null for a name that no
    // group has.
    ASSERT_EQ(s.GetTriggerGroup("no_obstacle"), &s.triggerGroups.back());
    EXPECT_EQ(s.GetTriggerGroup("jump_flag"), nullptr);

    auto& rider = world.Spawn("rider").AddComponent<SplineFollower>();
    rider.SetSpline(&s);
    rider.followSpeed = 40.f;
    SplineFollower* seen = nullptr;
    // A second listener on the same trigger, there to check that the follower which crossed is
    // passed along.
    group.triggers[0].AddListener([&](SplineFollower* f) { seen = f; });

    // On the way to 0.8 the rider crosses 0.25, 0.5 and 0.75. "back" stays silent because it
    // listens for the other direction.
    world.StepUntil([&] { return rider.GetPercent() >= 0.8; }, 1000);
    EXPECT_EQ(fired, (std::vector<std::string>{"fwd", "both"}));
    EXPECT_EQ(seen, &rider);

    // Setting the percent back without checks fires nothing; with checks, the crossed triggers
    // that listen backwards.
    fired.clear();
    // From here on the percent changes through SetPercent() alone, so the crossings are exactly
    // the ones written out below.
    rider.follow = false;
    rider.SetPercent(0.1, false);
    EXPECT_TRUE(fired.empty());
    rider.SetPercent(0.8, false);
    rider.SetPercent(0.1, true);
    // Going from 0.8 down to 0.1 meets 0.75 before 0.5, yet "both" comes first: within one move
    // triggers fire in the order they are stored in the group, not the order in which they are
    // met.
    EXPECT_EQ(fired, (std::vector<std::string>{"both", "back"}));
    fired.clear();
    rider.SetPercent(0.6, true);
    // 0.1 to 0.6 passes 0.25 and 0.5 forward and ends short of 0.75.
    EXPECT_EQ(fired, (std::vector<std::string>{"fwd", "both"}));

    // A disabled group stays silent.
    fired.clear();
    group.enabled = false;
    // 0.6 down to 0.1 crosses "both" at 0.5, which would have fired with the group enabled.
    rider.SetPercent(0.1, true);
    EXPECT_TRUE(fired.empty());
}

TEST(SplineFollower, PlacesAtItsOffsetsAlongTheSampleAxes) {
    vessa::testing::World world;
    auto& s = MakeSpline(world, Spline::Type::CatmullRom);
    auto& rider = world.Spawn("rider").AddComponent<SplineFollower>();
    rider.SetSpline(&s);
    // At speed 0 the percent stays at 0.4, while each update still places the object.
    rider.followSpeed = 0.f;
    // x counts along the sample's right and y along its up, not along the world axes.
    rider.motion.offset = {2.5f, 1.f};
    rider.SetPercent(0.4);
    world.Step();
    SplineSample at = s.Evaluate(0.4);
    EXPECT_LT(glm::length(rider.transform().position() - (at.position + at.right * 2.5f + at.up * 1.f)), 1e-4f);
    EXPECT_LT(Angle(rider.transform().rotation(), at.rotation), 0.01f);

    // Steering changes the offset between frames; the next update applies it at once.
    rider.motion.offset.x = -4.5f;
    // The percent has not changed since the last frame; the new offset alone has to be enough for
    // a new placement.
    world.Step();
    EXPECT_LT(glm::length(rider.transform().position() - (at.position - at.right * 4.5f + at.up * 1.f)), 1e-4f);

    // Switches: no rotation, no height; follow off leaves the transform to others.
    rider.motion.applyRotation = false;
    rider.motion.applyPositionY = false;
    // Gives the object a height and a rotation of its own. With both switches off the next update
    // must leave these two alone.
    rider.transform().SetPositionAndRotation({0, -3, 0}, Euler(0, 90, 0));
    world.Step();
    EXPECT_FLOAT_EQ(rider.transform().position().y, -3.f);
    EXPECT_LT(Angle(rider.transform().rotation(), Euler(0, 90, 0)), 0.01f);
    rider.follow = false;
    // Ten frames at this speed would cover more than 16 units, so a follower that ignored the
    // switch would show up in both checks below.
    rider.followSpeed = 100.f;
    rider.transform().SetPosition({1, 2, 3});
    world.Step(10);
    EXPECT_EQ(rider.transform().position(), Vector3(1, 2, 3));
    EXPECT_DOUBLE_EQ(rider.GetPercent(), 0.4);
}

TEST(SplineComputer, LocalPointsFollowTheTransformPerUpdateMode) {
    vessa::testing::World world;
    auto& s = world.Spawn("local").AddComponent<SplineComputer>();
    s.space = Spline::Space::Local;
    s.type = Spline::Type::Linear;
    s.SetPoints(std::vector<Vector3>{{0, 0, 0}, {0, 0, 10}}, Spline::Space::Local);
    s.RebuildImmediate();
    // Moved after the build, so the control points and the stored samples now disagree until
    // something rebuilds.
    s.transform().SetPosition({5, 0, 0});
    // Point positions are worked out from the current transform when asked, so the world value has
    // moved already while the local one has not.
    EXPECT_EQ(s.GetPointPosition(1, Spline::Space::World), Vector3(5, 0, 10));
    EXPECT_EQ(s.GetPointPosition(1, Spline::Space::Local), Vector3(0, 0, 10));

    s.updateMode = Spline::UpdateMode::None;
    world.Step();
    EXPECT_EQ(s.EvaluatePosition(1.0), Vector3(0, 0, 10)) << "no update: samples stay as built";
    // An explicit rebuild works in every update mode, None included; the mode governs just what
    // happens by itself in a frame.
    s.RebuildImmediate();
    EXPECT_EQ(s.EvaluatePosition(1.0), Vector3(5, 0, 10));

    s.updateMode = Spline::UpdateMode::Update;
    s.transform().SetPosition({0, 0, 0});
    // The version counts rebuilds: the moved transform must cause exactly one, and the quiet frame
    // after it none.
    uint64_t v = s.version();
    world.Step();
    EXPECT_GT(s.version(), v);
    EXPECT_EQ(s.EvaluatePosition(1.0), Vector3(0, 0, 10));
    world.Step();
    EXPECT_EQ(s.version(), v + 1) << "no change, no rebuild";

    // Edge shapes: no points and one point evaluate without fault.
    auto& empty = world.Spawn("empty").AddComponent<SplineComputer>();
    EXPECT_EQ(empty.CalculateLength(), 0.0);
    EXPECT_EQ(empty.EvaluatePosition(0.5), Vector3(0));
    // With no curve to move along, the starting percent comes back unchanged.
    EXPECT_EQ(empty.Travel(0.5, 10.0), 0.5);
    empty.SetPoints(std::vector<Vector3>{{1, 2, 3}});
    empty.RebuildImmediate();
    // A single point is the whole curve, so any percent gives that point, and projecting onto it
    // gives 0.
    EXPECT_EQ(empty.EvaluatePosition(0.7), Vector3(1, 2, 3));
    EXPECT_DOUBLE_EQ(empty.Project({9, 9, 9}), 0.0);
}

TEST(SplineComputer, RaycastReportsTheHitAndItsPercent) {
    vessa::testing::World world;
    auto& s = MakeSpline(world, Spline::Type::CatmullRom);
    // A wall across the route at z = 100 on layer "Slope", a trigger gate at z = 60.
    const int slope = LayerMask::NameToLayer("Slope");
    auto& wall = world.Spawn("Wall");
    wall.SetLayer(slope);
    // The box is 1 thick and centred on z = 100, so a cast that travels along rising z meets its
    // near face at 99.5.
    wall.transform().SetPosition({0, 0, 100});
    wall.AddComponent<BoxCollider>().size = {200, 50, 1};
    auto& gate = world.Spawn("Gate");
    gate.transform().SetPosition({0, 0, 60});
    auto& gateBox = gate.AddComponent<BoxCollider>();
    gateBox.size = {200, 50, 1};
    // The gate stands in front of the wall; whether the cast stops here or goes on is decided by
    // the trigger flag alone.
    gateBox.isTrigger = true;

    RaycastHit hit;
    double percent = -1;
    // The hit lies on the route itself: the percent that is reported, evaluated on the spline,
    // must give the point where the cast struck.
    ASSERT_TRUE(s.Raycast(hit, percent, LayerMask::GetMask({"Slope"})));
    EXPECT_EQ(hit.collider->name(), "Wall");
    EXPECT_NEAR(hit.point.z, 99.5f, 1e-2f);
    EXPECT_NEAR(s.EvaluatePosition(percent).z, 99.5f, 0.05f);
    EXPECT_LT(glm::length(s.EvaluatePosition(percent) - hit.point), 0.05f);
    // Triggers only when asked; other layers pass; a range that ends early misses.
    ASSERT_TRUE(s.Raycast(hit, percent, LayerMask::Everything, 1.0, 0.0, 1.0, true));
    EXPECT_EQ(hit.collider->name(), "Gate");
    // The same cast without triggers goes through the gate and reaches the wall behind it.
    ASSERT_TRUE(s.Raycast(hit, percent, LayerMask::Everything, 1.0, 0.0, 1.0, false));
    EXPECT_EQ(hit.collider->name(), "Wall");
    EXPECT_FALSE(s.Raycast(hit, percent, ~LayerMask::GetMask({"Slope"})));
    // A miss clears both results. The hit and percent of the call before must not remain, since
    // the same variables are passed in again.
    EXPECT_EQ(percent, 0.0);
    EXPECT_EQ(hit.collider, nullptr);
    // The last argument is the percent at which the walk ends, here near z = 50, short of gate and
    // wall.
    EXPECT_FALSE(s.Raycast(hit, percent, LayerMask::Everything, 1.0, 0.0, s.Project({0, 0, 50})));

    // A caster put in place of the physics one sees every segment of the walk.
    int calls = 0;
    // Counts a call and then reports a miss. A hit would end the walk early, and the count would
    // no longer cover the whole route.
    SplineComputer::SetLineCaster([&](const Vector3&, const Vector3&, int, bool, RaycastHit&) { return ++calls, false; });
    EXPECT_FALSE(s.Raycast(hit, percent, LayerMask::Everything));
    // One cast per pair of neighbouring samples, which is one fewer than there are samples.
    EXPECT_EQ(calls, s.sampleCount() - 1);
    // The caster is static and the one set above refers to the local "calls". Passing null brings
    // the physics cast back, as the next line shows, and nothing is left behind for later tests.
    SplineComputer::SetLineCaster(nullptr);
    EXPECT_TRUE(s.Raycast(hit, percent, LayerMask::Everything));
}

TEST(SplineMesh, BuildsARoadAlongTheSpline) {
    vessa::testing::World world;
    auto& s = MakeSpline(world, Spline::Type::CatmullRom);
    // Added to the spline's own figment, which is how it finds its spline without SetSpline().
    auto& gen = s.figment().AddComponent<SplineMesh>();
    ASSERT_EQ(gen.spline(), &s) << "takes the spline on its own object";
    auto& road = gen.AddChannel("road");
    MeshDefinition tile;
    tile.scale = {10, 1, 5};  // 10 wide, 5 long tiles
    road.AddMesh(tile);
    auto& rail = gen.AddChannel("posts");
    rail.type = SplineMeshChannel::Type::Place;
    rail.autoCount = false;
    rail.count = 3;
    // Channels with different material ids end up in different submeshes: the road in 0, the posts
    // in 1.
    rail.targetMaterialId = 1;
    rail.SetClipRange(0.0, 0.5);
    // Called with no argument it adds the default piece, the same one that the road scales to 10
    // by 5.
    rail.AddMesh();
    gen.RebuildImmediate();

    const TriangleMesh& m = gen.mesh();
    ASSERT_TRUE(m.IsValid());
    ASSERT_EQ(m.submeshes.size(), 2u);
    const double L = s.CalculateLength();
    // The automatic count is the nearest whole number of tiles. A route of 212 units would take 42
    // of them, each stretched to about 5.05 so that they fill it exactly.
    const int tiles = static_cast<int>(std::lround(L / 5.0));
    // A piece is 8 quads long at 6 indices each, 48 indices per tile; three posts make 144.
    EXPECT_EQ(m.submeshes[0].size(), static_cast<size_t>(tiles) * 8 * 6);
    EXPECT_EQ(m.submeshes[1].size(), 3u * 8 * 6);
    EXPECT_EQ(m.uv.size(), m.vertices.size());
    // Road vertices lie on the route, at most half the width aside, facing its up.
    size_t roadVerts = static_cast<size_t>(tiles) * 18;
    // A tile has 18 vertices and the stride is 7. The two share no factor, so successive probes
    // fall on different places within a tile.
    for (size_t i = 0; i < roadVerts; i += 7) {
        double p = s.Project(m.vertices[i]);
        SplineSample at = s.Evaluate(p);
        // Half of the 10 unit width is 5, and the extra thousandth is for rounding.
        EXPECT_LE(glm::length(m.vertices[i] - at.position), 5.001f);
        EXPECT_GT(glm::dot(m.normals[i], at.up), 0.99f);
    }
    // Place copies stay inside their clip range.
    for (size_t i = roadVerts; i < m.vertices.size(); ++i) EXPECT_LE(s.Project(m.vertices[i]), 0.5 + 0.5 / L + 1e-4);
    // Triangles face up (clockwise seen from above).
    const auto& tri = m.submeshes[0];
    // The edges are crossed in index order, so reversing a triangle's winding would turn this
    // product to the far side of the normal.
    Vector3 n = glm::cross(m.vertices[tri[1]] - m.vertices[tri[0]], m.vertices[tri[2]] - m.vertices[tri[0]]);
    EXPECT_GT(glm::dot(Normalized(n), m.normals[tri[0]]), 0.9f);

    // Automatic update follows the spline's rebuilds; switched off, the mesh stays.
    uint64_t v = gen.meshVersion();
    s.SetPointPosition(5, {30, 0, 175});
    world.Step();
    EXPECT_GT(gen.meshVersion(), v);
    gen.autoUpdate = false;
    // Read again after the switch, so the comparison covers just the frame in which automatic
    // updates are off.
    v = gen.meshVersion();
    s.SetPointPosition(5, {5, 0, 175});
    world.Step();
    EXPECT_EQ(gen.meshVersion(), v);
    gen.RebuildImmediate();
    // One explicit rebuild raises the version by exactly one, whatever autoUpdate says.
    EXPECT_EQ(gen.meshVersion(), v + 1);
}

// Extruded channels share their cross-sections, and a copy takes the vertices it shares with the
// copy before (same place across, same normal, on the very cross-section) from that copy: every
// vertex must still be exactly where a direct evaluation at its own percent puts it, whichever
// channel or copy evaluated it first, with its own uv and its copy's indices.
TEST(SplineMesh, SharedCrossSectionsGiveTheVerticesOfADirectEvaluation) {
    vessa::testing::World world;
    auto& s = MakeSpline(world, Spline::Type::CatmullRom);
    auto& holder = world.Spawn("road");
    // Away from the origin and turned, so that world and local positions differ and a missing
    // conversion would show.
    holder.transform().SetPosition({3, -1, 7});
    holder.transform().SetEulerAngles({0, 30, 0});
    auto& gen = holder.AddComponent<SplineMesh>();
    // Keeps the channels from being built one after another as they are added; the call to
    // RebuildImmediate() below makes them together.
    gen.autoUpdate = false;
    gen.SetSpline(&s);

    // A mesh whose vertices are not in order along z, some sharing a cross-section.
    MeshDefinition wedge;
    // Five vertices on three cross-sections, at z = 0.7, 0.2 and -0.3, in mixed order. No normals
    // are given, so those read from placed() further down were filled in by the definition.
    wedge.source.vertices = {{0, 0, 0.7f}, {1, 0, -0.3f}, {-1, 0.5f, 0.7f}, {0, 1, 0.2f}, {1, 1, -0.3f}};
    wedge.source.uv.assign(5, Vector2(0.5f));
    wedge.source.submeshes = {{0, 1, 2, 2, 3, 4}};
    struct Channel {
        const char* name;
        std::vector<MeshDefinition> meshes;
        double from, to;
    };
    MeshDefinition plane, barrier, longTile;
    plane.planeSegments = 4;
    plane.scale = {10, 1, 1};
    // The same segment count and length as the road plane, so its cross-sections fall on the same
    // percents. The rotation stands it on edge, and the offset of -5.5 puts it outside the road's
    // half width of 5.
    barrier.planeSegments = 4;
    barrier.scale = {0.5f, 1, 1};
    barrier.offset = {-5.5f, 0.5f, 0};
    barrier.rotation = {0, 0, 90};
    longTile.planeSegments = 3;
    longTile.scale = {2, 1, 3.5f};
    // Its start meets its end: one vertex the same across and facing the same way, one the same
    // across but facing elsewhere, one higher.
    MeshDefinition ribbon;
    ribbon.source.vertices = {{0, 0, 0}, {1, 0, 0}, {0.5f, 0.2f, 0}, {0, 0, 1}, {1, 0, 1}, {0.5f, 0.3f, 1}};
    ribbon.source.normals = {{0, 1, 0}, {0, 1, 0}, {0, 0, 1}, {0, 1, 0}, {1, 0, 0}, {0, 0, 1}};
    // Every vertex gets a uv of its own. A vertex taken over from the copy before that also
    // brought its uv along would be caught.
    for (int i = 0; i < 6; ++i) ribbon.source.uv.emplace_back(0.1f * i, 1 - 0.15f * i);
    // The source has two submeshes, but the channel has one material id, so they are joined into
    // one list in the result.
    ribbon.source.submeshes = {{0, 1, 3, 1, 4, 3}, {2, 5, 0}};
    const Channel table[] = {
        {"road", {plane}, 0.0, 1.0},
        {"barrier", {barrier}, 0.0, 1.0},          // the road's cross-sections
        {"part", {plane}, 0.25, 0.6},              // a clip range of its own
        {"mixed", {wedge, longTile}, 0.1, 0.9},     // meshes in turn, unsorted z
        {"ribbon", {ribbon}, 0.0, 1.0},
    };
    // The order matters: vertices appear in the mesh channel by channel, and the loop below counts
    // through them in the same order.
    for (const Channel& c : table) {
        auto& ch = gen.AddChannel(c.name);
        for (const MeshDefinition& m : c.meshes) ch.AddMesh(m);
        ch.SetClipRange(c.from, c.to);
    }
    gen.RebuildImmediate();

    const TriangleMesh& m = gen.mesh();
    ASSERT_TRUE(m.IsValid());
    // Vertices are stored in the holder's space. Normals need the inverse rotation alone, since a
    // direction must not pick up the offset.
    Matrix4x4 toLocal = holder.transform().worldToLocalMatrix();
    Quaternion toLocalRot = glm::inverse(holder.transform().rotation());
    // Runs through the whole mesh without being reset, so one vertex too many or too few in a copy
    // shifts every comparison after it.
    size_t v = 0;
    std::vector<uint32_t> indices;
    for (const SplineMeshChannel& ch : gen.channels) {
        double length = s.CalculateLength(ch.clipFrom, ch.clipTo);
        double mean = 0;
        // A piece that is flat along z counts as 1e-4 long, which keeps the division below from
        // hitting zero.
        for (const MeshDefinition& d : ch.meshes) mean += std::max(1e-4f, d.bounds().size().z);
        mean /= ch.meshes.size();
        // For the mixed channel the lengths 1 and 3.5 average 2.25, so a clip range 90 units long
        // would get 40 copies. A very short range still gets one.
        int copies = static_cast<int>(std::max(1.0, std::round(length / mean)));
        for (int i = 0; i < copies; ++i) {
            // The meshes take turns: in the mixed channel even copies are the wedge and odd ones
            // the long tile.
            const MeshDefinition& def = ch.meshes[i % ch.meshes.size()];
            Bounds b = def.bounds();
            float zLen = b.size().z;
            // Copies share the clip range evenly by percent, whatever the length of their own
            // mesh. "to" of one copy and "from" of the next come from the same expression, so
            // neighbours meet without a gap.
            double from = ch.clipFrom + (ch.clipTo - ch.clipFrom) * i / copies;
            double to = ch.clipFrom + (ch.clipTo - ch.clipFrom) * (i + 1) / copies;
            // Has to come before the vertex loop: v is still the copy's first vertex here, the
            // base that its indices are counted from.
            for (auto& sub : def.placed().submeshes)
                for (uint32_t idx : sub) indices.push_back(static_cast<uint32_t>(v) + idx);
            for (size_t k = 0; k < def.placed().vertices.size(); ++k, ++v) {
                // Fatal, so that a mesh with too few vertices ends the test before the lines below
                // read past its end.
                ASSERT_LT(v, m.vertices.size());
                const Vector3& p = def.placed().vertices[k];
                // How far along the copy the vertex lies, from 0 to 1. In the wedge z runs from
                // -0.3 to 0.7, so its vertex at 0.2 has f = 0.5. A mesh without length sits
                // entirely at the start.
                double f = zLen > 0 ? (p.z - b.min().z) / zLen : 0.0;
                SplineSample at = s.Evaluate(from + (to - from) * f);
                // The sample's size scales width and height. The comparison below is by bytes and
                // float sums depend on their order, so regrouping these terms could change the
                // last bit and fail the test.
                Vector3 world = at.position + at.right * (p.x * at.size) + at.up * (p.y * at.size);
                const Vector3& n = def.placed().normals[k];
                Vector3 wn = at.right * n.x + at.up * n.y + at.forward * n.z;
                Vector3 expected = Vector3(toLocal * Vector4(world, 1.f));
                // Turned into the holder's space first and normalized last; the other way round
                // could end in different bits.
                Vector3 normal = Normalized(toLocalRot * wn);
                // No tolerance, because the claim is that a shared cross-section gives the very
                // same value as evaluating anew.
                ASSERT_EQ(std::memcmp(&m.vertices[v], &expected, sizeof expected), 0)
                    << ch.name << " copy " << i << " vertex " << k;
                ASSERT_EQ(std::memcmp(&m.normals[v], &normal, sizeof normal), 0) << ch.name << " copy " << i << " normal " << k;
                ASSERT_EQ(std::memcmp(&m.uv[v], &def.placed().uv[k], sizeof(Vector2)), 0) << ch.name << " copy " << i << " uv " << k;
            }
        }
    }
    // The count must come out even: a vertex left over would be one that no copy accounts for.
    EXPECT_EQ(v, m.vertices.size());
    ASSERT_EQ(m.submeshes.size(), 1u);
    EXPECT_EQ(m.submeshes[0], indices);
}

// A road placed again from exactly the same inputs shares the earlier mesh; any input that
// differs (curve, its kind or resolution, pose, name, channel settings, a mesh) gives the mesh a
// build of its own would give.
namespace {
// Pointers to components that the World owns. A test may destroy them before the World ends, after
// which the rig must not be used to reach them.
struct RoadRig {
    SplineComputer* spline = nullptr;
    SplineMesh* gen = nullptr;
};
// Takes nothing but fixed values and the name, so two calls give roads with equal inputs, in one
// World or in two. It does not build: the caller can still change something before
// RebuildImmediate().
RoadRig MakeRoad(vessa::testing::World& world, const std::string& name = "Road") {
    RoadRig rig;
    rig.spline = &MakeSpline(world, Spline::Type::CatmullRom, "track");
    rig.gen = &world.Spawn(name).AddComponent<SplineMesh>();
    // A mesh is then built only when a test asks for it.
    rig.gen->autoUpdate = false;
    rig.gen->SetSpline(rig.spline);
    MeshDefinition plane;
    plane.planeSegments = 4;
    plane.scale = {10, 1, 1};
    rig.gen->AddChannel("Road").AddMesh(plane);
    auto& posts = rig.gen->AddChannel("Posts");
    posts.type = SplineMeshChannel::Type::Place;
    posts.autoCount = false;
    posts.count = 12;
    posts.targetMaterialId = 1;
    posts.AddMesh();
    return rig;
}
// A copy of a mesh's contents that outlives the World it came from, so results of different Worlds
// can be compared.
struct MeshBytes {
    std::vector<Vector3> vertices, normals;
    std::vector<Vector2> uv;
    std::vector<std::vector<uint32_t>> submeshes;
    std::string name;
    explicit MeshBytes(const TriangleMesh& m)
        : vertices(m.vertices), normals(m.normals), uv(m.uv), submeshes(m.submeshes), name(m.name) {}
    bool operator==(const MeshBytes& o) const {
        // The sizes are compared first, since memcmp reads a.size() elements from both sides.
        // Comparing bytes is stricter than comparing floats: 0 and -0 count as different.
        auto same = [](const auto& a, const auto& b) {
            return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(a[0])) == 0;
        };
        return same(vertices, o.vertices) && same(normals, o.normals) && same(uv, o.uv) && submeshes == o.submeshes &&
               name == o.name;
    }
};
}  // namespace

TEST(SplineMesh, ARoadPlacedAgainSharesItsMeshOnlyWhenEveryInputMatches) {
    {
        vessa::testing::World world;
        RoadRig first = MakeRoad(world);
        first.gen->RebuildImmediate();
        // Kept to compare addresses. The contents are copied on the next line, so the later
        // comparison does not rest on this pointer.
        const TriangleMesh* built = &first.gen->mesh();
        MeshBytes original(*built);
        // Generator and spline both go, so the second road can get the mesh only from what is kept
        // beyond its first owner.
        Object::DestroyImmediate(&first.gen->figment());
        Object::DestroyImmediate(&first.spline->figment());
        RoadRig again = MakeRoad(world);
        again.gen->RebuildImmediate();
        EXPECT_EQ(&again.gen->mesh(), built) << "the same inputs share the kept mesh";
        EXPECT_TRUE(MeshBytes(again.gen->mesh()) == original);
    }
    // One input changed on a road that is otherwise equal; the text names the row in a failure.
    struct Case {
        const char* change;
        std::function<void(RoadRig&)> apply;
    };
    // Rows that alter the curve call RebuildImmediate() so that its samples follow. "the kind,
    // table unchanged" leaves that out on purpose: the samples stay equal and the type is the sole
    // difference, so comparing samples would not be enough to tell the roads apart. For pieces of
    // a channel, Refresh() follows the edit.
    const Case cases[] = {
        {"a point moves", [](RoadRig& r) { r.spline->SetPointPosition(3, {16, 0, 140}); r.spline->RebuildImmediate(); }},
        {"a point's size", [](RoadRig& r) { auto p = r.spline->GetPoint(2); p.size = 1.5f; r.spline->SetPoint(2, p); r.spline->RebuildImmediate(); }},
        {"the kind of curve", [](RoadRig& r) { r.spline->SetType(Spline::Type::BSpline); r.spline->RebuildImmediate(); }},
        {"the kind, table unchanged", [](RoadRig& r) { r.spline->type = Spline::Type::Linear; }},
        {"the sample rate", [](RoadRig& r) { r.spline->SetSampleRate(40); r.spline->RebuildImmediate(); }},
        {"the generator's pose", [](RoadRig& r) { r.gen->transform().SetPosition({0, 0.5f, 0}); }},
        {"the generator's name", [](RoadRig& r) { r.gen->figment().SetName("Road2"); }},
        {"a channel's clip range", [](RoadRig& r) { r.gen->GetChannel(0).SetClipRange(0.0, 0.75); }},
        {"a channel's count", [](RoadRig& r) { r.gen->GetChannel(1).count = 13; }},
        {"a channel's kind", [](RoadRig& r) { r.gen->GetChannel(1).type = SplineMeshChannel::Type::Extrude; }},
        {"a channel's material", [](RoadRig& r) { r.gen->GetChannel(1).targetMaterialId = 2; }},
        {"automatic count", [](RoadRig& r) { r.gen->GetChannel(0).autoCount = false; r.gen->GetChannel(0).count = 30; }},
        {"a mesh's scale", [](RoadRig& r) { r.gen->GetChannel(0).GetMesh(0).scale.x = 9; r.gen->GetChannel(0).Refresh(); }},
        {"a mesh's uv", [](RoadRig& r) { r.gen->GetChannel(0).GetMesh(0).uvScale.y = 2; r.gen->GetChannel(0).Refresh(); }},
        {"one more mesh", [](RoadRig& r) { r.gen->GetChannel(0).AddMesh(); }},
        {"one more channel", [](RoadRig& r) { r.gen->AddChannel("Extra").AddMesh(); }},
    };
    for (const Case& c : cases) {
        // Three results per row: the unchanged road, the changed road built while the unchanged
        // one is kept, and the changed road built with nothing kept.
        std::unique_ptr<MeshBytes> reused, fresh, original;
        {
            vessa::testing::World world;
            RoadRig rig = MakeRoad(world);
            rig.gen->RebuildImmediate();  // kept
            original = std::make_unique<MeshBytes>(rig.gen->mesh());
            // A second road with the same names and values in the same World, so before the change
            // is applied it would match the kept one.
            RoadRig other = MakeRoad(world);
            c.apply(other);
            other.gen->RebuildImmediate();
            reused = std::make_unique<MeshBytes>(other.gen->mesh());
        }
        {
            vessa::testing::World world;  // nothing kept
            RoadRig rig = MakeRoad(world);
            c.apply(rig);
            rig.gen->RebuildImmediate();
            fresh = std::make_unique<MeshBytes>(rig.gen->mesh());
        }
        // The two checks need each other. The first shows that the change was noticed, the second
        // that the road built instead is the right one: with 13 posts for 12, it must equal a 13
        // post road made from nothing.
        EXPECT_FALSE(*reused == *original) << c.change << ": the earlier road came back";
        EXPECT_TRUE(*reused == *fresh) << c.change;
    }
}

// A road's triangles are made when its mesh is first read, from the curve, pose, name and channels
// it was built from: whatever changes in between (or goes), the mesh is the one a build read at
// once gives.
TEST(SplineMesh, ARoadIsMadeWhenFirstReadFromWhatItWasBuiltFrom) {
    // The reference that every row is held against. It is a copy, so it survives the World in the
    // block below.
    std::unique_ptr<MeshBytes> atOnce;
    {
        vessa::testing::World world;
        RoadRig rig = MakeRoad(world);
        rig.gen->RebuildImmediate();
        // Reading mesh() directly after the rebuild leaves no time for a change in between.
        atOnce = std::make_unique<MeshBytes>(rig.gen->mesh());
    }
    struct Case {
        const char* change;
        std::function<void(RoadRig&)> apply;
    };
    // Here the change comes after the rebuild and before the first read, and it must leave no
    // trace in the mesh. In the row where the spline is destroyed, the mesh has to come from what
    // the rebuild took from it.
    const Case cases[] = {
        {"nothing", [](RoadRig&) {}},
        {"a point moves", [](RoadRig& r) { r.spline->SetPointPosition(3, {16, 0, 140}); r.spline->RebuildImmediate(); }},
        {"the kind of curve", [](RoadRig& r) { r.spline->type = Spline::Type::Linear; }},
        {"the spline goes", [](RoadRig& r) { Object::DestroyImmediate(&r.spline->figment()); }},
        {"the generator's pose", [](RoadRig& r) { r.gen->transform().SetPosition({0, 0.5f, 0}); }},
        {"the generator's name", [](RoadRig& r) { r.gen->figment().SetName("Road2"); }},
        {"a channel's count", [](RoadRig& r) { r.gen->GetChannel(1).count = 13; }},
        {"a mesh's scale", [](RoadRig& r) { r.gen->GetChannel(0).GetMesh(0).scale.x = 9; r.gen->GetChannel(0).Refresh(); }},
    };
    for (const Case& c : cases) {
        vessa::testing::World world;  // nothing kept
        RoadRig rig = MakeRoad(world);
        rig.gen->RebuildImmediate();
        // The rebuild alone makes no triangles; the call to mesh() two lines on does.
        EXPECT_FALSE(rig.gen->meshMade()) << c.change;
        c.apply(rig);
        EXPECT_TRUE(MeshBytes(rig.gen->mesh()) == *atOnce) << c.change;
        EXPECT_TRUE(rig.gen->meshMade()) << c.change;
    }
}

TEST(SplineComputer, ReadsAuthoredSettingsFromJson) {
    vessa::testing::World world;
    auto& f = world.Spawn("map");
    // Created by its registered name, the way authored content names components; the result is the
    // base type and needs the cast below.
    Component* c = f.AddComponent("vessa.SplineComputer");
    ASSERT_NE(c, nullptr);
    auto* s = dynamic_cast<SplineComputer*>(c);
    ASSERT_NE(s, nullptr);
    // Enums are stored as numbers: type 3 is Linear and updateMode 4 is None. A point may be a
    // bare position or an object with further fields, and the two forms can be mixed in one list.
    ReadInto(*s, R"({"type":3,"sampleMode":1,"updateMode":4,"sampleRate":12,"rebuildOnAwake":false,
        "points":[[0,0,0],{"position":[0,0,40],"size":2}],
        "triggerGroups":[{"name":"no_obstacle","triggers":[{"position":0.25},{"position":0.5},{"position":0.9}]}]})");
    s->RebuildImmediate();
    EXPECT_EQ(s->type, Spline::Type::Linear);
    EXPECT_EQ(s->updateMode, Spline::UpdateMode::None);
    EXPECT_EQ(s->pointCount(), 2);
    EXPECT_EQ(s->GetPoint(1).tangent, Vector3(0, 0, 40)) << "handles default to the position";
    EXPECT_DOUBLE_EQ(s->CalculateLength(), 40.0);
    // One segment at a rate of 12 gives 12 steps and so 13 samples, both ends included.
    EXPECT_EQ(s->sampleCount(), 13);
    // The first point has no size in the file and takes 1, the second has 2; halfway between them
    // the size is 1.5.
    EXPECT_FLOAT_EQ(s->Evaluate(0.5).size, 1.5f);
    ASSERT_NE(s->GetTriggerGroup("no_obstacle"), nullptr);
    EXPECT_EQ(s->GetTriggerGroup("no_obstacle")->triggers.size(), 3u);
    // Written and read back, the settings round-trip.
    auto& copy = world.Spawn("copy").AddComponent<SplineComputer>();
    // Goes through text, so a field that is written under one name and read under another would be
    // lost here.
    ReadInto(copy, WriteOut(*s));
    EXPECT_EQ(copy.points, s->points);
    EXPECT_EQ(copy.sampleRate, 12);
    // Comparing the complete text also covers the settings that have no check of their own above.
    EXPECT_EQ(WriteOut(copy), WriteOut(*s));

    // A damaged point is a clear error, not a silent zero.
    auto& bad = world.Spawn("bad").AddComponent<SplineComputer>();
    EXPECT_THROW(
        {
            json::Value v = json::Parse(R"({"points":["x"]})");
            reflect::Registry::Get().Find(std::type_index(typeid(bad)))->readJson(&bad, &v, nullptr);
        },
        json::JsonError);

    // On the same figment as the spline, so the generator works along that 40 unit line.
    auto& gen = f.AddComponent<SplineMesh>();
    ReadInto(gen, R"({"buildOnAwake":false,"autoUpdate":false,"channels":[{"name":"road","type":0,
        "autoCount":false,"count":4,"clipFrom":0.25,"clipTo":0.75,"targetMaterialId":0,"meshes":[{"scale":[8,1,1]}]}]})");
    // The channels were filled in by the reader and not through AddChannel(), so the generator is
    // refreshed before it builds.
    gen.Refresh();
    gen.RebuildImmediate();
    // The authored count of 4 applies because autoCount is off: 4 pieces of 48 indices.
    EXPECT_EQ(gen.mesh().submeshes.at(0).size(), 4u * 8 * 6);
    // The clip range 0.25 to 0.75 of a straight 40 unit line runs from z = 10 to z = 30, and no
    // vertex may lie outside it.
    for (auto& v : gen.mesh().vertices) {
        EXPECT_GE(v.z, 10.f - 1e-3f);
        EXPECT_LE(v.z, 30.f + 1e-3f);
    }
}

TEST(SampleCollection, EvaluatesAndTravelsWithinItsClipRange) {
    vessa::testing::World world;
    auto& s = MakeSpline(world, Spline::Type::CatmullRom);
    // A collection without samples has to answer with zeros.
    SampleCollection empty;
    EXPECT_EQ(empty.ClipPercent(0.5), 0.0) << "no samples";
    EXPECT_EQ(empty.EvaluatePosition(0.5), Vector3(0));

    SampleCollection c;
    // Copies the spline's samples along with their length, so the collection can evaluate and
    // travel by itself.
    s.GetSamples(c);
    ASSERT_EQ(c.Count(), s.samples().size());
    EXPECT_DOUBLE_EQ(c.length, s.CalculateLength());
    for (double p : {0.0, 0.2, 0.55, 1.0})
        EXPECT_LT(glm::length(c.EvaluatePosition(p) - s.EvaluatePosition(p, Spline::EvaluateMode::Cached)), 1e-4f);
    // Travel agrees with the spline's, and stops at the clip range.
    EXPECT_DOUBLE_EQ(c.Travel(0.1, 30.0, Spline::Direction::Forward), s.Travel(0.1, 30.0));
    // Set by hand after the copy. The samples stay complete; the range limits where travel may go
    // and how percents are converted.
    c.clipFrom = 0.2;
    c.clipTo = 0.6;
    double moved = 0;
    EXPECT_DOUBLE_EQ(c.Travel(0.5, 1e6, Spline::Direction::Forward, moved), 0.6);
    // Travel stops at 0.6, a tenth of the route from 0.5. The distance is measured on the full
    // length, not on that of the clipped part.
    EXPECT_NEAR(moved, 0.1 * c.length, 1e-9);
    EXPECT_DOUBLE_EQ(c.Travel(0.5, 1e6, Spline::Direction::Backward), 0.2);
    // Unclip maps 0..1 onto the range: 0.2 + 0.5 x (0.6 - 0.2) = 0.4. Clip is the inverse: (0.4 -
    // 0.2) / 0.4 = 0.5.
    EXPECT_DOUBLE_EQ(c.UnclipPercent(0.5), 0.4);
    EXPECT_DOUBLE_EQ(c.ClipPercent(0.4), 0.5);
    EXPECT_DOUBLE_EQ(c.UnclipPercent(0.0), 0.2);
    // 0.9 lies beyond the range and would map to 1.75; the result is held at 1.
    EXPECT_DOUBLE_EQ(c.ClipPercent(0.9), 1.0);
}

TEST(SplineComputer, DamagedSettingsStayBounded) {
    vessa::testing::World world;
    auto& s = world.Spawn("bad").AddComponent<SplineComputer>();
    s.SetPoints(std::vector<Vector3>{{0, 0, 0}, {0, 0, 10}, {5, 0, 20}});
    // Zero, negative and far too large. Three points make two segments, so at least one step each
    // gives 3 samples, and the upper limit of 1000 steps each gives 2001.
    for (int rate : {0, -7, 2000000000}) {
        s.sampleRate = rate;
        s.RebuildImmediate();
        EXPECT_GE(s.sampleCount(), 3);
        EXPECT_LE(s.sampleCount(), 2 * 1000 + 1);
    }
    // NaN compares false with everything, so it slips through plain range checks; a distance like
    // that must move nothing.
    EXPECT_DOUBLE_EQ(s.Travel(0.5, std::nan(""), Spline::Direction::Forward), 0.5);
    auto& f = world.Spawn("rider").AddComponent<SplineFollower>();
    f.SetSpline(&s);
    // A percent of NaN ends up as 0, the start of the route, and does not spread into positions.
    f.SetPercent(std::nan(""));
    EXPECT_DOUBLE_EQ(f.GetPercent(), 0.0);

    auto& gen = s.figment().AddComponent<SplineMesh>();
    auto& ch = gen.AddChannel("road");
    ch.autoCount = false;
    // Without a cap this count would ask for billions of vertices.
    ch.count = 1000000000;
    ch.AddMesh();
    gen.RebuildImmediate();
    // The default piece has 8 quads and so 16 triangles; 20000 copies of it make 320000. The
    // warning tells the author that the count was cut.
    EXPECT_EQ(gen.mesh().triangleCount(), 20000u * 16);
    EXPECT_TRUE(world.logs().Contains("copies capped at 20000", LogLevel::Warning));
}

TEST(SplineComputer, SampleModesPlaceTheStoredSamples) {
    vessa::testing::World world;
    auto& s = world.Spawn("modes").AddComponent<SplineComputer>();
    // A long straight, then a bend.
    s.SetPoints(std::vector<Vector3>{{0, 0, 0}, {0, 0, 50}, {0, 0, 100}, {0, 0, 150}, {30, 0, 180}, {60, 0, 180}});
    // Six points make five segments, so 8 steps each give 5 x 8 + 1 = 41 samples in the modes that
    // keep them all.
    s.sampleRate = 8;
    // evenPercents: neighbouring samples are the same percent apart. fewer: the mode leaves out
    // samples, so the count must be below 41.
    struct Case {
        Spline::SampleMode mode;
        bool evenPercents;
        bool fewer;
    };
    for (const Case& c : {Case{Spline::SampleMode::Default, false, false}, Case{Spline::SampleMode::Uniform, true, false},
                          Case{Spline::SampleMode::Optimized, false, true}}) {
        // The same component is switched from mode to mode, so each rebuild also has to replace
        // the samples of the mode before.
        s.SetSampleMode(c.mode);
        s.RebuildImmediate();
        const auto& smp = s.samples();
        if (c.fewer) {
            // On the long straight a few samples describe the line as well as many, which gives
            // this mode something to leave out.
            EXPECT_LT(smp.size(), 5u * 8 + 1);
        } else {
            EXPECT_EQ(smp.size(), 5u * 8 + 1);
        }
        // The two ends are present in every mode, the thinned one included; without them the start
        // or the finish could not be reached in cached mode.
        EXPECT_DOUBLE_EQ(smp.front().percent, 0.0);
        EXPECT_DOUBLE_EQ(smp.back().percent, 1.0);
        for (size_t i = 1; i < smp.size(); ++i) {
            // Strictly rising, so no two neighbours share a percent and interpolation between them
            // has no zero width to divide by.
            EXPECT_GT(smp[i].percent, smp[i - 1].percent);
            if (c.evenPercents) {
                // 1 / 40 = 0.025 between neighbours, which are therefore evenly spaced along the
                // length.
                EXPECT_NEAR(smp[i].percent - smp[i - 1].percent, 1.0 / (5 * 8), 1e-12);
            }
            // Each stored sample is the exact curve point at its percent.
            EXPECT_LT(glm::length(smp[i].position - s.EvaluatePosition(smp[i].percent)), 1e-3f);
        }
        // Cached evaluation stays close to the curve in every mode.
        for (double p = 0; p <= 1.0; p += 0.01)
            EXPECT_LT(glm::length(s.EvaluatePosition(p, Spline::EvaluateMode::Cached) - s.EvaluatePosition(p)), 0.6f)
                << reflect::EnumName(c.mode) << " at " << p;
    }
}
