#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <optional>
#if defined(__SSE__)
#include <xmmintrin.h>
#endif
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <BulletCollision/CollisionDispatch/btConvexConcaveCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btOptimizedBvh.h>

#include "engine/core/Debug.h"
#include "engine/core/Figment.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"

namespace vessa::detail {

btVector3 ToBt(const Vector3& v) { return {v.x, v.y, v.z}; }
btQuaternion ToBt(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
Quaternion FromBt(const btQuaternion& q) { return Quaternion(q.w(), q.x(), q.y(), q.z()); }

namespace {
// A plain pointer, so that components destroyed during program exit still find "no world".
PhysicsWorld* g_world = nullptr;
btTransform PoseOf(const Collider& c) {
    Vector3 p;
    Quaternion q;
    c.WorldPose(p, q);
    return btTransform(ToBt(q), ToBt(p));
}
bool SamePose(const Vector3& a, const Quaternion& qa, const Vector3& b, const Quaternion& qb) {
    return glm::all(glm::lessThan(glm::abs(a - b), Vector3(1e-5f))) && std::fabs(glm::dot(qa, qb)) > 1.f - 1e-7f;
}
// Takes an object, or a body, out of its world when it is in it.
void Leave(btCollisionWorld& world, btCollisionObject& object, bool& in) {
    if (!in) return;
    world.removeCollisionObject(&object);
    in = false;
}
void Leave(btDiscreteDynamicsWorld& world, btRigidBody& body, bool& in) {
    if (!in) return;
    world.removeRigidBody(&body);
    in = false;
}
}  // namespace

void BulletBody::DeferKinematicState(btScalar step) {
    if (step == btScalar(0)) return;  // as saveKinematicState: no time, no change
    movedFrom = m_interpolationWorldTransform;
    movedTo = m_worldTransform;
    movedStep = step;
    velocityPending = true;
    m_interpolationWorldTransform = m_worldTransform;
}

void BulletBody::SettlePending() {
    velocityPending = false;
    // Bullet's own computation from the poses it would have seen then; the poses are put back
    // without counting as a move.
    const btTransform world = m_worldTransform, interpolation = m_interpolationWorldTransform;
    m_interpolationWorldTransform = movedFrom;
    m_worldTransform = movedTo;
    saveKinematicState(movedStep);
    m_worldTransform = world;
    m_interpolationWorldTransform = interpolation;
}

void DynamicsWorld::saveKinematicState(btScalar timeStep) {
    // As Bullet's own pass over the objects; a body that never sleeps and has no shapes only has
    // its move noted (its velocity feeds no contact and no sleeping test).
    for (int i = 0; i < m_collisionObjects.size(); i++) {
        btRigidBody* body = btRigidBody::upcast(m_collisionObjects[i]);
        if (!body || body->getActivationState() == ISLAND_SLEEPING || !body->isKinematicObject()) continue;
        auto* own = static_cast<BulletBody*>(body);
        const btCollisionShape* shape = body->getCollisionShape();
        const bool shapeless = shape && shape->getShapeType() == COMPOUND_SHAPE_PROXYTYPE &&
                               static_cast<const btCompoundShape*>(shape)->getNumChildShapes() == 0;
        if (shapeless && body->getActivationState() == DISABLE_DEACTIVATION && !body->getMotionState()) {
            own->DeferKinematicState(timeStep);
        } else {
            own->DropPendingVelocity();  // worked out afresh from the same poses
            body->saveKinematicState(timeStep);
        }
    }
}

namespace {
// Whether the nine entries of `basis` and the three of `origin` are all finite.
inline bool Finite(const btMatrix3x3& basis, const btVector3& origin) {
#if defined(__SSE__)
    // x - x is zero for a finite x and NaN otherwise; a sum of such differences is NaN when any
    // of them is. The fourth lane of each row is padding and is left out.
    auto spread = [](const btVector3& v) {
        const __m128 x = _mm_loadu_ps(&v.x());
        return _mm_sub_ps(x, x);
    };
    const __m128 sum = _mm_add_ps(_mm_add_ps(spread(basis[0]), spread(basis[1])),
                                  _mm_add_ps(spread(basis[2]), spread(origin)));
    return (_mm_movemask_ps(_mm_cmpunord_ps(sum, sum)) & 7) == 0;
#else
    const btScalar sum = basis[0].x() + basis[0].y() + basis[0].z() + basis[1].x() + basis[1].y() + basis[1].z() +
                         basis[2].x() + basis[2].y() + basis[2].z() + origin.x() + origin.y() + origin.z();
    return std::isfinite(sum);
#endif
}

// A box shape's bounds at `t`, as its getAabb works them out.
inline void BoxAabb(const btBoxShape& box, const btTransform& t, btVector3& lo, btVector3& hi) {
    btTransformAabb(box.getHalfExtentsWithoutMargin(), box.btConvexInternalShape::getMargin(), t, lo, hi);
}

// The box of `shape` (a box, or a compound without children) at `t` with the contact threshold
// added, as the shape's getAabb and updateSingleAabb work it out.
inline void ShapeAabb(const btCollisionShape& shape, const btTransform& t, const btVector3& threshold, btVector3& lo,
                      btVector3& hi) {
    if (shape.getShapeType() == BOX_SHAPE_PROXYTYPE) {
        BoxAabb(static_cast<const btBoxShape&>(shape), t, lo, hi);
    } else {
        // Bullet grows a point at the compound's origin by its margin.
        const btScalar margin = static_cast<const btCompoundShape&>(shape).btCompoundShape::getMargin();
        const btMatrix3x3& basis = t.getBasis();
        const btVector3& origin = t.getOrigin();
        if (margin == 0 && threshold.x() != 0 && Finite(basis, origin)) {
            // No margin and a finite pose: the extent is zero and the basis adds only zeros to the
            // origin, so the box is the origin (a zero's sign is lost to the threshold added next).
            lo = origin - threshold;
            hi = origin + threshold;
            return;
        }
        shape.getAabb(t, lo, hi);
    }
    lo -= threshold;
    hi += threshold;
}
}  // namespace

bool QuickAabb(const btCollisionObject& object, bool continuous, btVector3& lo, btVector3& hi) {
    const btCollisionShape& shape = *object.getCollisionShape();
    const int type = shape.getShapeType();
    if (!(type == BOX_SHAPE_PROXYTYPE ||
          (type == COMPOUND_SHAPE_PROXYTYPE && static_cast<const btCompoundShape&>(shape).getNumChildShapes() == 0)))
        return false;
    const btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
    ShapeAabb(shape, object.getWorldTransform(), threshold, lo, hi);
    if (continuous && object.getInternalType() == btCollisionObject::CO_RIGID_BODY &&
        !object.isStaticOrKinematicObject()) {
        btVector3 lo2, hi2;
        ShapeAabb(shape, object.getInterpolationWorldTransform(), threshold, lo2, hi2);
        lo.setMin(lo2);
        hi.setMax(hi2);
    }
    return true;
}

void UpdateAabb(btCollisionWorld& world, btCollisionObject& object) {
    btVector3 lo, hi;
    // Bullet's own update refuses a moving object an oversized box (and disables it); a box that
    // passes that test is finite, and a finite box came through finite steps, each of which has
    // one possible result. A static object's box is checked for that here.
    if (QuickAabb(object, world.getDispatchInfo().m_useContinuous, lo, hi) &&
        (object.isStaticObject() ? std::isfinite(lo.x() + lo.y() + lo.z() + hi.x() + hi.y() + hi.z())
                                 : (hi - lo).length2() < btScalar(1e12)))
        world.getBroadphase()->setAabb(object.getBroadphaseHandle(), lo, hi, world.getDispatcher());
    else
        world.updateSingleAabb(&object);
}

void DynamicsWorld::updateAabbs() {
    for (int i = 0; i < m_collisionObjects.size(); i++) {
        btCollisionObject* object = m_collisionObjects[i];
        if (m_forceUpdateAllAabbs || object->isActive()) UpdateAabb(*this, *object);
    }
}

PhysicsWorld& World() {
    if (!g_world) g_world = new PhysicsWorld;
    return *g_world;
}
PhysicsWorld* WorldIfAny() { return g_world; }
void DropWorld() {
    delete g_world;
    g_world = nullptr;
}

PhysicsWorld::PhysicsWorld() {
    dynamics.setGravity(gravity);
    dynamics.setForceUpdateAllAabbs(false);  // resting static geometry keeps its bounds
    queryBox.setMargin(0);
    queryProbe.setCollisionShape(&queryBox);
}

PhysicsWorld::~PhysicsWorld() {
    // Components that outlive the world keep their natives, detached from any world.
    for (Collider* c : colliders) {
        if (!c) continue;
        auto* n = c->native();
        if (n->inQuery) query.removeCollisionObject(&n->query);
        if (n->inSolid) dynamics.removeCollisionObject(&n->solid);
        n->inQuery = n->inSolid = false;
    }
    for (Rigidbody* b : bodies) {
        if (!b || !b->native()) continue;
        auto* n = b->native();
        if (n->inWorld) dynamics.removeRigidBody(n->body.get());
        n->inWorld = false;
    }
}

void PhysicsWorld::AddCollider(Collider* c) {
    c->native()->owner = c;
    c->native()->query.setUserPointer(c);
    c->native()->solid.setUserPointer(c);
    colliders.push_back(c);
    ++colliderVersion;
}

void PhysicsWorld::RemoveCollider(Collider* c) {
    auto* n = c->native();
    if (n->inQuery) query.removeCollisionObject(&n->query);
    if (n->inSolid) dynamics.removeCollisionObject(&n->solid);
    n->inQuery = n->inSolid = false;
    for (Rigidbody* b : bodies) {
        if (!b || !b->native()) continue;
        auto& ch = b->native()->children;
        for (auto& [col, gen] : ch)
            if (col == c) {  // forces a rebuild of that body's compound
                col = nullptr;
                gen = -1;
            }
    }
    auto it = std::find(colliders.begin(), colliders.end(), c);
    if (it != colliders.end()) {
        *it = nullptr;
        ++deadColliders;
    }
    ++colliderVersion;
}

void PhysicsWorld::AddBody(Rigidbody* b) {
    bodies.push_back(b);
    ++bodyEpoch;
}

void PhysicsWorld::RemoveBody(Rigidbody* b) {
    if (auto* n = b->native(); n && n->inWorld) {
        dynamics.removeRigidBody(n->body.get());
        n->inWorld = false;
    }
    auto it = std::find(bodies.begin(), bodies.end(), b);
    if (it != bodies.end()) {
        *it = nullptr;
        ++deadBodies;
    }
    ++bodyEpoch;
}

inline void PhysicsWorld::Compact() {
    if (deadColliders > 64 && deadColliders * 2 > colliders.size()) {
        std::erase(colliders, nullptr);
        deadColliders = 0;
    }
    if (deadBodies > 64 && deadBodies * 2 > bodies.size()) {
        std::erase(bodies, nullptr);
        deadBodies = 0;
    }
}

namespace {
template <typename T>
bool SameBits(const std::vector<T>& a, const T* b, size_t count) {
    return a.size() == count && (count == 0 || std::memcmp(a.data(), b, count * sizeof(T)) == 0);
}
}  // namespace

std::shared_ptr<const MeshShape> SharedMeshShape(const std::vector<Vector3>& vertices, const std::vector<int>& indices,
                                                 int triangles, const Vector3& scale) {
    // The last few meshes made stay (a level's road is made again for each race on it). Values
    // are compared bit for bit, so the triangles Bullet reads are the very same.
    static auto* recent = new std::vector<std::shared_ptr<const MeshShape>>;
    const size_t indexCount = static_cast<size_t>(triangles) * 3;
    for (size_t i = 0; i < recent->size(); ++i) {
        std::shared_ptr<const MeshShape> m = (*recent)[i];
        if (std::memcmp(&m->scale, &scale, sizeof(Vector3)) == 0 &&
            SameBits(m->sourceVertices, vertices.data(), vertices.size()) &&
            SameBits(m->sourceIndices, indices.data(), indexCount)) {
            recent->erase(recent->begin() + static_cast<std::ptrdiff_t>(i));
            recent->push_back(m);
            return m;
        }
    }
    auto m = std::make_shared<MeshShape>();
    m->sourceVertices = vertices;
    m->sourceIndices.assign(indices.begin(), indices.begin() + static_cast<std::ptrdiff_t>(indexCount));
    m->scale = scale;
    for (const Vector3& v : vertices) {
        Vector3 s = v * scale;
        m->vertices.insert(m->vertices.end(), {s.x, s.y, s.z});
    }
    m->indices = m->sourceIndices;
    m->array = std::make_unique<btTriangleIndexVertexArray>(
        triangles, m->indices.data(), 3 * static_cast<int>(sizeof(int)), static_cast<int>(vertices.size()),
        m->vertices.data(), 3 * static_cast<int>(sizeof(btScalar)));
    m->shape = std::make_unique<btBvhTriangleMeshShape>(m->array.get(), true);
    constexpr size_t kKept = 16;
    if (recent->size() >= kKept) recent->erase(recent->begin());
    recent->push_back(m);
    return m;
}

namespace {
// The collider's own size fields as a shape check compares them (none for a mesh), and whether its
// mesh is the one the shape was built from.
inline Vector3 SizeFields(const Collider& c, Collider::ShapeKind kind, const ColliderNative& n, bool& sameMesh) {
    sameMesh = true;
    switch (kind) {
        case Collider::ShapeKind::Box: return static_cast<const BoxCollider&>(c).size;
        case Collider::ShapeKind::Sphere: return Vector3(static_cast<const SphereCollider&>(c).radius, 0, 0);
        case Collider::ShapeKind::Mesh: {
            const auto& mesh = static_cast<const MeshCollider&>(c);
            sameMesh = mesh.meshVersion() == n.builtMesh && mesh.convex == n.builtConvex;
            break;
        }
    }
    return Vector3(0, 0, 0);
}
}  // namespace

inline void PhysicsWorld::EnsureShape(ColliderNative& n) {
    // The quick check RenewShape starts with, for a made shape (whose noted kind is the collider's).
    if (n.shape && n.owner->transform().poseVersion() == n.checkedPoseVersion) {
        bool sameMesh = true;
        if (SizeFields(*n.owner, n.kind, n, sameMesh) == n.checkedSize && sameMesh) return;
    }
    RenewShape(n);
}

void PhysicsWorld::RenewShape(ColliderNative& n) {
    Collider& c = *n.owner;
    const Transform& t = c.transform();
    n.kind = c.shapeKind();
    bool sameMesh = true;
    const Vector3 size = SizeFields(c, n.kind, n, sameMesh);
    // The version reports a later change of the scale only once the pose has been read (then
    // every change above reaches this Transform): read it before taking the version.
    (void)t.rotation();
    n.checkedPoseVersion = t.poseVersion();
    // The size from the shape's own fields and the scale, bit for bit the same as when the shape
    // was last found current, give the same dimensions: a moved Transform keeps its shape.
    const Vector3 scale = t.lossyScale();
    const bool sameInputs = n.shape && sameMesh && n.scaleKnown && size == n.checkedSize &&
                            std::memcmp(&scale, &n.checkedScale, sizeof(Vector3)) == 0;
    n.checkedSize = size;
    if (sameInputs) return;
    n.scaleKnown = false;
    // Noted once the built dimensions are found to be those of this scale.
    auto known = [&] {
        n.checkedScale = scale;
        n.scaleKnown = std::isfinite(scale.x) && std::isfinite(scale.y) && std::isfinite(scale.z);
    };
    Vector3 dims{0, 0, 0};
    uint64_t meshVersion = 0;
    bool convex = false;
    int kind = 0;
    switch (c.shapeKind()) {
        case Collider::ShapeKind::Box:
            dims = static_cast<BoxCollider&>(c).scaledHalfExtents();
            kind = 1;
            break;
        case Collider::ShapeKind::Sphere:
            dims = Vector3(static_cast<SphereCollider&>(c).scaledRadius(), 0, 0);
            kind = 2;
            break;
        case Collider::ShapeKind::Mesh: {
            auto& mesh = static_cast<MeshCollider&>(c);
            dims = c.transform().lossyScale();
            meshVersion = mesh.meshVersion();
            convex = mesh.convex;
            kind = 3;
            break;
        }
    }
    if (n.shape && dims == n.builtDims && meshVersion == n.builtMesh && convex == n.builtConvex) {
        known();
        return;
    }

    // The shape changes: detach it from both worlds first; the callers re-add the objects.
    Leave(query, n.query, n.inQuery);
    Leave(dynamics, n.solid, n.inSolid);
    n.builtDims = dims;
    n.builtMesh = meshVersion;
    n.builtConvex = convex;
    n.shapeGeneration++;
    n.touchHints.fill({});
    n.shape = nullptr;
    n.ownShape.reset();
    n.meshShape.reset();
    if (kind == 1) {
        auto s = std::make_unique<btBoxShape>(ToBt(dims));
        // A margin is kept inside the box; thin boxes get a thinner one.
        float smallest = std::min({dims.x, dims.y, dims.z});
        s->setMargin(std::min(0.04f, std::max(0.f, smallest * 0.2f)));
        n.ownShape = std::move(s);
    } else if (kind == 2) {
        n.ownShape = std::make_unique<btSphereShape>(std::max(dims.x, 0.f));
    } else if (kind == 3) {
        auto& mesh = static_cast<MeshCollider&>(c);
        int triangles = static_cast<int>(mesh.indices.size() / 3);
        bool valid = triangles > 0;
        for (int i : mesh.indices)
            if (i < 0 || i >= static_cast<int>(mesh.vertices.size())) valid = false;
        if (!valid) {
            if (!mesh.indices.empty())
                Debug::LogError("MeshCollider \"" + c.name() + "\": triangle indices out of range; the mesh is ignored");
            return;  // no shape: the collider takes part in nothing
        }
        if (convex) {
            auto hull = std::make_unique<btConvexHullShape>();
            for (const Vector3& v : mesh.vertices) hull->addPoint(ToBt(v * dims), false);
            hull->recalcLocalAabb();
            hull->setMargin(0.f);
            n.ownShape = std::move(hull);
        } else {
            n.meshShape = SharedMeshShape(mesh.vertices, mesh.indices, triangles, dims);
        }
    }
    n.shape = n.meshShape ? n.meshShape->shape.get() : n.ownShape.get();
    if (dims == n.builtDims) known();  // not with a NaN in them: those never compare equal
    if (n.shape) {
        n.query.setCollisionShape(n.shape);
        n.solid.setCollisionShape(n.shape);
        n.query.setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE);
    }
}

namespace {
// Query-world groups: only pairs that can make a trigger message meet in its broadphase, so the
// trigger pass never looks at static-static or solid-solid pairs.
constexpr int kBodySolid = 1 << 6, kBodyTrigger = 1 << 7, kStaticTrigger = 1 << 8, kStaticSolid = 1 << 9;
int QueryGroup(bool body, bool trigger) {
    return body ? (trigger ? kBodyTrigger : kBodySolid) : (trigger ? kStaticTrigger : kStaticSolid);
}
int QueryMask(int group) {
    switch (group) {
        case kBodySolid: return kBodyTrigger | kStaticTrigger;
        case kBodyTrigger: return kBodySolid | kBodyTrigger | kStaticTrigger | kStaticSolid;
        case kStaticTrigger: return kBodySolid | kBodyTrigger;
        default: return kBodyTrigger;
    }
}
}  // namespace

inline bool PhysicsWorld::Current(const LiveView& v) const {
    return v.colliders == colliderVersion && v.activation == Figment::activationVersion();
}

void PhysicsWorld::Mark(LiveView& v) const {
    v.colliders = colliderVersion;
    v.activation = Figment::activationVersion();
}

inline const std::vector<Collider*>& PhysicsWorld::Live() {
    if (!Current(liveView)) ListLive();
    return live;
}

void PhysicsWorld::ListLive() {
    live.clear();
    for (Collider* c : colliders)
        if (c && c->IsLive()) live.push_back(c);
    Mark(liveView);
}

inline bool PhysicsWorld::QueryCurrent(const Collider& c) const {
    // The inputs SyncQuery reads, each compared with what it last found: the pose version (which
    // also stands for the scale and the ancestors), the body epoch and the body's state, the
    // trigger flag, and the collider's own shape and centre fields. An object in the query world
    // has had its shape made, so the noted kind is the collider's.
    const ColliderNative& n = *c.native();
    const uint64_t version = c.transform().poseVersion();
    // The shape check and the body look-up were made at the synced version too, and an object in
    // the query world has its shape.
    if (version != n.syncedPoseVersion || !n.inQuery || n.bodyEpoch != bodyEpoch ||
        (n.body && n.body->IsDestroying()))
        return false;
    if (QueryGroup(n.body != nullptr, c.isTrigger) != n.queryGroup) return false;
    switch (n.kind) {
        case Collider::ShapeKind::Box: {
            const auto& box = static_cast<const BoxCollider&>(c);
            return box.size == n.checkedSize && box.center == n.queryCenter;
        }
        case Collider::ShapeKind::Sphere: {
            const auto& sphere = static_cast<const SphereCollider&>(c);
            return Vector3(sphere.radius, 0, 0) == n.checkedSize && sphere.center == n.queryCenter;
        }
        case Collider::ShapeKind::Mesh: {
            const auto& mesh = static_cast<const MeshCollider&>(c);
            return mesh.meshVersion() == n.builtMesh && mesh.convex == n.builtConvex &&
                   Vector3(0, 0, 0) == n.checkedSize && mesh.localCenter() == n.queryCenter;
        }
    }
    return false;
}

void PhysicsWorld::SyncQueries() {
    Compact();
    // While no collider has become live or stopped being live since the last full walk, the
    // others are out of the query world already and the walk over the live ones does the rest;
    // most of those are found unchanged by the quick check.
    if (Current(queryView)) {
        for (Collider* c : Live())
            if (!QueryCurrent(*c)) SyncQuery(*c, true);
        return;
    }
    for (Collider* c : colliders)
        if (c) SyncQuery(*c, c->IsLive());
    Mark(queryView);
}

void PhysicsWorld::SyncQuery(Collider& collider, bool live) {
    Collider* c = &collider;
    auto& n = *c->native();
    if (live) EnsureShape(n);
    if (!live || !n.shape) {
        Leave(query, n.query, n.inQuery);
        return;
    }
    int group = QueryGroup(BodyOf(*c) != nullptr, c->isTrigger);
    if (group != n.queryGroup) Leave(query, n.query, n.inQuery);
    const Transform& t = c->transform();
    Vector3 center = c->localCenter();
    // From here the object ends up current in the query world at this pose version (the shape
    // check and the body look-up above made at it too).
    n.syncedPoseVersion = t.poseVersion();
    if (n.inQuery && t.poseVersion() == n.queryPoseVersion && center == n.queryCenter) return;  // unmoved
    btTransform pose = PoseOf(*c);
    n.queryPoseVersion = t.poseVersion();
    n.queryCenter = center;
    if (!n.inQuery) {
        n.query.setWorldTransform(pose);
        query.addCollisionObject(&n.query, group, QueryMask(group));
        n.queryGroup = group;
        n.inQuery = true;
    } else if (!(pose == n.query.getWorldTransform())) {
        n.query.setWorldTransform(pose);
        UpdateAabb(query, n.query);  // unmoved colliders keep their broadphase entry
    }
}

inline Rigidbody* PhysicsWorld::BodyOf(Collider& c) {
    auto& n = *c.native();
    // A body being destroyed no longer counts; a reparenting renews the whole moved subtree's
    // pose versions, so an unchanged version means the same ancestors. A Transform that was a
    // root then and is one now has no ancestors either time: only a body coming or going on its
    // own object (which moves the epoch) changes the answer.
    const Transform& t = c.transform();
    const uint64_t version = t.poseVersion();
    const bool root = t.parent() == nullptr;
    if (n.bodyEpoch != bodyEpoch || (n.bodyPoseVersion != version && !(root && n.bodyRoot)) ||
        (n.body && n.body->IsDestroying())) {
        n.body = c.attachedRigidbody();
        n.bodyEpoch = bodyEpoch;
        n.bodyRoot = root;
    }
    n.bodyPoseVersion = version;
    return n.body;
}

namespace {
// The linear and angular factors of a body with these constraints (0 on a frozen axis).
void Freedom(RigidbodyConstraints c, btVector3& lin, btVector3& ang) {
    using RC = RigidbodyConstraints;
    lin = btVector3(HasFlag(c, RC::FreezePositionX) ? 0 : 1, HasFlag(c, RC::FreezePositionY) ? 0 : 1,
                    HasFlag(c, RC::FreezePositionZ) ? 0 : 1);
    ang = btVector3(HasFlag(c, RC::FreezeRotationX) ? 0 : 1, HasFlag(c, RC::FreezeRotationY) ? 0 : 1,
                    HasFlag(c, RC::FreezeRotationZ) ? 0 : 1);
}
// Frozen axes keep no velocity (the factors alone would let forces and gravity move them).
void StopFrozenAxes(btRigidBody& body, const btVector3& lin, const btVector3& ang) {
    body.setLinearVelocity(body.getLinearVelocity() * lin);
    body.setAngularVelocity(body.getAngularVelocity() * ang);
}
}  // namespace

void PhysicsWorld::ApplySettings(BodyNative& n) {
    Rigidbody& rb = *n.owner;
    BulletBody& body = *n.body;
    body.SettleVelocity();  // the settings below read and set the velocity
    float mass = rb.isKinematic ? 0.f : std::max(rb.mass, 1e-7f);
    if (mass != n.builtMass || rb.isKinematic != n.builtKinematic) {
        bool was = n.inWorld;
        if (was) dynamics.removeRigidBody(&body);
        btVector3 inertia(0, 0, 0);
        if (mass > 0) {
            if (n.compound.getNumChildShapes() > 0) n.compound.calculateLocalInertia(mass, inertia);
            else inertia = btVector3(mass / 6.f, mass / 6.f, mass / 6.f);  // as a unit cube
        }
        body.setMassProps(mass, inertia);
        int flags = body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
        if (rb.isKinematic) {
            body.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
            body.setActivationState(DISABLE_DEACTIVATION);
            body.setLinearVelocity(btVector3(0, 0, 0));
            body.setAngularVelocity(btVector3(0, 0, 0));
        } else {
            body.setCollisionFlags(flags);
            body.forceActivationState(ACTIVE_TAG);
            body.activate(true);
        }
        body.updateInertiaTensor();
        n.builtMass = mass;
        n.builtKinematic = rb.isKinematic;
        if (was) AddToDynamics(n);
    }
    btVector3 lin, ang;
    Freedom(rb.constraints, lin, ang);
    btVector3 g = rb.useGravity && !rb.isKinematic ? gravity : btVector3(0, 0, 0);
    // A sleeping body wakes when its freedom or its gravity changes.
    if (body.getLinearFactor() != lin || body.getAngularFactor() != ang || body.getGravity() != g) body.activate(true);
    body.setLinearFactor(lin);
    body.setAngularFactor(ang);
    if (!rb.isKinematic) StopFrozenAxes(body, lin, ang);
    body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(g);
    if (rb.drag != n.dampedDrag || rb.angularDrag != n.dampedAngularDrag) {
        n.linearDamping = 1.f - std::exp(-std::max(0.f, rb.drag));
        n.angularDamping = 1.f - std::exp(-std::max(0.f, rb.angularDrag));
        n.dampedDrag = rb.drag;
        n.dampedAngularDrag = rb.angularDrag;
    }
    body.setDamping(n.linearDamping, n.angularDamping);
}

void PhysicsWorld::AddToDynamics(BodyNative& n) {
    // Kinematic bodies push dynamic ones only; they pass through each other and static geometry.
    if (n.owner->isKinematic)
        dynamics.addRigidBody(n.body.get(), btBroadphaseProxy::KinematicFilter, btBroadphaseProxy::DefaultFilter);
    else
        dynamics.addRigidBody(n.body.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    n.inWorld = true;
}

const std::vector<Rigidbody*>& PhysicsWorld::StepBodies() {
    if (stepBodiesEpoch != bodyEpoch || stepBodiesActivation != Figment::activationVersion()) {
        stepBodies.clear();
        for (Rigidbody* b : bodies) {
            if (!b || !b->native()) continue;
            const BodyNative& n = *b->native();
            const bool live = b->figment().activeInHierarchy() && !b->IsDestroying();
            if (live || n.inWorld || n.written || !n.wanted.empty()) stepBodies.push_back(b);
        }
        stepBodiesEpoch = bodyEpoch;
        stepBodiesActivation = Figment::activationVersion();
    }
    return stepBodies;
}

void PhysicsWorld::SyncBodies() {
    // Bodies left off the step's list are out of the world with nothing wanted already.
    for (Rigidbody* b : StepBodies()) b->native()->wanted.clear();

    // Solid colliders go into their body's compound, or into the dynamics world as static ones.
    // While the live ones are the same as at the last full walk, the others are out already.
    const bool sameLive = Current(solidView);
    for (Collider* c : sameLive ? Live() : colliders) {
        if (!c) continue;
        auto& n = *c->native();
        bool solid = (sameLive || c->IsLive()) && !c->isTrigger && n.shape;
        Rigidbody* rb = solid ? BodyOf(*c) : nullptr;
        if (rb && !rb->IsDestroying()) rb->native()->wanted.emplace_back(c, n.shapeGeneration);
        bool wantStatic = solid && !rb;
        if (wantStatic) {
            const Transform& t = c->transform();
            Vector3 center = c->localCenter();
            bool moved = !n.inSolid || t.poseVersion() != n.solidPoseVersion || center != n.solidCenter;
            if (moved) {
                n.solid.setWorldTransform(PoseOf(*c));
                n.solidPoseVersion = t.poseVersion();
                n.solidCenter = center;
            }
            if (!n.inSolid) {
                // Static geometry only meets moving (dynamic) bodies. Like Bullet's own static
                // bodies it rests (the step refreshes only the bounds of active objects), so a
                // move outside the step refreshes its bounds here.
                n.solid.setActivationState(ISLAND_SLEEPING);
                dynamics.addCollisionObject(&n.solid, btBroadphaseProxy::StaticFilter, btBroadphaseProxy::DefaultFilter);
                n.inSolid = true;
            } else if (moved) {
                UpdateAabb(dynamics, n.solid);
            }
        } else if (n.inSolid) {
            dynamics.removeCollisionObject(&n.solid);
            n.inSolid = false;
        }
    }
    if (!sameLive) Mark(solidView);

    for (Rigidbody* rb : StepBodies()) {
        auto& n = *rb->native();
        btRigidBody& body = *n.body;
        bool live = rb->figment().activeInHierarchy() && !rb->IsDestroying();
        if (!live) {
            Leave(dynamics, body, n.inWorld);
            n.written = false;
            continue;
        }
        Transform& t = rb->transform();
        Vector3 pos = t.position();
        Quaternion rot = t.rotation();
        if (n.wanted != n.children) {
            Leave(dynamics, body, n.inWorld);
            while (n.compound.getNumChildShapes() > 0) n.compound.removeChildShapeByIndex(n.compound.getNumChildShapes() - 1);
            btTransform inv = btTransform(ToBt(rot), ToBt(pos)).inverse();
            for (auto& [c, gen] : n.wanted) n.compound.addChildShape(inv * PoseOf(*c), c->native()->shape);
            n.children = n.wanted;
            n.builtMass = -1.f;  // inertia follows the new shape
            n.applied.reset();
        }
        const BodyNative::Settings settings{rb->mass,       rb->drag,          rb->angularDrag, rb->useGravity,
                                            rb->isKinematic, rb->constraints, gravity};
        if (n.applied != settings) {
            ApplySettings(n);
            n.applied = settings;
        } else if (!rb->isKinematic) {
            // The settings stand as applied (applying them again sets the same values); only
            // the velocity the step gave a frozen axis is taken away again.
            btVector3 lin, ang;
            Freedom(rb->constraints, lin, ang);
            StopFrozenAxes(body, lin, ang);
        }
        if (rb->pendingPosition) pos = *rb->pendingPosition;
        if (rb->pendingRotation) rot = glm::normalize(*rb->pendingRotation);
        bool moved = rb->pendingPosition || rb->pendingRotation;
        rb->pendingPosition.reset();
        rb->pendingRotation.reset();
        if (moved) t.SetPositionAndRotation(pos, rot);
        if (rb->isKinematic) {
            const btTransform pose(ToBt(rot), ToBt(pos));
            body.setWorldTransform(pose);  // the step derives the kinematic velocity from the move
            if (!n.placed) body.setInterpolationWorldTransform(pose);
        } else if (!n.placed || !n.written || !SamePose(pos, rot, n.writtenPosition, n.writtenRotation)) {
            const btTransform pose(ToBt(rot), ToBt(pos));
            body.setWorldTransform(pose);  // placed or teleported from outside the step
            body.setInterpolationWorldTransform(pose);
            body.activate(true);
        }
        n.placed = true;
        if (!rb->isKinematic) body.updateInertiaTensor();  // a kinematic body's stays zero
        if (!n.inWorld) AddToDynamics(n);
    }
}

void PhysicsWorld::Step(float dt) {
    Compact();
    for (Collider* c : Live()) EnsureShape(*c->native());
    SyncBodies();
    if (dt > 0) dynamics.stepSimulation(dt, 0, dt);
    dynamics.clearForces();
    for (Rigidbody* rb : StepBodies()) {
        auto& n = *rb->native();
        if (!n.inWorld || rb->isKinematic) continue;
        const btTransform& w = n.body->getWorldTransform();
        Transform& t = rb->transform();
        // A resting body's pose, already on its untouched Transform, would write the same values.
        if (n.written && t.poseVersion() == n.writtenPoseVersion && w == n.writtenFrom) continue;
        t.SetPositionAndRotation(FromBt(w.getOrigin()), FromBt(w.getRotation()));
        n.writtenPosition = t.position();
        n.writtenRotation = t.rotation();
        n.written = true;
        n.writtenFrom = w;
        n.writtenPoseVersion = t.poseVersion();
    }
    DetectTriggers();
}

namespace {
// Whether a layer mask and the trigger rule let a query see this collider.
bool QuerySees(const Collider& c, int layerMask, bool hitTriggers) {
    if (!hitTriggers && c.isTrigger) return false;
    int layer = c.figment().layer();
    return layer >= 0 && layer < 32 && (static_cast<unsigned>(layerMask) >> layer & 1u);
}

// Records whether the narrow phase reported any touching contact (distance 0 or less).
struct TouchResult : btManifoldResult {
    using btManifoldResult::btManifoldResult;
    bool touched = false;
    void addContactPoint(const btVector3&, const btVector3&, btScalar depth) override {
        if (depth <= 0) touched = true;
    }
};

// Where a box and a triangle (both in the box's frame) stand: clearly apart, clearly overlapping
// (by more than `slack` on every separating axis), or too close to tell without the full test.
enum class BoxTriangle { Apart, Overlap, Unsure };
BoxTriangle ClassifyBoxTriangle(const btVector3& h, const btVector3 (&v)[3], btScalar margin, btScalar slack) {
    // The 13 separating axes are taken unnormalised: a signed gap g (negative: overlap) along an
    // axis of squared length q stands for g / sqrt(q), and is weighed against the thresholds
    // squared and scaled by q, so no axis needs a root or a division.
    const btScalar apart2 = (margin + slack) * (margin + slack), sunk2 = slack * slack;
    bool sunk = true;  // every axis so far overlaps by more than `slack`
    auto apart = [&](btScalar p0, btScalar p1, btScalar p2, btScalar r, btScalar q) __attribute__((always_inline)) {
        if (q < btScalar(1e-12)) return false;  // a degenerate axis separates nothing
        btScalar g = std::max(std::min({p0, p1, p2}) - r, -r - std::max({p0, p1, p2}));
        if (g > 0 && g * g > apart2 * q) return true;
        if (!(g < 0 && g * g > sunk2 * q)) sunk = false;
        return false;
    };
#if defined(__SSE__)
    // Several axes side by side in SSE lanes (an unused lane is a zero, degenerate axis): each
    // lane does the same single-precision operations, in the same order, as the one-axis test
    // above, and the answer does not depend on which axis is looked at first.
    const __m128 sign = _mm_set1_ps(-0.f), zero = _mm_setzero_ps();
    auto splat = [](btScalar x) { return _mm_set1_ps(x); };
    auto mul = [](__m128 a, __m128 b) { return _mm_mul_ps(a, b); };
    // Per lane: a.k * b - c.k * d for each corner k.
    auto cross = [&](int a, __m128 b, int c, __m128 d, __m128 (&p)[3]) {
        for (int k = 0; k < 3; ++k) p[k] = _mm_sub_ps(mul(splat(v[k][a]), b), mul(splat(v[k][c]), d));
    };
    auto lanesApart = [&](const __m128 (&p)[3], __m128 r, __m128 q) __attribute__((always_inline)) {
        const __m128 used = _mm_cmpnlt_ps(q, splat(btScalar(1e-12)));
        // As std::min / std::max over {p0, p1, p2} and std::max(lo - r, -r - hi) pick.
        const __m128 lo = _mm_min_ps(p[2], _mm_min_ps(p[1], p[0]));
        const __m128 hi = _mm_max_ps(p[2], _mm_max_ps(p[1], p[0]));
        const __m128 g = _mm_max_ps(_mm_sub_ps(_mm_xor_ps(r, sign), hi), _mm_sub_ps(lo, r));
        const __m128 gg = mul(g, g);
        const __m128 isApart = _mm_and_ps(_mm_cmpgt_ps(g, zero), _mm_cmpgt_ps(gg, mul(splat(apart2), q)));
        if (_mm_movemask_ps(_mm_and_ps(isApart, used))) return true;
        const __m128 isSunk = _mm_and_ps(_mm_cmplt_ps(g, zero), _mm_cmpgt_ps(gg, mul(splat(sunk2), q)));
        if (_mm_movemask_ps(_mm_andnot_ps(isSunk, used))) sunk = false;
        return false;
    };
    // The box's own axes.
    {
        const __m128 p[3] = {_mm_setr_ps(v[0].x(), v[0].y(), v[0].z(), 0), _mm_setr_ps(v[1].x(), v[1].y(), v[1].z(), 0),
                             _mm_setr_ps(v[2].x(), v[2].y(), v[2].z(), 0)};
        if (lanesApart(p, _mm_setr_ps(h.x(), h.y(), h.z(), 0), _mm_setr_ps(1, 1, 1, 0))) return BoxTriangle::Apart;
    }
#else
    // The box's own axes.
    if (apart(v[0].x(), v[1].x(), v[2].x(), h.x(), 1) || apart(v[0].y(), v[1].y(), v[2].y(), h.y(), 1) ||
        apart(v[0].z(), v[1].z(), v[2].z(), h.z(), 1))
        return BoxTriangle::Apart;
#endif
    const btVector3 edges[3] = {v[1] - v[0], v[2] - v[1], v[0] - v[2]};
    // The triangle's normal.
    const btVector3 n = edges[0].cross(edges[1]);
    if (apart(v[0].dot(n), v[1].dot(n), v[2].dot(n), h.x() * std::fabs(n.x()) + h.y() * std::fabs(n.y()) + h.z() * std::fabs(n.z()),
              n.length2()))
        return BoxTriangle::Apart;
    // Each box axis crossed with each edge: x * e = (0, -e.z, e.y), y * e = (e.z, 0, -e.x),
    // z * e = (-e.y, e.x, 0).
#if defined(__SSE__)
    // The three edges side by side.
    const __m128 ex = _mm_setr_ps(edges[0].x(), edges[1].x(), edges[2].x(), 0);
    const __m128 ey = _mm_setr_ps(edges[0].y(), edges[1].y(), edges[2].y(), 0);
    const __m128 ez = _mm_setr_ps(edges[0].z(), edges[1].z(), edges[2].z(), 0);
    const __m128 ax = _mm_andnot_ps(sign, ex), ay = _mm_andnot_ps(sign, ey), az = _mm_andnot_ps(sign, ez);
    __m128 p[3];
    cross(2, ey, 1, ez, p);
    if (lanesApart(p, _mm_add_ps(mul(splat(h.y()), az), mul(splat(h.z()), ay)), _mm_add_ps(mul(ey, ey), mul(ez, ez))))
        return BoxTriangle::Apart;
    cross(0, ez, 2, ex, p);
    if (lanesApart(p, _mm_add_ps(mul(splat(h.x()), az), mul(splat(h.z()), ax)), _mm_add_ps(mul(ex, ex), mul(ez, ez))))
        return BoxTriangle::Apart;
    cross(1, ex, 0, ey, p);
    if (lanesApart(p, _mm_add_ps(mul(splat(h.x()), ay), mul(splat(h.y()), ax)), _mm_add_ps(mul(ex, ex), mul(ey, ey))))
        return BoxTriangle::Apart;
#else
    for (const btVector3& e : edges) {
        const btScalar ex = e.x(), ey = e.y(), ez = e.z(), ax = std::fabs(ex), ay = std::fabs(ey), az = std::fabs(ez);
        if (apart(v[0].z() * ey - v[0].y() * ez, v[1].z() * ey - v[1].y() * ez, v[2].z() * ey - v[2].y() * ez,
                  h.y() * az + h.z() * ay, ey * ey + ez * ez) ||
            apart(v[0].x() * ez - v[0].z() * ex, v[1].x() * ez - v[1].z() * ex, v[2].x() * ez - v[2].z() * ex,
                  h.x() * az + h.z() * ax, ex * ex + ez * ez) ||
            apart(v[0].y() * ex - v[0].x() * ey, v[1].y() * ex - v[1].x() * ey, v[2].y() * ex - v[2].x() * ey,
                  h.x() * ay + h.y() * ax, ex * ex + ey * ey))
            return BoxTriangle::Apart;
    }
#endif
    return sunk ? BoxTriangle::Overlap : BoxTriangle::Unsure;
}

// Where two boxes stand: `a` (half extents `ha`, in its own frame) and `b` (core half extents
// `hb` and a rounded margin around them, at `bInA`). Clearly beyond b's margin, clearly into its
// core, or too close to tell without the full test.
BoxTriangle ClassifyBoxBox(const btVector3& ha, const btVector3& hb, btScalar margin, const btTransform& bInA,
                           btScalar slack) {
    const btMatrix3x3& r = bInA.getBasis();
    const btVector3& t = bInA.getOrigin();
    btVector3 axes[15];
    int n = 0;
    for (int i = 0; i < 3; ++i) axes[n++] = btVector3(i == 0, i == 1, i == 2);
    for (int j = 0; j < 3; ++j) axes[n++] = r.getColumn(j);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) axes[n++] = btVector3(i == 0, i == 1, i == 2).cross(r.getColumn(j));
    btScalar deepest = -BT_LARGE_FLOAT;
    for (const btVector3& a : axes) {
        btScalar len = a.length();
        if (len < btScalar(1e-6)) continue;
        btVector3 u = a / len;
        btScalar ra = ha.x() * std::fabs(u.x()) + ha.y() * std::fabs(u.y()) + ha.z() * std::fabs(u.z());
        btVector3 ub = u * r;  // the axis in b's frame
        btScalar rb = hb.x() * std::fabs(ub.x()) + hb.y() * std::fabs(ub.y()) + hb.z() * std::fabs(ub.z());
        btScalar gap = std::fabs(t.dot(u)) - ra - rb;  // between a and b's core
        if (gap > margin + slack) return BoxTriangle::Apart;  // farther than b's margin reaches
        deepest = std::max(deepest, gap);
    }
    return deepest < -slack ? BoxTriangle::Overlap : BoxTriangle::Unsure;
}

// A box probe's own verdict on one mesh triangle: clearly apart, clearly sunk in, or too close to
// tell (left to Bullet). Bullet's tolerance grows with the size of the shapes; near-contacts are
// left to it.
struct BoxOverTriangles {
    btVector3 halfExtents;
    btTransform meshToBox;  // mesh space to the box's frame
    btScalar margin = 0;    // the box's rounded margin and the mesh's
    BoxTriangle Classify(const btVector3* triangle) const {
        const btVector3 v[3] = {meshToBox(triangle[0]), meshToBox(triangle[1]), meshToBox(triangle[2])};
        btScalar size = std::max({halfExtents.x(), halfExtents.y(), halfExtents.z()});
        for (const btVector3& q : v) size = std::max({size, std::fabs(q.x()), std::fabs(q.y()), std::fabs(q.z())});
        return ClassifyBoxTriangle(halfExtents, v, margin, std::max(kSlack, size * btScalar(0.005)));
    }
    static constexpr btScalar kSlack = btScalar(0.05);
};

// The convex-against-mesh pass, cut short once one triangle touches: a query only asks whether
// the mesh is touched, and a probe resting on a road meets many triangles at once. A box probe
// settles the clear cases itself (clearly apart, clearly sunk in); the rest go to Bullet.
struct FirstTouchTriangles : btConvexTriangleCallback {
    TouchResult* result = nullptr;
    const BoxOverTriangles* box = nullptr;
    FirstTouchTriangles(btDispatcher* d, const btCollisionObjectWrapper* convex, const btCollisionObjectWrapper* mesh)
        : btConvexTriangleCallback(d, convex, mesh, false) {}
    void processTriangle(btVector3* triangle, int partId, int triangleIndex) override {
        if (result->touched) return;
        if (box) {
            switch (box->Classify(triangle)) {
                case BoxTriangle::Apart: return;
                case BoxTriangle::Overlap: result->touched = true; return;
                case BoxTriangle::Unsure: break;
            }
        }
        btConvexTriangleCallback::processTriangle(triangle, partId, triangleIndex);
    }
};

// Calls `visit(subpart, triangle)` for each leaf of a quantized triangle tree whose box meets the
// query box [lo, hi], as Bullet's own mesh walk does (same quantized test, so the same leaves),
// until `visit` returns true. Returns false when the tree is not quantized (the caller then walks
// with Bullet).
template <typename Visit>
bool WalkQuantizedTree(btBvhTriangleMeshShape& mesh, const btVector3& lo, const btVector3& hi, Visit&& visit) {
    btOptimizedBvh* bvh = mesh.getOptimizedBvh();
    if (!bvh || !bvh->isQuantized()) return false;
    const QuantizedNodeArray& nodes = bvh->getQuantizedNodeArray();
    if (nodes.size() == 0) return true;
    unsigned short qlo[3], qhi[3];
    bvh->quantizeWithClamp(qlo, lo, 0);
    bvh->quantizeWithClamp(qhi, hi, 1);
#if defined(__SSE2__)
    // A node's six bounds (lanes 0-2 its minimum, 3-5 its maximum, as stored) against the query
    // box's in one go, as unsigned numbers (the sign bits flipped): lanes 0-2 tell whether the
    // node begins past the box's end, lanes 3-5 whether it ends before the box's start. The lanes
    // that do not take part hold bounds that pass every node.
    static_assert(sizeof(btQuantizedBvhNode) == 16 && offsetof(btQuantizedBvhNode, m_quantizedAabbMax) == 6);
    const __m128i flip = _mm_set1_epi16(static_cast<short>(0x8000));
    auto lanes = [&](unsigned short a, unsigned short b, unsigned short c, unsigned short d, unsigned short e,
                     unsigned short f) {
        return _mm_xor_si128(_mm_setr_epi16(static_cast<short>(a), static_cast<short>(b), static_cast<short>(c),
                                            static_cast<short>(d), static_cast<short>(e), static_cast<short>(f), 0, 0),
                             flip);
    };
    const __m128i boxEnd = lanes(qhi[0], qhi[1], qhi[2], 0xFFFF, 0xFFFF, 0xFFFF);
    const __m128i boxStart = lanes(0, 0, 0, qlo[0], qlo[1], qlo[2]);
    auto meets = [&](const btQuantizedBvhNode& node) {
        const __m128i bounds = _mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(&node)), flip);
        const __m128i apart = _mm_or_si128(_mm_cmpgt_epi16(bounds, boxEnd), _mm_cmpgt_epi16(boxStart, bounds));
        return (_mm_movemask_epi8(apart) & 0x0FFF) == 0;
    };
#else
    auto meets = [&](const btQuantizedBvhNode& node) {
        return testQuantizedAabbAgainstQuantizedAabb(qlo, qhi, node.m_quantizedAabbMin, node.m_quantizedAabbMax) != 0;
    };
#endif
    // The root's escape index is the size of the whole tree (its nodes are stored depth first).
    const int end = nodes[0].isLeafNode() ? 1 : nodes[0].getEscapeIndex();
    for (int i = 0; i < end;) {
        const btQuantizedBvhNode& node = nodes[i];
        const bool overlap = meets(node);
        if (node.isLeafNode()) {
            if (overlap && visit(node.getPartId(), node.getTriangleIndex())) return true;
            ++i;
        } else {
            i += overlap ? 1 : node.getEscapeIndex();  // into the subtree, or past it
        }
    }
    return true;
}

