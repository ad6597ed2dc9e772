#pragma once
// Inside the physics module only: the Bullet worlds behind colliders, bodies and queries.
//
// Two Bullet worlds are kept. The query world holds one object per live collider (triggers
// included) at its Transform's pose; overlaps, casts and trigger detection run against it, so
// each hit names exactly one collider. The dynamics world holds the rigid bodies (a compound of
// their solid colliders) and the static solid colliders; it moves the dynamic bodies.
#include <btBulletDynamicsCommon.h>

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace vessa::detail {

// A triangle-mesh shape with its triangle storage (scaled vertices) and tree, made once for given
// triangles at a given scale and shared by every mesh collider that has the same ones: the tree
// depends on nothing else, and Bullet only reads the shape.
struct MeshShape {
    std::vector<Vector3> sourceVertices;  // what it was made from
    std::vector<int> sourceIndices;
    Vector3 scale{1, 1, 1};
    std::vector<btScalar> vertices;
    std::vector<int> indices;
    std::unique_ptr<btTriangleIndexVertexArray> array;
    std::unique_ptr<btBvhTriangleMeshShape> shape;
};
// The shape for these triangles (the first `triangles` of `indices`) at this scale: a recent one
// made from exactly the same values, or a new one.
std::shared_ptr<const MeshShape> SharedMeshShape(const std::vector<Vector3>& vertices, const std::vector<int>& indices,
                                                 int triangles, const Vector3& scale);

struct ColliderNative {
    Collider* owner = nullptr;
    btCollisionShape* shape = nullptr;  // the collider's own shape or a shared mesh's; null: none
    std::unique_ptr<btCollisionShape> ownShape;
    std::shared_ptr<const MeshShape> meshShape;
    btCollisionObject query;  // in the query world while live
    btCollisionObject solid;  // in the dynamics world while live, solid and without a body
    bool inQuery = false;
    int queryGroup = 0;  // broadphase group in the query world (body or static, trigger or solid)
    // The body this collider moves with, as of `bodyEpoch` (bodies made or removed since redo it)
    // and of the Transform's pose version (a new parent anywhere above changes it).
    Rigidbody* body = nullptr;
    uint64_t bodyEpoch = 0;
    uint64_t bodyPoseVersion = 0;
    bool bodyRoot = false;  // the Transform had no parent when the body was looked up
    bool inSolid = false;
    // The pose the query and solid objects were last given: the Transform's pose version and the
    // collider's centre then (an unchanged pair needs no new pose).
    uint64_t queryPoseVersion = 0, solidPoseVersion = 0;
    // The pose version SyncQuery last left the query object current at: the shape check, the body
    // look-up and the query pose were all made at it.
    uint64_t syncedPoseVersion = 0;
    Vector3 queryCenter{0, 0, 0}, solidCenter{0, 0, 0};
    // What the shape was built from; a change rebuilds it.
    Vector3 builtDims{-1, -1, -1};
    // The collider's own size fields and the Transform's pose version when the shape was last
    // found current: while both stand, the scale cannot have changed either.
    Vector3 checkedSize{-1, -1, -1};
    uint64_t checkedPoseVersion = 0;
    // The Transform's scale then, when finite and the built dimensions are known to be its.
    Vector3 checkedScale{0, 0, 0};
    bool scaleKnown = false;
    uint64_t builtMesh = ~0ull;
    Collider::ShapeKind kind = Collider::ShapeKind::Box;  // the collider's, noted by EnsureShape
    bool builtConvex = false;
    int shapeGeneration = 0;
    // A mesh's triangles lately found sunk into a box probe: the probe's collider (null for a
    // query's own probe; only compared), its centre then (mesh space) and the triangle. A probe
    // tries its own entry before walking the tree, or the entry nearest its centre when it has
    // none. Dropped with the shape.
    struct TouchHint {
        const Collider* probe = nullptr;
        btVector3 center{0, 0, 0};
        int triangle = -1;
    };
    std::array<TouchHint, 8> touchHints{};
    unsigned nextHint = 0;
};

// A rigid body that can put off working out its velocity from a kinematic move. A kinematic body
// without shapes meets nothing in the step and no part of the step reads its velocity, so the
// step only notes the move; the velocity is worked out (by Bullet's own code, from the same two
// poses and time) when something reads or changes the body's velocity.
struct BulletBody : btRigidBody {
    using btRigidBody::btRigidBody;
    // Notes a kinematic move over `step` seconds as saveKinematicState would make it.
    void DeferKinematicState(btScalar step);
    // Gives the body the velocity of the last noted move, when one is still pending.
    void SettleVelocity() {
        if (velocityPending) SettlePending();
    }
    void DropPendingVelocity() { velocityPending = false; }

private:
    void SettlePending();
    bool velocityPending = false;
    btTransform movedFrom, movedTo;
    btScalar movedStep = 0;
};

// The broadphase box btCollisionWorld::updateSingleAabb gives `object` (the contact threshold
// added; with `continuous`, a moving rigid body's box also covers its interpolation pose), worked
// out here by the same steps for the shapes whose box Bullet finds cheaply: a compound without
// children and a box. False for other shapes. A bound that is not finite may differ from
// Bullet's in its NaN's bits.
bool QuickAabb(const btCollisionObject& object, bool continuous, btVector3& lo, btVector3& hi);
// As world.updateSingleAabb(&object): the same box to the broadphase, through QuickAabb where it
// gives one and Bullet's own update for everything else.
void UpdateAabb(btCollisionWorld& world, btCollisionObject& object);

// The dynamics world, with kinematic moves of shapeless bodies noted rather than worked out, and
// the bounds of shapeless bodies worked out without Bullet's general shape path.
class DynamicsWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    // As Bullet's: every object (or only the active ones) in order, each through UpdateAabb.
    void updateAabbs() override;

protected:
    void saveKinematicState(btScalar timeStep) override;
};

