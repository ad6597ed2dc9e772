#include <gtest/gtest.h>

#include "engine/core/Figment.h"
#include "engine/testing/World.h"

using namespace vessa;

static void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Transform, EulerAnglesRoundTripAndAxisConventions) {
    struct Case { Vector3 euler; Vector3 forward; };
    const Case cases[] = {
        {{0, 90, 0}, {1, 0, 0}},
        {{0, -90, 0}, {-1, 0, 0}},
        {{90, 0, 0}, {0, -1, 0}},   // pitching down by +x
        {{0, 0, 90}, {0, 0, 1}},    // roll keeps forward
        {{30, 45, 10}, {0, 0, 0}},
    };
    for (auto& c : cases) {
        Quaternion q = Euler(c.euler);
        Vector3 back = EulerAngles(q);
        ExpectNear(Euler(back) * Vec3::forward, q * Vec3::forward);
        ExpectNear(Euler(back) * Vec3::up, q * Vec3::up);
        if (c.forward != Vector3(0)) ExpectNear(q * Vec3::forward, c.forward);
    }
    ExpectNear(EulerAngles(Euler(30, 45, 10)), {30, 45, 10}, 1e-3f);
    ExpectNear(EulerAngles(Euler(0, -90, 0)), {0, 270, 0}, 1e-3f);
}

TEST(Transform, WorldAndLocalSpacesThroughParents) {
    vessa::testing::World world;
    auto& parent = world.Spawn("parent");
    auto& child = world.Spawn("child");
    parent.transform().SetPosition({10, 0, 0});
    parent.transform().SetRotation(Euler(0, 90, 0));
    parent.transform().SetLocalScale({2, 2, 2});
    child.transform().SetParent(&parent.transform(), false);
    child.transform().SetLocalPosition({0, 0, 1});
    ExpectNear(child.transform().position(), {12, 0, 0});
    ExpectNear(parent.transform().InverseTransformPoint({12, 0, 0}), {0, 0, 1});
    ExpectNear(parent.transform().TransformDirection({0, 0, 1}), {1, 0, 0});
    ExpectNear(parent.transform().TransformVector({0, 0, 1}), {2, 0, 0});

    // Re-parenting with world position kept.
    auto& other = world.Spawn("other");
    other.transform().SetPosition({0, 5, 0});
    child.transform().SetParent(&other.transform(), true);
    ExpectNear(child.transform().position(), {12, 0, 0});
    ExpectNear(child.transform().localPosition(), {12, -5, 0});
    ExpectNear(child.transform().lossyScale(), {2, 2, 2});

    child.transform().SetPosition({1, 1, 1});
    ExpectNear(child.transform().localPosition(), {1, -4, 1});
}

TEST(Transform, SiblingOrderAndFindByPath) {
    vessa::testing::World world;
    auto& root = world.Spawn("root");
    std::vector<Figment*> kids;
    for (std::string n : {"a", "b", "c"}) {
        kids.push_back(&world.Spawn(n));
        kids.back()->transform().SetParent(&root.transform());
    }
    kids[2]->transform().SetSiblingIndex(0);
    EXPECT_EQ(root.transform().GetChild(0), &kids[2]->transform());
    EXPECT_EQ(kids[0]->transform().GetSiblingIndex(), 1);
    kids[2]->transform().SetAsLastSibling();
    EXPECT_EQ(kids[2]->transform().GetSiblingIndex(), 2);
    auto& deep = world.Spawn("deep");
    deep.transform().SetParent(&kids[1]->transform());
    EXPECT_EQ(root.transform().Find("b/deep"), &deep.transform());
    EXPECT_EQ(deep.transform().PathFrom(&root.transform()), "b/deep");
    EXPECT_EQ(root.transform().Find("b/missing"), nullptr);
    // A cycle is refused.
    root.transform().SetParent(&deep.transform());
    EXPECT_EQ(root.transform().parent(), nullptr);
}

// World poses read once are kept; every kind of change above a transform must still reach it.
TEST(Transform, WorldPoseFollowsEveryChangeAboveIt) {
    vessa::testing::World world;
    Figment& a = world.Spawn("A");
    Figment& b = world.Spawn("B");
    Figment& c = world.Spawn("C");
    Figment& other = world.Spawn("Other");
    b.transform().SetParent(&a.transform());
    c.transform().SetParent(&b.transform());
    c.transform().SetLocalPosition({0, 0, 1});
    other.transform().SetPosition({0, 100, 0});
    auto expectAt = [&](const Vector3& want, const char* after) {
        Vector3 p = c.transform().position();  // read twice: the kept value must match too
        EXPECT_NEAR(glm::distance(p, want), 0.f, 1e-4f) << after;
        EXPECT_NEAR(glm::distance(c.transform().position(), want), 0.f, 1e-4f) << after;
        EXPECT_NEAR(glm::distance(c.transform().InverseTransformPoint(want), Vector3(0)), 0.f, 1e-4f) << after;
    };
    expectAt({0, 0, 1}, "start");
    a.transform().SetPosition({10, 0, 0});
    expectAt({10, 0, 1}, "grandparent moved");
    a.transform().SetRotation(Euler(0, 90, 0));
    expectAt({11, 0, 0}, "grandparent turned");
    EXPECT_NEAR(glm::distance(c.transform().forward(), Vector3(1, 0, 0)), 0.f, 1e-4f);
    b.transform().SetLocalScale({2, 2, 2});
    expectAt({12, 0, 0}, "parent scaled");
    b.transform().RotateAround(a.transform().position(), Vec3::up, 90);
    expectAt({10, 0, -2}, "parent turned about the grandparent");
    b.transform().SetParent(&other.transform(), false);
    expectAt({2, 100, 0}, "parent moved under another, local values kept");
    EXPECT_NEAR(glm::distance(c.transform().forward(), Vector3(1, 0, 0)), 0.f, 1e-4f);
    c.transform().SetParent(nullptr);
    other.transform().SetPosition({0, 0, 0});
    expectAt({2, 100, 0}, "detached, then the old ancestor moved");
    c.transform().SetParent(&a.transform(), true);
    a.transform().Translate({0, 5, 0}, false);
    expectAt({2, 105, 0}, "reattached keeping its pose, then the new parent moved");
}
