#include "engine/render/Mesh.h"

#include <limits>

namespace vessa {

void Mesh::Clear() {
    vertices.clear();
    normals.clear();
    uv.clear();
    colors.clear();
    triangles.clear();
}

void Mesh::RecalculateNormals() {
    normals.assign(vertices.size(), Vector3(0));
    int n = vertexCount();
    for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
        int a = triangles[t], b = triangles[t + 1], c = triangles[t + 2];
        if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
        // Clockwise triangles seen from the front face toward the viewer (y-up, z-forward space).
        Vector3 face = glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        normals[a] += face;
        normals[b] += face;
        normals[c] += face;
    }
    for (auto& v : normals) v = Normalized(v);
}

void Mesh::Bounds(Vector3& lo, Vector3& hi) const {
    if (vertices.empty()) {
        lo = hi = Vector3(0);
        return;
    }
    lo = Vector3(std::numeric_limits<float>::max());
    hi = -lo;
    for (auto& v : vertices) lo = glm::min(lo, v), hi = glm::max(hi, v);
}

std::string Mesh::Validate() const {
    size_t n = vertices.size();
    if (triangles.size() % 3) return "index count is not a multiple of 3";
    for (int i : triangles)
        if (i < 0 || static_cast<size_t>(i) >= n) return "index " + std::to_string(i) + " out of range";
    if (!normals.empty() && normals.size() != n) return "normal count differs from vertex count";
    if (!uv.empty() && uv.size() != n) return "uv count differs from vertex count";
    if (!colors.empty() && colors.size() != n) return "colour count differs from vertex count";
    return {};
}

}  // namespace vessa