struct BodyNative {
    Rigidbody* owner = nullptr;
    btCompoundShape compound{false};
    std::unique_ptr<BulletBody> body;
    std::vector<std::pair<Collider*, int>> children;  // collider and the shape generation used
    std::vector<std::pair<Collider*, int>> wanted;    // scratch for the topology pass
    bool inWorld = false;
    bool placed = false;  // pose given at least once
    // The component's settings and the world's gravity when they were last applied: a kinematic
    // body's Bullet settings stay as they are while these do.
    struct Settings {
        float mass, drag, angularDrag;
        bool useGravity, isKinematic;
        RigidbodyConstraints constraints;
        btVector3 gravity;
        bool operator==(const Settings&) const = default;
    };
    std::optional<Settings> applied;
    // The settings the Bullet body was last given.
    float builtMass = -1.f;
    bool builtKinematic = false;
    // The drag settings and the per-step damping worked out from them.
    float dampedDrag = -1.f, dampedAngularDrag = -1.f;
    float linearDamping = 0.f, angularDamping = 0.f;
    // The pose written to the Transform by the last step (a different pose is a teleport).
    Vector3 writtenPosition{0, 0, 0};
    Quaternion writtenRotation{1, 0, 0, 0};
    bool written = false;
    // The Bullet pose that write came from and the Transform's pose version after it: the same
    // pose again on an untouched Transform is not written again.
    btTransform writtenFrom;
    uint64_t writtenPoseVersion = 0;
};

struct TriggerPair {
    uint64_t a = 0, b = 0;  // serials, a < b
    Ref<Collider> ca, cb;
    bool operator<(const TriggerPair& o) const { return a != o.a ? a < o.a : b < o.b; }
    bool operator==(const TriggerPair& o) const { return a == o.a && b == o.b; }
};

