#pragma once
// Base of the box, sphere and mesh colliders: trigger flag, enabled flag, the rigid body it moves
// with, world bounds and the closest point on its surface.
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace vessa {

class Rigidbody;

// An axis-aligned box in world space.
struct Bounds {
    Vector3 center{0, 0, 0};
    Vector3 extents{0, 0, 0};  // half the size
    Vector3 size() const { return extents * 2.f; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    bool Contains(const Vector3& p) const;
    bool Intersects(const Bounds& o) const;
};

namespace detail {
struct ColliderNative;
struct ColliderNativeDeleter {
    void operator()(ColliderNative* n) const;
};
}  // namespace detail

class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    // Serialised setting: a trigger reports enter and exit instead of blocking bodies.
    bool isTrigger = false;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    // The rigid body on this object or the nearest parent, or nullptr (a static collider).
    Rigidbody* attachedRigidbody() const;
    // World-space box around the collider at its current pose.
    Bounds bounds() const;
    // The point on the collider nearest `point`; `point` itself when it lies inside.
    Vector3 ClosestPoint(const Vector3& point) const;
    // Enabled, on an active object, and not being destroyed: seen by queries and the step.
    bool IsLive() const;
    // Creation order: queries report colliders in this order.
    uint64_t serial() const { return serial_; }

    // ---- used by the physics world ----
    // World pose of the collider's centre (position, rotation) at the object's current pose.
    void WorldPose(Vector3& position, Quaternion& rotation) const;
    enum class ShapeKind { Box, Sphere, Mesh };
    virtual ShapeKind shapeKind() const = 0;
    // The collider's centre in the object's space (unscaled).
    virtual Vector3 localCenter() const { return {0, 0, 0}; }
    // Extents of the local box around the shape, scaled by the object's scale.
    virtual Bounds LocalBounds() const = 0;
    // Closest point in the collider's own (scaled, centred) frame.
    virtual Vector3 ClosestPointLocal(const Vector3& local) const = 0;
    detail::ColliderNative* native() const { return native_.get(); }

private:
    bool enabled_ = true;
    uint64_t serial_;
    std::unique_ptr<detail::ColliderNative, detail::ColliderNativeDeleter> native_;
};

}  // namespace vessa
