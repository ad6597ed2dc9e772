#pragma once
// An authoring step: merges the child splines of this object into one spline on it, and the
// extruded meshes of the child mesh generators under `modelRoot` into one generator whose channels
// keep each child's stretch of the merged spline (clip ranges by length) and material.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/spline/SplineComputer.h"
#include "engine/spline/SplineMesh.h"

class ChildrenCombineChannel {
public:
    vessa::Ref<vessa::SplineComputer> spline;
    double clipFrom = 0;
    double clipTo = 0;
};

class PathCombine : public vessa::Behaviour {
public:
    int totalPoint = 0;
    vessa::Ref<vessa::Transform> modelRoot;  // authored
    vessa::Ref<vessa::SplineMesh> newSplineMesh;
    std::vector<vessa::Ref<vessa::SplineComputer>> childrenCurvex;
    std::vector<vessa::Ref<vessa::SplineMesh>> childrenSplineMeshes;
    std::vector<ChildrenCombineChannel> childrenSplineMeshList;
    std::vector<std::shared_ptr<vessa::Material>> meshMateriaList;
    std::vector<vessa::Vector3> allSplinePoints;
    double totalClipFrom = 0;

    void ConnectSplines();
};
