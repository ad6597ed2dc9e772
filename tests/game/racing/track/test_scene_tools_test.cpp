// Test-scene tools: the physics jump test, the track-loading driver's even spacing, and the merge
// of child splines and their meshes into one.
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

#include "engine/assets/Assets.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/spline/SplineComputer.h"
#include "engine/spline/SplineFollower.h"
#include "engine/spline/SplineMesh.h"
#include "engine/testing/World.h"
#include "game/racing/track/PathCombine.h"
#include "game/racing/track/PlayerTest.h"
#include "game/racing/track/TestLoadScene.h"

namespace {
// Builds small scenes for three track tools and checks what each leaves behind. Line gives them
// linear splines along z, so distances and percents follow from the points. PlayerTest reacts to
// stepped frames, a key and a trigger call, which makes the order and number of steps part of its
// test; TestLoadScene and PathCombine do their work inside one direct call.
vessa::SplineComputer& Line(vessa::Figment& f, std::vector<vessa::Vector3> points) {
    auto& s = f.AddComponent<vessa::SplineComputer>();
    s.SetType(vessa::Spline::Type::Linear);
    s.SetPoints(points);
    s.RebuildImmediate();
    return s;
}
}  // namespace

TEST(PlayerTest, KeyALeavesTheSplineAndALandingOnThePathTakesTheHitPercent) {
    vessa::testing::World world;
    auto& road = world.Spawn("road");
    auto& spline = Line(road, {{0, 0, 0}, {0, 0, 100}});
    auto& rider = world.Spawn("rider");
    auto& follower = rider.AddComponent<vessa::SplineFollower>();
    follower.SetSpline(&spline);
    follower.follow = true;
    follower.SetPercent(0.25);
    auto& body = rider.AddComponent<vessa::Rigidbody>();
    body.isKinematic = true;
    auto& test = rider.AddComponent<PlayerTest>();
    test.curvexRider = &follower;
    world.Step(2);
    // The test never assigns rb; the component has to find the body on its own figment during the
    // first steps.
    ASSERT_EQ(test.rb.get(), &body);

    vessa::Input::SetKey(vessa::KeyCode::A, true);
    world.Step(1);
    EXPECT_FALSE(body.isKinematic);
    EXPECT_FALSE(follower.follow);
    // The follower is still running while the world steps, so the percent is only expected near
    // 0.25.
    EXPECT_NEAR(test.startLeaveGroundSplinePercent, 0.25, 0.01);
    EXPECT_TRUE(world.logs().Contains("开始离地游戏时间: "));
    // Released so that the 30 steps further down do not see the key held.
    vessa::Input::SetKey(vessa::KeyCode::A, false);

    // The ray along the spline hits at 60 % of the road.
    vessa::SplineComputer::SetLineCaster([&](const vessa::Vector3& from, const vessa::Vector3& to, int, bool,
                                             vessa::RaycastHit& hit) {
        // A piece of the ray hits only if it starts at or before z 60 and ends beyond it. A piece
        // from 50 to 60 misses and one from 60 to 70 hits at distance 0, so a chain of pieces
        // meets the point once.
        if (from.z > 60 || to.z <= 60) return false;
        hit.point = {0, 0, 60};
        hit.distance = 60 - from.z;
        return true;
    });
    vessa::RaycastHit expectedHit;
    double expectedPercent = 0;
    // The expected percent comes from the spline's own raycast, which allows the tight 1e-9
    // comparison below. The check above 0.5 keeps it clearly apart from the 0.25 at which the
    // rider left.
    ASSERT_TRUE(spline.Raycast(expectedHit, expectedPercent, ~0, 1, 0, 1, true));
    ASSERT_GT(expectedPercent, 0.5);
    auto& path = world.Spawn("PathTrigger");
    path.SetTag("Path");
    auto& trigger = path.AddComponent<vessa::BoxCollider>();
    trigger.isTrigger = true;
    test.OnTriggerEnter(trigger);  // at once: too soon after leaving the ground
    EXPECT_FALSE(follower.follow);
    // The trigger call before and after these steps is the same; only the time since take-off
    // differs, and that decides whether it counts as a landing.
    world.Step(30);
    test.OnTriggerEnter(trigger);
    // The line caster is static, shared by all splines, so it is taken out before other tests run.
    vessa::SplineComputer::SetLineCaster(nullptr);
    EXPECT_TRUE(follower.follow);
    EXPECT_NEAR(follower.GetPercent(), expectedPercent, 1e-9);
    EXPECT_TRUE(world.logs().Contains("with percent"));
}

TEST(PlayerTest, WithoutARigidBodyItSaysSoAndKeyADoesNothing) {
    vessa::testing::World world;
    auto& rider = world.Spawn("rider");
    auto& follower = rider.AddComponent<vessa::SplineFollower>();
    auto& test = rider.AddComponent<PlayerTest>();
    test.curvexRider = &follower;
    world.Step(1);
    EXPECT_TRUE(world.logs().Contains("未找到 Rigidbody 组件，请确保将 Rigidbody 附加到该物体上。", vessa::LogLevel::Error));
    vessa::Input::SetKey(vessa::KeyCode::A, true);
    world.Step(1);
    // Nothing here sets follow, so it must be true by default and stay so: without a body the key
    // may not take the rider off the spline.
    EXPECT_TRUE(follower.follow);
}

