// One spline evaluation plus one travel step (what a follower does per frame), beside a
// straight-line interpolation between two points measured in the same run; a track's road
// built afresh and read, beside the same road built and never read (a run that does not draw it),
// and placed again.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/spline/SplineComputer.h"
#include "engine/spline/SplineMesh.h"
#include "engine/testing/World.h"

namespace {
// A track-sized route: 60 points over about 3 km, winding and climbing.
vessa::SplineComputer& MakeRoute(vessa::testing::World& world, vessa::Spline::Type type) {
    auto& s = world.Spawn("route").AddComponent<vessa::SplineComputer>();
    std::vector<vessa::Vector3> pts;
    for (int i = 0; i < 60; ++i)
        pts.emplace_back(40.f * std::sin(i * 0.7f), 3.f * std::sin(i * 0.3f), 50.f * i);
    s.type = type;
    s.SetPoints(pts);
    s.RebuildImmediate();
    return s;
}
constexpr double kStep = 100.0 / 60.0;  // 100 units per second at 60 frames per second
}  // namespace

static void BM_StraightLineLerp(benchmark::State& state) {
    vessa::Vector3 a{0, 0, 0}, b{40, 3, 2950};
    double t = 0, dt = kStep / 2950.0;
    vessa::SplineSample out;
    for (auto _ : state) {
        t += dt;
        if (t > 1) t = 0;
        out.position = a + (b - a) * static_cast<float>(t);
        out.SetFrame(b - a, vessa::Vec3::up);
        out.percent = t;
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(BM_StraightLineLerp);

static void BM_SplineTravelAndEvaluate(benchmark::State& state) {
    vessa::testing::World world;
    auto& s = MakeRoute(world, static_cast<vessa::Spline::Type>(state.range(0)));
    double p = 0;
    vessa::SplineSample out;
    for (auto _ : state) {
        p = s.Travel(p, kStep);
        if (p >= 1) p = 0;
        s.Evaluate(p, out);
        benchmark::DoNotOptimize(out);
    }
    state.SetLabel(vessa::reflect::EnumName(static_cast<vessa::Spline::Type>(state.range(0))));
}
BENCHMARK(BM_SplineTravelAndEvaluate)->DenseRange(0, 3);

static void BM_SplineTravelAndEvaluateCached(benchmark::State& state) {
    vessa::testing::World world;
    auto& s = MakeRoute(world, vessa::Spline::Type::CatmullRom);
    double p = 0;
    vessa::SplineSample out;
    for (auto _ : state) {
        p = s.Travel(p, kStep);
        if (p >= 1) p = 0;
        s.Evaluate(p, out, vessa::Spline::EvaluateMode::Cached);
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(BM_SplineTravelAndEvaluateCached);

static void BM_SplineRebuild(benchmark::State& state) {
    vessa::testing::World world;
    auto& s = MakeRoute(world, vessa::Spline::Type::CatmullRom);
    for (auto _ : state) s.RebuildImmediate();
}
BENCHMARK(BM_SplineRebuild)->Unit(benchmark::kMicrosecond);

// A track's road as the maps build it (asphalt, centre line, two barriers over a 3 km route):
// a fresh build, and the same road placed again (its kept build shared).
namespace {
vessa::SplineMesh& MakeRoad(vessa::testing::World& world, vessa::SplineComputer& route, const char* name) {
    auto& gen = world.Spawn(name).AddComponent<vessa::SplineMesh>();
    gen.autoUpdate = false;
    gen.buildOnAwake = false;
    gen.SetSpline(&route);
    auto plane = [](vessa::Vector3 scale, vessa::Vector3 offset, vessa::Vector3 rotation) {
        vessa::MeshDefinition m;
        m.planeSegments = 4;
        m.scale = scale;
        m.offset = offset;
        m.rotation = rotation;
        return m;
    };
    gen.AddChannel("Road").AddMesh(plane({10, 1, 1}, {0, 0, 0}, {0, 0, 0}));
    auto& line = gen.AddChannel("CenterLine");
    line.type = vessa::SplineMeshChannel::Type::Place;
    line.autoCount = false;
    line.count = 300;
    line.targetMaterialId = 1;
    line.AddMesh(plane({0.3f, 1, 3}, {0, 0.02f, 0}, {0, 0, 0}));
    for (float side : {-1.f, 1.f}) {
        auto& barrier = gen.AddChannel(side < 0 ? "Barrier_L" : "Barrier_R");
        barrier.targetMaterialId = 2;
        barrier.AddMesh(plane({0.5f, 1, 1}, {5.5f * side, 0.5f, 0}, {0, 0, -90 * side}));
    }
    return gen;
}
}  // namespace

static void BM_RoadBuild(benchmark::State& state) {
    vessa::testing::World world;
    auto& route = MakeRoute(world, vessa::Spline::Type::CatmullRom);
    int n = 0;
    for (auto _ : state) {
        // A road a hair apart each time: nothing kept matches, every build is made afresh.
        auto& gen = MakeRoad(world, route, "Road");
        gen.transform().SetPosition({0, 1e-3f * float(++n), 0});
        gen.RebuildImmediate();
        benchmark::DoNotOptimize(gen.mesh().vertices.data());
        vessa::Object::DestroyImmediate(&gen.figment());
    }
}
BENCHMARK(BM_RoadBuild)->Unit(benchmark::kMillisecond);

static void BM_RoadBuildUnread(benchmark::State& state) {
    vessa::testing::World world;
    auto& route = MakeRoute(world, vessa::Spline::Type::CatmullRom);
    int n = 0;
    for (auto _ : state) {
        auto& gen = MakeRoad(world, route, "Road");
        gen.transform().SetPosition({0, 1e-3f * float(++n), 0});
        gen.RebuildImmediate();
        benchmark::DoNotOptimize(gen.meshMade());
        vessa::Object::DestroyImmediate(&gen.figment());
    }
}
BENCHMARK(BM_RoadBuildUnread)->Unit(benchmark::kMillisecond);

static void BM_RoadPlacedAgain(benchmark::State& state) {
    vessa::testing::World world;
    auto& route = MakeRoute(world, vessa::Spline::Type::CatmullRom);
    MakeRoad(world, route, "Road").RebuildImmediate();
    for (auto _ : state) {
        auto& gen = MakeRoad(world, route, "Road");
        gen.RebuildImmediate();
        benchmark::DoNotOptimize(gen.mesh().vertices.data());
        vessa::Object::DestroyImmediate(&gen.figment());
    }
}
BENCHMARK(BM_RoadPlacedAgain)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
