/*
 * Provides bounds and closest-point queries for a triangle mesh. Vertices are stored unscaled and
 * multiplied by the object's scale on every query, so a change of scale needs no update here.
 * SetMesh raises a version number by which a change of geometry can be noticed.
 */
#include "engine/physics/MeshCollider.h"
#include "engine/core/ComponentRegistration.h"

#include <limits>

#include "engine/core/Figment.h"

namespace vessa {

namespace {
// Closest point on triangle abc to p (Ericson, Real-Time Collision Detection, 5.1.5).
Vector3 ClosestOnTriangle(const Vector3& p, const Vector3& a, const Vector3& b, const Vector3& c) {
    // The dot products tell which corner, edge or face region p lies in. Corners are tested before
    // the edges that meet there, so the edge divisions below have usable denominators.
    Vector3 ab = b - a, ac = c - a, ap = p - a;
    float d1 = glm::dot(ab, ap), d2 = glm::dot(ac, ap);
    if (d1 <= 0 && d2 <= 0) return a;
    Vector3 bp = p - b;
    float d3 = glm::dot(ab, bp), d4 = glm::dot(ac, bp);
    if (d3 >= 0 && d4 <= d3) return b;
    float vc = d1 * d4 - d3 * d2;
    // Edge ab: with a (0,0,0), b (4,0,0), c (0,4,0) and p (1,-2,0), d1 is 4 and d3 is -12, so the
    // fraction is 4 / 16 and the result is (1,0,0).
    if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
    Vector3 cp = p - c;
    float d5 = glm::dot(ab, cp), d6 = glm::dot(ac, cp);
    if (d6 >= 0 && d5 <= d6) return c;
    float vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
    float va = d3 * d6 - d5 * d4;
    if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0) return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    // p projects inside the face; va, vb and vc are its unnormalised barycentric weights.
    float denom = 1.f / (va + vb + vc);
    return a + ab * (vb * denom) + ac * (vc * denom);
}
}  // namespace

void MeshCollider::SetMesh(std::vector<Vector3> v, std::vector<int> i) {
    vertices = std::move(v);
    indices = std::move(i);
    ++meshVersion_;
}

Bounds MeshCollider::LocalBounds() const {
    // Without vertices the limits below would stay at their extreme start values.
    if (vertices.empty()) return {};
    Vector3 s = transform().lossyScale();
    Vector3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
    for (const Vector3& v : vertices) {
        // Scaling before comparing keeps lo below hi under a negative scale.
        lo = glm::min(lo, v * s);
        hi = glm::max(hi, v * s);
    }
    return Bounds{(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

Vector3 MeshCollider::ClosestPointLocal(const Vector3& local) const {
    // The surface point nearest `local`; the mesh is treated as a surface (no inside).
    Vector3 s = transform().lossyScale();
    // Returned unchanged when the mesh has no usable triangle.
    Vector3 best = local;
    float bestD = std::numeric_limits<float>::max();
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        int i0 = indices[t], i1 = indices[t + 1], i2 = indices[t + 2];
        int n = static_cast<int>(vertices.size());
        // Triangles with an index outside the vertex list are skipped, as are one or two leftover
        // indices at the end.
        if (i0 < 0 || i1 < 0 || i2 < 0 || i0 >= n || i1 >= n || i2 >= n) continue;
        Vector3 q = ClosestOnTriangle(local, vertices[i0] * s, vertices[i1] * s, vertices[i2] * s);
        float d = glm::dot(q - local, q - local);
        if (d < bestD) bestD = d, best = q;
    }
    return best;
}

}  // namespace vessa

VESSA_COMPONENT(vessa::MeshCollider, "vessa.MeshCollider", (isTrigger, convex, vertices, indices))
