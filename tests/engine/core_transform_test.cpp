/*
 * Checks transforms and the math under them: conversions between spaces, the hierarchy, cached
 * poses with their versions, and component lookup by type. The early tests compare with a
 * tolerance against positions worked out by hand. Those on matrices, RotateAround and quaternions
 * compare bytes with the same calculation written in glm's operators, so even a change in the
 * order of operations can fail them. The caching tests read a value first, so that a kept copy can
 * exist, then write and read again; without the first read a stale copy would go unnoticed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Figment.h"
#include "engine/testing/World.h"

using namespace vessa;

static void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// Different Euler angles can describe one rotation, so the round trip compares what the rotations
// do to forward and up, two directions that together fix a rotation, and not the angles
// themselves.
TEST(Transform, EulerAnglesRoundTripAndAxisConventions) {
    struct Case { Vector3 euler; Vector3 forward; };
    // A zero forward means that the row has no expected direction; the loop then checks the round
    // trip alone.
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
    // Angles are read back as positive values: -90 about y returns as 270.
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
    // The local point (0, 0, 1) is scaled to (0, 0, 2), turned 90 degrees about y to (2, 0, 0) and
    // moved by the parent's (10, 0, 0), which gives (12, 0, 0).
    ExpectNear(child.transform().position(), {12, 0, 0});
    ExpectNear(parent.transform().InverseTransformPoint({12, 0, 0}), {0, 0, 1});
    // A direction is turned only and keeps its length; a vector takes the parent's scale as well,
    // hence 1 here and 2 below.
    ExpectNear(parent.transform().TransformDirection({0, 0, 1}), {1, 0, 0});
    ExpectNear(parent.transform().TransformVector({0, 0, 1}), {2, 0, 0});

    // Re-parenting with world position kept.
    auto& other = world.Spawn("other");
    other.transform().SetPosition({0, 5, 0});
    // Keeping the world pose means rewriting the local values: (12, 0, 0) under a parent at (0, 5,
    // 0) becomes (12, -5, 0), and the scale of 2 inherited so far has to move into the child
    // itself.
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
    // The order becomes c, a, b, so "a" moves from index 0 to 1. SetAsLastSibling then restores a,
    // b, c.
    kids[2]->transform().SetSiblingIndex(0);
    EXPECT_EQ(root.transform().GetChild(0), &kids[2]->transform());
    EXPECT_EQ(kids[0]->transform().GetSiblingIndex(), 1);
    kids[2]->transform().SetAsLastSibling();
    EXPECT_EQ(kids[2]->transform().GetSiblingIndex(), 2);
    auto& deep = world.Spawn("deep");
    deep.transform().SetParent(&kids[1]->transform());
    // Paths are relative to the transform asked and leave out its own name; PathFrom gives the
    // same string that Find takes.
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
    // Also takes the wanted point back into C's space, where it must be the origin. This checks
    // the inverse matrix, which could be stale on its own.
    auto expectAt = [&](const Vector3& want, const char* after) {
        Vector3 p = c.transform().position();  // read twice: the kept value must match too
        EXPECT_NEAR(glm::distance(p, want), 0.f, 1e-4f) << after;
        EXPECT_NEAR(glm::distance(c.transform().position(), want), 0.f, 1e-4f) << after;
        EXPECT_NEAR(glm::distance(c.transform().InverseTransformPoint(want), Vector3(0)), 0.f, 1e-4f) << after;
    };
    expectAt({0, 0, 1}, "start");
    a.transform().SetPosition({10, 0, 0});
    expectAt({10, 0, 1}, "grandparent moved");
    // C's offset (0, 0, 1) turns to (1, 0, 0), added to A's (10, 0, 0).
    a.transform().SetRotation(Euler(0, 90, 0));
    expectAt({11, 0, 0}, "grandparent turned");
    EXPECT_NEAR(glm::distance(c.transform().forward(), Vector3(1, 0, 0)), 0.f, 1e-4f);
    b.transform().SetLocalScale({2, 2, 2});
    expectAt({12, 0, 0}, "parent scaled");
    // B sits at A's position, so this changes its rotation and not its place. The two quarter
    // turns together take C's scaled offset (0, 0, 2) to (0, 0, -2).
    b.transform().RotateAround(a.transform().position(), Vec3::up, 90);
    expectAt({10, 0, -2}, "parent turned about the grandparent");
    // A's turn and position drop out, while B keeps its own quarter turn and scale of 2: C's
    // offset is (2, 0, 0) again, now from (0, 100, 0).
    b.transform().SetParent(&other.transform(), false);
    expectAt({2, 100, 0}, "parent moved under another, local values kept");
    EXPECT_NEAR(glm::distance(c.transform().forward(), Vector3(1, 0, 0)), 0.f, 1e-4f);
    // Without a second argument SetParent keeps the world pose, so C stays put, and moving Other
    // afterwards must not reach it.
    c.transform().SetParent(nullptr);
    other.transform().SetPosition({0, 0, 0});
    expectAt({2, 100, 0}, "detached, then the old ancestor moved");
    c.transform().SetParent(&a.transform(), true);
    a.transform().Translate({0, 5, 0}, false);
    expectAt({2, 105, 0}, "reattached keeping its pose, then the new parent moved");
}

// Writing the pose a transform already holds changes nothing a reader can see, and its pose
// version stays (readers that cache by version keep their work); a different value moves it.
TEST(Transform, WritingTheHeldPoseKeepsItsVersion) {
    vessa::testing::World world;
    Figment& parent = world.Spawn("Parent");
    Figment& child = world.Spawn("Child");
    child.transform().SetParent(&parent.transform());
    child.transform().SetLocalPosition({0, 0, 2});
    // same writes the pose the loop has just set, other a different one. The row "turned" changes
    // nothing but the rotation and "moved" nothing but the position, so a setter that compared
    // only one of the two would fail one of them.
    struct Case {
        const char* write;
        std::function<void(Transform&)> same, other;
    };
    const Case cases[] = {
        {"local position", [](Transform& t) { t.SetLocalPosition({1, 2, 3}); },
         [](Transform& t) { t.SetLocalPosition({2, 2, 3}); }},
        {"local rotation", [](Transform& t) { t.SetLocalRotation(Identity()); },
         [](Transform& t) { t.SetLocalRotation(Euler(0, 45, 0)); }},
        {"local scale", [](Transform& t) { t.SetLocalScale({1, 1, 1}); }, [](Transform& t) { t.SetLocalScale({2, 2, 2}); }},
        {"position", [](Transform& t) { t.SetPosition({1, 2, 3}); }, [](Transform& t) { t.SetPosition({0, 0, 0}); }},
        {"rotation", [](Transform& t) { t.SetRotation(Identity()); }, [](Transform& t) { t.SetRotation(Euler(10, 0, 0)); }},
        {"position and rotation, turned", [](Transform& t) { t.SetPositionAndRotation({1, 2, 3}, Identity()); },
         [](Transform& t) { t.SetPositionAndRotation({1, 2, 3}, Euler(10, 0, 0)); }},
        {"position and rotation, moved", [](Transform& t) { t.SetPositionAndRotation({1, 2, 3}, Identity()); },
         [](Transform& t) { t.SetPositionAndRotation({0, 0, 0}, Identity()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.write);
        Transform& p = parent.transform();
        // Back to the common start, as the previous case left another pose behind. The parent is a
        // root with no turn and unit scale, so its world and local values agree and the same
        // numbers serve both kinds of setter.
        p.SetLocalPosition({1, 2, 3});
        p.SetLocalRotation(Identity());
        p.SetLocalScale({1, 1, 1});
        // Read before the versions are taken, so that the child's world matrix is up to date and a
        // later change has something to invalidate.
        const Matrix4x4 childWorld = child.transform().localToWorldMatrix();  // cached from here on
        const uint64_t mine = p.poseVersion(), below = child.transform().poseVersion();
        c.same(p);
        EXPECT_EQ(p.poseVersion(), mine);
        // A needless change of version would spread downward too, so the child's version is
        // checked with the parent's.
        EXPECT_EQ(child.transform().poseVersion(), below);
        EXPECT_EQ(child.transform().localToWorldMatrix(), childWorld);
        c.other(p);
        EXPECT_NE(p.poseVersion(), mine);
        EXPECT_NE(child.transform().poseVersion(), below) << "the change reaches what was cached below";
        EXPECT_NE(child.transform().localToWorldMatrix(), childWorld);
    }
}

// The local matrix is kept across moves above a transform; every write of the transform's own
// values (through a setter or a new parent) must still reach its world matrix.
TEST(Transform, WorldMatrixFollowsEveryChangeOfItsOwnValues) {
    vessa::testing::World world;
    Figment& parent = world.Spawn("Parent");
    Figment& other = world.Spawn("Other");
    Figment& child = world.Spawn("Child");
    parent.transform().SetPosition({1, 2, 3});
    parent.transform().SetRotation(Euler(10, 20, 30));
    other.transform().SetPosition({-4, 0, 9});
    other.transform().SetLocalScale({2, 1, 3});
    child.transform().SetParent(&parent.transform(), false);
    child.transform().SetLocalPosition({0, 1, 2});
    struct Case {
        const char* write;
        std::function<void(Transform&)> apply;
    };
    // The rows run in order on one child without a reset: "back, local values kept" needs the row
    // before it to have moved the child under Other, and the last row leaves it without a parent.
    const Case cases[] = {
        {"local position", [](Transform& t) { t.SetLocalPosition({3, -1, 0.5f}); }},
        {"local rotation", [](Transform& t) { t.SetLocalRotation(Euler(0, 45, 5)); }},
        {"local scale", [](Transform& t) { t.SetLocalScale({1, 2, 0.5f}); }},
        {"position", [](Transform& t) { t.SetPosition({7, 7, 7}); }},
        {"rotation", [](Transform& t) { t.SetRotation(Euler(-30, 0, 12)); }},
        {"rotate around", [](Transform& t) { t.RotateAround({1, 0, 0}, Vec3::up, 33); }},
        {"new parent, pose kept", [&](Transform& t) { t.SetParent(&other.transform(), true); }},
        {"back, local values kept", [&](Transform& t) { t.SetParent(&parent.transform(), false); }},
        {"detached, pose kept", [](Transform& t) { t.SetParent(nullptr, true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.write);
        Transform& t = child.transform();
        t.localToWorldMatrix();  // cached before the write
        // The second read must rebuild the world matrix from the parent's new one and may reuse
        // the kept local matrix. The write that follows then meets a local matrix already in use
        // and has to discard it.
        parent.transform().Translate({0, 0.25f, 0}, false);  // a move above keeps the local matrix
        t.localToWorldMatrix();
        c.apply(t);
        // Scale first, then rotation, then translation, read from right to left. The comparison
        // below is exact, so the factors have to be multiplied in the same order as in the engine.
        Matrix4x4 local = glm::translate(Matrix4x4(1.f), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
                          glm::scale(Matrix4x4(1.f), t.localScale());
        Matrix4x4 want = t.parent() ? t.parent()->localToWorldMatrix() * local : local;
        EXPECT_EQ(t.localToWorldMatrix(), want);
    }
}

// The world matrix, its inverse and the points and vectors they carry are glm's own floats, bit for
// bit (signed zeros included), for poses with negative and zero components, mirrored scales and a
// matrix without an inverse.
TEST(Transform, MatricesAndPointsAreGlmsOwnFloats) {
    vessa::testing::World world;
    Figment& parent = world.Spawn("Parent");
    Figment& child = world.Spawn("Child");
    Figment& twin = world.Spawn("Twin");
    child.transform().SetParent(&parent.transform(), false);
    twin.transform().SetParent(&parent.transform(), false);
    struct Pose {
        Vector3 position, euler, scale;
    };
    // Every pose is used for the parent and for the child, 9 * 9 = 81 pairs. The one with a zero
    // in its scale flattens an axis and makes the matrix singular.
    const Pose poses[] = {
        {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
        {{-0.f, 0, -0.f}, {0, 180, 0}, {1, 1, 1}},
        {{1e6f, -3.25f, 7e-4f}, {10, 20, 30}, {2, 0.5f, 3}},
        {{-12.5f, 0.1f, 400}, {-89, 271, 45}, {-1, 1, 1}},
        {{3, 4, 5}, {33, -17, 180}, {0.001f, 1000, -2}},
        {{1, 2, 3}, {5, 6, 7}, {0, 1, 1}},
        {{1, -2, 0}, {-0.f, -0.f, -0.f}, {1, 1, 1}},  // negative zeros in the rotation
        {{-0.f, 5, -0.f}, {-0.f, 90, -0.f}, {1, 1, 1}},
        {{2, 0, -1}, {180, 0, 0}, {1, 1, 1}},
    };
    const Vector3 points[] = {{0, 0, 0}, {-0.f, -0.f, -0.f}, {1, -2, 3.5f}, {-1e5f, 1e-5f, 42}};
    // Compares bytes, as == would not do here: it takes 0 and -0 as equal, and a NaN, which
    // inverting a singular matrix can produce, as different from itself.
    auto same = [](const auto& a, const auto& b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    for (const Pose& p : poses)
        for (const Pose& c : poses) {
            parent.transform().SetLocalPosition(p.position);
            parent.transform().SetLocalRotation(Euler(p.euler));
            parent.transform().SetLocalScale(p.scale);
            Transform& t = child.transform();
            t.SetLocalPosition(c.position);
            t.SetLocalRotation(Euler(c.euler));
            t.SetLocalScale(c.scale);
            // Reads the local values back from the transform, so what is compared is the building
            // of the matrix and not the conversion from Euler angles.
            auto localOf = [](const Transform& x) {
                return glm::translate(Matrix4x4(1.f), x.localPosition()) * glm::mat4_cast(x.localRotation()) *
                       glm::scale(Matrix4x4(1.f), x.localScale());
            };
            const Matrix4x4 world = localOf(parent.transform()) * localOf(t);
            const Matrix4x4 inverse = glm::inverse(world);
            EXPECT_TRUE(same(t.localToWorldMatrix(), world));
            EXPECT_TRUE(same(t.worldToLocalMatrix(), inverse));
            for (const Vector3& v : points) {
                // A fourth component of 1 lets the translation act on points; the 0 used for
                // vectors below cancels it. The result just drops that component, with no division
                // by it.
                EXPECT_TRUE(same(t.TransformPoint(v), Vector3(world * Vector4(v, 1.f))));
                EXPECT_TRUE(same(t.InverseTransformPoint(v), Vector3(inverse * Vector4(v, 1.f))));
                EXPECT_TRUE(same(t.TransformVector(v), Vector3(world * Vector4(v, 0.f))));
                EXPECT_TRUE(same(t.InverseTransformVector(v), Vector3(inverse * Vector4(v, 0.f))));
            }
            // Setting both at once leaves the local values that setting one after the other does.
            twin.transform().SetPositionAndRotation(points[2], Euler(p.euler));
            // The twin has the same parent, so both turn one world target into local values
            // through the same matrices. Its scale is never set, which doesn't matter, as only
            // position and rotation are compared.
            t.SetPosition(points[2]);
            t.SetRotation(Euler(p.euler));
            EXPECT_TRUE(same(twin.transform().localPosition(), t.localPosition()));
            EXPECT_TRUE(same(twin.transform().localRotation(), t.localRotation()));
        }
}

// RotateAround reads the pose once and changes it once; its local values are those of the move
// and the turn made one after the other with glm's operators, bit for bit, about the transform's
// own centre and about other points, under a turned and scaled parent and at the root.
TEST(Transform, RotateAroundLeavesTheValuesOfAMoveThenATurn) {
    vessa::testing::World world;
    Figment& parent = world.Spawn("Parent");
    Figment& turned = world.Spawn("Turned");
    Figment& stepwise = world.Spawn("Stepwise");
    parent.transform().SetPosition({3, -1, 7});
    parent.transform().SetRotation(Euler(15, -40, 5));
    parent.transform().SetLocalScale({1.5f, 1, 0.75f});
    auto same = [](const auto& a, const auto& b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    struct Case {
        const char* name;
        bool underParent;
        bool aboutItself;  // the point is the transform's own position
        Vector3 point, axis;
        float degrees;
    };
    const Case cases[] = {
        {"own centre, own right axis", true, true, {}, {1, 0, 0}, 7.5f},
        {"own centre, long axis", true, true, {}, {0.2f, 3, -1}, -123.f},
        {"other point", true, false, {1, 2, -0.f}, {0, 1, 0}, 33.f},
        {"root, other point", false, false, {-5, 0, 2}, {1, 1, 0}, 270.f},
        {"root, own centre, no turn", false, true, {}, {0, 0, 1}, 0.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (Figment* f : {&turned, &stepwise}) {
            // The pose is set after the parent, as local values, so nothing left over from the
            // previous case's parent enters it.
            f->transform().SetParent(c.underParent ? &parent.transform() : nullptr, false);
            f->transform().SetLocalPosition({0.25f, -2, 4});
            f->transform().SetLocalRotation(Euler(-10, 80, 3));
        }
        Transform& t = turned.transform();
        Transform& s = stepwise.transform();
        // Point and axis are copied before the turn: the transform's right axis turns with it, and
        // the stepwise path has to work with the values from before.
        const Vector3 point = c.aboutItself ? t.position() : c.point;
        const Vector3 axis = c.aboutItself ? t.right() : c.axis;
        const uint64_t before = t.poseVersion();
        t.RotateAround(point, axis, HalfAngleOf(c.degrees));
        const Quaternion q = AngleAxis(c.degrees, axis);
        // The offset from the point is turned and added back to the point; the rotation then gets
        // the same turn from the left, that is, in world space.
        s.SetPosition(point + q * (s.position() - point));
        s.SetRotation(q * s.rotation());
        EXPECT_TRUE(same(t.localPosition(), s.localPosition()));
        EXPECT_TRUE(same(t.localRotation(), s.localRotation()));
        EXPECT_TRUE(same(t.position(), s.position()));
        EXPECT_TRUE(same(t.rotation(), s.rotation()));
        // A turn by 0 degrees may or may not count as a change of pose, so the version is checked
        // only for real turns.
        if (c.degrees != 0.f) {
            EXPECT_NE(t.poseVersion(), before);
        }
        // The turn by degrees is the turn by their half angle.
        s.RotateAround(point, axis, c.degrees);
        // The two transforms agree at this point, so the same turn given once in degrees and once
        // as a half angle must leave them equal again.
        t.RotateAround(point, axis, HalfAngleOf(c.degrees));
        EXPECT_TRUE(same(t.localPosition(), s.localPosition()));
        EXPECT_TRUE(same(t.localRotation(), s.localRotation()));
    }
}

// The lane-wise quaternion product and rotation of a vector are glm's own, bit for bit, signed
// zeros and a NaN included.
TEST(Math, QuaternionProductAndRotationAreGlmsOwnFloats) {
    const float nan = std::nanf("");
    const Quaternion qs[] = {
        {1, 0, 0, 0}, {-0.f, 0, -0.f, 0}, {1, -0.f, 0, -0.f}, Euler(10, 20, 30), Euler(-89, 271, 45),
        {0.5f, -0.5f, 0.5f, -0.5f}, {1e20f, -3, 1e-20f, 7}, {nan, 1, 2, 3}, {1, -1e-30f, 0, 1e30f},
    };
    for (const Quaternion& a : qs)
        for (const Quaternion& b : qs) {
            // Named variables, because memcmp needs addresses. Comparing bytes also lets the rows
            // with a NaN pass, where == would be false for equal results.
            const Quaternion got = Multiply(a, b), want = a * b;
            EXPECT_EQ(std::memcmp(&got, &want, sizeof got), 0);
        }
    const Vector3 vs[] = {{0, 0, 0}, {-0.f, 0, -0.f}, {1, 0, 0}, {0, 0, 1}, {-3.5f, 1e-7f, 2e6f}, {nan, 1, 0}};
    for (const Quaternion& q : qs)
        for (const Vector3& v : vs) {
            const Vector3 got = RotateVector(q, v), want = q * v;
            EXPECT_EQ(std::memcmp(&got, &want, sizeof got), 0);
        }
}

// A kept result is given again only for the same input bit for bit, and the turn built from a
// kept half angle is AngleAxis's own.
TEST(Math, LastCallKeysOnBitsAndHalfAngleTurnsMatchAngleAxis) {
    int computed = 0;
    LastCall<Vector3, Quaternion> euler;
    auto call = [&](const Vector3& e) {
        // The calculation is handed in with each call and runs when the input differs from the
        // last one.
        return euler(e, [&](const Vector3& v) {
            ++computed;
            return Euler(v);
        });
    };
    const float nan = std::nanf("");
    struct Step { Vector3 in; int computedAfter; };
    // -0 counts as new although it equals 0, and the NaN counts as known the second time although
    // it doesn't equal itself. The return to (0, 90, 0) is computed a third time, as only the
    // latest input is remembered.
    const Step steps[] = {
        {{0, 90, 0}, 1}, {{0, 90, 0}, 1}, {{-0.f, 90, 0}, 2}, {{0, 90, 0}, 3}, {{nan, 0, 0}, 4}, {{nan, 0, 0}, 4}, {{1, 2, 3}, 5},
    };
    for (const Step& s : steps) {
        const Quaternion got = call(s.in), want = Euler(s.in);
        EXPECT_EQ(computed, s.computedAfter);
        EXPECT_EQ(std::memcmp(&got, &want, sizeof got), 0);
    }
    // The zero axis has no direction to turn about; both ways of building the turn must still give
    // the same bits.
    for (float degrees : {0.f, -0.f, 3.75f, -120.5f, 359.f, 1e-7f})
        for (Vector3 axis : {Vector3(1, 0, 0), Vector3(0.3f, -0.2f, 0.9f), Vector3(-0.f, 0, 2), Vector3(0)}) {
            Quaternion want = AngleAxis(degrees, axis), got = AngleAxis(HalfAngleOf(degrees), axis);
            EXPECT_EQ(std::memcmp(&got, &want, sizeof got), 0) << degrees;
        }
}

// A component found by its type is the one dynamic_cast finds, for a class, a base and an
// interface held at an offset inside the object, asked many times and for types it is not.
namespace {
// Not a behaviour itself. The virtual destructor makes the class polymorphic, which gives it the
// type information a cast by type relies on.
class Tagged {
public:
    virtual ~Tagged() = default;
    int tag = 7;
};
class Plain : public Behaviour {};
class Absent : public Behaviour {};
// Tagged is the second base, so a Tagged pointer into the object differs from the object's own
// address, and the lookup has to return the adjusted one.
class WithInterface : public Behaviour, public Tagged {};
}  // namespace

TEST(Lookup, ComponentsByTypeMatchDynamicCast) {
    vessa::testing::World world;
    Figment& f = world.Spawn("Holder");
    auto& plain = f.AddComponent<Plain>();
    auto& tagged = f.AddComponent<WithInterface>();
    // Repeated so that an answer remembered from the first round, found or not found, is checked
    // as well as a fresh one.
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(f.GetComponent<Plain>(), &plain);
        EXPECT_EQ(f.GetComponent<WithInterface>(), &tagged);
        Tagged* viaInterface = f.GetComponent<Tagged>();
        // An ASSERT, as the pointer is followed a few lines below.
        ASSERT_EQ(viaInterface, static_cast<Tagged*>(&tagged));
        // Cast to void pointers to compare the raw addresses; with typed pointers the compiler
        // would adjust one to the other and find them equal.
        EXPECT_NE(static_cast<void*>(viaInterface), static_cast<void*>(&tagged)) << "the interface sits at an offset";
        EXPECT_EQ(viaInterface->tag, 7);
        // Both added components are behaviours; the transform the figment also has isn't counted
        // as one.
        EXPECT_EQ(f.GetComponents<Behaviour>().size(), 2u);
        EXPECT_EQ(f.GetComponent<Absent>(), nullptr);
        EXPECT_EQ(ComponentCast<Tagged>(&plain), nullptr);
    }
}
