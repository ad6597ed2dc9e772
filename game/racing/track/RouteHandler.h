#pragma once
// The route of a race: its details asset, the builder that takes the loaded map's track spline
// one frame after a race is built, and the route component of authored routes.
#include <cstdint>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/spline/SplineComputer.h"
#include "game/racing/RaceEvents.h"

class RouteDetailsSO : public vessa::DataAsset {
public:
    int32_t routeId = 0;
    std::string routeName;
    vessa::Vector3 startModifyPos{0, 0, 10};
    vessa::AssetRef<vessa::Template> routePrefab;
};

class RouteHandler : public vessa::Behaviour {
public:
    vessa::AssetRef<RouteDetailsSO> currentRouteDetails;  // set in the scene
    vessa::Ref<RouteGeneratedEvent> routeGeneratedEvent;
    vessa::Ref<vessa::Figment> activeRoute;
    vessa::Vector3 activeRouteStartPosition{0, 0, 0};
    float distance = 0;
    float splinePercent = 0;  // not used by the race
    vessa::Ref<vessa::SplineComputer> curvex;  // the track spline of the current race

    void Awake() override;
    // Restarts the route routine: one frame later it takes the map's spline and raises the event.
    void GenerateRoute();
    vessa::Vector3 GetStartPosition() const;

private:
    vessa::Routine BuildRoute();
    vessa::RoutineHandle routeRoutine_;
};

class Route : public vessa::Behaviour {
public:
    vessa::Ref<vessa::SplineComputer> curvex;
    vessa::Vector3 startPosition{0, 0, 0};
    void Awake() override;
    vessa::SplineComputer* GetCurvex() const { return curvex.get(); }
    vessa::Vector3 GetStartPosition() const;
    void ModifyStartLocation() {}
};

class RouteFollower : public vessa::Behaviour {};
