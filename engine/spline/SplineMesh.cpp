#include "engine/spline/SplineMesh.h"
#include "engine/core/ComponentRegistration.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Debug.h"

namespace vessa {

namespace {
constexpr int kMaxCopies = 20000;   // per channel; damaged counts must not exhaust memory

SplineMesh::MeshLoader& Loader() {
    static SplineMesh::MeshLoader loader;
    return loader;
}

// Flat plane, x and z in [-0.5, 0.5], facing up, `rows` quads along z.
TriangleMesh Plane(int rows) {
    TriangleMesh m;
    m.name = "Plane";
    rows = std::max(1, rows);
    for (int r = 0; r <= rows; ++r) {
        float z = static_cast<float>(r) / rows - 0.5f;
        for (int c = 0; c < 2; ++c) {
            m.vertices.emplace_back(c == 0 ? -0.5f : 0.5f, 0.f, z);
            m.normals.emplace_back(0.f, 1.f, 0.f);
            m.uv.emplace_back(static_cast<float>(c), z + 0.5f);
        }
    }
    m.submeshes.resize(1);
    auto& idx = m.submeshes[0];
    for (int r = 0; r < rows; ++r) {
        uint32_t a = r * 2, b = a + 1, c = a + 2, d = a + 3;  // a b on this row, c d on the next
        // Clockwise seen from above.
        idx.insert(idx.end(), {a, c, b, b, c, d});
    }
    return m;
}
}  // namespace

void SplineMesh::SetMeshLoader(MeshLoader loader) { Loader() = std::move(loader); }

// ---- mesh definitions and channels -------------------------------------------------------

void MeshDefinition::Refresh() {
    if (!mesh.empty() && Loader()) {
        if (const TriangleMesh* loaded = Loader()(mesh)) source = *loaded;
    }
    placed_ = source.vertices.empty() ? Plane(planeSegments) : source;
    if (placed_.normals.size() != placed_.vertices.size()) placed_.RecalculateNormals();
    Quaternion q = Euler(rotation);
    for (auto& v : placed_.vertices) v = q * (v * scale) + offset;
    for (auto& n : placed_.normals) n = Normalized(q * (n / glm::max(glm::abs(scale), Vector3(1e-6f)) * glm::sign(scale)));
    if (placed_.uv.size() != placed_.vertices.size()) placed_.uv.assign(placed_.vertices.size(), Vector2(0));
    for (auto& t : placed_.uv) t = t * uvScale + uvOffset;
    bounds_ = placed_.bounds();
}

MeshDefinition& SplineMeshChannel::AddMesh(MeshDefinition definition) {
    meshes.push_back(std::move(definition));
    meshes.back().Refresh();
    return meshes.back();
}

void SplineMeshChannel::Refresh() {
    for (auto& m : meshes) m.Refresh();
}

// ---- the generator -----------------------------------------------------------------------

void SplineMesh::Awake() {
    if (!spline_) {
        if (auto* s = GetComponentInParent<SplineComputer>(true)) spline_ = s;
    }
    if (buildOnAwake) RebuildImmediate();
}

void SplineMesh::AutoUpdate() {
    if (!autoUpdate) return;
    SplineComputer* s = spline_.get();
    if (dirty_ || (s && s->version() != splineVersion_)) RebuildImmediate();
}

void SplineMesh::Update() {
    if (updateMethod == UpdateMethod::Update) AutoUpdate();
}
void SplineMesh::FixedUpdate() {
    if (updateMethod == UpdateMethod::FixedUpdate) AutoUpdate();
}
void SplineMesh::LateUpdate() {
    if (updateMethod == UpdateMethod::LateUpdate) AutoUpdate();
}

SplineMeshChannel& SplineMesh::AddChannel(std::string name) {
    SplineMeshChannel c;
    c.name = std::move(name);
    channels.push_back(std::move(c));
    Rebuild();
    return channels.back();
}

void SplineMesh::RemoveChannel(int index) {
    if (index < 0 || index >= GetChannelCount()) return;
    channels.erase(channels.begin() + index);
    Rebuild();
}

void SplineMesh::Refresh() {
    for (auto& c : channels) c.Refresh();
    Rebuild();
}

void SplineMesh::RebuildImmediate() {
    mesh_.Clear();
    mesh_.name = figment().name();
    dirty_ = false;
    built_ = true;
    ++meshVersion_;
    SplineComputer* s = spline_.get();
    splineVersion_ = s ? s->version() : 0;
    if (!s) return;
    for (auto& c : channels) BuildChannel(c, *s);
}

void SplineMesh::BuildChannel(const SplineMeshChannel& channel, SplineComputer& s) {
    double c0 = Spline::Clamp01(channel.clipFrom), c1 = Spline::Clamp01(channel.clipTo);
    if (c1 < c0) std::swap(c0, c1);
    double clipLength = s.CalculateLength(c0, c1);
    if (channel.meshes.empty() || (clipLength <= 0.0 && channel.type == SplineMeshChannel::Type::Extrude)) return;
    int materialId = std::max(0, channel.targetMaterialId);
    if (static_cast<int>(mesh_.submeshes.size()) <= materialId) mesh_.submeshes.resize(materialId + 1);
    Transform& self = transform();
    Matrix4x4 toLocal = self.worldToLocalMatrix();
    Quaternion toLocalRot = glm::inverse(self.rotation());

    // Meshes of a channel are used in turn, one per copy.
    std::vector<const MeshDefinition*> defs;
    for (auto& m : channel.meshes) {
        if (m.placed().vertices.empty()) const_cast<MeshDefinition&>(m).Refresh();
        defs.push_back(&m);
    }
    double meanLength = 0.0;
    for (auto* d : defs) meanLength += std::max(1e-4f, d->bounds().size().z);
    meanLength /= defs.size();
    double wanted = channel.autoCount ? std::max(1.0, std::round(clipLength / meanLength)) : std::max(0, channel.count);
    if (wanted > kMaxCopies) {
        Debug::LogWarning("SplineMesh \"" + figment().name() + "\" channel \"" + channel.name + "\": " +
                          std::to_string(static_cast<long long>(wanted)) + " copies capped at " + std::to_string(kMaxCopies));
        wanted = kMaxCopies;
    }
    int copies = static_cast<int>(wanted);

    SplineSample sample;
    std::vector<std::pair<double, SplineSample>> ring;
    for (int i = 0; i < copies; ++i) {
        const MeshDefinition& def = *defs[i % defs.size()];
        const TriangleMesh& src = def.placed();
        Bounds b = def.bounds();
        float zLen = b.size().z;
        uint32_t base = static_cast<uint32_t>(mesh_.vertices.size());
        double from = c0 + (c1 - c0) * i / copies, to = c0 + (c1 - c0) * (i + 1) / copies;
        if (channel.type == SplineMeshChannel::Type::Place) {
            // Rigid copy centred on its share of the clip range.
            s.Evaluate(copies == 1 ? (c0 + c1) * 0.5 : c0 + (c1 - c0) * i / (copies - 1), sample);
            for (size_t v = 0; v < src.vertices.size(); ++v) {
                Vector3 world = sample.position + sample.rotation * (src.vertices[v] * sample.size);
                mesh_.vertices.push_back(Vector3(toLocal * Vector4(world, 1.f)));
                mesh_.normals.push_back(Normalized(toLocalRot * (sample.rotation * src.normals[v])));
                mesh_.uv.push_back(src.uv[v]);
            }
        } else {
            // A mesh's vertices stand on a few cross-sections: each is evaluated once per copy.
            ring.clear();
            for (size_t v = 0; v < src.vertices.size(); ++v) {
                const Vector3& p = src.vertices[v];
                double f = zLen > 0 ? (p.z - b.min().z) / zLen : 0.0;
                double at = from + (to - from) * f;
                auto hit = std::find_if(ring.begin(), ring.end(), [&](const auto& e) { return e.first == at; });
                if (hit == ring.end()) {
                    s.Evaluate(at, sample);
                    if (ring.size() < 64) ring.emplace_back(at, sample);  // bounded: a dense mesh just evaluates
                } else {
                    sample = hit->second;
                }
                Vector3 world = sample.position + sample.right * (p.x * sample.size) + sample.up * (p.y * sample.size);
                // The mesh's own frame (x right, y up, z along) mapped onto the sample's.
                const Vector3& n = src.normals[v];
                Vector3 wn = sample.right * n.x + sample.up * n.y + sample.forward * n.z;
                mesh_.vertices.push_back(Vector3(toLocal * Vector4(world, 1.f)));
                mesh_.normals.push_back(Normalized(toLocalRot * wn));
                mesh_.uv.push_back(src.uv[v]);
            }
        }
        auto& out = mesh_.submeshes[materialId];
        for (auto& sub : src.submeshes)
            for (uint32_t idx : sub) out.push_back(base + idx);
    }
}

}  // namespace vessa

VESSA_COMPONENT(vessa::SplineMesh, "vessa.SplineMesh", (buildOnAwake, autoUpdate, updateMethod, channels))
