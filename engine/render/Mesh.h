#pragma once
// Triangle mesh data for the renderer (and for mesh colliders): positions, normals, texture
// coordinates, vertex colours and triangle indices, in the owning object's space. Meshes are also
// content: the catalog kind "mesh" reads a JSON mesh file (see Mesh::FromJson).
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/Math.h"

namespace vessa {

class Mesh : public Asset {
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

    // Reads a mesh file's JSON:
    //   "vertices"   flat x,y,z list (required)
    //   "triangles"  three indices per triangle (required)
    //   "normals"    flat x,y,z list, one per vertex (computed when absent)
    //   "uv"         flat u,v list, one per vertex
    //   "colors"     flat r,g,b,a list (0..1), one per vertex, or
    //   "palette" + "colorIndex": colours (["#rrggbb", ...] or [r,g,b,a] lists) and one index per vertex
    //   "flat"       true: every triangle gets its own corners and its face normal (faceted look)
    // Throws AssetError naming `source` and what is wrong.
    static std::shared_ptr<Mesh> FromJson(const json::Value& v, const std::string& source);
    static std::shared_ptr<Mesh> FromFile(const std::string& path);
};

}  // namespace vessa

