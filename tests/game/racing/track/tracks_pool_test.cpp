/*
 * Exercises the object pools that a GameEntry builds from its group rows: which groups get built,
 * how objects move between the waiting and the spawned list, when surplus ones are culled and in
 * what state they come back. Each test makes its own PoolWorld, which spawns the entry and steps
 * once so that the pool facade exists. All but the first test then preload "Trap_01" and look into
 * its prefab pool directly. Delays are reached by stepping the world frame by frame.
 */
#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/testing/World.h"
#include "game/racing/track/GameEntry.h"

using namespace Harrowdale;

namespace {

// A trap with one pushable piece, as the track templates author them.
std::shared_ptr<vessa::Template> TrapTemplate() {
    auto t = std::make_shared<vessa::Template>();
    // The piece's authored state matters to ObjectsComeBackWithTheirAuthoredCollidersAndPieces,
    // which expects position (1, 0.5, 0), the kinematic flag and no gravity back and reads
    // constraints 126 as FreezeAll.
    t->tree = vessa::json::Parse(R"({"name": "Trap_01", "tag": "BigTrap",
        "components": [{"type": "vessa.BoxCollider", "isTrigger": true, "size": [4, 2, 2]}],
        "children": [{"name": "Piece", "tag": "CanHitTrap", "position": [1, 0.5, 0],
                      "components": [{"type": "vessa.Rigidbody", "isKinematic": true, "useGravity": false,
                                      "constraints": 126},
                                     {"type": "vessa.BoxCollider", "size": [1, 1, 1]}]}]})");
    return t;
}

struct PoolWorld {
    vessa::testing::World world;
    GameEntry* entry = nullptr;
    explicit PoolWorld(std::vector<SpawnPoolEntity> rows = {{true, SpawnPoolId::Common, "Common", {}}}) {
        entry = &world.Spawn("GameEntry").AddComponent<GameEntry>();
        entry->FigmentPoolGroups = std::move(rows);
        world.Step();  // Start builds the facade
    }
    FigmentPool& pool() { return *GameEntry::Pool->FigmentPool; }
    // Throws when the Common group was not built. The shared pointer lets a test go on reading the
    // prefab pool after its group has been destroyed.
    std::shared_ptr<PrefabPool> Trap() { return pool().spawnPoolDic.at(SpawnPoolId::Common).Pool->GetPrefabPool("Trap_01"); }
    // The last three arguments are the limits the culling tests count on: keep 1 object, wait 300
    // seconds, destroy at most 20 per pass.
    void Preload() { pool().PreloadObj(TrapTemplate(), "Trap_01", SpawnPoolId::Common, true, 1, 300, 20); }
    // Rounds to the nearest frame at 60 frames a second: 300.5 seconds become 18030 steps.
    void StepSeconds(double s) { world.Step(static_cast<int>(s * 60 + 0.5)); }
};

TEST(FigmentPool, OnlyGlobalGroupsGetAnObjectUnderTheEntry) {
    PoolWorld w({{true, SpawnPoolId::Common, "Common", {}}, {false, SpawnPoolId::Audio, "Audio", {}}});
    ASSERT_EQ(w.pool().spawnPoolDic.size(), 1u);
    SpawnPool* group = w.pool().spawnPoolDic.at(SpawnPoolId::Common).Pool.get();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->figment().name(), "CommonPool");
    EXPECT_EQ(group->transform().parent(), &w.entry->transform());
    EXPECT_EQ(vessa::Figment::Find("AudioPool"), nullptr);
    // Preloading into the group that was not built does nothing; spawns of it give none.
    w.pool().PreloadObj(TrapTemplate(), "Trap_01", SpawnPoolId::Audio, true, 1, 300, 20);
    EXPECT_EQ(w.pool().Spawn("Trap_01", SpawnPoolId::Audio), nullptr);
}

