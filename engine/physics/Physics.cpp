/*
 * Offers overlap, ray and line queries, the global physics settings and the simulation step, all
 * as thin calls into one shared PhysicsWorld. Queries prepare their input, resolve the trigger
 * option and hand over to the world's Overlap or Cast. The overlap queries reuse the world's query
 * shapes, and the NonAlloc forms also its `hits` list, so a query must not start inside another
 * one. The settings live in the world, so they go when the engine reset drops it.
 */
#include "engine/physics/Physics.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Figment.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"

namespace vessa {

using detail::ToBt;
using detail::World;

namespace {
bool HitTriggers(const detail::PhysicsWorld& w, QueryTriggerInteraction q) {
    if (q == QueryTriggerInteraction::UseGlobal) return w.queriesHitTriggers;
    return q == QueryTriggerInteraction::Collide;
}
int CopyOut(const std::vector<Collider*>& found, std::span<Collider*> results) {
    // Colliders beyond the size of `results` are dropped silently; 5 found with room for 3 returns
    // 3.
    int n = static_cast<int>(std::min(found.size(), results.size()));
    std::copy_n(found.begin(), n, results.begin());
    return n;
}

// One step per fixed step of the frame loop; the worlds go with the engine's reset.
[[maybe_unused]] const bool hooksRegistered = [] {
    // Registered during static initialisation, so the frame loop steps physics without an explicit
    // set-up call.
    Engine::AddHook(Hook::PhysicsStep, [] { Physics::Simulate(Time::fixedDeltaTime()); });
    Engine::AddHook(Hook::Reset, [] { detail::DropWorld(); });
    return true;
}();
}  // namespace

Rigidbody* RaycastHit::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }
Transform* RaycastHit::transform() const { return collider ? &collider->transform() : nullptr; }

Vector3 Physics::gravity() { return detail::FromBt(World().gravity); }
void Physics::SetGravity(const Vector3& g) {
    // The value is kept twice: this field is what gravity() returns, and the dynamics world uses
    // its own copy for the bodies, so both must be set together.
    World().gravity = ToBt(g);
    World().dynamics.setGravity(ToBt(g));
}
bool Physics::queriesHitTriggers() { return World().queriesHitTriggers; }
void Physics::SetQueriesHitTriggers(bool on) { World().queriesHitTriggers = on; }

int Physics::OverlapBoxNonAlloc(const Vector3& center, const Vector3& halfExtents, std::span<Collider*> results,
                                const Quaternion& orientation, int layerMask, QueryTriggerInteraction triggers) {
    // An empty filter is passed on, which accepts every collider.
    return OverlapBoxNonAlloc(center, halfExtents, results, orientation, layerMask, triggers, ColliderFilter());
}

int Physics::OverlapBoxNonAlloc(const Vector3& center, const Vector3& halfExtents, std::span<Collider*> results,
                                const Quaternion& orientation, int layerMask, QueryTriggerInteraction triggers,
                                const ColliderFilter& accept) {
    auto& w = World();
    // The shape keeps the scale of the previous query, so it must be set each time. Negative half
    // extents are made positive and zero ones raised to 1e-6, so (0, -2, 1) becomes (1e-6, 2, 1)
    // and the box never collapses.
    w.queryBox.setLocalScaling(ToBt(glm::max(glm::abs(halfExtents), Vector3(1e-6f))));
    // Normalising lets callers pass a quaternion that has drifted from unit length; a zero
    // quaternion is not valid input.
    w.Overlap(w.queryBox, btTransform(ToBt(glm::normalize(orientation)), ToBt(center)), layerMask,
              HitTriggers(w, triggers), w.hits, &accept);
    int n = CopyOut(w.hits, results);
    // Clearing keeps the capacity, so later queries can usually run without allocating, and leaves
    // no collider pointers behind that could dangle.
    w.hits.clear();
    return n;
}

std::vector<Collider*> Physics::OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                           const Quaternion& orientation, int layerMask,
                                           QueryTriggerInteraction triggers) {
    auto& w = World();
    w.queryBox.setLocalScaling(ToBt(glm::max(glm::abs(halfExtents), Vector3(1e-6f))));
    // Collects into its own vector, so the result is not cut to a caller's buffer size and `hits`
    // stays untouched.
    std::vector<Collider*> out;
    w.Overlap(w.queryBox, btTransform(ToBt(glm::normalize(orientation)), ToBt(center)), layerMask,
              HitTriggers(w, triggers), out);
    return out;
}

int Physics::OverlapSphereNonAlloc(const Vector3& position, float radius, std::span<Collider*> results, int layerMask,
                                   QueryTriggerInteraction triggers) {
    auto& w = World();
    // The radius gets the same treatment as the box extents: the sign is ignored and the minimum
    // is 1e-6.
    w.querySphere.setUnscaledRadius(std::max(std::fabs(radius), 1e-6f));
    w.Overlap(w.querySphere, btTransform(btQuaternion::getIdentity(), ToBt(position)), layerMask,
              HitTriggers(w, triggers), w.hits);
    int n = CopyOut(w.hits, results);
    w.hits.clear();
    return n;
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& position, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
    auto& w = World();
    w.querySphere.setUnscaledRadius(std::max(std::fabs(radius), 1e-6f));
    std::vector<Collider*> out;
    w.Overlap(w.querySphere, btTransform(btQuaternion::getIdentity(), ToBt(position)), layerMask,
              HitTriggers(w, triggers), out);
    return out;
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggerInteraction triggers) {
    float len = glm::length(direction);
    // Written as negated comparisons so that NaN is rejected too. `hit` is left unchanged on this
    // path.
    if (!(len > 0) || !(maxDistance > 0)) return false;
    float reach = std::min(maxDistance, 1e6f);  // "infinite" rays end far beyond any track
    auto& w = World();
    // The direction need not be unit length: (0, 0, 2) with a distance of 10 ends 10 units along
    // z, not 20.
    return w.Cast(origin, origin + direction / len * reach, layerMask, HitTriggers(w, triggers), &hit);
}
bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    RaycastHit hit;
    return Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}
bool Physics::Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit, int layerMask,
                       QueryTriggerInteraction triggers) {
    // Equal points give no direction to cast along, so this counts as a miss and `hit` is not
    // written.
    if (start == end) return false;
    auto& w = World();
    return w.Cast(start, end, layerMask, HitTriggers(w, triggers), &hit);
}
bool Physics::Linecast(const Vector3& start, const Vector3& end, int layerMask, QueryTriggerInteraction triggers) {
    RaycastHit hit;
    return Linecast(start, end, hit, layerMask, triggers);
}

// The engine's hook already calls this once per fixed step; a further call advances the world by
// an extra dt.
void Physics::Simulate(float dt) { World().Step(dt); }
void Physics::SyncTransforms() { World().SyncQueries(); }
// Counts the pairs the world holds now, which is not the number of enter events so far.
size_t Physics::ActiveTriggerPairs() { return World().pairs.size(); }

}  // namespace vessa

VESSA_ENUM(vessa::QueryTriggerInteraction, "vessa.QueryTriggerInteraction", (UseGlobal, Ignore, Collide))
