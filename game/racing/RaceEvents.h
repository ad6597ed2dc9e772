#pragma once
// The race's three internal steps (level generated, route generated, launch), each carried by a
// hub component with one multicast callback, and the listener components that act on them.
#include "engine/core/Component.h"
#include "framework/common/Delegate.h"

namespace vessa {
class SplineComputer;
}
class LevelManager;
class RouteHandler;
class RouteDetailsSO;

class LevelGenerateEventArgs {};

class LevelGenerateEvent : public vessa::Behaviour {
public:
    Brindle::Event<LevelGenerateEvent&, const LevelGenerateEventArgs&> OnLevelGenerate;
    void CallLevelGenerateEvent();
};

class RouteGeneratedEventArgs {
public:
    RouteDetailsSO* routeDetails = nullptr;
    vessa::SplineComputer* curvex = nullptr;  // the track spline
};

class RouteGeneratedEvent : public vessa::Behaviour {
public:
    Brindle::Event<RouteGeneratedEvent&, const RouteGeneratedEventArgs&> OnRouteGenerated;
    void CallRouteGeneratedEvent(RouteDetailsSO* routeDetails, vessa::SplineComputer* curvex);
};

class LaunchVeicleEventAgrs {};

class LaunchLevelEvent : public vessa::Behaviour {
public:
    Brindle::Event<LaunchLevelEvent&, const LaunchVeicleEventAgrs&> OnLaunchVeicle;
    void CallLaunchLevelEvent();
};

// On a generated level, builds the route.
class LevelGenerate : public vessa::Behaviour {
public:
    vessa::Ref<LevelManager> levelManager;
    vessa::Ref<LevelGenerateEvent> levelGenerateEvent;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    int token_ = 0;
};

// On a generated route, places the racers and opens the start.
class RouteGenerated : public vessa::Behaviour {
public:
    vessa::Ref<RouteGeneratedEvent> routeGeneratedEvent;
    vessa::Ref<RouteHandler> routeHandler;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void PlaceRacers(vessa::SplineComputer* curvex);

private:
    int token_ = 0;
};

// On the launch, sets the race going.
class LaunchLevel : public vessa::Behaviour {
public:
    vessa::Ref<LaunchLevelEvent> _launchLevelEvent;
    vessa::Ref<LevelManager> levelManager;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Launch();

private:
    int token_ = 0;
};
