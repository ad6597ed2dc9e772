/*
 * Moves a race from generated level to running race in three announced steps. Each hub passes its
 * step on to subscribers, and a matching listener does the work: it has the route built, places
 * the racers on it, or launches them. A listener finds its hub in Awake and subscribes in
 * OnEnable, so Awake has to come first. The token from subscribing is kept until OnDisable and
 * also marks the listener as subscribed.
 */
#include "game/racing/RaceEvents.h"
#include "engine/core/ComponentRegistration.h"

#include "engine/core/RefJson.h"
#include "game/racing/racers/AICharacterController.h"
#include "game/racing/DynamicResolutionUtilis.h"
#include "game/racing/LevelManager.h"
#include "game/racing/racers/MainCharacterController.h"
#include "game/racing/track/RouteHandler.h"
#include "game/services/TrackEventManager.h"

void LevelGenerateEvent::CallLevelGenerateEvent() {
    // With no subscriber the step ends here silently, so a disabled listener means its work is not
    // done.
    if (!OnLevelGenerate.HasListeners()) return;
    LevelGenerateEventArgs args;
    OnLevelGenerate.Invoke(*this, args);
}

void RouteGeneratedEvent::CallRouteGeneratedEvent(RouteDetailsSO* routeDetails, vessa::SplineComputer* curvex) {
    if (!OnRouteGenerated.HasListeners()) return;
    // The args live on this stack frame, so a listener that needs the curve later must copy the
    // pointer, not keep the reference.
    RouteGeneratedEventArgs args;
    args.routeDetails = routeDetails;
    args.curvex = curvex;
    OnRouteGenerated.Invoke(*this, args);
}

void LaunchLevelEvent::CallLaunchLevelEvent() {
    if (!OnLaunchVeicle.HasListeners()) return;
    LaunchVeicleEventAgrs args;
    OnLaunchVeicle.Invoke(*this, args);
}

// ---- listeners -------------------------------------------------------------------------------

void LevelGenerate::Awake() {
    levelManager = GetComponent<LevelManager>();
    levelGenerateEvent = GetComponent<LevelGenerateEvent>();
}
void LevelGenerate::OnEnable() {
    LevelGenerateEvent* hub = levelGenerateEvent.get();
    // A nonzero token means already subscribed; without this test a second enable would add the
    // callback twice and lose the first token.
    if (!hub || token_) return;
    // The callback captures a Ref instead of this, and does nothing once the Ref no longer
    // resolves.
    vessa::Ref<LevelGenerate> self(this);
    token_ = hub->OnLevelGenerate.Add([self](LevelGenerateEvent&, const LevelGenerateEventArgs&) {
        LevelGenerate* me = self.get();
        if (!me) return;
        if (LevelManager* manager = me->levelManager.get())
            if (RouteHandler* route = manager->routeHandler.get()) route->GenerateRoute();
    });
}
void LevelGenerate::OnDisable() {
    if (LevelGenerateEvent* hub = levelGenerateEvent.get(); hub && token_) hub->OnLevelGenerate.Remove(token_);
    // Cleared even when the hub is gone, so that a later OnEnable can subscribe again.
    token_ = 0;
}

void RouteGenerated::Awake() {
    routeGeneratedEvent = GetComponent<RouteGeneratedEvent>();
    routeHandler = GetComponent<RouteHandler>();
}
void RouteGenerated::OnEnable() {
    RouteGeneratedEvent* hub = routeGeneratedEvent.get();
    if (!hub || token_) return;
    vessa::Ref<RouteGenerated> self(this);
    token_ = hub->OnRouteGenerated.Add([self](RouteGeneratedEvent&, const RouteGeneratedEventArgs& args) {
        if (RouteGenerated* me = self.get()) me->PlaceRacers(args.curvex);
    });
}
void RouteGenerated::OnDisable() {
    if (RouteGeneratedEvent* hub = routeGeneratedEvent.get(); hub && token_) hub->OnRouteGenerated.Remove(token_);
    token_ = 0;
}

void RouteGenerated::PlaceRacers(vessa::SplineComputer* curvex) {
    LevelManager* manager = LevelManager::Instance();
    if (!manager) return;
    MainCharacterController* player = manager->mainCharacterController.get();
    if (player) {
        manager->allBaseCharacterControllerArray.emplace_back(player);
        player->Initialize(curvex);
    }
    for (size_t i = 0; i < manager->aiCharacterControllerArray.size(); ++i) {
        AICharacterController* rider = manager->aiCharacterControllerArray[i].get();
        if (!rider) continue;
        rider->Initialize(curvex);
        // Written after Initialize, so it replaces any rank set there. The rank follows the slot,
        // not the riders counted: with slot 1 empty, slots 0 and 2 get ranks 1 and 3.
        rider->currentRank = static_cast<int32_t>(i) + 1;
    }
    // Comes after the loop so that the waiting state begins with the racers already initialized on
    // the curve.
    manager->SwitchLevelState(LevelManager::LevelState::WaitStart);
    if (auto* resolution = GetComponent<DynamicResolutionUtilis>()) resolution->CheckIsDetermineResolution();
}

void LaunchLevel::Awake() {
    _launchLevelEvent = GetComponent<LaunchLevelEvent>();
    levelManager = GetComponent<LevelManager>();
}
void LaunchLevel::OnEnable() {
    LaunchLevelEvent* hub = _launchLevelEvent.get();
    if (!hub || token_) return;
    vessa::Ref<LaunchLevel> self(this);
    token_ = hub->OnLaunchVeicle.Add([self](LaunchLevelEvent&, const LaunchVeicleEventAgrs&) {
        if (LaunchLevel* me = self.get()) me->Launch();
    });
}
void LaunchLevel::OnDisable() {
    if (LaunchLevelEvent* hub = _launchLevelEvent.get(); hub && token_) hub->OnLaunchVeicle.Remove(token_);
    token_ = 0;
}

void LaunchLevel::Launch() {
    LevelManager* manager = levelManager.get();
    if (!manager) return;
    Mossgate::LevelEvent::Send(Mossgate::LevelEvent::ConditionType::start);
    // The state changes before any racer is launched, so launch code already sees Gaming.
    manager->SwitchLevelState(LevelManager::LevelState::Gaming);
    if (MainCharacterController* player = manager->mainCharacterController.get()) player->LaunchGo();
    for (const auto& ref : manager->aiCharacterControllerArray)
        if (AICharacterController* rider = ref.get()) rider->LaunchVeicle();
}

// No fields are listed here; the listeners fill their references in Awake.
VESSA_COMPONENT(LevelGenerateEvent, "LevelGenerateEvent")
VESSA_COMPONENT(RouteGeneratedEvent, "RouteGeneratedEvent")
VESSA_COMPONENT(LaunchLevelEvent, "LaunchLevelEvent")
VESSA_COMPONENT(LevelGenerate, "LevelGenerate")
VESSA_COMPONENT(RouteGenerated, "RouteGenerated")
VESSA_COMPONENT(LaunchLevel, "LaunchLevel")