// Whether a convex object touches a triangle-mesh object. A box (its rounded margin counted with
// the mesh's) settles the clear triangles itself; the first touching triangle ends the walk.
// Bullet's triangle pass (its contact cache and per-pair set-up) is made only for a triangle the
// box cannot settle.
bool ConvexTouchesMesh(btDispatcher& dispatcher, const btDispatcherInfo& info, const btCollisionObject& convex,
                       const btCollisionObject& meshObject) {
    // The tree's accessors are not const; the shape itself is only read.
    auto* mesh = const_cast<btBvhTriangleMeshShape*>(static_cast<const btBvhTriangleMeshShape*>(meshObject.getCollisionShape()));
    const btCollisionShape* convexShape = convex.getCollisionShape();
    std::optional<BoxOverTriangles> box;
    if (convexShape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
        box.emplace();
        box->halfExtents = static_cast<const btBoxShape*>(convexShape)->getHalfExtentsWithoutMargin();
        box->meshToBox = convex.getWorldTransform().inverse() * meshObject.getWorldTransform();
        box->margin = mesh->getMargin() + convexShape->getMargin();
    }
    // The triangles under that box, read as Bullet's mesh walk reads them.
    const btStridingMeshInterface& source = *mesh->getMeshInterface();
    const unsigned char* vertexBase = nullptr;
    const unsigned char* indexBase = nullptr;
    int vertexCount = 0, vertexStride = 0, indexStride = 0, faceCount = 0;
    PHY_ScalarType vertexType = PHY_FLOAT, indexType = PHY_INTEGER;
    bool plain = source.getNumSubParts() == 1;
    if (plain) {
        source.getLockedReadOnlyVertexIndexBase(&vertexBase, vertexCount, vertexType, vertexStride, &indexBase,
                                                indexStride, faceCount, indexType, 0);
        plain = vertexType == PHY_FLOAT && indexType == PHY_INTEGER;
    }
    const btVector3& scaling = source.getScaling();
    auto corners = [&](int index, btVector3 (&v)[3]) {
        const auto* face = reinterpret_cast<const unsigned int*>(indexBase + index * indexStride);
        for (int j = 2; j >= 0; --j) {
            const auto* p = reinterpret_cast<const float*>(vertexBase + face[j] * vertexStride);
            v[j] = btVector3(p[0] * scaling.getX(), p[1] * scaling.getY(), p[2] * scaling.getZ());
        }
    };
    // A triangle clearly sunk into the box is one the walk below would meet too (it lies in the
    // walked box), and one touching triangle settles the answer: a recent one is tried first, the
    // probe's own entry in the mesh's table or, when it has none, the entry nearest its centre (mesh
    // space). Which one is tried changes only the work, not the answer.
    auto* meshCollider = static_cast<Collider*>(meshObject.getUserPointer());
    ColliderNative* hints = plain && box && meshCollider ? meshCollider->native() : nullptr;
    const auto* probe = static_cast<const Collider*>(convex.getUserPointer());
    ColliderNative::TouchHint* mine = nullptr;
    btVector3 center(0, 0, 0);
    bool centered = false;
    auto probeCenter = [&]() -> const btVector3& {
        if (!centered) center = meshObject.getWorldTransform().invXform(convex.getWorldTransform().getOrigin());
        centered = true;
        return center;
    };
    // Notes a sunk triangle in the probe's entry, or in the next slot when it has none.
    auto touched = [&](int triangle) {
        if (!mine) mine = &hints->touchHints[hints->nextHint++ % hints->touchHints.size()];
        *mine = {probe, probeCenter(), triangle};
    };
    if (hints) {
        const ColliderNative::TouchHint* tried = nullptr;
        if (probe)
            for (auto& h : hints->touchHints)
                if (h.probe == probe) {
                    mine = &h;
                    if (h.triangle >= 0 && h.triangle < faceCount) tried = &h;
                    break;
                }
        if (!mine) {
            btScalar best = BT_LARGE_FLOAT;
            for (const auto& h : hints->touchHints)
                if (h.triangle >= 0 && h.triangle < faceCount)
                    if (btScalar d = h.center.distance2(probeCenter()); d < best) {
                        best = d;
                        tried = &h;
                    }
        }
        if (tried) {
            btVector3 v[3];
            corners(tried->triangle, v);
            if (box->Classify(v) == BoxTriangle::Overlap) {
                if (tried != mine) touched(tried->triangle);
                source.unLockReadOnlyVertexBase(0);
                return true;
            }
        }
    }
    // Bullet's triangle pass, set up for the first triangle the box cannot settle.
    btCollisionObjectWrapper a(nullptr, convex.getCollisionShape(), &convex, convex.getWorldTransform(), -1, -1);
    btCollisionObjectWrapper b(nullptr, meshObject.getCollisionShape(), &meshObject, meshObject.getWorldTransform(), -1, -1);
    TouchResult result(&a, &b);
    std::optional<FirstTouchTriangles> full;
    auto bullet = [&]() -> FirstTouchTriangles& {
        if (!full) {
            full.emplace(&dispatcher, &a, &b);
            full->result = &result;
            full->box = box ? &*box : nullptr;
            result.setPersistentManifold(full->m_manifoldPtr);
            full->setTimeStepAndCounters(mesh->getMargin(), info, &a, &b, &result);
            full->m_manifoldPtr->setBodies(&convex, &meshObject);
        }
        return *full;
    };
    // The convex object's box in the mesh's frame, widened by the mesh's margin: the box Bullet's
    // triangle pass walks the tree with (computed the same way, so the same triangles are met).
    btVector3 lo, hi;
    convexShape->getAabb(meshObject.getWorldTransform().inverse() * convex.getWorldTransform(), lo, hi);
    const btScalar widen = mesh->getMargin() + result.m_closestPointDistanceThreshold;
    const btVector3 extra(widen, widen, widen);
    hi += extra;
    lo -= extra;
    auto visit = [&](int subpart, int index) {
        btVector3 v[3];
        corners(index, v);
        switch (box ? box->Classify(v) : BoxTriangle::Unsure) {
            case BoxTriangle::Apart: break;
            case BoxTriangle::Overlap:
                result.touched = true;
                if (hints) touched(index);
                break;
            case BoxTriangle::Unsure: bullet().btConvexTriangleCallback::processTriangle(v, subpart, index); break;
        }
        return result.touched;
    };
    if (!plain || !WalkQuantizedTree(*mesh, lo, hi, visit)) {
        FirstTouchTriangles& walk = bullet();
        mesh->processAllTriangles(&walk, walk.getAabbMin(), walk.getAabbMax());
    }
    if (vertexBase) source.unLockReadOnlyVertexBase(0);
    if (full) full->clearWrapperData();
    return result.touched;
}

