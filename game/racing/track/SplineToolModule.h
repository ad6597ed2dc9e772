#pragma once
// Named roaming points along splines and a roaming camera root that rides a spline (authoring
// aids), and a button hook that only logs.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Camera.h"
#include "engine/spline/SplineComputer.h"

namespace SplineToolModule {

class RoamingPoint {
public:
    vessa::Color Color{1, 1, 1, 1};
    std::string Guid;
    vessa::Ref<vessa::SplineComputer> Spline;
    vessa::Vector3 WorldPoint{0, 0, 0};
    std::string PointName;
    RoamingPoint() = default;
    RoamingPoint(vessa::SplineComputer* spline, const vessa::Vector3& pos, std::string name);
};

class RoamingPoints : public vessa::Behaviour {
public:
    int pointCount = 0;
    std::vector<RoamingPoint> Points;
    void AddPoint(vessa::SplineComputer& curvex, double percent);
    void RemovePoint(const std::string& guid);
};

class RoamingCameraRoot : public vessa::Behaviour {
public:
    std::string UniqueId;
    vessa::Ref<vessa::SplineComputer> Spline;
    vessa::Ref<vessa::Camera> Camera;
    void Reset();
    void ReloadCamera(bool force);
    void UpdatePosition(float percent);
};

}  // namespace SplineToolModule

class ClickHandle : public vessa::Behaviour {
public:
    void OnButtonClick();
};
