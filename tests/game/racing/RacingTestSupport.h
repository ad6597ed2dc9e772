/*
 * Gives racing tests the pieces of a race without running a whole one: real content, a track, a
 * racer and a recorder for published messages. A test creates its World first, calls
 * UseShippedContent if it needs real motorcycles, riders or tables, and then spawns what it wants
 * into that world. The spawn helpers return references to components living in the world, so these
 * must not be used after it ends.
 */
#pragma once
// Shared helpers of the racing tests: the shipped tables and catalog, a small straight track, and
// a racer whose motorcycle and numbers the test chooses.
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/Application.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/spline/SplineComputer.h"
#include "engine/spline/SplineFollower.h"
#include "engine/storage/Storage.h"
#include "engine/testing/World.h"
#include "framework/table/TableHelper.h"
#include "game/racing/racers/BaseCharacterController.h"
#include "game/racing/racers/BaseCharacterMovingX.h"
#include "game/racing/racers/Character.h"
#include "game/racing/racers/Vehicle.h"
#include "game/racing/racers/VehicleLean.h"
#include "game/racing/racers/VehicleWheel.h"
#include "game/racing/data/CharacterDetailsSO.h"
#include "game/racing/LevelManager.h"
#include "game/racing/data/VehicleDetailsSO.h"
#include "game/services/archive/Archive.h"

namespace racingtest {

inline const std::string kVehicleDir = "Assets/Project_Assets/FetchableBundleRes/ScriptObjectAssets/Vehicle/";
inline const std::string kRiderDir = "Assets/Project_Assets/FetchableBundleRes/ScriptObjectAssets/Characters/";

inline std::string MotoAddress(int id) {
    char buf[16];
    // Ids are padded to two digits: 3 gives Moto_03.asset and 12 gives Moto_12.asset. The buffer
    // holds ids of up to four digits; a longer one would be cut off by snprintf.
    std::snprintf(buf, sizeof buf, "Moto_%02d.asset", id);
    return kVehicleDir + buf;
}
inline std::string RiderAddress(int id) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "Rider_%02d.asset", id);
    return kRiderDir + buf;
}

// The shipped catalog and data tables, and an open archive (upgrade levels live there).
inline void UseShippedContent() {
    vessa::Assets::UseCatalog(std::string(HARROWDALE_ASSET_DIR) + "/catalog.json");
    BrindleTableTool::TableHelper::CreateAllTable(
        vessa::File::ReadAllText(vessa::Application::generatedPath() + "/TableTool/allInOne.json"), false);
    BrindleArchive::InitializeParams params;
    params.User = "racer";
    BrindleArchive::Archive::Initialize(params);
}

// A straight linear track along +z of the given length.
inline vessa::SplineComputer& StraightTrack(vessa::testing::World& world, float length = 1000.f) {
    auto& spline = world.Spawn("Track").AddComponent<vessa::SplineComputer>();
    spline.type = vessa::Spline::Type::Linear;
    // The middle point lies at half the length, so the default track has points at z 0, 500 and
    // 1000.
    spline.SetPoints(std::vector<vessa::Vector3>{{0, 0, 0}, {0, 0, length * 0.5f}, {0, 0, length}});
    // Rebuilt at once, so the track can be used without stepping the world first.
    spline.RebuildImmediate();
    return spline;
}

// A racer with the numbers a test sets, building the given motorcycle and rider when named.
class TestRacer : public Ferno::Harrowdale::BaseCharacterController {
public:
    float topSpeed = 100, acceleration = 10, brake = 80;
    // Not owned: the test keeps the loaded asset alive for as long as the racer may build from it.
    // Null means that no motorcycle is built.
    const VehicleDetailsSO* moto = nullptr;
    const Ferno::Harrowdale::CharacterDetailsSO* rider = nullptr;
    int launches = 0;

    void InitalizeVehicle() override {
        // The numbers are copied when this runs, so a test has to set its fields beforehand;
        // changing topSpeed later doesn't reach the three speeds set here.
        originMaxSpeed = currentMaxSpeed = accelerateBeforMaxSpeed = topSpeed;
        originAcceleration = currentAcceleration = acceleration;
        brakeSpeed = brake;
        if (moto) StartRoutine(GeneratVehicle(moto));
    }
    void InitializeCharacter() override {
        if (rider) StartRoutine(GenerateCharcter(rider));
    }
};

inline TestRacer& SpawnRacer(vessa::testing::World& world, const std::string& name = "Racer") {
    vessa::Figment& f = world.Spawn(name);
    f.AddComponent<vessa::Rigidbody>().isKinematic = true;
    f.AddComponent<vessa::BoxCollider>().isTrigger = true;
    f.AddComponent<vessa::SplineFollower>();
    f.AddComponent<Ferno::Harrowdale::BaseCharacterMovingX>();
    // The racer goes on last, when the body, collider, follower and sideways mover are already
    // there for it to find.
    return f.AddComponent<TestRacer>();
}

inline LevelManager& SpawnLevelManager(vessa::testing::World& world) {
    return world.Spawn("LevelManager").AddComponent<LevelManager>();
}

}  // namespace racingtest

#include "framework/event/EventKit.h"

namespace racingtest {

// Collects every message of type M published while it lives.
template <class M> class Listen : public BrindleEvent::IEventOperation {
public:
    std::vector<M> got;
    // The registered handler points back at this object, so a listener must stay where it was
    // created. The destructor releases the registration before the collected messages are
    // destroyed.
    Listen() { BrindleEvent::EventOperation(op_).Register(*this); }
    ~Listen() override { BrindleEvent::EventOperation(op_).Release(); }
    BrindleEvent::EventOperation eventOperation() const override { return op_; }
    void SetEventOperation(BrindleEvent::EventOperation o) override { op_ = o; }
    std::vector<BrindleEvent::ProxyPtr> eventProxies() override {
        // Each message is copied, so a test can look at it after publishing has ended.
        return {std::make_shared<BrindleEvent::EventProxyOf<M>>([this](const M& m) { got.push_back(m); })};
    }

private:
    BrindleEvent::EventOperation op_;
};

}  // namespace racingtest
