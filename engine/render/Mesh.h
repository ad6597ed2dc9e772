#pragma once
// Triangle mesh data for the renderer (and for mesh colliders): positions, normals, texture
// coordinates, vertex colours and triangle indices, in the owning object's space.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace vessa {

class Mesh : public Object {
public:
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uv;
    std::vector<Color> colors;
    std::vector<int> triangles;  // three indices per triangle

    int vertexCount() const { return static_cast<int>(vertices.size()); }
    void Clear();
    // Per-vertex normals: the area-weighted sum of the normals of the triangles using the vertex.
    void RecalculateNormals();
    // Lower and upper corners of the vertices; both zero when empty.
    void Bounds(Vector3& lo, Vector3& hi) const;
    // Empty when the data is consistent, otherwise what is wrong (for content checks and tests).
    std::string Validate() const;
};

}  // namespace vessa
