#pragma once
// The track test pack (tests/fixtures/racing/tracks): its catalog, its three track-object sheets
// over the shipped tables, an open archive at a chosen level, and the pack's level scene loaded.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/json/Json.h"
#include "engine/storage/Storage.h"
#include "engine/testing/World.h"
#include "framework/event/EventKit.h"
#include "framework/table/TableHelper.h"
#include "game/racing/track/GameEntry.h"
#include "game/racing/track/LoadMapManger.h"
#include "game/services/ArchiveKit.h"
#include "game/services/Blackboard.h"
#include "tests/game/GameTestSupport.h"

namespace trackstest {

inline std::string PackDir() { return std::string(HARROWDALE_FIXTURE_DIR) + "/racing/tracks"; }

inline void LoadPackTables() {
    auto root = vessa::json::Parse(
        vessa::File::ReadAllText(vessa::Application::generatedPath() + "/TableTool/allInOne.json"));
    auto pack = vessa::json::Parse(vessa::File::ReadAllText(PackDir() + "/tables.json"));
    for (const char* sheet : {"Obstacle", "AccelerationBelt", "JumpPlatform"}) root[sheet] = pack[sheet];
    BrindleTableTool::TableHelper::CreateAllTable(vessa::json::Dump(root), false);
}

inline constexpr const char* kStart = "Assets/Art/Map/Shared/MapCore/StartAndEnd/Start_01.prefab";
inline constexpr const char* kEnd = "Assets/Art/Map/Shared/MapCore/StartAndEnd/End_01.prefab";

// The pack's level scene with its loader, pool entry and light, a blackboard holding the start and
// end pieces, the archive open at `level`.
struct TrackWorld {
    vessa::testing::World world;
    std::shared_ptr<vessa::Template> start, end;
    Harrowdale::LoadMapManger* loader = nullptr;

    explicit TrackWorld(int level = 1) {
        vessa::Assets::UseCatalog(PackDir() + "/catalog.json");
        LoadPackTables();
        gametest::OpenArchive();
        Harrowdale::ArchiveKit::SetCurrentLevelId(level);
        auto scene = vessa::SceneManager::LoadSceneAsync("Assets/Project_Assets/Scenes/Level.vessa");
        world.Step(2);  // loaded, then started
        EXPECT_EQ(scene.Status(), vessa::LoadStatus::Succeeded) << (scene.IsDone() ? scene.Error() : "");
        loader = Harrowdale::LoadMapManger::instance.get();
        start = vessa::Assets::LoadNow<vessa::Template>(kStart);
        end = vessa::Assets::LoadNow<vessa::Template>(kEnd);
        auto& board = world.Spawn("Blackboard").AddComponent<Harrowdale::Blackboard>();
        board.startPrefab = start.get();
        board.endPrefab = end.get();
    }
    ~TrackWorld() { vessa::Assets::UseCatalog(""); }

    Harrowdale::FigmentPool& pools() { return *Harrowdale::GameEntry::Pool->FigmentPool; }

    // Places the level and waits for its task; false when it never completed.
    bool Place(int level, int* completions = nullptr) {
        auto count = std::make_shared<int>(0);
        auto task = std::make_shared<Harrowdale::TaskQueue>("loadPrefab", nullptr);
        task->OnTaskComplete = [count] { ++*count; };
        loader->LoadPrefab("ScenesResource_" + std::to_string(level), task);
        bool done = world.StepUntil([&] { return *count > 0; }, 120);
        world.Step(3);
        if (completions) *completions = *count;
        return done;
    }
    bool PreloadPools() {
        auto count = std::make_shared<int>(0);
        auto task = std::make_shared<Harrowdale::TaskQueue>("pools", nullptr);
        task->OnTaskComplete = [count] { ++*count; };
        loader->CreateObstaclePrefabPool(task);
        return world.StepUntil([&] { return *count == 1; }, 30);
    }
    void Message(float distance) {
        BrindleEvent::EventKit::Publish(Harrowdale::GameMessage::CreateObstacle{distance});
    }
};

}  // namespace trackstest
