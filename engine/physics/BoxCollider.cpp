/*
 * Gives the box shape its extents and closest point, both in the collider's centred, already
 * scaled frame.
 */
#include "engine/physics/BoxCollider.h"
#include "engine/core/ComponentRegistration.h"

#include "engine/core/Figment.h"

namespace vessa {

// The absolute value keeps mirrored objects valid: size 2 at scale -3 gives a half extent of 3.
Vector3 BoxCollider::scaledHalfExtents() const { return glm::abs(size * transform().lossyScale()) * 0.5f; }

Bounds BoxCollider::LocalBounds() const { return Bounds{Vector3(0), scaledHalfExtents()}; }

Vector3 BoxCollider::ClosestPointLocal(const Vector3& local) const {
    Vector3 h = scaledHalfExtents();
    return glm::clamp(local, -h, h);
}

}  // namespace vessa

VESSA_COMPONENT(vessa::Collider, "vessa.Collider")
VESSA_COMPONENT(vessa::BoxCollider, "vessa.BoxCollider", (isTrigger, center, size))
