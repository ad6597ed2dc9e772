// One race frame of six racers with their motorcycles and riders (speed routines, steering, lean,
// wheels, rider animators, followers), beside a frame of six bare spline followers on the same
// route measured in the same run.
#include <benchmark/benchmark.h>

#include <cmath>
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
#include "game/racing/data/CharacterDetailsSO.h"
#include "game/racing/LevelManager.h"
#include "game/services/archive/Archive.h"

namespace {

// Shared by both benchmarks, so their times compare the same number of followers. BM_RacersFrame
// loads the Moto and Rider assets numbered 1 to kRacers, so a larger value needs assets with the
// higher numbers too.
constexpr int kRacers = 6;

// Winds 40 units to either side and 3 up and down over 120 points set 50 apart in z, from 0 to
// 5950. The component belongs to the figment spawned in `world`, so the reference is good only
// while that world lives.
vessa::SplineComputer& MakeRoute(vessa::testing::World& world) {
    auto& s = world.Spawn("route").AddComponent<vessa::SplineComputer>();
    std::vector<vessa::Vector3> pts;
    for (int i = 0; i < 120; ++i) pts.emplace_back(40.f * std::sin(i * 0.7f), 3.f * std::sin(i * 0.3f), 50.f * i);
    s.SetPoints(pts);
    s.RebuildImmediate();
    return s;
}

// Feeds the base controller from two assets handed in directly. The pointers do not own them, and
// InitalizeVehicle reads through `moto`, so both must be set before Initialize is called and the
// assets must outlive the riding.
class BenchRacer : public Ferno::Harrowdale::BaseCharacterController {
public:
    const VehicleDetailsSO* moto = nullptr;
    const Ferno::Harrowdale::CharacterDetailsSO* rider = nullptr;
    void InitalizeVehicle() override {
        // The limits start equal, as do the two accelerations below, so a racer begins at its
        // asset's plain figures. They are set before the vehicle routine starts, so the routine
        // finds them in place.
        originMaxSpeed = currentMaxSpeed = accelerateBeforMaxSpeed = moto->vehicleMaxSpeed;
        originAcceleration = currentAcceleration = moto->vehicleAcceleration;
        brakeSpeed = moto->brakeSpeed;
        StartRoutine(GeneratVehicle(moto));
    }
    void InitializeCharacter() override { StartRoutine(GenerateCharcter(rider)); }
};

// The number is padded to two digits: ("Vehicle", "Moto", 1) ends in "Vehicle/Moto_01.asset". The
// longest path built here is 85 characters; snprintf would cut one that did not fit the buffer,
// and the load would then ask for a wrong name.
std::string Address(const char* dir, const char* stem, int id) {
    char buf[160];
    std::snprintf(buf, sizeof buf, "Assets/Project_Assets/FetchableBundleRes/ScriptObjectAssets/%s/%s_%02d.asset", dir,
                  stem, id);
    return buf;
}

}  // namespace

static void BM_BareFollowersFrame(benchmark::State& state) {
    vessa::testing::World world;
    auto& route = MakeRoute(world);
    for (int i = 0; i < kRacers; ++i) {
        auto& f = world.Spawn("follower").AddComponent<vessa::SplineFollower>();
        f.SetSpline(&route);
        // Speeds run from 60 to 65, so the followers draw apart instead of evaluating the same
        // spot of the route.
        f.SetFollowSpeed(60.f + i);
    }
    // Gathered once, ahead of the loop, to keep the search out of the timing. The pointers stay
    // good because nothing in the loop destroys a follower.
    std::vector<vessa::SplineFollower*> all = vessa::FindObjectsOfType<vessa::SplineFollower>();
    for (auto _ : state) {
        for (auto* f : all)
            if (f->GetPercent() > 0.95) f->SetPercent(0.05);  // keep riding instead of stopping at the end
        world.Step();
    }
}
BENCHMARK(BM_BareFollowersFrame)->Unit(benchmark::kMicrosecond);

static void BM_RacersFrame(benchmark::State& state) {
    vessa::testing::World world;
    vessa::Assets::UseCatalog(std::string(HARROWDALE_ASSET_DIR) + "/catalog.json");
    BrindleTableTool::TableHelper::CreateAllTable(
        vessa::File::ReadAllText(vessa::Application::generatedPath() + "/TableTool/allInOne.json"), false);
    BrindleArchive::InitializeParams params;
    params.User = "bench";
    BrindleArchive::Archive::Initialize(params);
    auto& level = world.Spawn("LevelManager").AddComponent<LevelManager>();
    // Set before the racers are initialised and launched, so they start into a race that is
    // already being ridden.
    level.SwitchLevelState(LevelManager::LevelState::Gaming);
    auto& route = MakeRoute(world);
    // These hold the assets through the timed loop, since BenchRacer keeps raw pointers. Growing a
    // vector moves the shared pointers but not the assets, so addresses taken earlier stay good.
    std::vector<std::shared_ptr<VehicleDetailsSO>> motos;
    std::vector<std::shared_ptr<Ferno::Harrowdale::CharacterDetailsSO>> riders;
    std::vector<BenchRacer*> racers;
    for (int i = 0; i < kRacers; ++i) {
        motos.push_back(vessa::Assets::LoadNow<VehicleDetailsSO>(Address("Vehicle", "Moto", i + 1)));
        riders.push_back(vessa::Assets::LoadNow<Ferno::Harrowdale::CharacterDetailsSO>(Address("Characters", "Rider", i + 1)));
        vessa::Figment& f = world.Spawn("racer");
        f.AddComponent<vessa::Rigidbody>().isKinematic = true;
        f.AddComponent<vessa::BoxCollider>().isTrigger = true;
        f.AddComponent<vessa::SplineFollower>();
        f.AddComponent<Ferno::Harrowdale::BaseCharacterMovingX>();
        auto& r = f.AddComponent<BenchRacer>();
        r.moto = motos.back().get();
        r.rider = riders.back().get();
        // A staggered grid: racer 0 at x -3, z 0; racer 2 at x -1, z 10; racer 5 at x 2, z 25.
        r.bornPosition = {-3.f + i, 0, 5.f * i};
        // Comes after the assets and the start position are filled in, and before the launch.
        r.Initialize(&route);
        r.LaunchVeicle();
        racers.push_back(&r);
    }
    int frame = 0;
    for (auto _ : state) {
        // Frames 0 to 29 steer by +0.004 and frames 30 to 59 by -0.004, so the inputs cancel out
        // over 60 frames while the steering code still has work in each one.
        float axis = ((frame++ / 30) % 2 == 0) ? 0.004f : -0.004f;  // weaving across the road
        for (BenchRacer* r : racers) {
            r->baseCharacterMovingX->TryMove(axis);
            // The same wrap from 95% back to 5% as in the bare benchmark, so both loops keep their
            // followers moving however many iterations are run.
            if (r->ActiveFollower()->GetPercent() > 0.95) r->ActiveFollower()->SetPercent(0.05);
        }
        world.Step();
    }
    vessa::Assets::UseCatalog("");
}
BENCHMARK(BM_RacersFrame)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
