#pragma once
// Plain triangle mesh data built by the spline mesh generators: positions, normals, texture coordinates and
// one index list per sub-mesh (the sub-mesh index is the material slot).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/Collider.h"  // Bounds

namespace vessa {

struct TriangleMesh {
    std::string name;
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uv;
    std::vector<std::vector<uint32_t>> submeshes;  // triangles, three indices each

    void Clear();
    size_t triangleCount() const;
    Bounds bounds() const;  // of the vertices; zero for an empty mesh
    // Area-weighted vertex normals from the triangles.
    void RecalculateNormals();
    // Every index below the vertex count, index lists in threes, attribute lists as long as the
    // vertex list (uv may be empty).
    bool IsValid() const;
};

}  // namespace vessa

VESSA_FIELDS(vessa::TriangleMesh, (name, vertices, normals, uv, submeshes))