TEST(FigmentPool, PreloadMakesOneWaitingObjectThatTheFirstSpawnHandsOut) {
    PoolWorld w;
    w.Preload();
    auto trap = w.Trap();
    ASSERT_EQ(trap->despawnedList.size(), 1u);
    vessa::Figment* waiting = trap->despawnedList.front().get();
    EXPECT_FALSE(waiting->activeSelf());
    EXPECT_EQ(waiting->transform().parent(), &trap->spawnPool->transform());

    vessa::Figment* first = w.pool().Spawn("Trap_01", SpawnPoolId::Common);
    EXPECT_EQ(first, waiting);
    EXPECT_TRUE(first->activeSelf());
    // Nothing waits any more, so this spawn has to create a second object from the template.
    vessa::Figment* second = w.pool().Spawn("Trap_01", SpawnPoolId::Common);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(trap->spawnedList.size(), 2u);
    EXPECT_TRUE(trap->despawnedList.empty());

    // A second preload of the name keeps the pool and its settings.
    w.pool().PreloadObj(TrapTemplate(), "Trap_01", SpawnPoolId::Common, false, 5, 1, 1);
    EXPECT_EQ(w.Trap(), trap);
    EXPECT_EQ(trap->cullAbove, 1);
    // Unknown names give none and create nothing.
    size_t before = vessa::Engine::FigmentCount();
    EXPECT_EQ(w.pool().Spawn("Nothing", SpawnPoolId::Common), nullptr);
    EXPECT_EQ(vessa::Engine::FigmentCount(), before);
}

TEST(FigmentPool, DespawnReparentsOnceAndIgnoresWhatIsNotOut) {
    PoolWorld w;
    w.Preload();
    auto trap = w.Trap();
    auto& holder = w.world.Spawn("Track");
    vessa::Figment* obj = w.pool().Spawn("Trap_01", SpawnPoolId::Common);
    // Moved to another parent and away from the origin, so that the return to the group and to
    // local zero can be seen.
    obj->transform().SetParent(&holder.transform());
    obj->transform().SetPosition({5, 0, 400});

    w.pool().Despawn(obj, "Trap_01");
    // The second return must be ignored. If the object were listed twice, it could later be handed
    // to two callers.
    w.pool().Despawn(obj, "Trap_01");
    EXPECT_EQ(trap->despawnedList.size(), 1u);
    EXPECT_TRUE(trap->spawnedList.empty());
    EXPECT_FALSE(obj->activeSelf());
    EXPECT_EQ(obj->transform().parent(), &trap->spawnPool->transform());
    EXPECT_EQ(obj->transform().localPosition(), vessa::Vector3(0, 0, 0));

    // Not one of the pool's objects, or an unknown pool name: nothing changes.
    auto& stranger = w.world.Spawn("Trap_01");
    // It bears the pool's name but was not spawned by it, so belonging is decided by the object
    // and not by its name.
    w.pool().Despawn(&stranger, "Trap_01");
    w.pool().Despawn(obj, "Other");
    w.pool().Despawn(nullptr, "Trap_01");
    EXPECT_EQ(trap->TotalCount(), 1);
    EXPECT_TRUE(stranger.activeSelf());
}

TEST(FigmentPool, SurplusWaitingObjectsAreCulledAfterTheDelay) {
    PoolWorld w;
    w.Preload();
    auto trap = w.Trap();
    vessa::Figment* a = w.pool().Spawn("Trap_01", SpawnPoolId::Common);
    vessa::Figment* b = w.pool().Spawn("Trap_01", SpawnPoolId::Common);
    vessa::Ref<vessa::Figment> bRef = b;
    w.pool().Despawn(a, "Trap_01");
    // One object waits and one is still out here. Culling starts all the same because the total of
    // 2 exceeds cullAbove, not because of the waiting count.
    EXPECT_TRUE(trap->cullingActive);
    w.pool().Despawn(b, "Trap_01");
    EXPECT_EQ(vessa::Engine::RoutineCount(), 1u);  // one culling routine for both returns
    w.StepSeconds(299);
    EXPECT_EQ(trap->TotalCount(), 2);
    w.StepSeconds(2);
    EXPECT_EQ(trap->TotalCount(), 1);
    EXPECT_FALSE(trap->cullingActive);
    // The most recently returned object went; the older one waits.
    EXPECT_EQ(trap->despawnedList.front().get(), a);
    // The object itself may go a frame later than the pool's count drops, hence the extra step,
    // and a Ref is asked because the raw pointer cannot tell.
    w.world.Step();
    EXPECT_FALSE(bRef.IsAlive());
}

