// The physics world's own broadphase-box update against Bullet's, compared bit for bit.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#include "engine/physics/PhysicsWorld.h"

using vessa::detail::DynamicsWorld;

namespace {

// A Bullet world of either kind, with the parts it runs on.
template <typename WorldType>
struct TestWorld {
    // The order of members is a lifetime rule: each part is built before the world that points to
    // it and destroyed after it. objects comes last and is therefore destroyed first, before
    // world.
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    WorldType world{&dispatcher, &broadphase, &solver, &config};
    btCompoundShape empty{false};
    btCompoundShape emptyWithMargin{false};
    btCompoundShape withChild{false};
    btBoxShape box{btVector3(0.5f, 1.f, 2.f)};
    btBoxShape thinBox{btVector3(3.f, 0.f, 1.f)};
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    TestWorld() {
        // An empty compound has no extent of its own, so this margin alone gives a local box
        // reaching 0.25 each way, where the one of empty has no size.
        emptyWithMargin.setMargin(0.25f);
        withChild.addChildShape(btTransform(btQuaternion(0, 0, 0, 1), btVector3(0, 1, 0)), &box);
        thinBox.setMargin(0);
    }
    ~TestWorld() {
        // The unique_ptrs free the objects before world is destroyed, so the world has to let go
        // of them here or its destructor would reach freed memory.
        for (auto& o : objects) world.removeCollisionObject(o.get());
    }
};

// Equal to 0 under ==, but with a different sign bit, which the memcmp in ExpectSameBoxes can see.
const float kNegZero = -0.f;
const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();

// Bases: identity, identity with negative zeros, quarter turns, an arbitrary turn, a scaled
// (unnormalised) turn, and broken ones.
btMatrix3x3 Basis(int which) {
    switch (which) {
        case 0: return btMatrix3x3::getIdentity();
        case 1: return btMatrix3x3(1, kNegZero, kNegZero, kNegZero, 1, kNegZero, kNegZero, kNegZero, 1);
        case 2: return btMatrix3x3(btQuaternion(btVector3(0, 1, 0), SIMD_HALF_PI));
        case 3: return btMatrix3x3(btQuaternion(btVector3(1, 0, 0), -SIMD_HALF_PI));
        case 4: return btMatrix3x3(btQuaternion(btVector3(0.3f, -0.8f, 0.52f).normalized(), 2.1f));
        case 5: return btMatrix3x3(btQuaternion(kNegZero, kNegZero, kNegZero, 1));
        case 6: return btMatrix3x3(btQuaternion(0.9f, -1.7f, 0.2f, 3.f));
        case 7: return btMatrix3x3(1, 0, 0, 0, kNaN, 0, 0, 0, 1);
        default: return btMatrix3x3(kInf, 0, 0, 0, 1, 0, 0, 0, 1);
    }
}
// Has to match Basis: 0 to 7 have their own case and 8 takes the default. A larger count would
// repeat the infinite basis, a smaller one would skip poses.
constexpr int kBases = 9;

const btVector3 kOrigins[] = {
    {0, 0, 0},         {kNegZero, kNegZero, kNegZero}, {kNegZero, 0, 5},         {-0.02f, 0.02f, 1e-9f},
    {12.5f, -3.f, 1e5f}, {-7.25f, 0.125f, -4096.f},     {3e19f, 0, 0},           {kNaN, 1, 2},
    {kInf, 0, 0},      {0, -kInf, 1},
};

enum class Kind { Dynamic, Kinematic, Sleeping, Plain };
struct ObjectCase {
    Kind kind;
    // Indexes shapes in Populate, so both orders must change together.
    int shape;  // 0 empty compound, 1 empty compound with a margin, 2 compound with a child, 3 box, 4 thin box
};
const ObjectCase kObjects[] = {
    {Kind::Dynamic, 0},   {Kind::Kinematic, 0}, {Kind::Sleeping, 0}, {Kind::Dynamic, 1}, {Kind::Kinematic, 1},
    {Kind::Dynamic, 2},   {Kind::Kinematic, 2}, {Kind::Dynamic, 3},  {Kind::Plain, 3},   {Kind::Plain, 4},
    {Kind::Plain, 0},     {Kind::Sleeping, 3},
};

// Fills a world with one object per case and pose: the world pose from one table entry and the
// interpolation pose from another, so a moving body's box covers two different poses.
template <typename W>
void Populate(W& w) {
    btCollisionShape* shapes[] = {&w.empty, &w.emptyWithMargin, &w.withChild, &w.box, &w.thinBox};
    for (const ObjectCase& oc : kObjects)
        for (int b = 0; b < kBases; ++b)
            for (size_t o = 0; o < std::size(kOrigins); ++o) {
                btCollisionShape* shape = shapes[oc.shape];
                const btTransform pose(Basis(b), kOrigins[o]);
                // Steps of 2 and 3 through the tables wrap round and never give the entry used for
                // pose: b = 8, o = 9 takes basis 1 and origin 2.
                const btTransform before(Basis((b + 2) % kBases), kOrigins[(o + 3) % std::size(kOrigins)]);
                std::unique_ptr<btCollisionObject> object;
                if (oc.kind == Kind::Plain) {
                    object = std::make_unique<btCollisionObject>();
                    object->setCollisionShape(shape);
                    // Sets the flags outright, which also clears the static flag that a new
                    // btCollisionObject starts with.
                    object->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE);
                    w.world.addCollisionObject(object.get());
                } else {
                    const btScalar mass = oc.kind == Kind::Kinematic ? 0 : 1;
                    auto body = std::make_unique<btRigidBody>(mass, nullptr, shape, btVector3(1, 1, 1));
                    if (oc.kind == Kind::Kinematic) {
                        body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
                        // Must come before addRigidBody: mass 0 marks the body static, and Bullet
                        // puts static bodies to sleep on adding them, but a body in this state
                        // ignores the change.
                        body->setActivationState(DISABLE_DEACTIVATION);
                    }
                    w.world.addRigidBody(body.get());
                    if (oc.kind == Kind::Sleeping) body->setActivationState(ISLAND_SLEEPING);
                    object = std::move(body);
                }
                // Poses are set after the object joins the world, so its proxy still holds the box
                // of the identity pose. An object that an update skips keeps that old box, which
                // shows in the comparison.
                object->setInterpolationWorldTransform(before);
                object->setWorldTransform(pose);
                w.objects.push_back(std::move(object));
            }
}