class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();

    void AddCollider(Collider* c);
    void RemoveCollider(Collider* c);
    void AddBody(Rigidbody* b);
    void RemoveBody(Rigidbody* b);

    // Brings every collider's query object to its Transform's pose; leaves out non-live ones.
    void SyncQueries();
    void Step(float dt);
    // Gives a body's Bullet object its mass, flags and factors from the component's settings.
    void ApplySettings(BodyNative& n);

    // Collects the live colliders touching `shape` at `pose`, sorted by creation order.
    // `accept`, when given, turns colliders down before their shapes are tested.
    void Overlap(btCollisionShape& shape, const btTransform& pose, int layerMask, bool hitTriggers,
                 std::vector<Collider*>& out, const ColliderFilter* accept = nullptr);
    bool Cast(const Vector3& from, const Vector3& to, int layerMask, bool hitTriggers, RaycastHit* hit);

    btVector3 gravity{0, -9.81f, 0};
    bool queriesHitTriggers = true;
    std::vector<TriggerPair> pairs;  // overlapping trigger pairs after the last step, sorted

    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    DynamicsWorld dynamics{&dispatcher, &broadphase, &solver, &config};
    btCollisionDispatcher queryDispatcher{&config};
    btDbvtBroadphase queryBroadphase;
    btCollisionWorld query{&queryDispatcher, &queryBroadphase, &config};

    std::vector<Collider*> colliders;  // creation order; null where removed
    // Bumped when a collider is made, removed, enabled or disabled (with the objects' activation
    // version it tells whether the set of live colliders may have changed).
    uint64_t colliderVersion = 1;
    std::vector<Rigidbody*> bodies;    // creation order; null where removed
    size_t deadColliders = 0, deadBodies = 0;
    uint64_t bodyEpoch = 1;  // bumped when a body comes or goes
    Rigidbody* BodyOf(Collider& c);

    // Scratch reused by every step and query (no allocation once warm).
    std::vector<Collider*> hits;
    std::vector<TriggerPair> nextPairs, previousPairs;
    // The touching pairs the trigger pass found, before they become trigger pairs.
    struct Touch {
        uint64_t a = 0, b = 0;  // serials, a < b
        Collider *ca = nullptr, *cb = nullptr;
        bool operator<(const Touch& o) const { return a != o.a ? a < o.a : b < o.b; }
        bool operator==(const Touch& o) const { return a == o.a && b == o.b; }
    };
    std::vector<Touch> touches;
    std::vector<Ref<Behaviour>> deliverTargets;  // trigger messages' receivers
    std::vector<std::pair<const btCollisionObject*, const btCollisionObject*>> meshTouches;  // trigger pass, mesh pairs
    btBoxShape queryBox{btVector3(1, 1, 1)};
    btSphereShape querySphere{1};
    btCollisionObject queryProbe;

private:
    // The versions a list or a walk over the live colliders was made at.
    struct LiveView {
        uint64_t colliders = 0, activation = ~0ull;
    };
    bool Current(const LiveView& v) const;
    void Mark(LiveView& v) const;
    // The live colliders in creation order, listed again when the versions moved.
    const std::vector<Collider*>& Live();
    void ListLive();
    std::vector<Collider*> live;
    LiveView liveView, queryView, solidView;
    // The bodies a step has work for, in creation order: those live, in the dynamics world, with a
    // written pose or wanting shapes when listed. Listed again when a body comes or goes or any
    // object's activation changes; until then no other body can become live or join the world.
    const std::vector<Rigidbody*>& StepBodies();
    std::vector<Rigidbody*> stepBodies;
    uint64_t stepBodiesEpoch = 0, stepBodiesActivation = ~0ull;
    // Brings one collider's query object up to date (or out of the query world when not live).
    void SyncQuery(Collider& c, bool live);
    // Whether a live collider's query object is as SyncQuery would leave it (nothing it reads changed).
    bool QueryCurrent(const Collider& c) const;
    void EnsureShape(ColliderNative& n);
    void RenewShape(ColliderNative& n);  // EnsureShape's work past its quick check
    void Compact();
    void SyncBodies();
    void AddToDynamics(BodyNative& n);
    void DetectTriggers();
    // Records a touching pair of query objects as a trigger pair, when it makes one.
    void AddTouch(const btCollisionObject& a, const btCollisionObject& b);
};

// The world, created on first use and dropped by the engine's reset.
PhysicsWorld& World();
PhysicsWorld* WorldIfAny();
void DropWorld();

btVector3 ToBt(const Vector3& v);
btQuaternion ToBt(const Quaternion& q);
Vector3 FromBt(const btVector3& v);
Quaternion FromBt(const btQuaternion& q);

}  // namespace vessa::detail
