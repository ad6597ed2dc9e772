#pragma once
// Scene queries and global settings of the physics world. Queries see the colliders at their
// objects' current poses, include triggers unless told otherwise, and leave out disabled colliders
// and colliders of inactive objects. Results come in collider creation order (ray and line casts:
// the nearest hit, ties to the earlier-created collider), so runs repeat exactly.
#include <functional>
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/LayerMask.h"

namespace vessa {

class Collider;
class Rigidbody;
class Transform;

enum class QueryTriggerInteraction { UseGlobal = 0, Ignore = 1, Collide = 2 };

// Says which colliders a query may report; the others are left out before their shapes are
// tested, so a caller that looks for a few kinds of object pays nothing for the rest.
using ColliderFilter = std::function<bool(const Collider&)>;

struct RaycastHit {
    Vector3 point{0, 0, 0};
    Vector3 normal{0, 0, 0};
    float distance = 0.f;
    Collider* collider = nullptr;
    Rigidbody* rigidbody() const;
    Transform* transform() const;
};

class Physics {
public:
    static Vector3 gravity();
    static void SetGravity(const Vector3& g);
    // Whether queries report triggers when asked with UseGlobal (true by default).
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool on);

    // Fills `results` with the colliders overlapping the box, in creation order, at most
    // results.size() of them; returns how many were written.
    static int OverlapBoxNonAlloc(const Vector3& center, const Vector3& halfExtents, std::span<Collider*> results,
                                  const Quaternion& orientation = Identity(), int layerMask = LayerMask::Everything,
                                  QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // The same, reporting only the colliders `accept` takes.
    static int OverlapBoxNonAlloc(const Vector3& center, const Vector3& halfExtents, std::span<Collider*> results,
                                  const Quaternion& orientation, int layerMask, QueryTriggerInteraction triggers,
                                  const ColliderFilter& accept);
    static std::vector<Collider*> OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                             const Quaternion& orientation = Identity(),
                                             int layerMask = LayerMask::Everything,
                                             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static int OverlapSphereNonAlloc(const Vector3& position, float radius, std::span<Collider*> results,
                                     int layerMask = LayerMask::Everything,
                                     QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<Collider*> OverlapSphere(const Vector3& position, float radius,
                                                int layerMask = LayerMask::Everything,
                                                QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance = INFINITY,
                        int layerMask = LayerMask::DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = INFINITY,
                        int layerMask = LayerMask::DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit,
                         int layerMask = LayerMask::DefaultRaycastLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Linecast(const Vector3& start, const Vector3& end, int layerMask = LayerMask::DefaultRaycastLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // Runs one step of `dt` seconds now (the engine runs one per fixed step).
    static void Simulate(float dt);
    // Copies every collider's pose from its Transform (queries and steps do this themselves).
    static void SyncTransforms();
    // Trigger pairs currently overlapping (for tests and diagnostics).
    static size_t ActiveTriggerPairs();
};

}  // namespace vessa
