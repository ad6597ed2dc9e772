/*
 * Fetches the current map's track spline and announces it through the route event. The spline is
 * stored before the event is raised, so listeners can already ask this component for the start
 * position. Until then GetStartPosition answers from the earlier spline, or with zero if there is
 * none.
 */
#include "game/racing/track/RouteHandler.h"
#include "engine/core/ComponentRegistration.h"

#include "engine/core/Debug.h"
#include "engine/core/RefJson.h"
#include "game/racing/track/LoadMapManger.h"

namespace {
vessa::Vector3 FirstPoint(const vessa::SplineComputer* spline) {
    // A missing spline and one without points both yield the origin, so callers cannot tell this
    // from a real start there.
    if (!spline || spline->pointCount() == 0) {
        vessa::Debug::Log("未发现路径点");
        return vessa::Vec3::zero;
    }
    return spline->GetPointPosition(0);
}
}  // namespace

void RouteHandler::Awake() { routeGeneratedEvent = GetComponent<RouteGeneratedEvent>(); }

void RouteHandler::GenerateRoute() {
    // Stopping a pending build keeps two quick calls from raising the event twice.
    if (IsRoutineRunning(routeRoutine_)) StopRoutine(routeRoutine_);
    routeRoutine_ = StartRoutine(BuildRoute());
}

vessa::Routine RouteHandler::BuildRoute() {
    co_await vessa::WaitForNextFrame{};
    Harrowdale::LoadMapManger* loader = Harrowdale::LoadMapManger::instance.get();
    Harrowdale::Map* map = loader ? loader->_currentMap.get() : nullptr;
    curvex = map ? map->GetCurvex() : nullptr;
    // Raised even when no map or spline was found; listeners then receive a null spline.
    if (RouteGeneratedEvent* hub = routeGeneratedEvent.get())
        hub->CallRouteGeneratedEvent(currentRouteDetails.get(), curvex.get());
}

vessa::Vector3 RouteHandler::GetStartPosition() const { return FirstPoint(curvex.get()); }

void Route::Awake() { curvex = GetComponent<vessa::SplineComputer>(); }
vessa::Vector3 Route::GetStartPosition() const { return FirstPoint(curvex.get()); }

VESSA_DATA_ASSET(RouteDetailsSO, "RouteDetailsSO", (routeId, routeName, startModifyPos, routePrefab))
VESSA_COMPONENT(RouteHandler, "RouteHandler", (currentRouteDetails, distance, splinePercent))
VESSA_COMPONENT(Route, "Route", (startPosition))
VESSA_COMPONENT(RouteFollower, "RouteFollower")
