/*
 * Collects a mesh as a list of vertices and a list of indices, three per triangle. Graphics append
 * vertices, quads or streams, and each bulk method shifts its indices by the vertex count at that
 * moment, so pieces can be stacked without knowing of each other. A mesh effect can flatten the
 * mesh to a triangle stream, change it, call Clear and add it back.
 */
#pragma once
// The vertices a UI graphic produces, and the builder that mesh effects rewrite.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace vessa {

// One byte per channel. The default is opaque black, whereas a UIVertex starts opaque white.
struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 255;
    constexpr Color32() = default;
    constexpr Color32(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}
    // Each channel clamped to 0..1, times 255, rounded to the nearest integer.
    static Color32 From(const Color& c);
    Color ToColor() const { return {r / 255.f, g / 255.f, b / 255.f, a / 255.f}; }
    bool operator==(const Color32&) const = default;
};

// Multiplies channel by channel, alpha included, as for a tint: alpha 0.5 times 0.5 gives 0.25.
inline Color operator*(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

struct UIVertex {
    Vector3 position{0, 0, 0};
    Vector3 normal{0, 0, 0};
    Vector4 tangent{0, 0, 0, 0};
    Color32 color{255, 255, 255, 255};
    Vector4 uv0{0, 0, 0, 0};
    Vector4 uv1{0, 0, 0, 0};
    Vector4 uv2{0, 0, 0, 0};
    Vector4 uv3{0, 0, 0, 0};
    // The normal and tangent are fixed for a flat graphic facing -z; uv1 to uv3 stay zero.
    static UIVertex Make(const Vector3& p, const Color32& c, const Vector2& uv) {
        UIVertex v;
        v.position = p;
        v.normal = {0, 0, -1};
        v.tangent = {1, 0, 0, -1};
        v.color = c;
        v.uv0 = {uv.x, uv.y, 0, 0};
        return v;
    }
};

class VertexHelper {
public:
    int currentVertCount() const { return static_cast<int>(verts_.size()); }
    int currentIndexCount() const { return static_cast<int>(indices_.size()); }
    void Clear() {
        verts_.clear();
        indices_.clear();
    }
    void AddVert(const UIVertex& v) { verts_.push_back(v); }
    void AddVert(const Vector3& p, const Color32& c, const Vector2& uv) { verts_.push_back(UIVertex::Make(p, c, uv)); }
    // Indices are not checked here. They must name vertices that exist by the time
    // GetUIVertexStream reads them.
    void AddTriangle(int a, int b, int c) {
        indices_.push_back(a);
        indices_.push_back(b);
        indices_.push_back(c);
    }
    // Four vertices (bottom-left, top-left, top-right, bottom-right) as two triangles.
    void AddUIVertexQuad(const UIVertex (&quad)[4]) {
        // Taken before the vertices go in. With 4 vertices present, the triangles are 4, 5, 6 and
        // 6, 7, 4, sharing the diagonal and the winding.
        int start = currentVertCount();
        for (auto& v : quad) verts_.push_back(v);
        AddTriangle(start, start + 1, start + 2);
        AddTriangle(start + 2, start + 3, start);
    }
    // An index out of range, negative ones included, throws std::out_of_range.
    void PopulateUIVertex(UIVertex& v, int i) const { v = verts_.at(static_cast<size_t>(i)); }
    void SetUIVertex(const UIVertex& v, int i) { verts_.at(static_cast<size_t>(i)) = v; }
    // The mesh as a triangle list, three vertices per triangle.
    void GetUIVertexStream(std::vector<UIVertex>& stream) const {
        stream.clear();
        stream.reserve(indices_.size());
        // Shared vertices are repeated: a quad of 4 vertices and 6 indices gives 6 entries.
        for (int i : indices_) stream.push_back(verts_[static_cast<size_t>(i)]);
    }
    // Each entry becomes a vertex of its own, so a quad that went through the stream comes back
    // with 6 vertices. This appends; call Clear first to replace the mesh.
    void AddUIVertexTriangleStream(const std::vector<UIVertex>& stream) {
        int start = currentVertCount();
        for (size_t i = 0; i < stream.size(); ++i) {
            verts_.push_back(stream[i]);
            indices_.push_back(start + static_cast<int>(i));
        }
    }
    void AddUIVertexStream(const std::vector<UIVertex>& verts, const std::vector<int>& indices) {
        int start = currentVertCount();
        verts_.insert(verts_.end(), verts.begin(), verts.end());
        // The given indices count from 0 within `verts`: with 10 vertices present, index 2 becomes
        // 12.
        for (int i : indices) indices_.push_back(start + i);
    }
    const std::vector<UIVertex>& vertices() const { return verts_; }
    const std::vector<int>& indices() const { return indices_; }

private:
    std::vector<UIVertex> verts_;
    std::vector<int> indices_;
};

inline Color32 Color32::From(const Color& c) {
    // Clamping first keeps the result within a byte. 0.5 gives 127.5, which rounds to 128.
    auto ch = [](float v) { return static_cast<uint8_t>(std::lround(Mathf::Clamp01(v) * 255.f)); };
    return {ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
}

}  // namespace vessa