// A box probe against a box collider, where the answer is clear.
BoxTriangle QuickBoxBox(const btCollisionObject& probe, const btCollisionObject& other) {
    const btCollisionShape* ps = probe.getCollisionShape();
    const btCollisionShape* os = other.getCollisionShape();
    if (ps->getShapeType() != BOX_SHAPE_PROXYTYPE || ps->getMargin() != 0 || os->getShapeType() != BOX_SHAPE_PROXYTYPE)
        return BoxTriangle::Unsure;
    const auto* pb = static_cast<const btBoxShape*>(ps);
    const auto* ob = static_cast<const btBoxShape*>(os);
    btTransform bInA = probe.getWorldTransform().inverse() * other.getWorldTransform();
    btVector3 ha = pb->getHalfExtentsWithoutMargin(), hb = ob->getHalfExtentsWithoutMargin();
    btScalar size = std::max({ha.x(), ha.y(), ha.z(), hb.x(), hb.y(), hb.z(), bInA.getOrigin().length()});
    return ClassifyBoxBox(ha, hb, ob->getMargin(), bInA, std::max(btScalar(0.05), size * btScalar(0.005)));
}

// Up to this many objects in the query world, an overlap looks at each object's box in turn.
constexpr int kPlainOverlapObjects = 32;

// Runs the narrow phase of the probe against each broadphase candidate the filter lets through.
struct OverlapVisitor : btBroadphaseAabbCallback {
    btCollisionWorld* world = nullptr;
    const btCollisionObject* probe = nullptr;
    int layerMask = -1;
    bool hitTriggers = true;
    std::vector<Collider*>* out = nullptr;
    const ColliderFilter* accept = nullptr;

