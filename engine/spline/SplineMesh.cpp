#include "engine/spline/SplineMesh.h"
#include "engine/core/ComponentRegistration.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <list>
#include <map>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"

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

namespace {
template <class T> bool SameBytes(const std::vector<T>& a, const std::vector<T>& b) {
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}
template <class T> bool SameBytes(const T& a, const T& b) { return std::memcmp(&a, &b, sizeof(T)) == 0; }

// Everything a build reads: the curve, the generator's pose and name, and each channel's
// settings with its meshes as placed.
struct BuildInputs {
    struct Channel {
        SplineMeshChannel::Type type;
        bool autoCount;
        int count;
        double clipFrom, clipTo;
        int targetMaterialId;
        std::vector<TriangleMesh> placed;
    };
    SplineComputer::Build curve;
    std::string name;
    Matrix4x4 toLocal{1.f};
    Quaternion toLocalRot{1, 0, 0, 0};
    std::vector<Channel> channels;
};

bool SamePlaced(const TriangleMesh& a, const TriangleMesh& b) {
    return SameBytes(a.vertices, b.vertices) && SameBytes(a.normals, b.normals) && SameBytes(a.uv, b.uv) &&
           a.submeshes == b.submeshes;
}

bool Same(const BuildInputs& a, const BuildInputs& b) {
    if (!(a.curve == b.curve) || a.name != b.name || !SameBytes(a.toLocal, b.toLocal) ||
        !SameBytes(a.toLocalRot, b.toLocalRot) || a.channels.size() != b.channels.size())
        return false;
    for (size_t i = 0; i < a.channels.size(); ++i) {
        const auto &x = a.channels[i], &y = b.channels[i];
        if (x.type != y.type || x.autoCount != y.autoCount || x.count != y.count || !SameBytes(x.clipFrom, y.clipFrom) ||
            !SameBytes(x.clipTo, y.clipTo) || x.targetMaterialId != y.targetMaterialId ||
            x.placed.size() != y.placed.size())
            return false;
        for (size_t k = 0; k < x.placed.size(); ++k)
            if (!SamePlaced(x.placed[k], y.placed[k])) return false;
    }
    return true;
}

// Recent builds, most recent first, within a memory budget counted as their meshes take once
// made: the tracks of a session come round again, and a road takes a few megabytes (the game's
// eight roads about 45 MB together: the budget holds them all, so that a long session builds each
// road once).
struct KeptBuild {
    std::shared_ptr<const BuildInputs> inputs;
    std::shared_ptr<const SplineMesh::RoadBuild> road;
    size_t bytes = 0;  // of its mesh, made or not
};
constexpr size_t kKeptBytes = size_t{64} << 20;

std::list<KeptBuild>& Kept() {
    static std::list<KeptBuild> kept;
    static const int resetHook = Engine::AddHook(Hook::Reset, [] { kept.clear(); });
    (void)resetHook;
    return kept;
}

void Keep(std::shared_ptr<const BuildInputs> inputs, std::shared_ptr<const SplineMesh::RoadBuild> road, size_t bytes) {
    if (bytes > kKeptBytes) return;
    auto& kept = Kept();
    kept.push_front(KeptBuild{std::move(inputs), std::move(road), bytes});
    size_t total = 0;
    for (auto it = kept.begin(); it != kept.end(); ++it) {
        total += it->bytes;
        if (total > kKeptBytes) {
            kept.erase(it, kept.end());
            break;
        }
    }
}

// What a channel lays: its clip range, its meshes in turn and how many copies.
struct ChannelPlan {
    bool builds = false;  // false: the channel adds nothing, not even its sub-mesh
    double c0 = 0, c1 = 0;
    int materialId = 0;
    std::vector<Bounds> bounds;  // of each placed mesh
    double wanted = 0;  // copies asked for
    int copies = 0;     // copies laid (capped)
    size_t vertices = 0, indices = 0;
};

ChannelPlan PlanChannel(const BuildInputs::Channel& channel, const SplineCurve& curve) {
    ChannelPlan plan;
    double c0 = Spline::Clamp01(channel.clipFrom), c1 = Spline::Clamp01(channel.clipTo);
    if (c1 < c0) std::swap(c0, c1);
    plan.c0 = c0;
    plan.c1 = c1;
    double clipLength = curve.CalculateLength(c0, c1);
    if (channel.placed.empty() || (clipLength <= 0.0 && channel.type == SplineMeshChannel::Type::Extrude)) return plan;
    plan.builds = true;
    plan.materialId = std::max(0, channel.targetMaterialId);
    for (const TriangleMesh& m : channel.placed) plan.bounds.push_back(m.bounds());
    double meanLength = 0.0;
    for (const Bounds& b : plan.bounds) meanLength += std::max(1e-4f, b.size().z);
    meanLength /= plan.bounds.size();
    plan.wanted = channel.autoCount ? std::max(1.0, std::round(clipLength / meanLength)) : std::max(0, channel.count);
    plan.copies = static_cast<int>(std::min<double>(plan.wanted, kMaxCopies));
    for (int i = 0; i < plan.copies; ++i) {
        const TriangleMesh& src = channel.placed[i % channel.placed.size()];
        plan.vertices += src.vertices.size();
        for (auto& sub : src.submeshes) plan.indices += sub.size();
    }
    return plan;
}

// Cross-sections evaluated during one build, ascending percent.
using Sections = std::vector<std::pair<double, SplineSample>>;
void BuildChannel(const BuildInputs::Channel& channel, const ChannelPlan& plan, const SplineCurve& curve, Spline::Type type,
                  Sections& sections, TriangleMesh& mesh, const Matrix4x4& toLocal, const Quaternion& toLocalRot);

// The mesh of a build: every channel planned first, so that the mesh takes its whole size at once.
TriangleMesh BuildRoad(const BuildInputs& inputs, const SplineCurve& curve, const std::vector<ChannelPlan>& plans) {
    TriangleMesh built;
    built.name = inputs.name;
    size_t vertexCount = 0;
    std::vector<size_t> indexCounts;
    for (const ChannelPlan& plan : plans) {
        if (!plan.builds) continue;
        vertexCount += plan.vertices;
        if (indexCounts.size() <= static_cast<size_t>(plan.materialId)) indexCounts.resize(plan.materialId + 1);
        indexCounts[plan.materialId] += plan.indices;
    }
    built.vertices.reserve(vertexCount);
    built.normals.reserve(vertexCount);
    built.uv.reserve(vertexCount);
    Sections sections;
    for (size_t i = 0; i < plans.size(); ++i) {
        if (!plans[i].builds) continue;
        auto& subs = built.submeshes;
        if (subs.size() <= static_cast<size_t>(plans[i].materialId)) subs.resize(plans[i].materialId + 1);
        subs[plans[i].materialId].reserve(indexCounts[plans[i].materialId]);
        BuildChannel(inputs.channels[i], plans[i], curve, inputs.curve.type, sections, built, inputs.toLocal, inputs.toLocalRot);
    }
    return built;
}
}  // namespace

