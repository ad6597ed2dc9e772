#pragma once
// The spline mesh generator: builds one mesh along a spline from channels. An extrude channel
// bends copies of its meshes along the spline (a copy's local z runs along the curve, x along
// the sample's right, y along its up, both scaled by the point size); a place channel sets rigid
// copies at even spacing. Each channel writes its triangles to the sub-mesh of its material id.
// The mesh is in the generator's local space.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Figment.h"
#include "engine/spline/TriangleMesh.h"
#include "engine/spline/SplineComputer.h"

namespace vessa {

// One mesh of a channel, with its placement inside a copy.
struct MeshDefinition {
    std::string mesh;  // address of a mesh asset; with neither address nor data, a flat 1 x 1 plane
    TriangleMesh source;       // inline data (used when not empty)
    Vector3 offset{0, 0, 0};
    Vector3 rotation{0, 0, 0};  // Euler degrees
    Vector3 scale{1, 1, 1};
    Vector2 uvScale{1, 1};
    Vector2 uvOffset{0, 0};
    int planeSegments = 8;  // rows along z of the built-in plane

    // Reloads the mesh by address (through the installed loader) and recomputes the placed
    // copy kept for building.
    void Refresh();
    const TriangleMesh& placed() const { return placed_; }
    Bounds bounds() const { return bounds_; }

private:
    TriangleMesh placed_;  // source after rotation, scale and offset
    Bounds bounds_;
};

struct SplineMeshChannel {
    enum class Type { Extrude = 0, Place = 1 };
    std::string name = "Channel";
    Type type = Type::Extrude;
    bool autoCount = true;  // copies from the clip length and the mesh length along z
    int count = 1;
    double clipFrom = 0.0, clipTo = 1.0;
    int targetMaterialId = 0;
    std::vector<MeshDefinition> meshes;

    MeshDefinition& AddMesh(MeshDefinition definition = {});
    int GetMeshCount() const { return static_cast<int>(meshes.size()); }
    MeshDefinition& GetMesh(int index) { return meshes.at(index); }
    void SetClipRange(double from, double to) { clipFrom = from; clipTo = to; }
    // Refreshes every mesh definition of the channel.
    void Refresh();
};

class SplineMesh : public Behaviour {
public:
    enum class UpdateMethod { Update = 0, FixedUpdate = 1, LateUpdate = 2 };

    bool buildOnAwake = true;
    bool autoUpdate = true;  // rebuild when the spline or the settings change
    UpdateMethod updateMethod = UpdateMethod::Update;
    std::vector<SplineMeshChannel> channels;

    void Awake() override;
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;

    SplineComputer* spline() const { return spline_.get(); }
    void SetSpline(SplineComputer* s) { spline_ = s; Rebuild(); }

    int GetChannelCount() const { return static_cast<int>(channels.size()); }
    SplineMeshChannel& GetChannel(int index) { return channels.at(index); }
    SplineMeshChannel& AddChannel(std::string name);
    void RemoveChannel(int index);

    // Refreshes every mesh definition and marks the mesh for a rebuild.
    void Refresh();
    void Rebuild() { dirty_ = true; }
    // Builds the mesh now: takes the curve, pose, name and channels as they are. A build from
    // exactly the inputs of a recent one (bit for bit: a track placed again) shares that mesh
    // instead. The triangles are made when the mesh is first read, from those inputs, whatever
    // the spline and the generator do in between (a run that never draws the road never makes
    // them).
    void RebuildImmediate();
    const TriangleMesh& mesh() const { return road_->mesh(); }
    // Whether the mesh's triangles have been made (they are, when the mesh is first read).
    bool meshMade() const { return road_->made(); }
    uint64_t meshVersion() const { return meshVersion_; }

    // A build's mesh, made once when it is first read (by the road's generators, and the kept
    // builds they share).
    class RoadBuild {
    public:
        using Make = std::function<TriangleMesh()>;
        explicit RoadBuild(TriangleMesh ready) : mesh_(std::move(ready)), made_(true) {}
        explicit RoadBuild(Make make) : make_(std::move(make)) {}
        const TriangleMesh& mesh() const {
            std::call_once(once_, [this] {
                if (make_) mesh_ = make_();
                make_ = nullptr;  // and what it held
                made_.store(true, std::memory_order_release);
            });
            return mesh_;
        }
        bool made() const { return made_.load(std::memory_order_acquire); }

    private:
        mutable std::once_flag once_;
        mutable Make make_;
        mutable TriangleMesh mesh_;
        mutable std::atomic<bool> made_{false};
    };

    // Resolves mesh addresses of mesh definitions (installed by the asset layer or a test).
    using MeshLoader = std::function<const TriangleMesh*(const std::string& address)>;
    static void SetMeshLoader(MeshLoader loader);

private:
    void AutoUpdate();

    Ref<SplineComputer> spline_;
    std::shared_ptr<const RoadBuild> road_ = std::make_shared<const RoadBuild>(TriangleMesh{});  // never null
    bool dirty_ = true;
    bool built_ = false;
    uint64_t splineVersion_ = 0;
    uint64_t meshVersion_ = 0;
};

}  // namespace vessa

VESSA_ENUM(vessa::SplineMeshChannel::Type, "vessa.SplineMeshChannel.Type", (Extrude, Place))
VESSA_ENUM(vessa::SplineMesh::UpdateMethod, "vessa.SplineMesh.UpdateMethod", (Update, FixedUpdate, LateUpdate))
VESSA_FIELDS(vessa::MeshDefinition, (mesh, source, offset, rotation, scale, uvScale, uvOffset, planeSegments))
VESSA_FIELDS(vessa::SplineMeshChannel, (name, type, autoCount, count, clipFrom, clipTo, targetMaterialId, meshes))