    bool process(const btBroadphaseProxy* proxy) override {
        auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (obj == probe) return true;
        auto* c = static_cast<Collider*>(obj->getUserPointer());
        if (!c || !QuerySees(*c, layerMask, hitTriggers) || (accept && !(*accept)(*c))) return true;
        btDispatcher* dispatcher = world->getDispatcher();
        const btCollisionShape* shape = obj->getCollisionShape();
        bool touched = false;
        if (shape->getShapeType() == TRIANGLE_MESH_SHAPE_PROXYTYPE && probe->getCollisionShape()->isConvex()) {
            touched = ConvexTouchesMesh(*dispatcher, world->getDispatchInfo(), *probe, *obj);
        } else if (BoxTriangle k = QuickBoxBox(*probe, *obj); k != BoxTriangle::Unsure) {
            touched = k == BoxTriangle::Overlap;
        } else {
            btCollisionObjectWrapper a(nullptr, probe->getCollisionShape(), probe, probe->getWorldTransform(), -1, -1);
            btCollisionObjectWrapper b(nullptr, shape, obj, obj->getWorldTransform(), -1, -1);
            TouchResult result(&a, &b);
            if (btCollisionAlgorithm* algorithm = dispatcher->findAlgorithm(&a, &b, nullptr, BT_CLOSEST_POINT_ALGORITHMS)) {
                algorithm->processCollision(&a, &b, world->getDispatchInfo(), &result);
                algorithm->~btCollisionAlgorithm();
                dispatcher->freeCollisionAlgorithm(algorithm);
            }
            touched = result.touched;
        }
        if (touched) out->push_back(c);
        return true;
    }
};