void SplineMesh::RebuildImmediate() {
    dirty_ = false;
    built_ = true;
    ++meshVersion_;
    SplineComputer* s = spline_.get();
    splineVersion_ = s ? s->version() : 0;
    if (!s) {
        TriangleMesh empty;
        empty.name = figment().name();
        road_ = std::make_shared<const RoadBuild>(std::move(empty));
        return;
    }
    Transform& self = transform();
    auto inputs = std::make_shared<BuildInputs>(
        BuildInputs{s->build(), figment().name(), self.worldToLocalMatrix(), glm::inverse(self.rotation()), {}});
    for (auto& c : channels) {
        auto& in = inputs->channels.emplace_back(BuildInputs::Channel{c.type, c.autoCount, c.count, c.clipFrom, c.clipTo,
                                                                      c.targetMaterialId, {}});
        for (auto& m : c.meshes) {
            if (m.placed().vertices.empty()) m.Refresh();
            in.placed.push_back(m.placed());
        }
    }
    auto& kept = Kept();
    for (auto it = kept.begin(); it != kept.end(); ++it)
        if (Same(*it->inputs, *inputs)) {
            road_ = it->road;
            kept.splice(kept.begin(), kept, it);
            return;
        }
    // The copies are counted now (and a capped count told now); the mesh is made from this
    // curve and these inputs when it is first read.
    std::shared_ptr<const SplineCurve> curve = s->curve();
    std::vector<ChannelPlan> plans;
    bool capped = false;
    size_t bytes = 0;
    for (size_t i = 0; i < channels.size(); ++i) {
        const ChannelPlan& plan = plans.emplace_back(PlanChannel(inputs->channels[i], *curve));
        bytes += plan.vertices * (2 * sizeof(Vector3) + sizeof(Vector2)) + plan.indices * sizeof(uint32_t);
        if (plan.wanted > kMaxCopies) {
            capped = true;
            Debug::LogWarning("SplineMesh \"" + figment().name() + "\" channel \"" + channels[i].name + "\": " +
                              std::to_string(static_cast<long long>(plan.wanted)) + " copies capped at " +
                              std::to_string(kMaxCopies));
        }
    }
    road_ = std::make_shared<const RoadBuild>([inputs, curve, plans = std::move(plans)] { return BuildRoad(*inputs, *curve, plans); });
    // A capped build is not kept: its warning belongs to each build.
    if (!capped) Keep(std::move(inputs), road_, bytes);
}

