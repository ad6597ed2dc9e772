#pragma once
// Scene components that put meshes on screen: the mesh holder and the renderer with its materials.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace vessa {

class MeshFilter : public Component {
public:
    std::shared_ptr<Mesh> sharedMesh;
    // The mesh of this object only: copied from sharedMesh on first use, so edits stay local.
    Mesh& mesh();

private:
    bool ownsCopy_ = false;
};

class Renderer : public Component {
public:
    bool enabled() const { return enabled_; }
    void SetEnabled(bool on) { enabled_ = on; }
    bool isVisible() const;  // enabled on an active object (headless: nothing is culled)

    std::vector<std::shared_ptr<Material>> sharedMaterials;
    std::shared_ptr<Material> sharedMaterial() const { return sharedMaterials.empty() ? nullptr : sharedMaterials[0]; }
    void SetSharedMaterial(std::shared_ptr<Material> m);
    // This renderer's own copy of its first material (made on first use).
    Material& material();

    bool castShadows = true;
    bool receiveShadows = true;

private:
    bool enabled_ = true;
    bool ownsMaterial_ = false;
};

class MeshRenderer : public Renderer {};

}  // namespace vessa