void SortUnique(std::vector<Collider*>& v) {
    std::sort(v.begin(), v.end(), [](Collider* a, Collider* b) { return a->serial() < b->serial(); });
    v.erase(std::unique(v.begin(), v.end()), v.end());
}

void Deliver(Collider& self, Collider& other, bool enter) {
    auto send = [&](Figment& f) {
        // Trigger messages reach every behaviour of the object, enabled or not. The targets go
        // on the world's scratch list past whatever an outer delivery left there.
        std::vector<Ref<Behaviour>>& targets = World().deliverTargets;
        const size_t from = targets.size();
        for (auto& comp : f.components())
            if (comp->IsBehaviour()) targets.emplace_back(static_cast<Behaviour*>(comp.get()));
        const size_t to = targets.size();
        Ref<Collider> otherRef(other);
        for (size_t i = from; i < to; ++i) {
            Behaviour* b = targets[i].get();
            if (!b || b->IsDestroying() || !otherRef) continue;
            try {
                if (enter) b->OnTriggerEnter(other);
                else b->OnTriggerExit(other);
            } catch (const std::exception& e) {
                Debug::LogException(e);
            }
        }
        targets.resize(from);
    };
    Figment& own = self.figment();
    send(own);
    if (Rigidbody* rb = self.attachedRigidbody(); rb && &rb->figment() != &own) send(rb->figment());
}