namespace {
bool ByPercent(const std::pair<double, SplineSample>& a, const std::pair<double, SplineSample>& b) {
    return a.first < b.first;
}

// Where each vertex of an extruded mesh stands along the copy (its share of the mesh's length,
// one entry per distinct share), and what vertices of one copy have in common: vertices of one
// cross-section with the same normal get the same normal, and a vertex at the copy's start gets
// what its twin at the end of the copy before got when that copy ended on the very cross-section
// this one starts on.
struct CrossSections {
    static constexpr uint32_t kNone = ~0u;
    std::vector<double> shares;
    std::vector<uint32_t> ofVertex;  // index into shares
    struct NormalKind {
        uint32_t share;
        Vector3 normal;
        bool allTwins;  // every vertex of the kind has a twin
    };
    std::vector<NormalKind> normalKinds;
    std::vector<uint32_t> normalOf;  // index into normalKinds
    uint32_t startShare = kNone, endShare = kNone;  // the shares 0 and 1
    // The vertex at the end with the same x, y and normal as this vertex at the start.
    std::vector<uint32_t> twinOf;
};

bool SameBits(const Vector3& a, const Vector3& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

CrossSections CrossSectionsOf(const TriangleMesh& src, const Bounds& b) {
    CrossSections out;
    float zLen = b.size().z;
    const size_t n = src.vertices.size();
    out.ofVertex.reserve(n);
    for (const Vector3& p : src.vertices) {
        double f = zLen > 0 ? (p.z - b.min().z) / zLen : 0.0;
        auto hit = std::find(out.shares.begin(), out.shares.end(), f);
        out.ofVertex.push_back(static_cast<uint32_t>(hit - out.shares.begin()));
        if (hit == out.shares.end()) out.shares.push_back(f);
    }
    for (size_t k = 0; k < out.shares.size(); ++k) {
        if (out.shares[k] == 0.0 && out.startShare == CrossSections::kNone) out.startShare = static_cast<uint32_t>(k);
        if (out.shares[k] == 1.0 && out.endShare == CrossSections::kNone) out.endShare = static_cast<uint32_t>(k);
    }
    out.twinOf.assign(n, CrossSections::kNone);
    if (out.startShare != CrossSections::kNone && out.endShare != CrossSections::kNone && out.startShare != out.endShare) {
        // What a vertex's results are made of: x and y (bits), its normal (bits).
        using Key = std::array<uint32_t, 5>;
        auto keyOf = [&](size_t v) {
            Key k;
            std::memcpy(&k[0], &src.vertices[v].x, sizeof(float));
            std::memcpy(&k[1], &src.vertices[v].y, sizeof(float));
            std::memcpy(&k[2], &src.normals[v], sizeof(Vector3));
            return k;
        };
        std::map<Key, uint32_t> atEnd;
        for (size_t v = 0; v < n; ++v)
            if (out.ofVertex[v] == out.endShare) atEnd.emplace(keyOf(v), static_cast<uint32_t>(v));
        for (size_t v = 0; v < n; ++v)
            if (out.ofVertex[v] == out.startShare)
                if (auto it = atEnd.find(keyOf(v)); it != atEnd.end()) out.twinOf[v] = it->second;
    }
    out.normalOf.reserve(n);
    for (size_t v = 0; v < n; ++v) {
        uint32_t kind = 0;
        while (kind < out.normalKinds.size() &&
               !(out.normalKinds[kind].share == out.ofVertex[v] && SameBits(out.normalKinds[kind].normal, src.normals[v])))
            ++kind;
        if (kind == out.normalKinds.size()) out.normalKinds.push_back({out.ofVertex[v], src.normals[v], true});
        out.normalKinds[kind].allTwins &= out.twinOf[v] != CrossSections::kNone;
        out.normalOf.push_back(kind);
    }
    return out;
}

// Whether two samples give a vertex the same results: the fields an extruded vertex reads.
bool SameAxes(const SplineSample& a, const SplineSample& b) {
    return SameBits(a.position, b.position) && SameBits(a.right, b.right) && SameBits(a.up, b.up) &&
           SameBits(a.forward, b.forward) && std::memcmp(&a.size, &b.size, sizeof a.size) == 0;
}

void BuildChannel(const BuildInputs::Channel& channel, const ChannelPlan& plan, const SplineCurve& curve, Spline::Type type,
                  Sections& sections, TriangleMesh& mesh, const Matrix4x4& toLocal, const Quaternion& toLocalRot) {
    const double c0 = plan.c0, c1 = plan.c1;
    const int materialId = plan.materialId;
    const std::vector<TriangleMesh>& defs = channel.placed;
    const int copies = plan.copies;
    const size_t vertexCount = plan.vertices, indexCount = plan.indices;

    // Written in place: each copy fills its own stretch.
    const size_t firstVertex = mesh.vertices.size();
    mesh.vertices.resize(firstVertex + vertexCount);
    mesh.normals.resize(firstVertex + vertexCount);
    mesh.uv.resize(firstVertex + vertexCount);
    auto& out = mesh.submeshes[materialId];
    size_t outIndex = out.size();
    out.resize(outIndex + indexCount);

    const bool extrude = channel.type != SplineMeshChannel::Type::Place;
    std::vector<CrossSections> layouts;
    if (extrude)
        for (size_t k = 0; k < defs.size(); ++k) layouts.push_back(CrossSectionsOf(defs[k], plan.bounds[k]));
    // The cross-sections of one copy, and of the one before (a copy starts where the last ended).
    std::vector<std::pair<double, SplineSample>> current, previous;
    std::vector<Vector3> kindNormals;
    Sections fresh;  // evaluated in this channel, merged into `sections` at its end
    if (extrude && sections.empty()) {
        // Copies end where the next begins: about one cross-section fewer than the mesh has per copy.
        size_t shares = 0;
        for (auto& l : layouts) shares = std::max(shares, l.shares.size());
        fresh.reserve(std::min<size_t>(static_cast<size_t>(copies) * std::max<size_t>(shares, 2) - copies + 1, size_t{1} << 20));
    }
    size_t near = 0;  // where the last look-up in `sections` ended: copies walk the clip range upward
    auto section = [&](double at) -> const SplineSample& {
        for (size_t k = near > 0 ? near - 1 : 0; k < std::min(near + 2, sections.size()); ++k)
            if (sections[k].first == at) {
                near = k + 1;
                return sections[k].second;
            }
        auto known = std::lower_bound(sections.begin(), sections.end(), at,
                                      [](const std::pair<double, SplineSample>& e, double p) { return e.first < p; });
        near = static_cast<size_t>(known - sections.begin());
        if (known != sections.end() && known->first == at) {
            ++near;
            return known->second;
        }
        for (auto& e : previous)
            if (e.first == at) return e.second;
        fresh.emplace_back(at, SplineSample{});
        curve.Evaluate(type, at, fresh.back().second, false);
        return fresh.back().second;
    };

    SplineSample sample;
    size_t base = firstVertex;
    for (int i = 0; i < copies; ++i) {
        const TriangleMesh& src = defs[i % defs.size()];
        const size_t n = src.vertices.size();
        Vector3* vertices = mesh.vertices.data() + base;
        Vector3* normals = mesh.normals.data() + base;
        double from = c0 + (c1 - c0) * i / copies, to = c0 + (c1 - c0) * (i + 1) / copies;
        if (!extrude) {
            // Rigid copy centred on its share of the clip range.
            curve.Evaluate(type, copies == 1 ? (c0 + c1) * 0.5 : c0 + (c1 - c0) * i / (copies - 1), sample);
            for (size_t v = 0; v < n; ++v) {
                Vector3 world = sample.position + sample.rotation * (src.vertices[v] * sample.size);
                vertices[v] = Vector3(toLocal * Vector4(world, 1.f));
                normals[v] = Normalized(toLocalRot * (sample.rotation * src.normals[v]));
            }
        } else {
            // Each distinct cross-section of the build is evaluated once, by whichever copy or
            // channel meets it first: channels along the same clip range share theirs.
            const CrossSections& layout = layouts[i % defs.size()];
            current.clear();
            for (double f : layout.shares) {
                double at = from + (to - from) * f;
                current.emplace_back(at, section(at));
            }
            // This copy starts on the cross-section the copy before (of the same mesh) ended on.
            const bool fromBefore = i > 0 && defs.size() == 1 && layout.startShare != CrossSections::kNone &&
                                    layout.endShare != CrossSections::kNone &&
                                    SameAxes(current[layout.startShare].second, previous[layout.endShare].second);
            kindNormals.resize(layout.normalKinds.size());
            for (size_t k = 0; k < layout.normalKinds.size(); ++k) {
                const CrossSections::NormalKind& kind = layout.normalKinds[k];
                if (fromBefore && kind.allTwins) continue;
                const SplineSample& at = current[kind.share].second;
                // The mesh's own frame (x right, y up, z along) mapped onto the sample's.
                const Vector3& n = kind.normal;
                Vector3 wn = at.right * n.x + at.up * n.y + at.forward * n.z;
                kindNormals[k] = Normalized(toLocalRot * wn);
            }
            const Vector3* before = fromBefore ? vertices - n : nullptr;  // the copy before's
            const Vector3* normalsBefore = fromBefore ? normals - n : nullptr;
            for (size_t v = 0; v < n; ++v) {
                if (fromBefore && layout.twinOf[v] != CrossSections::kNone) {
                    vertices[v] = before[layout.twinOf[v]];
                    normals[v] = normalsBefore[layout.twinOf[v]];
                    continue;
                }
                const Vector3& p = src.vertices[v];
                const SplineSample& at = current[layout.ofVertex[v]].second;
                Vector3 world = at.position + at.right * (p.x * at.size) + at.up * (p.y * at.size);
                vertices[v] = Vector3(toLocal * Vector4(world, 1.f));
                normals[v] = kindNormals[layout.normalOf[v]];
            }
            std::swap(current, previous);
        }
        std::copy(src.uv.begin(), src.uv.end(), mesh.uv.begin() + static_cast<std::ptrdiff_t>(base));
        uint32_t first = static_cast<uint32_t>(base);
        for (auto& sub : src.submeshes)
            for (uint32_t idx : sub) out[outIndex++] = first + idx;
        base += n;
    }
    if (fresh.empty()) return;
    size_t mid = sections.size();
    if (!std::is_sorted(fresh.begin(), fresh.end(), ByPercent)) std::sort(fresh.begin(), fresh.end(), ByPercent);
    if (sections.empty()) {
        sections.swap(fresh);
        return;
    }
    sections.insert(sections.end(), fresh.begin(), fresh.end());
    std::inplace_merge(sections.begin(), sections.begin() + static_cast<std::ptrdiff_t>(mid), sections.end(), ByPercent);
}
}  // namespace

}  // namespace vessa

VESSA_COMPONENT(vessa::SplineMesh, "vessa.SplineMesh", (buildOnAwake, autoUpdate, updateMethod, channels))
