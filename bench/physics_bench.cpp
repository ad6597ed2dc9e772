// One physics step of a race-sized scene (100 kinematic bodies moving along a road through 300
// trigger boxes), beside a plain all-pairs box test of the same 100 x 300 boxes in the same run;
// a racer's contact check among 2,000 box colliders and over a road mesh; a step of shapeless
// kinematic bodies.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <vector>

#include "engine/core/Figment.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/testing/World.h"

namespace {
constexpr int kBodies = 100;
constexpr int kTriggers = 300;

vessa::Vector3 BodyPos(int i, float t) { return {static_cast<float>(i % 10) - 5.f, 0.f, 3.f * (i / 10) + t}; }
vessa::Vector3 TriggerPos(int j) { return {static_cast<float>(j % 3) * 3.f - 3.f, 0.f, 2.f * (j / 3)}; }
}  // namespace

static void BM_PlainAllPairsBoxTest(benchmark::State& state) {
    std::vector<vessa::Vector3> bodies, triggers;
    for (int i = 0; i < kBodies; ++i) bodies.push_back(BodyPos(i, 0));
    for (int j = 0; j < kTriggers; ++j) triggers.push_back(TriggerPos(j));
    const vessa::Vector3 reach(1.2f + 1.f, 1.8f + 0.25f, 3.f + 0.5f);  // summed half extents
    for (auto _ : state) {
        int touching = 0;
        for (auto& b : bodies)
            for (auto& t : triggers) {
                auto d = glm::abs(b - t);
                touching += d.x <= reach.x && d.y <= reach.y && d.z <= reach.z;
            }
        benchmark::DoNotOptimize(touching);
    }
}
BENCHMARK(BM_PlainAllPairsBoxTest);

static void BM_PhysicsStep100Kinematic300Triggers(benchmark::State& state) {
    vessa::testing::World world;
    std::vector<vessa::Transform*> bodies;
    for (int j = 0; j < kTriggers; ++j) {
        auto* f = vessa::Figment::Create("Trigger");
        f->transform().SetPosition(TriggerPos(j));
        auto& c = f->AddComponent<vessa::BoxCollider>();
        c.size = {2, 0.5f, 1};
        c.isTrigger = true;
    }
    for (int i = 0; i < kBodies; ++i) {
        auto* f = vessa::Figment::Create("Racer");
        f->transform().SetPosition(BodyPos(i, 0));
        f->AddComponent<vessa::BoxCollider>().size = {2.4f, 3.6f, 6};
        auto& rb = f->AddComponent<vessa::Rigidbody>();
        rb.isKinematic = true;
        rb.useGravity = false;
        bodies.push_back(&f->transform());
    }
    float t = 0;
    vessa::Physics::Simulate(0.02f);
    for (auto _ : state) {
        t += 0.5f;
        if (t > 40) t = 0;
        for (int i = 0; i < kBodies; ++i) bodies[i]->SetPosition(BodyPos(i, t));
        vessa::Physics::Simulate(0.02f);
    }
    state.counters["pairs"] = static_cast<double>(vessa::Physics::ActiveTriggerPairs());
}
BENCHMARK(BM_PhysicsStep100Kinematic300Triggers)->Unit(benchmark::kMicrosecond);
// A racer's contact check (one box overlap into a ten-collider buffer) on a track of 2,000
// colliders, beside the plain all-pairs test above.
static void BM_OverlapBoxAmong2000Colliders(benchmark::State& state) {
    vessa::testing::World world;
    for (int j = 0; j < 2000; ++j) {
        auto* f = vessa::Figment::Create("Piece");
        f->transform().SetPosition({static_cast<float>(j % 4) * 3.f - 4.5f, 0.f, 2.f * (j / 4)});
        auto& c = f->AddComponent<vessa::BoxCollider>();
        c.size = {2, 0.5f, 1};
        c.isTrigger = j % 2 == 0;
    }
    vessa::Physics::Simulate(0.02f);
    std::array<vessa::Collider*, 10> buffer{};
    float z = 0;
    int found = 0;
    for (auto _ : state) {
        z = z > 900 ? 0 : z + 1.f;
        found = vessa::Physics::OverlapBoxNonAlloc({0, 0, z}, {1.2f, 1.8f, 3.f}, buffer);
        benchmark::DoNotOptimize(found);
    }
    state.counters["found"] = found;
}
BENCHMARK(BM_OverlapBoxAmong2000Colliders)->Unit(benchmark::kMicrosecond);

// A racer's contact check over a road of triangles (a 1 km strip, 2 m segments, 8 m wide, gently
// waved): the box probe rides on it, so nearly every query ends at a touching triangle.
static void BM_OverlapBoxOverRoadMesh(benchmark::State& state) {
    vessa::testing::World world;
    std::vector<vessa::Vector3> vertices;
    std::vector<int> indices;
    for (int k = 0; k <= 500; ++k) {
        float z = 2.f * k, y = 0.3f * std::sin(z * 0.05f);
        vertices.insert(vertices.end(), {{-4.f, y, z}, {4.f, y, z}});
        if (k == 0) continue;
        int a = 2 * (k - 1), b = a + 1, c = a + 2, d = a + 3;
        indices.insert(indices.end(), {a, c, b, b, c, d});
    }
    auto* road = vessa::Figment::Create("Road");
    road->AddComponent<vessa::MeshCollider>().SetMesh(vertices, indices);
    vessa::Physics::Simulate(0.02f);
    std::array<vessa::Collider*, 10> buffer{};
    float z = 5;
    int found = 0;
    for (auto _ : state) {
        z = z > 990 ? 5 : z + 0.5f;
        found = vessa::Physics::OverlapBoxNonAlloc({0.5f, 1.f, z}, {1.2f, 1.8f, 3.f}, buffer);
        benchmark::DoNotOptimize(found);
    }
    state.counters["found"] = found;
}
BENCHMARK(BM_OverlapBoxOverRoadMesh)->Unit(benchmark::kMicrosecond);

// A race's step: a dozen kinematic bodies without colliders (the racers' own bodies) moved every
// step beside a few racers' trigger boxes, over a road box.
static void BM_PhysicsStepShapelessKinematicBodies(benchmark::State& state) {
    vessa::testing::World world;
    auto* road = vessa::Figment::Create("Road");
    road->transform().SetPosition({0, -1, 500});
    road->AddComponent<vessa::BoxCollider>().size = {8, 1, 1000};
    std::vector<vessa::Transform*> movers;
    for (int i = 0; i < 12; ++i) {
        auto* f = vessa::Figment::Create("Racer");
        auto& rb = f->AddComponent<vessa::Rigidbody>();
        rb.isKinematic = true;
        rb.useGravity = false;
        if (i % 2 == 0) {
            auto& c = f->AddComponent<vessa::BoxCollider>();
            c.size = {1.2f, 1.8f, 3.f};
            c.isTrigger = true;
        }
        movers.push_back(&f->transform());
    }
    float t = 0;
    vessa::Physics::Simulate(0.02f);
    for (auto _ : state) {
        t = t > 900 ? 0 : t + 0.5f;
        for (size_t i = 0; i < movers.size(); ++i)
            movers[i]->SetPosition({static_cast<float>(i % 4) * 2.f - 3.f, 0.f, t + 3.f * static_cast<float>(i)});
        vessa::Physics::Simulate(0.02f);
    }
    state.counters["pairs"] = static_cast<double>(vessa::Physics::ActiveTriggerPairs());
}
BENCHMARK(BM_PhysicsStepShapelessKinematicBodies)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
