#pragma once
#include "engine/physics/Collider.h"

namespace vessa {

class BoxCollider : public Collider {
public:
    Vector3 center{0, 0, 0};  // in the object's space
    Vector3 size{1, 1, 1};    // in the object's space, scaled by the object's scale

    Vector3 localCenter() const override { return center; }
    ShapeKind shapeKind() const override { return ShapeKind::Box; }
    Bounds LocalBounds() const override;
    Vector3 ClosestPointLocal(const Vector3& local) const override;
    Vector3 scaledHalfExtents() const;
};

}  // namespace vessa
