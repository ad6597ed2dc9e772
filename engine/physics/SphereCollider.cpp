/*
 * Sizes a sphere under its object's scale; the bounds and the nearest-point query both start from
 * scaledRadius().
 */
#include "engine/physics/SphereCollider.h"
#include "engine/core/ComponentRegistration.h"

#include "engine/core/Figment.h"

namespace vessa {

float SphereCollider::scaledRadius() const {
    Vector3 s = glm::abs(transform().lossyScale());
    return std::fabs(radius) * std::max({s.x, s.y, s.z});
}

Bounds SphereCollider::LocalBounds() const {
    float r = scaledRadius();
    return Bounds{Vector3(0), Vector3(r)};
}

Vector3 SphereCollider::ClosestPointLocal(const Vector3& local) const {
    float r = scaledRadius();
    float d = glm::length(local);
    // Division happens only when d exceeds r, so never by zero: r 0.5 and d 2 scale the point by
    // 0.25.
    return d <= r ? local : local * (r / d);
}

}  // namespace vessa

VESSA_COMPONENT(vessa::SphereCollider, "vessa.SphereCollider", (isTrigger, center, radius))