TEST(TestLoadScene, ObjectsEverySpacingAlongTheSplineAndAClearErrorWithoutOne) {
    vessa::testing::World world;
    // At a spacing of 100 a track of 250 gets objects at 0, 100 and 200; the next would be at 300,
    // past the end, and none is put at 250 itself.
    auto& spline = Line(world.Spawn("track"), {{0, 0, 0}, {0, 0, 250}});
    auto& loader = world.Spawn("loader").AddComponent<TestLoadScene>();
    vessa::Template cube;
    cube.tree = vessa::json::Parse(R"({"name": "Cube"})");
    // Counted with inactive objects included, so that a helper object left behind would show in
    // the total as well.
    const size_t before = vessa::FindObjectsOfType<vessa::Transform>(true).size();
    loader.CreateObstacle(&spline, &cube);
    std::vector<float> zs;
    for (auto* t : vessa::FindObjectsOfType<vessa::Transform>(true))
        if (t->figment().name() == "Cube") zs.push_back(t->position().z);
    // The search promises no useful order, so the positions are sorted before they are compared.
    std::sort(zs.begin(), zs.end());
    ASSERT_EQ(zs.size(), 3u);
    EXPECT_NEAR(zs[0], 0, 0.05);
    EXPECT_NEAR(zs[1], 100, 0.05);
    EXPECT_NEAR(zs[2], 200, 0.05);
    EXPECT_EQ(vessa::FindObjectsOfType<vessa::Transform>(true).size(), before + 3);
    // The missing spline has to end in a logged error, not a crash.
    loader.CreateObstacle(nullptr, &cube);
    EXPECT_TRUE(world.logs().Contains("请设置 Curvex 和要生成的对象。", vessa::LogLevel::Error));
}

// Two child splines sharing their joint, each with an extruded mesh of its own material.
TEST(PathCombine, MergesChildSplinesAndTheirMeshesIntoOne) {
    vessa::testing::World world;
    auto& host = world.Spawn("Path");
    auto& first = world.Spawn("RoadA");
    first.transform().SetParent(&host.transform());
    // RoadA covers 60 units and RoadB 40, and both hold the point at z 60. Merged, that makes 3 +
    // 3 - 1 = 5 points over 100 units.
    auto& a = Line(first, {{0, 0, 0}, {0, 0, 30}, {0, 0, 60}});
    auto& second = world.Spawn("RoadB");
    second.transform().SetParent(&host.transform());
    auto& b = Line(second, {{0, 0, 60}, {0, 0, 80}, {0, 0, 100}});
    auto& models = world.Spawn("Models");
    auto matA = std::make_shared<vessa::Material>(), matB = std::make_shared<vessa::Material>();
    // The meshes hang under a root of their own, apart from the splines, so each is tied to its
    // road only by the spline set on it.
    for (auto [spline, mat, name] : {std::tuple{&a, matA, "MeshA"}, std::tuple{&b, matB, "MeshB"}}) {
        auto& m = world.Spawn(name);
        m.transform().SetParent(&models.transform());
        auto& gen = m.AddComponent<vessa::SplineMesh>();
        gen.SetSpline(spline);
        gen.AddChannel("road").AddMesh();
        m.AddComponent<vessa::MeshRenderer>().sharedMaterials = {mat};
    }
    auto& combine = host.AddComponent<PathCombine>();
    combine.modelRoot = &models.transform();
    combine.ConnectSplines();

    auto* merged = host.GetComponent<vessa::SplineComputer>();
    ASSERT_NE(merged, nullptr);
    EXPECT_EQ(merged->pointCount(), 5);  // the shared joint once
    EXPECT_NEAR(merged->CalculateLength(), 100, 0.01);
    ASSERT_EQ(combine.childrenSplineMeshList.size(), 2u);
    // Each part's clip range is its share of the merged length: RoadA ends at 60 / 100 = 0.6,
    // where RoadB begins, and RoadB runs on to 1.
    EXPECT_DOUBLE_EQ(combine.childrenSplineMeshList[0].clipFrom, 0);
    EXPECT_NEAR(combine.childrenSplineMeshList[0].clipTo, 0.6, 1e-6);
    EXPECT_NEAR(combine.childrenSplineMeshList[1].clipTo, 1.0, 1e-6);
    vessa::SplineMesh* mesh = combine.newSplineMesh.get();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->spline(), merged);
    ASSERT_EQ(mesh->GetChannelCount(), 2);
    // Channels are named after the figment that held the spline, RoadA, not after the one that
    // held the mesh, MeshA.
    EXPECT_EQ(mesh->GetChannel(0).name, "RoadAchannel");
    EXPECT_EQ(mesh->GetChannel(1).name, "RoadBchannel");
    // The id is an index into the merged renderer's materials, so channel 1 draws with matB only
    // while that list keeps the order of the channels.
    EXPECT_EQ(mesh->GetChannel(1).targetMaterialId, 1);
    EXPECT_NEAR(mesh->GetChannel(1).clipFrom, 0.6, 1e-6);
    EXPECT_EQ(mesh->GetChannel(0).GetMeshCount(), 1);
    // The merged renderer sits on the model root itself, so removing the root's children leaves it
    // in place.
    auto* renderer = models.GetComponent<vessa::MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->sharedMaterials, (std::vector<std::shared_ptr<vessa::Material>>{matA, matB}));
    EXPECT_GT(mesh->mesh().vertices.size(), 0u);
    // The children are gone; the merged parts stay.
    EXPECT_TRUE(host.transform().children().empty());
    EXPECT_TRUE(models.transform().children().empty());
    EXPECT_TRUE(world.logs().Contains("合并完成"));
}
