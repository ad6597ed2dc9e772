/*
 * Checks small helpers that do not depend on each other: the frame rate label, 2D geometry and
 * curves, a keyed asset list and the multicast event. Tests that touch the engine open a world
 * first, while the geometry and event tests work on plain values. The geometry cases are mostly
 * edge cases, such as touching ends, parallel lines, either winding and too few points, since
 * callers depend on what comes back there.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Figment.h"
#include "engine/gui/GUI.h"
#include "engine/testing/World.h"
#include "framework/assetsgroup/AssetsGroup.h"
#include "framework/utils/FPSRenderer.h"
#include "framework/utils/Math2D.h"
#include "framework/common/Delegate.h"

using namespace BrindleUtils;
using vessa::Vector2;

TEST(FPSRenderer, LabelSizeFollowsTheScreen) {
    struct Case {
        int w, h;
        float height;
        int font;
    };
    // The expected height is 3% of 1920 in portrait and 5% of 1080 in landscape. For 700x400, 5%
    // would be only 20, but 24 is expected. The font size is the height as a whole number, with
    // 57.6 rounded up to 58.
    for (const Case& c : std::vector<Case>{{1080, 1920, 57.6f, 58}, {1920, 1080, 54.f, 54}, {700, 400, 24.f, 24}}) {
        vessa::testing::World world;
        // Set before the renderer is first asked for in this world, so the label is laid out for
        // this screen.
        vessa::Screen::SetSize(c.w, c.h);
        auto& fps = FPSRenderer::Instance();
        EXPECT_FLOAT_EQ(fps.rect().height, c.height) << c.w << "x" << c.h;
        EXPECT_EQ(fps.rect().x, 20);
        EXPECT_EQ(fps.rect().y, 10);
        EXPECT_EQ(fps.rect().width, static_cast<float>(c.w));
        EXPECT_EQ(fps.style().fontSize, c.font);
    }
}

TEST(FPSRenderer, SamplesOnceASecondAndDrawsItsLabel) {
    vessa::testing::World world;
    auto& fps = FPSRenderer::Instance();
    EXPECT_EQ(&fps, &FPSRenderer::Instance());
    EXPECT_TRUE(fps.figment().keptAcrossScenes());
    world.Step(59);  // under a second: no sample yet
    EXPECT_EQ(fps.FrameNum, 0);
    world.Step(31);  // 90 frames over 1.5 s
    // FrameNum keeps the last sample. At 1.5 s only the first has been taken, as the next is due a
    // second after it.
    EXPECT_EQ(fps.FrameNum, 60);
    const auto& draws = vessa::GUI::DrawList();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].text, "FPS 60");
    EXPECT_EQ(draws[0].color, vessa::Color(0, 1, 0, 1));
}

TEST(Math2D, RotationIntersectionAndTriangles) {
    // The angle is in degrees and turns counterclockwise, from the x axis to the y axis. The
    // result is compared with a tolerance, since a right angle is not exact in floating-point
    // radians.
    Vector2 r = Math2D::Rotate({1, 0}, 90);
    EXPECT_NEAR(r.x, 0, 1e-6);
    EXPECT_NEAR(r.y, 1, 1e-6);
    Vector2 p;
    EXPECT_TRUE(Math2D::CalculateIntersection({0, 0}, {2, 2}, {0, 2}, {2, 0}, p));
    EXPECT_EQ(p, Vector2(1, 1));
    EXPECT_TRUE(Math2D::CalculateIntersection({0, 0}, {1, 0}, {1, 0}, {1, 5}, p));  // touching at an end
    EXPECT_EQ(p, Vector2(1, 0));
    EXPECT_FALSE(Math2D::CalculateIntersection({0, 0}, {1, 0}, {0, 1}, {1, 1}, p));  // parallel
    // Without a single crossing point the output is overwritten with NaN, so a caller must check
    // the return value before using it.
    EXPECT_TRUE(std::isnan(p.x) && std::isnan(p.y));
    // The lines y = x and x + y = 3 cross at (1.5, 1.5), past the end of the first segment at (1,
    // 1).
    EXPECT_FALSE(Math2D::CalculateIntersection({0, 0}, {1, 1}, {3, 0}, {2, 1}, p));  // lines meet beyond the segments
    // Hits come back in the order of the list, and the parallel second line adds no entry.
    auto hits = Math2D::CalculateIntersection(Line({0, 0}, {4, 0}), {Line({1, -1}, {1, 1}), Line({0, 1}, {4, 1}),
                                                                       Line({3, -1}, {3, 1})});
    EXPECT_EQ(hits, (std::vector<Vector2>{{1, 0}, {3, 0}}));
    // Swapping b and c reverses the winding, and the answers must not change. A corner counts as
    // inside.
    for (bool clockwise : {false, true}) {
        Vector2 a{0, 0}, b = clockwise ? Vector2{0, 2} : Vector2{2, 0}, c = clockwise ? Vector2{2, 0} : Vector2{0, 2};
        EXPECT_TRUE(Math2D::PointInTriangle({0, 0}, a, b, c));
        EXPECT_TRUE(Math2D::PointInTriangle({0.5f, 0.5f}, a, b, c));
        EXPECT_FALSE(Math2D::PointInTriangle({2, 2}, a, b, c));
    }
}

TEST(Math2D, BezierAndConvexHull) {
    vessa::Vector3 point, dir;
    BezierUtils::MissileBezierCurve({0, 0, 0}, {1, 2, 0}, {3, 0, 0}, 0, point, dir);
    EXPECT_EQ(point, vessa::Vector3(0, 0, 0));
    // The direction is the curve's derivative and is not normalized: at 0 it is twice the control
    // point minus the start, 2 * (1, 2, 0), and at 1 twice the end minus the control point, 2 *
    // (2, -2, 0).
    EXPECT_EQ(dir, vessa::Vector3(2, 4, 0));
    BezierUtils::MissileBezierCurve({0, 0, 0}, {1, 2, 0}, {3, 0, 0}, 1, point, dir);
    EXPECT_EQ(point, vessa::Vector3(3, 0, 0));
    EXPECT_EQ(dir, vessa::Vector3(4, -4, 0));

    using Pts = std::vector<Vector2>;
    struct Case {
        Pts in, out;
    };
    // The hull starts at the leftmost point and runs clockwise. Interior points and points on a
    // straight edge are left out, so three points in a row give just the two ends, and a single
    // point gives an empty hull.
    for (Case c : std::vector<Case>{{{{0, 0}, {1, 1}, {2, 0}}, {{0, 0}, {1, 1}, {2, 0}}},
                                    {{{0, 0}, {0, 1}, {1, 0}, {1, 1}, {0.5f, 0.5f}}, {{0, 0}, {0, 1}, {1, 1}, {1, 0}}},
                                    {{{0, 0}, {1, 0}, {2, 0}}, {{0, 0}, {2, 0}}},
                                    {{{5, 5}}, {}}}) {
        Pts original = c.in;
        EXPECT_EQ(ConvexHull::ComputeConvexHull(c.in, false), c.out);
        EXPECT_EQ(c.in, original);  // not sorted in place
    }
}

TEST(AssetsGroup, KeysMapToAssetsInFirstOccurrenceOrder) {
    vessa::testing::World world;
    auto text = [](const char* address) { return vessa::AssetRef<vessa::Asset>(address); };
    BrindleAssetsGroup::TextAssetGrouping group;
    // No catalog entry behind these addresses: the references read as none, which is enough here.
    group.m_Objects = {text("a1"), text("b"), text("a2")};
    group.m_Paths = {"a", "b", "a"};
    // Three pairs give two entries because "a" occurs twice; it keeps its first position.
    EXPECT_EQ(group.AssetsMap().size(), 2u);
    EXPECT_EQ(group.AssetsMap().begin()->first, "a");
    EXPECT_TRUE(group.Has("b"));
    EXPECT_FALSE(group.Has("c"));
    EXPECT_EQ(group.GetOrDefault("c"), nullptr);
    EXPECT_THROW(group.Get("c"), Brindle::KeyNotFoundException);
    group.m_Paths = {"x"};
    EXPECT_FALSE(group.Has("x"));  // not seen until the map is cleared
    group.ClearAssetsMap();
    EXPECT_TRUE(group.Has("x"));
    EXPECT_EQ(group.AssetsMap().size(), 1u);  // the longer list's tail is ignored
}

// The multicast callback list while it is being invoked: a listener removed by an earlier one is
// skipped, one added meanwhile waits for the next call, and one that removes itself finishes its
// call with its captured state intact.
TEST(MulticastEvent, ChangesDuringAnInvokeTakeEffectSafely) {
    Brindle::Event<int> event;
    std::vector<std::string> calls;
    int second = 0, self = 0;
    event.Add([&](int v) {
        calls.push_back("first " + std::to_string(v));
        event.Remove(second);
        // Each call of the first listener adds one more of these. The one added during Invoke(2)
        // waits in turn, so "added 2" appears only once.
        event.Add([&](int w) { calls.push_back("added " + std::to_string(w)); });
    });
    second = event.Add([&](int v) { calls.push_back("second " + std::to_string(v)); });
    auto label = std::make_shared<std::string>("self");
    // self is captured by reference because the token is known only after Add returns. label is
    // captured by value, so the string lives in the listener's own state and would be lost if
    // removal destroyed that state in mid-call.
    self = event.Add([&, label](int v) {
        event.Remove(self);
        calls.push_back(*label + " " + std::to_string(v));  // still alive after removing itself
    });
    EXPECT_EQ(event.Count(), 3u);
    event.Invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "self 1"}));
    EXPECT_EQ(event.Count(), 2u);  // first, added
    calls.clear();
    event.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 2", "added 2"}));
    event.Clear();
    EXPECT_FALSE(event.HasListeners());
}
