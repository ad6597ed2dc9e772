/*
 * Holds what the collider shapes share: registration with the physics world, the live state, and
 * the conversion between world space and the collider's own frame. That frame is centred and
 * rotated with the object but already includes its scale, so derived shapes supply scaled values
 * and only rotation and position are applied here.
 */
#include "engine/physics/Collider.h"

#include <atomic>

#include "engine/core/Figment.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace vessa {

namespace {
uint64_t NextSerial() {
    static uint64_t next = 0;
    return ++next;
}
}  // namespace

namespace detail {
void ColliderNativeDeleter::operator()(ColliderNative* n) const { delete n; }
}  // namespace detail

bool Bounds::Contains(const Vector3& p) const {
    Vector3 lo = min(), hi = max();
    return p.x >= lo.x && p.y >= lo.y && p.z >= lo.z && p.x <= hi.x && p.y <= hi.y && p.z <= hi.z;
}
bool Bounds::Intersects(const Bounds& o) const {
    // Boxes that merely touch count as intersecting, since the comparisons include equality.
    Vector3 a0 = min(), a1 = max(), b0 = o.min(), b1 = o.max();
    return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z && a1.z >= b0.z;
}

// The derived shape does not exist yet at this point, so AddCollider must not call the pure
// virtual methods.
Collider::Collider() : serial_(NextSerial()), native_(new detail::ColliderNative) {
    detail::World().AddCollider(this);
}

Collider::~Collider() {
    if (auto* w = detail::WorldIfAny()) w->RemoveCollider(this);
}

Rigidbody* Collider::attachedRigidbody() const {
    // The nearest body up the hierarchy, active or not (an inactive body's colliders are inactive too).
    for (const Transform* t = &transform(); t; t = t->parent())
        if (auto* rb = t->figment().GetComponent<Rigidbody>(); rb && !rb->IsDestroying()) return rb;
    return nullptr;
}

void Collider::SetEnabled(bool on) {
    if (on == enabled_) return;
    enabled_ = on;
    // Counts only real changes; setting the same state again returns earlier.
    if (auto* w = detail::WorldIfAny()) ++w->colliderVersion;
}

bool Collider::IsLive() const {
    return enabled_ && !IsDestroying() && figment().activeInHierarchy() && !figment().IsDestroying();
}

void Collider::WorldPose(Vector3& position, Quaternion& rotation) const {
    const Transform& t = transform();
    rotation = t.rotation();
    position = t.TransformPoint(localCenter());
}

Bounds Collider::bounds() const {
    Vector3 p;
    Quaternion q;
    WorldPose(p, q);
    Bounds local = LocalBounds();
    // The absolute rotation matrix gives the tightest world box around the rotated local one. A
    // box with half extents 1 turned 45 degrees about z gets x and y extents of about 1.41.
    glm::mat3 r = glm::mat3_cast(q);
    glm::mat3 a;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) a[i][j] = std::fabs(r[i][j]);
    Bounds b;
    b.center = p + r * local.center;
    b.extents = a * local.extents;
    return b;
}

Vector3 Collider::ClosestPoint(const Vector3& point) const {
    Vector3 p;
    Quaternion q;
    WorldPose(p, q);
    // Only rotation and offset are undone; dividing by scale as well would apply it twice.
    Vector3 local = glm::inverse(q) * (point - p);
    return p + q * ClosestPointLocal(local);
}

}  // namespace vessa
