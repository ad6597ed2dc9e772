/*
 * Creates, names and removes the points marked along splines, and moves a camera root to a given
 * percent of its spline. A point copies its world position when it is added and is afterwards
 * found by its Guid, while the camera root evaluates its spline anew on each update.
 */
#include "game/racing/track/SplineToolModule.h"
#include "engine/core/ComponentRegistration.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/core/RefJson.h"

namespace SplineToolModule {

RoamingPoint::RoamingPoint(vessa::SplineComputer* spline, const vessa::Vector3& pos, std::string name)
    : Guid(vessa::NewGuid()), Spline(spline), WorldPoint(pos), PointName(std::move(name)) {
    Color = {vessa::Random::value(), vessa::Random::value(), vessa::Random::value(), 1.f};
}

void RoamingPoints::AddPoint(vessa::SplineComputer& curvex, double percent) {
    // The counter never goes down, so a name is not handed out again after a removal: add three
    // points, remove the second, and the next one is number 4.
    ++pointCount;
    vessa::SplineSample s = curvex.Evaluate(percent);
    Points.emplace_back(&curvex, s.position, "漫游点 " + std::to_string(pointCount));
}

void RoamingPoints::RemovePoint(const std::string& guid) {
    auto it = std::find_if(Points.begin(), Points.end(), [&](const RoamingPoint& p) { return p.Guid == guid; });
    // An unknown guid leaves the list as it is; erasing end() would be undefined.
    if (it != Points.end()) Points.erase(it);
}

void RoamingCameraRoot::Reset() {
    UniqueId = vessa::NewGuid();
    ReloadCamera(false);
}

void RoamingCameraRoot::ReloadCamera(bool force) {
    // A camera already assigned is kept unless `force` is set, so Reset does not replace one
    // chosen by hand.
    if (!Camera || force) Camera = GetComponentInChildren<vessa::Camera>();
}

void RoamingCameraRoot::UpdatePosition(float percent) {
    vessa::SplineComputer* spline = Spline.get();
    if (!spline) return;
    vessa::SplineSample s = spline->Evaluate(percent, vessa::Spline::EvaluateMode::Cached);
    transform().SetPosition(s.position);
    transform().SetRotation(s.rotation);
}

}  // namespace SplineToolModule

void ClickHandle::OnButtonClick() { vessa::Debug::Log("Button clicked!"); }

VESSA_COMPONENT(SplineToolModule::RoamingPoints, "SplineToolModule.RoamingPoints", (pointCount))
VESSA_COMPONENT(SplineToolModule::RoamingCameraRoot, "SplineToolModule.RoamingCameraRoot", (UniqueId, Spline, Camera))
VESSA_COMPONENT(ClickHandle, "ClickHandle")
