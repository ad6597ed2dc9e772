#include "engine/render/MeshRenderer.h"

#include "engine/core/Figment.h"

namespace vessa {

Mesh& MeshFilter::mesh() {
    if (!ownsCopy_) {
        auto copy = std::make_shared<Mesh>();
        if (sharedMesh) {
            copy->SetName(sharedMesh->name() + " Instance");
            copy->vertices = sharedMesh->vertices;
            copy->normals = sharedMesh->normals;
            copy->uv = sharedMesh->uv;
            copy->colors = sharedMesh->colors;
            copy->triangles = sharedMesh->triangles;
        }
        sharedMesh = std::move(copy);
        ownsCopy_ = true;
    }
    return *sharedMesh;
}

bool Renderer::isVisible() const { return enabled_ && !IsDestroying() && figment().activeInHierarchy(); }

void Renderer::SetSharedMaterial(std::shared_ptr<Material> m) {
    if (sharedMaterials.empty()) sharedMaterials.push_back(std::move(m));
    else sharedMaterials[0] = std::move(m);
    ownsMaterial_ = false;
}

Material& Renderer::material() {
    if (!ownsMaterial_) {
        auto copy = std::make_shared<Material>();
        if (auto src = sharedMaterial()) {
            copy->SetName(src->name() + " (Instance)");
            copy->shader = src->shader;
            copy->color = src->color;
            copy->mainTexture = src->mainTexture;
            copy->mainTextureScale = src->mainTextureScale;
            copy->mainTextureOffset = src->mainTextureOffset;
            copy->renderQueue = src->renderQueue;
        }
        if (sharedMaterials.empty()) sharedMaterials.push_back(copy);
        else sharedMaterials[0] = copy;
        ownsMaterial_ = true;
    }
    return *sharedMaterials[0];
}

}  // namespace vessa

VESSA_COMPONENT(vessa::MeshFilter, "vessa.MeshFilter")
VESSA_COMPONENT(vessa::MeshRenderer, "vessa.MeshRenderer", (castShadows, receiveShadows))