// The trigger pass's narrow phase: a convex object against a triangle mesh only needs "touching
// or not", which the first touching triangle answers; every other pair takes Bullet's own path.
void TriggerNearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    auto meshAndConvex = [](const btCollisionObject* m, const btCollisionObject* c) {
        return m->getCollisionShape()->getShapeType() == TRIANGLE_MESH_SHAPE_PROXYTYPE && c->getCollisionShape()->isConvex();
    };
    const btCollisionObject* mesh = meshAndConvex(a, b) ? a : meshAndConvex(b, a) ? b : nullptr;
    if (!mesh) {
        btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
        return;
    }
    if (!dispatcher.needsCollision(a, b)) return;
    if (ConvexTouchesMesh(dispatcher, info, mesh == a ? *b : *a, *mesh)) World().meshTouches.emplace_back(a, b);
}
}  // namespace

void PhysicsWorld::AddTouch(const btCollisionObject& x, const btCollisionObject& y) {
    auto* c = static_cast<Collider*>(x.getUserPointer());
    auto* d = static_cast<Collider*>(y.getUserPointer());
    if (!c || !d || !(c->isTrigger || d->isTrigger)) return;
    Rigidbody* rc = BodyOf(*c);
    Rigidbody* rd = BodyOf(*d);
    if ((!rc && !rd) || rc == rd) return;  // needs a body; one body's own colliders never pair
    const bool first = c->serial() < d->serial();
    touches.push_back(
        {first ? c->serial() : d->serial(), first ? d->serial() : c->serial(), first ? c : d, first ? d : c});
}

