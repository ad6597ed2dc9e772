/*
 * Basic upkeep and checks for triangle mesh data. Bounds and normals are derived from the current
 * vertices and index lists on demand and nothing is cached, so normals go stale until they are
 * recalculated after an edit.
 */
#include "engine/spline/TriangleMesh.h"

namespace vessa {

void TriangleMesh::Clear() {
    vertices.clear();
    normals.clear();
    uv.clear();
    submeshes.clear();
}

size_t TriangleMesh::triangleCount() const {
    size_t n = 0;
    for (auto& s : submeshes) n += s.size() / 3;
    return n;
}

Bounds TriangleMesh::bounds() const {
    Bounds b;
    if (vertices.empty()) return b;
    Vector3 lo = vertices[0], hi = vertices[0];
    for (auto& v : vertices) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    b.center = (lo + hi) * 0.5f;
    b.extents = (hi - lo) * 0.5f;
    return b;
}

// Every index must be below the vertex count, since none is checked here. The cross product keeps
// its length, twice the triangle's area, so a triangle of area 2 weighs four times one of area
// 0.5.
void TriangleMesh::RecalculateNormals() {
    normals.assign(vertices.size(), Vector3(0));
    for (auto& s : submeshes)
        for (size_t i = 0; i + 2 < s.size(); i += 3) {
            const Vector3 &a = vertices[s[i]], &b = vertices[s[i + 1]], &c = vertices[s[i + 2]];
            // Clockwise winding seen from the front (left-handed, y up, z forward).
            Vector3 n = glm::cross(b - a, c - a);
            normals[s[i]] += n;
            normals[s[i + 1]] += n;
            normals[s[i + 2]] += n;
        }
    for (auto& n : normals) n = Normalized(n);
}

bool TriangleMesh::IsValid() const {
    if (normals.size() != vertices.size()) return false;
    if (!uv.empty() && uv.size() != vertices.size()) return false;
    for (auto& s : submeshes) {
        if (s.size() % 3 != 0) return false;
        for (uint32_t i : s)
            if (i >= vertices.size()) return false;
    }
    return true;
}

}  // namespace vessa
