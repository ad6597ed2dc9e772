/*
 * Gives mesh and material components a private copy on demand and lists the fields a template can
 * set. Objects share their mesh and materials until mesh() or material() is called; the copy then
 * takes the place of the shared pointer, so later reads of that field see the copy too.
 */
#include "engine/render/MeshRenderer.h"
#include "engine/core/ComponentRegistration.h"

#include "engine/core/Figment.h"

namespace vessa {

Mesh& MeshFilter::mesh() {
    if (!ownsCopy_) {
        auto copy = std::make_shared<Mesh>();
        // Without a shared mesh the result is a new empty one, so the returned reference has an
        // object behind it.
        if (sharedMesh) {
            copy->SetName(sharedMesh->name() + " Instance");
            copy->vertices = sharedMesh->vertices;
            copy->normals = sharedMesh->normals;
            copy->uv = sharedMesh->uv;
            copy->colors = sharedMesh->colors;
            copy->triangles = sharedMesh->triangles;
        }
        // Only this component's pointer changes; other holders keep the mesh it was copied from.
        sharedMesh = std::move(copy);
        ownsCopy_ = true;
    }
    return *sharedMesh;
}

bool Renderer::isVisible() const { return enabled_ && !IsDestroying() && figment().activeInHierarchy(); }

void Renderer::SetSharedMaterial(std::shared_ptr<Material> m) {
    // Only the first slot is replaced; further materials stay.
    if (sharedMaterials.empty()) sharedMaterials.push_back(std::move(m));
    else sharedMaterials[0] = std::move(m);
    // Makes the next material() call copy the new material instead of editing the shared one.
    ownsMaterial_ = false;
}

Material& Renderer::material() {
    if (!ownsMaterial_) {
        auto copy = std::make_shared<Material>();
        // With no first material, the default one made above is used.
        if (auto src = sharedMaterial()) {
            copy = src->Clone();
            copy->SetName(src->name() + " (Instance)");
        }
        if (sharedMaterials.empty()) sharedMaterials.push_back(copy);
        else sharedMaterials[0] = copy;
        ownsMaterial_ = true;
    }
    return *sharedMaterials[0];
}

}  // namespace vessa

// Templates name the mesh and the materials by address: {"type": "vessa.MeshFilter", "mesh":
// "Assets/Art/Meshes/bike_01.mesh"}, {"type": "vessa.MeshRenderer", "materials": [...]}. They load
// while the tree is built, so a template with a broken address fails to build, naming it.
template <> struct vessa::reflect::Fields<vessa::MeshFilter> {
    static constexpr bool described = true;
    static auto list() { return std::make_tuple(MakeField("mesh", &vessa::MeshFilter::sharedMesh)); }
};
VESSA_DETAIL_COMPONENT_REGISTER(vessa::MeshFilter, "vessa.MeshFilter")
template <> struct vessa::reflect::Fields<vessa::MeshRenderer> {
    static constexpr bool described = true;
    static auto list() {
        // These members are inherited from Renderer. enabled_ is not in the list, so it is not set
        // through it.
        return std::make_tuple(MakeField("materials", &vessa::MeshRenderer::sharedMaterials),
                               MakeField("castShadows", &vessa::MeshRenderer::castShadows),
                               MakeField("receiveShadows", &vessa::MeshRenderer::receiveShadows));
    }
};
VESSA_DETAIL_COMPONENT_REGISTER(vessa::MeshRenderer, "vessa.MeshRenderer")