void PhysicsWorld::DetectTriggers() {
    SyncQueries();
    nextPairs.clear();
    touches.clear();
    bool anyTrigger = false;
    for (Collider* c : Live())  // only live colliders are in the query world
        if (c->isTrigger && c->native()->inQuery) {
            anyTrigger = true;
            break;
        }
    if (anyTrigger) {
        // The poses and boxes are current (SyncQueries): find the pairs and their contacts.
        query.computeOverlappingPairs();
        meshTouches.clear();
        queryDispatcher.setNearCallback(TriggerNearCallback);
        queryDispatcher.dispatchAllCollisionPairs(queryBroadphase.getOverlappingPairCache(), query.getDispatchInfo(),
                                                  &queryDispatcher);
        int manifolds = queryDispatcher.getNumManifolds();
        for (int m = 0; m < manifolds; ++m) {
            btPersistentManifold* pm = queryDispatcher.getManifoldByIndexInternal(m);
            bool touching = false;
            for (int k = 0; k < pm->getNumContacts() && !touching; ++k) touching = pm->getContactPoint(k).getDistance() <= 0;
            if (touching) AddTouch(*pm->getBody0(), *pm->getBody1());
        }
        for (auto [x, y] : meshTouches) AddTouch(*x, *y);
        std::sort(touches.begin(), touches.end());
        touches.erase(std::unique(touches.begin(), touches.end()), touches.end());
        // The trigger pairs in the same order. A pair that goes on takes its references from the
        // last step's (the same two colliders); the exit pass below skips those pairs.
        auto last = pairs.begin();
        for (const Touch& t : touches) {
            while (last != pairs.end() && (last->a < t.a || (last->a == t.a && last->b < t.b))) ++last;
            TriggerPair& p = nextPairs.emplace_back();
            p.a = t.a;
            p.b = t.b;
            if (last != pairs.end() && last->a == t.a && last->b == t.b && last->ca.get() == t.ca &&
                last->cb.get() == t.cb) {
                p.ca = std::move(last->ca);
                p.cb = std::move(last->cb);
            } else {
                p.ca = t.ca;
                p.cb = t.cb;
            }
        }
    }
    hits.clear();

    // Exits of pairs that stopped touching while both stay live, then enters of new pairs. A pair
    // whose collider was disabled, deactivated or destroyed is dropped without an exit.
    std::vector<TriggerPair>& previous = previousPairs;
    previous.swap(pairs);
    pairs.swap(nextPairs);
    for (auto& p : previous) {
        if (std::binary_search(pairs.begin(), pairs.end(), p)) continue;
        Collider* a = p.ca.get();
        Collider* b = p.cb.get();
        if (!a || !b || !a->IsLive() || !b->IsLive()) continue;
        Deliver(*a, *b, false);
        if ((a = p.ca.get()) && (b = p.cb.get())) Deliver(*b, *a, false);
    }
    for (auto& p : pairs) {
        if (std::binary_search(previous.begin(), previous.end(), p)) continue;
        Collider* a = p.ca.get();
        Collider* b = p.cb.get();
        if (!a || !b) continue;
        Deliver(*a, *b, true);
        if ((a = p.ca.get()) && (b = p.cb.get())) Deliver(*b, *a, true);
    }
    previous.clear();
}

