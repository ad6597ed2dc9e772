#pragma once
// A collider of triangles (static or kinematic geometry such as road pieces), or, with `convex`,
// the convex hull of its vertices (usable on moving bodies).
#include <vector>

#include "engine/physics/Collider.h"

namespace vessa {

class MeshCollider : public Collider {
public:
    bool convex = false;
    std::vector<Vector3> vertices;  // in the object's space
    std::vector<int> indices;       // three per triangle

    // Replaces the geometry; the physics world rebuilds its shape at the next query or step.
    void SetMesh(std::vector<Vector3> vertices, std::vector<int> indices);
    uint64_t meshVersion() const { return meshVersion_; }

    ShapeKind shapeKind() const override { return ShapeKind::Mesh; }
    Bounds LocalBounds() const override;
    Vector3 ClosestPointLocal(const Vector3& local) const override;

private:
    uint64_t meshVersion_ = 0;
};

}  // namespace vessa
