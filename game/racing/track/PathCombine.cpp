/*
 * Runs in one pass: it records the child splines and mesh generators, adds a merged spline and
 * generator, copies points, clip ranges, materials and channels across, then destroys the sources.
 * The recorded lists link the stages by index and by spline pointer, so their order must not
 * change between stages. Destruction comes last because the channels are built by reading the
 * children.
 */
#include "game/racing/track/PathCombine.h"

#include "engine/core/ComponentRegistration.h"
#include "engine/core/Debug.h"
#include "engine/core/RefJson.h"
#include "engine/render/MeshRenderer.h"

void PathCombine::ConnectSplines() {
    meshMateriaList.clear();
    childrenSplineMeshList.clear();
    // The children as they are now, before the merged spline joins them on this object.
    childrenCurvex.clear();
    for (vessa::SplineComputer* s : GetComponentsInChildren<vessa::SplineComputer>(true)) childrenCurvex.emplace_back(s);
    // Collected before the merged generator is added, because that generator may sit on modelRoot
    // itself and would otherwise be listed among its own sources.
    childrenSplineMeshes.clear();
    if (vessa::Transform* root = modelRoot.get())
        for (vessa::SplineMesh* m : root->GetComponentsInChildren<vessa::SplineMesh>(true)) childrenSplineMeshes.emplace_back(m);

    auto& merged = figment().AddComponent<vessa::SplineComputer>();
    vessa::Figment& meshHost = modelRoot ? modelRoot->figment() : figment();
    auto& mesh = meshHost.AddComponent<vessa::SplineMesh>();
    newSplineMesh = &mesh;

    // Control points: each later child shares its first point with the end of the one before.
    for (size_t c = 0; c < childrenCurvex.size(); ++c) {
        vessa::SplineComputer* child = childrenCurvex[c].get();
        if (!child) continue;
        std::vector<vessa::SplinePoint> pts = child->GetPoints(vessa::Spline::Space::World);
        // Skipping the first point of later children avoids a doubled joint: children with 4 and 3
        // points give 4 + 2 = 6 points.
        for (size_t i = c == 0 ? 0 : 1; i < pts.size(); ++i) allSplinePoints.push_back(pts[i].position);
        merged.SetPoints(allSplinePoints, vessa::Spline::Space::World);
        merged.RebuildImmediate();
    }
    totalPoint = static_cast<int>(allSplinePoints.size());
    mesh.SetSpline(&merged);

    // Each child's share of the merged length, end to end.
    const float total = static_cast<float>(merged.CalculateLength());
    for (const auto& ref : childrenCurvex) {
        vessa::SplineComputer* child = ref.get();
        if (!child) continue;
        // If the merged length is 40 and two children measure 30 and 10, the shares are 0.75 and
        // 0.25, giving ranges 0 to 0.75 and 0.75 to 1 from a start of 0. A merged length of zero
        // gives empty ranges instead of a division by zero.
        const double share = total > 0 ? double(static_cast<float>(child->CalculateLength()) / total) : 0.0;
        childrenSplineMeshList.push_back({ref, totalClipFrom, totalClipFrom + share});
        totalClipFrom += share;
    }

    for (const auto& ref : childrenSplineMeshes) {
        vessa::SplineMesh* child = ref.get();
        if (!child) continue;
        auto* renderer = child->GetComponent<vessa::MeshRenderer>();
        const int id = child->GetChannelCount() > 0 ? child->GetChannel(0).targetMaterialId : 0;
        std::shared_ptr<vessa::Material> material;
        if (renderer && id >= 0 && id < static_cast<int>(renderer->sharedMaterials.size())) material = renderer->sharedMaterials[id];
        // An empty pointer is pushed too when no material is found, so that slot j still belongs
        // to mesh child j, which targetMaterialId relies on below.
        meshMateriaList.push_back(material);
    }
    auto* renderer = meshHost.GetComponent<vessa::MeshRenderer>();
    if (!renderer) renderer = &meshHost.AddComponent<vessa::MeshRenderer>();
    renderer->sharedMaterials = meshMateriaList;

    for (const ChildrenCombineChannel& entry : childrenSplineMeshList) {
        for (size_t j = 0; j < childrenSplineMeshes.size(); ++j) {
            vessa::SplineMesh* child = childrenSplineMeshes[j].get();
            // A generator belongs to an entry when it follows that entry's spline. Several
            // generators on one spline each get their own channel over the same clip range.
            if (!child || child->spline() != entry.spline.get() || child->GetChannelCount() == 0) continue;
            vessa::SplineMeshChannel& source = child->GetChannel(0);
            vessa::SplineMeshChannel& channel = mesh.AddChannel(entry.spline->figment().name() + "channel");
            if (source.GetMeshCount() > 0) channel.AddMesh(source.GetMesh(0));
            channel.SetClipRange(entry.clipFrom, entry.clipTo);
            channel.autoCount = true;
            channel.type = vessa::SplineMeshChannel::Type::Extrude;
            channel.targetMaterialId = static_cast<int>(j);
        }
    }
    mesh.RebuildImmediate();

    // Each reference is read again just before its destruction, so a child already gone along with
    // another is passed over.
    for (size_t i = childrenCurvex.size(); i-- > 0;)
        if (vessa::SplineComputer* child = childrenCurvex[i].get()) vessa::Object::DestroyImmediate(&child->figment());
    if (vessa::Transform* root = modelRoot.get()) {
        // Works on a copy of the child list, since destroying children changes the original. The
        // merged generator is on modelRoot itself and so stays.
        std::vector<vessa::Transform*> kids = root->children();
        for (size_t i = kids.size(); i-- > 0;) vessa::Object::DestroyImmediate(&kids[i]->figment());
    }
    vessa::Debug::Log("合并完成");
}

VESSA_COMPONENT(PathCombine, "PathCombine", (totalPoint, modelRoot, totalClipFrom))
