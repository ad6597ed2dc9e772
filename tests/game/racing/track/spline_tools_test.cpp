// Spline tools and prototypes: distance travel, road sampling (plain and looping), the jump
// prototype's timings, roaming points.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/spline/SplineComputer.h"
#include "engine/testing/World.h"
#include "game/racing/track/SplineExtension.h"
#include "game/racing/track/SplineToolModule.h"

namespace {
// Runs the spline helpers over a straight linear road that starts at the origin, so a point's z is
// the distance travelled and the expected values can be worked out by hand. Straight rebuilds the
// spline at once, which lets a test sample it without stepping the world.
vessa::SplineComputer& Straight(vessa::testing::World& world, float length) {
    auto& s = world.Spawn("road").AddComponent<vessa::SplineComputer>();
    s.SetType(vessa::Spline::Type::Linear);
    s.SetPoints(std::vector<vessa::Vector3>{{0, 0, 0}, {0, 0, length}});
    s.RebuildImmediate();
    return s;
}
}  // namespace

TEST(SplineExtension, TravelAtTheEndsAndByNothingLeavesTheCollectionAlone) {
    vessa::testing::World world;
    // The sample collection is reached through a static call, so it is emptied first; a count
    // still at 0 after the three calls shows that they returned without sampling.
    SplineExtension::Samples().Clear();
    EXPECT_EQ(SplineExtension::Travel(1, 5, vessa::Spline::Direction::Forward), 1);
    EXPECT_EQ(SplineExtension::Travel(0, 5, vessa::Spline::Direction::Backward), 0);
    EXPECT_DOUBLE_EQ(SplineExtension::Travel(0.3, 0, vessa::Spline::Direction::Forward), 0.3);
    EXPECT_EQ(SplineExtension::Samples().Count(), 0u);
    auto& road = Straight(world, 100);
    EXPECT_NEAR(SplineExtension::EvaluatePositionByDistance(road, 25).z, 25.f, 0.05f);
}

TEST(RoadSampleData, PlainSamplesEveryRateUntilPastTheClipAndLoopingWrapsAtTheEnd) {
    vessa::testing::World world;
    auto& road = Straight(world, 100);
    Harrowdale::RoadSampleData plain(road, 1, 0.5f);
    ASSERT_EQ(plain.Points.size(), 4u);  // sums 0, 0.5, 1, 1.5
    EXPECT_FLOAT_EQ(plain.SampleTime, 1.5f);
    EXPECT_NEAR(plain.Points[1].z, 50.f, 0.05f);
    EXPECT_NEAR(plain.Points[2].z, 100.f, 0.05f);
    // The third sum already reaches the end of the road, so the fourth, past the clip, stays at z
    // 100.
    EXPECT_NEAR(plain.Points[3].z, 100.f, 0.05f);

    Harrowdale::RoadSampleData loop(road, 6, 1, 30);
    // Sampling begins one step in, not at 0. After 90 the next step would be 120, which wraps to
    // 20; after 80 it is 110, which wraps to 10.
    float expected[] = {30, 60, 90, 20, 50, 80, 10};
    ASSERT_GE(loop.Points.size(), 7u);
    for (int i = 0; i < 7; ++i) EXPECT_NEAR(loop.Points[i].z, expected[i], 0.05f) << i;
    Harrowdale::RoadSampleData whole(road, 2, 1, 100);
    // A step as long as the road lands on the end each time and must give 100, not wrap to 0.
    for (auto& p : whole.Points) EXPECT_NEAR(p.z, 100.f, 0.05f);
}

TEST(MotoJump, JumpTimingsFollowDistanceAndSpeed) {
    vessa::testing::World world;
    auto& jump = world.Spawn("moto").AddComponent<Harrowdale::MotoJump>();
    jump.Jump(50, true, 1, false, {0, 0, 0}, {0, 0, 50}, 100);
    // The world is not stepped after Jump, so these values come from the call itself.
    EXPECT_FLOAT_EQ(jump._duration, 50.1f);
    EXPECT_FLOAT_EQ(jump.EndHigh, 6.f);
    EXPECT_NEAR(jump._dropDownTime, 49.98f, 1e-4f);
    EXPECT_FLOAT_EQ(jump.TotalTime, 0.1f);
    EXPECT_TRUE(jump.IsJumping());
}

TEST(RoamingPoints, AddNamesAndGuidsRemoveByGuidOnly) {
    vessa::testing::World world;
    auto& road = Straight(world, 100);
    auto& points = world.Spawn("points").AddComponent<SplineToolModule::RoamingPoints>();
    points.AddPoint(road, 0.5);
    points.AddPoint(road, 1.0);
    ASSERT_EQ(points.Points.size(), 2u);
    EXPECT_EQ(points.Points[1].PointName, "漫游点 2");
    // The text form of a GUID has 32 hex digits and 4 hyphens.
    EXPECT_EQ(points.Points[0].Guid.size(), 36u);
    EXPECT_NEAR(points.Points[0].WorldPoint.z, 50.f, 0.05f);
    points.RemovePoint("no-such-guid");
    EXPECT_EQ(points.Points.size(), 2u);
    points.RemovePoint(points.Points[0].Guid);
    ASSERT_EQ(points.Points.size(), 1u);
    // The number in a name is fixed when the point is added, so the survivor stays 2 although it
    // is now first.
    EXPECT_EQ(points.Points[0].PointName, "漫游点 2");
}