template <typename A, typename B>
void ExpectSameBoxes(const A& ours, const B& bullets) {
    ASSERT_EQ(ours.objects.size(), bullets.objects.size());
    for (size_t i = 0; i < ours.objects.size(); ++i) {
        const btBroadphaseProxy* p = ours.objects[i]->getBroadphaseHandle();
        const btBroadphaseProxy* q = bullets.objects[i]->getBroadphaseHandle();
        // Compares bytes, so NaNs with the same bits match and 0 differs from -0. Three floats are
        // taken because the fourth in btVector3 is not part of the box.
        EXPECT_EQ(std::memcmp(&p->m_aabbMin, &q->m_aabbMin, sizeof(float) * 3), 0) << "object " << i;
        EXPECT_EQ(std::memcmp(&p->m_aabbMax, &q->m_aabbMax, sizeof(float) * 3), 0) << "object " << i;
        // Bullet disables the simulation of an object whose box is too large, so the update can
        // change this state as well.
        EXPECT_EQ(ours.objects[i]->getActivationState(), bullets.objects[i]->getActivationState()) << "object " << i;
    }
}

}  // namespace

TEST(PhysicsBounds, DynamicsWorldBoxesMatchBulletsBitForBit) {
    // Without the force flag updateAabbs passes over sleeping objects; with it they are updated
    // too.
    for (bool forceAll : {false, true}) {
        SCOPED_TRACE(forceAll ? "all objects" : "active objects");
        TestWorld<DynamicsWorld> ours;
        TestWorld<btDiscreteDynamicsWorld> bullets;
        Populate(ours);
        Populate(bullets);
        ours.world.setForceUpdateAllAabbs(forceAll);
        bullets.world.setForceUpdateAllAabbs(forceAll);
        ours.world.updateAabbs();
        bullets.world.updateAabbs();
        ExpectSameBoxes(ours, bullets);
        // The broadphase was given the same boxes in the same order: the same pairs.
        EXPECT_EQ(ours.broadphase.getOverlappingPairCache()->getNumOverlappingPairs(),
                  bullets.broadphase.getOverlappingPairCache()->getNumOverlappingPairs());
    }
}

TEST(PhysicsBounds, SingleObjectUpdateMatchesBulletsBitForBit) {
    // Both worlds are plain Bullet ones, so any difference comes from UpdateAabb. It is called
    // directly for each object, sleeping ones included.
    TestWorld<btDiscreteDynamicsWorld> ours, bullets;
    Populate(ours);
    Populate(bullets);
    for (size_t i = 0; i < ours.objects.size(); ++i) {
        vessa::detail::UpdateAabb(ours.world, *ours.objects[i]);
        bullets.world.updateSingleAabb(bullets.objects[i].get());
    }
    ExpectSameBoxes(ours, bullets);
}
