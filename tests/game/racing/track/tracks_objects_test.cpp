/*
 * Checks the objects on a track: how they are planned along the spline, spawned ahead of the
 * reported distance and handed back to their pools. The planning cases use a straight spline along
 * +z, where z equals the distance travelled, and repeat over several random seeds. The streaming
 * cases preload the pools, place a level and report distances through Message. An object moves
 * from a planning queue to a recycle list, and leaves it when it falls far enough behind, is
 * recycled by a collision message or the game ends. The last case follows a breakable piece
 * through explosion and restore at two places.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/spline/SplineComputer.h"
#include "game/racing/track/ImpactRestore.h"
#include "game/racing/track/LoadSceneConstant.h"
#include "tests/game/racing/track/TracksTestSupport.h"

using namespace Harrowdale;
using trackstest::TrackWorld;

namespace {

// A straight track of `length` along +z with optional "no_obstacle" triggers.
Map& StraightMap(vessa::testing::World& world, float length, std::vector<double> triggers = {}) {
    auto& root = world.Spawn("StraightMap");
    auto& map = root.AddComponent<Map>();
    auto& track = world.Spawn("Track");
    track.transform().SetParent(&root.transform());
    auto& spline = track.AddComponent<vessa::SplineComputer>();
    spline.type = vessa::Spline::Type::Linear;
    spline.SetPoints(std::vector<vessa::Vector3>{{0, 0, 0}, {0, 0, length}});
    // Trigger positions are fractions of the track: 0.2 on a track of 5000 stands at 1000.
    if (!triggers.empty()) {
        auto& group = spline.AddTriggerGroup(LoadSceneConstant::OBSTACLEfLAG);
        for (double t : triggers) group.AddTrigger(t);
    }
    // The spline is built here, after its points and triggers are set, so planning can sample it
    // without a world step.
    spline.RebuildImmediate();
    // The map is not registered with the loader; the caller must set _currentMap before planning.
    map.curvexs = {&spline};
    return map;
}

// Holds copies of the three queues, so a plan can still be examined after the loader's queues are
// emptied.
struct Plan {
    std::vector<ObstacleData> obstacles, belts, ramps;
};
// Copies the plan first and then empties the queues, so that plans from successive seeds do not
// mix.
Plan Planned(LoadMapManger& loader) {
    Plan p{{loader._obstacleQueue.begin(), loader._obstacleQueue.end()},
           {loader._acceleratingBeltQueue.begin(), loader._acceleratingBeltQueue.end()},
           {loader._jumpPlatformQueue.begin(), loader._jumpPlatformQueue.end()}};
    loader._obstacleQueue.clear();
    loader._acceleratingBeltQueue.clear();
    loader._jumpPlatformQueue.clear();
    return p;
}

// Sets the ids the planner draws from directly, which lets the planning cases run without
// preloading pools.
void UseIds(LoadMapManger& loader, std::vector<int32_t> obstacles, std::vector<int32_t> belts, std::vector<int32_t> ramps) {
    loader._obstacleIdList = std::move(obstacles);
    loader._acceleratingBeltList = std::move(belts);
    loader._jumpPlatformList = std::move(ramps);
}

TEST(TrackPlanning, ObjectsLieAlongTheSplineAndOutOfTheNoObstacleRange) {
    TrackWorld w;
    // The triggers at 0.2 and 0.4 enclose the distances 1000 to 2000.
    Map& map = StraightMap(w.world, 5000, {0.2, 0.4});
    w.loader->_currentMap = &map;
    UseIds(*w.loader, {1, 2, 3}, {1, 2}, {1});
    bool beltInGuard = false;
    // Planning is random, so the rules are checked over 20 seeded plans, and a failure can be
    // repeated from its seed.
    for (uint64_t seed = 0; seed < 20; ++seed) {
        SCOPED_TRACE(seed);
        vessa::Random::InitState(seed);
        w.loader->CreateObstacleData();
        Plan p = Planned(*w.loader);
        ASSERT_FALSE(p.obstacles.empty());
        for (auto* kind : {&p.obstacles, &p.belts, &p.ramps}) {
            for (size_t i = 0; i < kind->size(); ++i) {
                const ObstacleData& o = (*kind)[i];
                // The last 300 of the track stay free: 5000 - 300 = 4700.
                EXPECT_LE(o.pointDistance, 4700.f);
                EXPECT_NEAR(o.pos.z, o.pointDistance, 0.05f);  // on the spline at its distance
                EXPECT_FLOAT_EQ(o.length, 10.f);
                if (i) {
                    // Distances must rise strictly within a kind, because streaming takes objects
                    // from the front of the queue.
                    EXPECT_GT(o.pointDistance, (*kind)[i - 1].pointDistance);
                }
            }
        }
        for (auto& o : p.obstacles) {
            EXPECT_FALSE(o.pointDistance > 1000.f && o.pointDistance < 2000.f) << o.pointDistance;
            EXPECT_EQ(o.obstacleType, ObstacleType::NormalObstacle);
        }
        if (p.obstacles.front().pointDistance < 1000.f) {
            // The first 300 of the track stay free of obstacles.
            EXPECT_GE(p.obstacles.front().pointDistance, 300.f);
        }
        for (auto& b : p.belts) {
            if (b.pointDistance > 1000.f && b.pointDistance < 2000.f) beltInGuard = true;
            // Belts may stand in the guarded range, but they keep at least 20 away from the
            // obstacles.
            for (auto& o : p.obstacles) EXPECT_GE(glm::distance(b.pos, o.pos), 20.f);
        }
        for (auto& r : p.ramps) {
            // Ramps keep the same gap of 20 from both obstacles and belts.
            for (auto& o : p.obstacles) EXPECT_GE(glm::distance(r.pos, o.pos), 20.f);
            for (auto& b : p.belts) EXPECT_GE(glm::distance(r.pos, b.pos), 20.f);
        }
    }
    EXPECT_TRUE(beltInGuard) << "the guard keeps out obstacles only";
}

TEST(TrackPlanning, GuardRangesPairUpAndATrailingTriggerIsIgnored) {
    TrackWorld w;
    // The first two triggers pair up as 1000 to 2000. The third, at 3000, has no partner and must
    // open no range.
    Map& map = StraightMap(w.world, 5000, {0.2, 0.4, 0.6});
    w.loader->_currentMap = &map;
    UseIds(*w.loader, {1}, {}, {});
    bool afterThird = false;
    for (uint64_t seed = 0; seed < 10; ++seed) {
        vessa::Random::InitState(seed);
        w.loader->CreateObstacleData();
        for (auto& o : Planned(*w.loader).obstacles) {
            EXPECT_FALSE(o.pointDistance > 1000.f && o.pointDistance < 2000.f);
            // Set by an obstacle between the second and third triggers. That stretch would be
            // closed if 0.4 and 0.6 were taken as a pair.
            if (o.pointDistance > 2000.f && o.pointDistance < 3000.f) afterThird = true;
        }
    }
    EXPECT_TRUE(afterThird);
}

TEST(TrackPlanning, ShortTracksEmptyIdListsAndLevelsWithoutObstacles) {
    struct Case {
        int level;
        std::vector<int32_t> obstacles, belts, ramps;
        // These tell whether a kind turns up in at least one of the 40 plans; false means it turns
        // up in none.
        bool wantObstacles, wantBelts, wantRamps;
    };
    const Case cases[] = {
        {1, {1}, {1}, {1, 2, 3, 4}, true, true, true},
        {1, {}, {1}, {}, false, true, false},   // empty id lists plan nothing of their kind
        {15, {1}, {1}, {1}, false, true, false},  // levels 11 to 30: belts only
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        TrackWorld w(c.level);
        // With 300 kept free at each end, a track of 1000 leaves obstacles the stretch from 300 to
        // 700.
        Map& map = StraightMap(w.world, 1000);
        w.loader->_currentMap = &map;
        UseIds(*w.loader, c.obstacles, c.belts, c.ramps);
        bool obstacles = false, belts = false, ramps = false;
        for (uint64_t seed = 0; seed < 40; ++seed) {
            vessa::Random::InitState(seed);
            w.loader->CreateObstacleData();
            Plan p = Planned(*w.loader);
            for (auto* kind : {&p.obstacles, &p.belts, &p.ramps})
                for (auto& o : *kind) EXPECT_LE(o.pointDistance, 700.f);
            if (!p.obstacles.empty()) {
                EXPECT_GE(p.obstacles.front().pointDistance, 300.f);
            }
            for (auto& r : p.ramps) EXPECT_EQ(r.obstacleId, 4);  // always the last preloaded id
            // Results are gathered over the seeds, since a single plan on so short a track may
            // lack a kind.
            obstacles |= !p.obstacles.empty();
            belts |= !p.belts.empty();
            ramps |= !p.ramps.empty();
        }
        EXPECT_EQ(obstacles, c.wantObstacles);
        EXPECT_EQ(belts, c.wantBelts);
        EXPECT_EQ(ramps, c.wantRamps);
    }
}

// The pack's level 1 with its pools and no plan of its own.
struct StreamWorld : TrackWorld {
    // ASSERT macros cannot be used in a constructor, so a failed preload or placement is reported
    // here and the case still runs on.
    StreamWorld() {
        EXPECT_TRUE(PreloadPools());
        EXPECT_TRUE(Place(1));
    }
    // Counts the objects currently out of the named pool, and gives 0 when no such pool exists.
    size_t Out(const char* pool) {
        auto p = pools().spawnPoolDic.at(SpawnPoolId::Common).Pool->GetPrefabPool(pool);
        return p ? p->spawnedList.size() : 0;
    }
};

TEST(TrackStreaming, PoolsArePreloadedOncePerTemplateWithIdsInCompletionOrder) {
    StreamWorld w;
    EXPECT_EQ(w.loader->_obstacleIdList, (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(w.loader->_acceleratingBeltList, (std::vector<int32_t>{1}));
    EXPECT_EQ(w.loader->_jumpPlatformList, (std::vector<int32_t>{1}));
    EXPECT_EQ(w.loader->_loadObstaclePoolTaskNum, 0);
    auto* group = w.pools().spawnPoolDic.at(SpawnPoolId::Common).Pool.get();
    // Three obstacles, one belt and one ramp make five pools, each holding a single object after
    // the preload.
    EXPECT_EQ(group->prefabPoolDic.size(), 5u);
    for (auto& [name, pool] : group->prefabPoolDic) EXPECT_EQ(pool->TotalCount(), 1) << name;
}

TEST(TrackStreaming, SpawnsWithinTheSpawnDistanceAtMostOneOfEachKindPerMessage) {
    StreamWorld w;
    // Read from the loader, so the distances below follow its setting instead of repeating it.
    const float ahead = w.loader->createObstacleDistanceOffset;
    ASSERT_GT(ahead, 0.f);
    w.loader->_obstacleQueue = {{1, 200, ObstacleType::NormalObstacle, {}, 10}, {2, 210, ObstacleType::NormalObstacle, {}, 10}};
    w.loader->_acceleratingBeltQueue = {{1, 205, ObstacleType::AcceleratingBeltObstacle, {}, 10}};
    // One unit short of the spawn distance: the obstacle at 200 must stay queued.
    w.Message(200 - ahead - 1);
    EXPECT_EQ(w.loader->_obstacleRecycle.size(), 0u);
    // One unit inside it: the obstacle at 200 is reached, while the belt at 205 and the obstacle
    // at 210 are still 4 and 9 too far ahead.
    w.Message(200 - ahead + 1);
    ASSERT_EQ(w.loader->_obstacleRecycle.size(), 1u);  // the first obstacle only
    EXPECT_EQ(w.loader->_obstacleQueue.size(), 1u);
    w.Message(290);  // nothing is 100 behind yet
    // Belts share this list with the obstacles, so one earlier and two new objects make 3.
    EXPECT_EQ(w.loader->_obstacleRecycle.size(), 3u);  // the second obstacle and the belt together
    EXPECT_TRUE(w.loader->_obstacleQueue.empty());
    EXPECT_TRUE(w.loader->_acceleratingBeltQueue.empty());

    ObstacleMange* first = w.loader->_obstacleRecycle.front().get();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->prefabName, "Trap_Spikes_01");
    EXPECT_FLOAT_EQ(first->distance, 200.f);
    vessa::SplineComputer& track = *w.loader->_currentMap->GetCurvex();
    // Travel turns the distance 200 into the spline fraction that Evaluate takes.
    vessa::SplineSample at = track.Evaluate(track.Travel(0.0, 200.0));
    EXPECT_LT(glm::distance(first->transform().position(), at.position), 1e-3f);
    EXPECT_EQ(first->transform().parent(), &w.loader->transform());
    // The lane belt's first child stands in one of the lanes.
    ObstacleMange* belt = w.loader->_obstacleRecycle.back().get();
    ASSERT_EQ(belt->prefabName, "Belt_Lane_01");
    float x = belt->transform().GetChild(0)->localPosition().x;
    EXPECT_TRUE(x == -3.7f || x == -0.1f || x == 3.6f) << x;
}

TEST(TrackStreaming, ObjectsGoBackToThePoolMoreThanOneHundredBehind) {
    StreamWorld w;
    w.loader->_obstacleQueue = {{1, 200, ObstacleType::NormalObstacle, {}, 10}};
    w.Message(190);
    ASSERT_EQ(w.Out("Trap_Spikes_01"), 1u);
    // Kept apart from the recycle list, whose entry is about to go, to show that the object is
    // switched off on its return.
    vessa::Ref<vessa::Figment> trap = &w.loader->_obstacleRecycle.front()->figment();
    w.Message(300);  // exactly 100 behind: still out
    EXPECT_EQ(w.Out("Trap_Spikes_01"), 1u);
    // 300.5 - 200 = 100.5, just over the limit of 100.
    w.Message(300.5f);
    EXPECT_EQ(w.Out("Trap_Spikes_01"), 0u);
    EXPECT_TRUE(w.loader->_obstacleRecycle.empty());
    EXPECT_FALSE(trap->activeSelf());
}

TEST(TrackStreaming, ACollisionRecycleRemovesOnlyTheFirstMatchingEntry) {
    StreamWorld w;
    w.loader->_jumpPlatformQueue = {{1, 200, ObstacleType::JumpPlatformObstacle, {}, 10},
                                    {1, 220, ObstacleType::JumpPlatformObstacle, {}, 10}};
    // Two messages are needed, because one message spawns at most one ramp even when both are in
    // reach.
    w.Message(200);
    w.Message(200);
    ASSERT_EQ(w.loader->_collisionRecycle.size(), 2u);
    // Both ramps have the same name, so the pointer is what shows which one was left.
    ObstacleMange* second = w.loader->_collisionRecycle.back().get();
    BrindleEvent::EventKit::Publish(GameMessage::GameCollisionRecycle{"Ramp_Lane_01"});
    ASSERT_EQ(w.loader->_collisionRecycle.size(), 1u);
    EXPECT_EQ(w.loader->_collisionRecycle.front().get(), second);
    // A name that matches no entry leaves the list as it is.
    BrindleEvent::EventKit::Publish(GameMessage::GameCollisionRecycle{"Nothing"});
    EXPECT_EQ(w.loader->_collisionRecycle.size(), 1u);
    // 321 - 220 = 101, so the distance rule also applies to the ramps in this list.
    w.Message(321);  // the remaining ramp, planned at 220, goes back
    EXPECT_TRUE(w.loader->_collisionRecycle.empty());
}

TEST(TrackStreaming, ASpawnWithoutAPoolBuildsThePoolAndDropsThatObject) {
    StreamWorld w;
    auto* group = w.pools().spawnPoolDic.at(SpawnPoolId::Common).Pool.get();
    group->prefabPoolDic.erase("Trap_Spikes_01");
    // Without a pool this call produces no object; it starts building the pool instead, and the
    // request is not repeated later.
    w.loader->LoadObstaclePrefab(1, 200, ObstacleType::NormalObstacle);
    EXPECT_TRUE(w.loader->_obstacleRecycle.empty());
    w.world.Step(2);
    ASSERT_NE(group->GetPrefabPool("Trap_Spikes_01"), nullptr);
    EXPECT_EQ(w.loader->_obstacleIdList.size(), 3u);  // the id lists are not touched
    // The same call succeeds at once now that the pool exists, with no step in between.
    w.loader->LoadObstaclePrefab(1, 200, ObstacleType::NormalObstacle);
    EXPECT_EQ(w.loader->_obstacleRecycle.size(), 1u);
}

TEST(TrackStreaming, GameOverClearsTheTrack) {
    StreamWorld w;
    w.loader->CreateStartAndEndPrefab();
    w.loader->CreateObstacleData();
    w.Message(0);
    w.Message(2000);
    // These handles are taken before the game ends, because the loader drops its own and the
    // checks must tell destroyed objects from forgotten ones.
    vessa::Ref<vessa::Figment> start = w.loader->_startPrefab, piece = w.loader->_spawnedObjects.front();
    ASSERT_TRUE(start);
    BrindleEvent::EventKit::Publish(GameMessage::GameOver{});
    w.world.Step();
    EXPECT_FALSE(w.loader->_currentMap);
    EXPECT_TRUE(w.loader->_obstacleQueue.empty() && w.loader->_acceleratingBeltQueue.empty() &&
                w.loader->_jumpPlatformQueue.empty() && w.loader->_obstacleRecycle.empty() &&
                w.loader->_collisionRecycle.empty() && w.loader->_spawnedObjects.empty());
    EXPECT_FALSE(start.IsAlive());
    EXPECT_FALSE(piece.IsAlive());
    EXPECT_FALSE(w.loader->_startPrefab);
    // Pooled objects must be back in their pools, which themselves outlive the game.
    for (auto& [name, pool] : w.pools().spawnPoolDic.at(SpawnPoolId::Common).Pool->prefabPoolDic)
        EXPECT_TRUE(pool->spawnedList.empty()) << name;
}

TEST(ImpactRestore, FragmentsGoBackTogetherWhereverThePieceWasSpawned) {
    StreamWorld w;
    int recycled = 0;
    // Counts the recycle messages for this prefab alone. The handler refers to a local counter, so
    // the subscription is released at the end of the test.
    auto op = BrindleEvent::EventKit::NewOperation({BrindleEvent::Proxy<GameMessage::GameCollisionRecycle>(
        [&](const GameMessage::GameCollisionRecycle& m) { recycled += m.name == "Breakable_Crates_01"; })});
    std::vector<vessa::Vector3> authored;
    for (float site : {200.f, 700.f}) {
        SCOPED_TRACE(site);
        w.loader->LoadObstaclePrefab(3, site, ObstacleType::NormalObstacle);
        ObstacleMange* piece = w.loader->_obstacleRecycle.back().get();
        ASSERT_NE(piece, nullptr);
        w.world.Step();  // Start records the fragments
        auto* breakable = piece->GetComponent<ImpactRestore>();
        ASSERT_NE(breakable, nullptr);
        ASSERT_EQ(breakable->_fragments.size(), 5u);
        // Recorded at the first site and compared at both, so the fragments must return to the
        // same local positions wherever the piece stands.
        if (authored.empty())
            for (auto& f : breakable->_fragments) authored.push_back(f->transform().localPosition());
        breakable->Explode(piece->transform().forward());
        // After 60 steps the fragments are scattered; 70 more, 130 in all, must bring them back.
        w.world.Step(60);
        EXPECT_GT(glm::distance(breakable->_fragments[0]->transform().localPosition(), authored[0]), 0.5f);
        w.world.Step(70);
        for (size_t i = 0; i < authored.size(); ++i) {
            EXPECT_LT(glm::distance(breakable->_fragments[i]->transform().localPosition(), authored[i]), 1e-3f);
            // Restored fragments must be kinematic again, or physics would go on moving them.
            EXPECT_TRUE(breakable->_fragments[i]->isKinematic);
        }
        EXPECT_FALSE(piece->figment().activeSelf());  // back in its pool
        // Emptied by hand so that the second site starts without an entry for the piece already
        // returned.
        w.loader->_obstacleRecycle.clear();
    }
    // One message for each of the two sites; a repeated restore would raise the count.
    EXPECT_EQ(recycled, 2);
    op.Release();
}

}  // namespace
