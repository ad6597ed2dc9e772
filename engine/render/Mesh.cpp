/*
 * Turns a JSON description of a triangle mesh into checked vertex data, and computes normals,
 * bounds and consistency from whatever the public lists hold. FromFile reads the file and passes
 * the tree to FromJson, which pulls each list through Numbers, compares it with the vertex count,
 * optionally splits shared corners, fills in absent normals and ends with Validate. Bad data found
 * on the way is thrown as an AssetError naming the source, so no half-read mesh is returned. A
 * loader for the "mesh" kind, registered during static initialization, leads to FromFile.
 */
#include "engine/render/Mesh.h"

#include <cmath>
#include <limits>

namespace vessa {

namespace {
[[noreturn]] void Fail(const std::string& source, const std::string& what) {
    throw AssetError("mesh \"" + source + "\": " + what);
}

// Compares keys one by one through json::NameEquals; the first match wins. The result points into
// the tree, so it must not be used after the tree changes, which is why FromFile empties the lists
// only once FromJson has returned.
const json::Value* Member(const json::Value& obj, std::string_view name) {
    for (auto it = obj.begin(); it != obj.end(); ++it)
        if (json::NameEquals(it.key(), name)) return &it.value();
    return nullptr;
}

// A flat list of numbers whose length is a multiple of `group`; empty when the member is absent.
std::vector<float> Numbers(const json::Value& obj, std::string_view name, size_t group, const std::string& source) {
    std::vector<float> out;
    const json::Value* v = Member(obj, name);
    // An explicit null counts as absent. An empty array gives the same empty result, so callers
    // cannot tell the three apart.
    if (!v || v->is_null()) return out;
    if (!v->is_array()) Fail(source, "\"" + std::string(name) + "\" is not a list of numbers");
    const auto& items = v->get_ref<const json::Value::array_t&>();
    out.resize(items.size());
    for (size_t i = 0; i < items.size(); ++i) {
        const json::Value& e = items[i];
        double d;
        // Branches on the stored type, so a boolean or a string throws instead of being converted.
        // Fail does not return, so d is set whenever the switch is left.
        switch (e.type()) {
        case json::Value::value_t::number_float: d = *e.get_ptr<const json::Value::number_float_t*>(); break;
        case json::Value::value_t::number_integer: d = static_cast<double>(*e.get_ptr<const json::Value::number_integer_t*>()); break;
        case json::Value::value_t::number_unsigned: d = static_cast<double>(*e.get_ptr<const json::Value::number_unsigned_t*>()); break;
        default: Fail(source, "\"" + std::string(name) + "\" holds a non-number");
        }
        float f = static_cast<float>(d);
        // Tested after narrowing: 1e39 is finite as a double but too large for a float.
        if (!std::isfinite(f)) Fail(source, "\"" + std::string(name) + "\" holds a non-finite number");
        out[i] = f;
    }
    // Seven numbers in groups of 3 leave a remainder of 1 and throw; zero numbers pass.
    if (out.size() % group)
        Fail(source, "\"" + std::string(name) + "\" has " + std::to_string(out.size()) + " numbers, not a multiple of " +
                         std::to_string(group));
    return out;
}

// Whole values print without a fraction in error messages, such as 12; 2.5 goes to json::Dump. The
// magnitude limit also keeps the cast within the range of long long.
std::string NumberText(float f) {
    return f == std::floor(f) && std::abs(f) < 1e9f ? std::to_string(static_cast<long long>(f)) : json::Dump(json::Value(f));
}

std::vector<Vector3> Vec3s(const std::vector<float>& f) {
    std::vector<Vector3> out(f.size() / 3);
    for (size_t i = 0; i < out.size(); ++i) out[i] = {f[i * 3], f[i * 3 + 1], f[i * 3 + 2]};
    return out;
}
}  // namespace

std::shared_ptr<Mesh> Mesh::FromJson(const json::Value& v, const std::string& source) {
    if (!v.is_object()) Fail(source, "expected an object");
    auto mesh = std::make_shared<Mesh>();
    // Presence needs its own test because Numbers returns an empty list for an absent member. A
    // null or empty list passes here and gives a mesh without vertices.
    if (!Member(v, "vertices")) Fail(source, "has no \"vertices\"");
    if (!Member(v, "triangles")) Fail(source, "has no \"triangles\"");
    mesh->vertices = Vec3s(Numbers(v, "vertices", 3, source));
    size_t n = mesh->vertices.size();
    const std::vector<float> corners = Numbers(v, "triangles", 3, source);
    mesh->triangles.reserve(corners.size());
    for (float f : corners) {
        // Indices arrive as floats and must be whole and within 0 to n - 1 before the cast: with 4
        // vertices, 3 passes while 4, -1 and 2.5 throw.
        if (f != std::floor(f) || f < 0 || f >= static_cast<float>(n))
            Fail(source, "triangle index " + NumberText(f) + " is not a vertex (" + std::to_string(n) +
                             " vertices)");
        mesh->triangles.push_back(static_cast<int>(f));
    }
    auto normals = Numbers(v, "normals", 3, source);
    // An empty list means no normals were given; they are then computed near the end.
    if (!normals.empty()) {
        if (normals.size() / 3 != n) Fail(source, "normal count differs from vertex count");
        mesh->normals = Vec3s(normals);
    }
    auto uv = Numbers(v, "uv", 2, source);
    if (!uv.empty()) {
        if (uv.size() / 2 != n) Fail(source, "uv count differs from vertex count");
        for (size_t i = 0; i < n; ++i) mesh->uv.emplace_back(uv[i * 2], uv[i * 2 + 1]);
    }
    auto colors = Numbers(v, "colors", 4, source);
    if (!colors.empty()) {
        if (colors.size() / 4 != n) Fail(source, "colour count differs from vertex count");
        for (size_t i = 0; i < n; ++i) mesh->colors.emplace_back(colors[i * 4], colors[i * 4 + 1], colors[i * 4 + 2], colors[i * 4 + 3]);
    }
    if (const json::Value* pal = Member(v, "palette"); pal && !pal->is_null()) {
        // The two ways of colouring exclude each other, but an empty "colors" list does not count
        // as a conflict.
        if (!colors.empty()) Fail(source, "has both \"colors\" and \"palette\"");
        if (!pal->is_array() || pal->empty()) Fail(source, "\"palette\" is not a list of colours");
        std::vector<Color> palette;
        for (size_t i = 0; i < pal->size(); ++i) {
            Color c = Color::white();
            // Whatever json::Read throws is replaced by an error that names the entry and the
            // source.
            try {
                json::Read((*pal)[i], c);
            } catch (const std::exception&) {
                Fail(source, "palette[" + std::to_string(i) + "] is not a colour");
            }
            palette.push_back(c);
        }
        auto index = Numbers(v, "colorIndex", 1, source);
        // An absent "colorIndex" reads as an empty list and fails here unless the mesh has no
        // vertices.
        if (index.size() != n) Fail(source, "\"colorIndex\" needs one palette index per vertex");
        for (float f : index) {
            if (f != std::floor(f) || f < 0 || f >= static_cast<float>(palette.size()))
                Fail(source, "colour index " + NumberText(f) + " is not in the palette");
            // The palette is expanded to one colour per vertex and not kept: indices 0, 1, 1 store
            // the first colour once and the second twice.
            mesh->colors.push_back(palette[static_cast<size_t>(f)]);
        }
    }
    const json::Value* flat = Member(v, "flat");
    if (flat && !flat->is_null() && !flat->is_boolean()) Fail(source, "\"flat\" is not true or false");
    if (flat && flat->is_boolean() && flat->get<bool>()) {
        // Unweld: each corner becomes its own vertex so that normals are per face.
        Mesh split;
        split.vertices.reserve(mesh->triangles.size());
        split.triangles.reserve(mesh->triangles.size());
        if (!mesh->uv.empty()) split.uv.reserve(mesh->triangles.size());
        if (!mesh->colors.empty()) split.colors.reserve(mesh->triangles.size());
        // A quad with 4 vertices and triangles 0 1 2 0 2 3 becomes 6 vertices with triangles 0 1 2
        // 3 4 5. The lookups rely on the checks above: indices are below n, and uv and colors are
        // either empty or n long.
        for (int i : mesh->triangles) {
            split.triangles.push_back(static_cast<int>(split.vertices.size()));
            split.vertices.push_back(mesh->vertices[i]);
            if (!mesh->uv.empty()) split.uv.push_back(mesh->uv[i]);
            if (!mesh->colors.empty()) split.colors.push_back(mesh->colors[i]);
        }
        mesh->vertices = std::move(split.vertices);
        mesh->triangles = std::move(split.triangles);
        mesh->uv = std::move(split.uv);
        mesh->colors = std::move(split.colors);
        // Normals from the source belong to the old vertices; clearing them makes the next step
        // compute one per face.
        mesh->normals.clear();
    }
    if (mesh->normals.empty()) mesh->RecalculateNormals();
    if (std::string why = mesh->Validate(); !why.empty()) Fail(source, why);
    return mesh;
}

std::shared_ptr<Mesh> Mesh::FromFile(const std::string& path) {
    json::Value v = ReadJsonFile(path, "mesh");
    auto mesh = FromJson(v, path);
    // The library frees a tree through a stack of every value it holds, moved one by one; the
    // long number lists of a mesh are freed faster as plain lists first.
    if (v.is_object())
        for (auto& [key, member] : v.items())
            if (member.is_array()) member.get_ref<json::Value::array_t&>().clear();
    return mesh;
}

namespace {
// The variable exists only so that its initializer runs and registers the loader; its value is not
// read.
[[maybe_unused]] const bool kMeshKindRegistered = [] {
    Assets::RegisterKind("mesh", [](const std::string& file, const std::string&) -> std::shared_ptr<Asset> {
        return Mesh::FromFile(file);
    });
    return true;
}();
}  // namespace

void Mesh::Clear() {
    vertices.clear();
    normals.clear();
    uv.clear();
    colors.clear();
    triangles.clear();
}

void Mesh::RecalculateNormals() {
    // Starts from zero because each triangle adds to its three corners.
    normals.assign(vertices.size(), Vector3(0));
    int n = vertexCount();
    for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
        int a = triangles[t], b = triangles[t + 1], c = triangles[t + 2];
        // The lists are public and may hold anything, so a triangle with a bad index is skipped
        // here; Validate is what reports it.
        if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
        // Clockwise triangles seen from the front face toward the viewer (y-up, z-forward space).
        Vector3 face = glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        // The cross product is left unnormalized because its length is twice the triangle's area,
        // which supplies the weighting. Corners (0,0,0), (0,1,0), (1,0,0) give (0,0,-1).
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
    // Starting inside out, with lo at the largest float and hi at its negative, lets the first
    // vertex set both corners.
    lo = Vector3(std::numeric_limits<float>::max());
    hi = -lo;
    for (auto& v : vertices) lo = glm::min(lo, v), hi = glm::max(hi, v);
}

// Returns the first problem found. Normals, uv and colors may each be empty, but otherwise need
// one entry per vertex.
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