TEST(FigmentPool, CullingDestroysAtMostTwentyPerPass) {
    PoolWorld w;
    w.Preload();
    auto trap = w.Trap();
    std::vector<vessa::Figment*> out;
    for (int i = 0; i < 25; ++i) out.push_back(w.pool().Spawn("Trap_01", SpawnPoolId::Common));
    for (auto* f : out) w.pool().Despawn(f, "Trap_01");
    ASSERT_EQ(trap->despawnedList.size(), 25u);
    // The first pass takes 20 of 25 and leaves 5. The second, 300 seconds later, needs just 4 to
    // come down to cullAbove, and the routine then ends.
    w.StepSeconds(300.5);
    EXPECT_EQ(trap->TotalCount(), 5);
    w.StepSeconds(300);
    EXPECT_EQ(trap->TotalCount(), 1);
    EXPECT_FALSE(trap->cullingActive);
}

TEST(FigmentPool, ObjectsComeBackWithTheirAuthoredCollidersAndPieces) {
    PoolWorld w;
    w.Preload();
    vessa::Figment* trap = w.pool().Spawn("Trap_01", SpawnPoolId::Common);
    // A shield absorbed the trap and a racer pushed its piece away.
    trap->GetComponent<vessa::BoxCollider>()->SetEnabled(false);
    vessa::Transform* piece = trap->transform().Find("Piece");
    auto* body = piece->GetComponent<vessa::Rigidbody>();
    body->isKinematic = false;
    body->useGravity = true;
    body->constraints = vessa::RigidbodyConstraints::None;
    piece->SetLocalPosition({3, -2, 7});
    // The checks follow the next spawn, so they hold whether the state is restored on return or on
    // handing out.
    w.pool().Despawn(trap, "Trap_01");

    vessa::Figment* again = w.pool().Spawn("Trap_01", SpawnPoolId::Common);
    ASSERT_EQ(again, trap);
    EXPECT_TRUE(again->GetComponent<vessa::BoxCollider>()->enabled());
    EXPECT_EQ(piece->localPosition(), vessa::Vector3(1, 0.5f, 0));
    EXPECT_TRUE(body->isKinematic);
    EXPECT_FALSE(body->useGravity);
    EXPECT_EQ(body->constraints, vessa::RigidbodyConstraints::FreezeAll);
}

TEST(FigmentPool, AWaitingObjectDestroyedOutsideThePoolIsDropped) {
    PoolWorld w;
    w.Preload();
    auto trap = w.Trap();
    vessa::Object::DestroyImmediate(trap->despawnedList.front().get());
    // A known name can give null too: this spawn meets the dead entry, removes it from the list
    // and makes no replacement.
    EXPECT_EQ(w.pool().Spawn("Trap_01", SpawnPoolId::Common), nullptr);
    EXPECT_TRUE(trap->despawnedList.empty());
    EXPECT_NE(w.pool().Spawn("Trap_01", SpawnPoolId::Common), nullptr);  // the next spawn makes one
}

TEST(FigmentPool, DestroyingTheGroupDestroysEveryObjectAndForgetsTheTemplate) {
    PoolWorld w;
    w.Preload();
    auto trap = w.Trap();
    vessa::Ref<vessa::Figment> out = w.pool().Spawn("Trap_01", SpawnPoolId::Common);
    auto& track = w.world.Spawn("Track");
    // Under another parent the object does not go down with the group's hierarchy, so the pool has
    // to destroy it itself.
    out->transform().SetParent(&track.transform());
    vessa::Object::Destroy(&trap->spawnPool->figment());
    w.world.Step(2);
    EXPECT_FALSE(out.IsAlive());
    EXPECT_EQ(trap->prefab, nullptr);
    EXPECT_FALSE(trap->spawnPool);
    w.pool().Despawn(out.get(), "Trap_01");  // no group any more: nothing
}

}  // namespace
