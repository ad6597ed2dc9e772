#pragma once
// Shared pieces of the racer tests: a race state in which contacts count, a player and computer
// riders whose numbers the test sets, and small hand-made track objects with the contact layers
// and tags.
#include <string>

#include "tests/game/racing/RacingTestSupport.h"
#include "engine/core/Layers.h"
#include "engine/physics/LayerMask.h"
#include "game/racing/racers/AICharacterController.h"
#include "game/racing/LevelState.h"
#include "game/racing/racers/MainCharacterController.h"

namespace racerstest {

using Project_Assets::Scripts::Global::LevelState;

// The player's racer with the numbers a test chooses (no motorcycle is built unless named).
class TestPlayer : public MainCharacterController {
public:
    float topSpeed = 100, acceleration = 10, brake = 80;
    void InitalizeVehicle() override {
        originMaxSpeed = currentMaxSpeed = accelerateBeforMaxSpeed = topSpeed;
        originAcceleration = currentAcceleration = acceleration;
        brakeSpeed = brake;
    }
    void InitializeCharacter() override {}
};

// A computer rider with fixed numbers, or (useRoster) the real draw from its roster.
class TestAi : public AICharacterController {
public:
    bool useRoster = false;
    float topSpeed = 50, acceleration = 10;
    void InitalizeVehicle() override {
        if (useRoster) return AICharacterController::InitalizeVehicle();
        originMaxSpeed = currentMaxSpeed = accelerateBeforMaxSpeed = topSpeed;
        originAcceleration = currentAcceleration = acceleration;
    }
    void InitializeCharacter() override {
        if (useRoster) AICharacterController::InitializeCharacter();
    }
};

template <class T>
T& SpawnRider(vessa::testing::World& world, const std::string& name, const char* layer, const char* tag) {
    vessa::Figment& f = world.Spawn(name);
    f.SetLayer(vessa::LayerMask::NameToLayer(layer));
    f.SetTag(tag);
    auto& body = f.AddComponent<vessa::Rigidbody>();
    body.isKinematic = true;
    body.useGravity = false;
    auto& box = f.AddComponent<vessa::BoxCollider>();
    box.isTrigger = true;
    box.size = {2.4f, 3.6f, 6.f};
    f.AddComponent<vessa::SplineFollower>();
    f.AddComponent<Ferno::Harrowdale::BaseCharacterMovingX>();
    return f.AddComponent<T>();
}

// A trigger box of the given size at a place, with a layer and a tag.
inline vessa::BoxCollider& SpawnTrigger(vessa::testing::World& world, const std::string& name,
                                        const vessa::Vector3& position, const char* layer, const char* tag,
                                        const vessa::Vector3& size = {4, 2, 2}) {
    vessa::Figment& f = world.Spawn(name);
    f.transform().SetPosition(position);
    if (layer) f.SetLayer(vessa::LayerMask::NameToLayer(layer));
    if (tag) f.SetTag(tag);
    auto& box = f.AddComponent<vessa::BoxCollider>();
    box.isTrigger = true;
    box.size = size;
    return box;
}

// A level manager racing the given player.
inline LevelManager& Racing(vessa::testing::World& world, Ferno::Harrowdale::BaseCharacterController* player) {
    LevelManager& manager = racingtest::SpawnLevelManager(world);
    manager.mainCharacterController = dynamic_cast<MainCharacterController*>(player);
    if (player) manager.allBaseCharacterControllerArray.push_back(player);
    manager.SwitchLevelState(LevelState::Gaming);
    return manager;
}

// Steps until `done` holds; the frames it took, -1 when it never held.
template <class F> int FramesUntil(vessa::testing::World& world, F&& done, int maxFrames = 2000) {
    for (int i = 0; i <= maxFrames; ++i) {
        if (done()) return i;
        world.Step();
    }
    return -1;
}

}  // namespace racerstest
