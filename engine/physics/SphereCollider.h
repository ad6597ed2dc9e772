#pragma once
#include "engine/physics/Collider.h"

namespace vessa {

class SphereCollider : public Collider {
public:
    Vector3 center{0, 0, 0};
    float radius = 0.5f;  // scaled by the largest axis of the object's scale

    Vector3 localCenter() const override { return center; }
    ShapeKind shapeKind() const override { return ShapeKind::Sphere; }
    Bounds LocalBounds() const override;
    Vector3 ClosestPointLocal(const Vector3& local) const override;
    float scaledRadius() const;
};

}  // namespace vessa