void PhysicsWorld::Overlap(btCollisionShape& shape, const btTransform& pose, int layerMask, bool hitTriggers,
                           std::vector<Collider*>& out, const ColliderFilter* accept) {
    SyncQueries();
    queryProbe.setCollisionShape(&shape);
    queryProbe.setWorldTransform(pose);
    out.clear();
    btVector3 lo, hi;
    if (shape.getShapeType() == BOX_SHAPE_PROXYTYPE) BoxAabb(static_cast<const btBoxShape&>(shape), pose, lo, hi);
    else shape.getAabb(pose, lo, hi);
    OverlapVisitor visit;
    visit.world = &query;
    visit.probe = &queryProbe;
    visit.layerMask = layerMask;
    visit.hitTriggers = hitTriggers;
    visit.out = &out;
    visit.accept = accept && *accept ? accept : nullptr;
    // The candidates are the objects whose broadphase box meets the probe's. A tree node's box
    // holds its leaves' boxes, so the tree walk meets exactly these; with few objects a plain
    // pass over them is cheaper. Each candidate is tested on its own and the result is sorted,
    // so the order they are met in does not matter.
    const btCollisionObjectArray& objects = query.getCollisionObjectArray();
    if (objects.size() <= kPlainOverlapObjects) {
        const btDbvtVolume bounds = btDbvtVolume::FromMM(lo, hi);
        for (int i = 0; i < objects.size(); ++i) {
            auto* proxy = static_cast<btDbvtProxy*>(objects[i]->getBroadphaseHandle());
            if (proxy && proxy->leaf && Intersect(proxy->leaf->volume, bounds)) visit.process(proxy);
        }
    } else {
        queryBroadphase.aabbTest(lo, hi, visit);
    }
    SortUnique(out);
}

namespace {
struct RayCallback : btCollisionWorld::RayResultCallback {
    int layerMask = -1;
    bool hitTriggers = true;
    Collider* best = nullptr;
    btScalar bestFraction = 2;
    btVector3 bestNormal{0, 0, 0};

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        auto* c = static_cast<Collider*>(obj->getUserPointer());
        if (!c || (!hitTriggers && c->isTrigger)) return false;
        int layer = c->figment().layer();
        return layer >= 0 && layer < 32 && (static_cast<unsigned>(layerMask) >> layer & 1u);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        auto* c = static_cast<Collider*>(r.m_collisionObject->getUserPointer());
        btScalar f = r.m_hitFraction;
        if (c && (f < bestFraction || (f == bestFraction && c->serial() < best->serial()))) {
            best = c;
            bestFraction = f;
            bestNormal = normalInWorldSpace ? r.m_hitNormalLocal
                                            : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        }
        m_collisionObject = r.m_collisionObject;
        return m_closestHitFraction;  // keep looking: ties are settled by creation order
    }
};
}  // namespace

bool PhysicsWorld::Cast(const Vector3& from, const Vector3& to, int layerMask, bool hitTriggers, RaycastHit* hit) {
    SyncQueries();
    RayCallback cb;
    cb.layerMask = layerMask;
    cb.hitTriggers = hitTriggers;
    query.rayTest(ToBt(from), ToBt(to), cb);
    if (!cb.best) return false;
    if (hit) {
        float f = static_cast<float>(cb.bestFraction);
        hit->point = from + (to - from) * f;
        hit->normal = Normalized(FromBt(cb.bestNormal));
        hit->distance = glm::length(to - from) * f;
        hit->collider = cb.best;
    }
    return true;
}

}  // namespace vessa::detail
