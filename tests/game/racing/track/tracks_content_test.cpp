// The shipped track content and the test pack satisfy what the map loader and the streaming rely
// on: checked by the content checker, and by loading every level through the engine.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/spline/SplineComputer.h"
#include "engine/spline/SplineMesh.h"
#include "tests/game/racing/track/TracksTestSupport.h"

using namespace Harrowdale;
namespace fs = std::filesystem;

namespace {

// Examines the track content by two routes: a Python checker run as a separate process, and the
// engine loading the same assets. The checker tests judge exit status and printed text, and they
// break a temporary copy, never the pack itself. The engine tests switch the global asset catalog
// to the shipped one and switch it again at their end, so that it does not carry over into other
// tests. The last test joins the parts, from scene and pools through placing and planning to a
// whole race of streaming messages.
const std::string kSource = std::string(HARROWDALE_ASSET_DIR) + "/..";

// Returns the checker's exit status, or -1 if the process did not end normally, a value that
// matches neither the 0 nor the 1 the tests expect. The process id in the file name keeps test
// processes running side by side from overwriting each other's output.
int RunChecker(const std::string& args, std::string* output = nullptr) {
    std::string out = std::string(HARROWDALE_BINARY_DIR) + "/track_check_" + std::to_string(::getpid()) + ".txt";
    // The order of the redirections matters: standard error is sent to wherever standard output
    // already points, so both end up in the file.
    int rc = std::system(("python3 " + kSource + "/tools/check_track_content.py " + args + " > " + out + " 2>&1").c_str());
    if (output) *output = vessa::File::ReadAllText(out);
    fs::remove(out);
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

// The directory is a parameter so that the pack and a broken copy of it are checked under the same
// rules; settings and base assets come from the shipped content in both cases. The bare-renderers
// flag has to stay last, because the strict run cuts the string off at that point.
std::string PackArgs(const std::string& dir) {
    return "--assets " + dir + " --tables " + dir + "/tables.json --settings " + HARROWDALE_ASSET_DIR +
           "/ProjectSettings/TagsAndLayers.json --base " + HARROWDALE_ASSET_DIR +
           " --min-length 800 --max-length 1500 --bare-renderers";
}

TEST(TrackContent, TheCheckerPassesTheShippedContentAndThePack) {
    std::string out;
    // The shipped content is checked without the pack's length limits and without leave for bare
    // renderers.
    EXPECT_EQ(RunChecker("--assets " + std::string(HARROWDALE_ASSET_DIR), &out), 0) << out;
    EXPECT_EQ(RunChecker(PackArgs(trackstest::PackDir()), &out), 0) << out;
}

TEST(TrackContent, TheCheckerFindsWhatTheLoaderWouldTripOver) {
    vessa::testing::TempDir tmp;
    fs::copy(trackstest::PackDir(), tmp.path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    // Reads one JSON file of the copy, lets the given function change it in place and writes it
    // back.
    auto edit = [&](const std::string& rel, auto fn) {
        std::string path = tmp.path() + "/" + rel;
        auto doc = vessa::json::Parse(vessa::File::ReadAllText(path));
        fn(doc);
        vessa::File::WriteAllText(path, vessa::json::Dump(doc));
    };
    // All three edits are made before a single run, and each has its own message below, so the
    // checker must also carry on after the first fault it meets.
    edit("Art/Map/Track_01/Map_01.prefab.json", [](vessa::json::Value& d) { d["components"][0]["_computerDatas"] = vessa::json::Value::array(); });
    edit("tables.json", [](vessa::json::Value& d) { d["Obstacle"]["Data"][0]["Name"] = "Renamed"; });
    edit("GameData/AllScenesResource/AllScenesResource.asset.json", [](vessa::json::Value& d) {
        d["scenesResources"][1]["value"] = "Assets/GameData/AllScenesResource/Missing.asset";
    });
    std::string out;
    // Python exits with 1 on an uncaught exception too, so the status alone proves little; the
    // messages show that the faults were really found.
    EXPECT_EQ(RunChecker(PackArgs(tmp.path()), &out), 1);
    EXPECT_NE(out.find("has no stored record"), std::string::npos) << out;
    EXPECT_NE(out.find("differs from the template's object name"), std::string::npos) << out;
    EXPECT_NE(out.find("Missing.asset, which is not in the catalog"), std::string::npos) << out;
}

// The pack's renderers carry no art: allowed only when the checker is told so. A mesh address that
// names something else, or a material the catalog lacks, is a fault either way.
TEST(TrackContent, TheCheckerWantsEveryRendererToHaveAMeshAndMaterials) {
    vessa::testing::TempDir tmp;
    fs::copy(trackstest::PackDir(), tmp.path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    std::string args = PackArgs(tmp.path());
    // Cuts off the trailing flag, which turns the pack's missing art into faults.
    std::string strict = args.substr(0, args.find(" --bare-renderers"));
    std::string out;
    EXPECT_EQ(RunChecker(strict, &out), 1);
    EXPECT_NE(out.find("'Piece_1' has a MeshRenderer with no MeshFilter"), std::string::npos) << out;
    EXPECT_NE(out.find("Start_01.prefab: node 'Gate' has a MeshRenderer with no MeshFilter"), std::string::npos) << out;

    std::string rel = tmp.path() + "/Art/Map/Shared/TrackObjects/Trap_Spikes_01.prefab.json";
    auto doc = vessa::json::Parse(vessa::File::ReadAllText(rel));
    auto& comps = doc["components"];
    for (auto& c : comps)
        if (c["type"] == "vessa.MeshRenderer") c["materials"] = vessa::json::Parse(R"(["Assets/Art/Materials/gone.mat"])");
    // Added after the loop, since growing the array while walking it could invalidate the
    // iteration. The address does exist in the catalog but names a data asset, so this tests the
    // kind of asset, not its presence.
    comps.push_back(vessa::json::Parse(
        R"({"type": "vessa.MeshFilter", "mesh": "Assets/GameData/AllScenesResource/AllScenesResource.asset"})"));
    vessa::File::WriteAllText(rel, vessa::json::Dump(doc));
    // This run has the bare-renderers flag again: it excuses missing art, not wrong art.
    EXPECT_EQ(RunChecker(args, &out), 1);
    EXPECT_NE(out.find("draws with the material Assets/Art/Materials/gone.mat, which is not in the catalog"),
              std::string::npos) << out;
    EXPECT_NE(out.find("AllScenesResource.asset as its mesh, which is a data"), std::string::npos) << out;
}

TEST(TrackContent, EveryShippedLevelPlacesThroughTheEngine) {
    vessa::testing::World world;
    vessa::Assets::UseCatalog(std::string(HARROWDALE_ASSET_DIR) + "/catalog.json");
    auto list = vessa::Assets::LoadNow<AllScenesResources>("Assets/GameData/AllScenesResource/AllScenesResource.asset");
    ASSERT_GE(list->scenesResources.size(), 8u);
    std::set<long> lengths;
    int guarded = 0;
    for (auto& entry : list->scenesResources) {
        SCOPED_TRACE(entry.key);
        ScenesResource* level = entry.value.get();
        ASSERT_NE(level, nullptr);
        for (const SceneData& piece : level->sceneDataList) {
            // Pieces other than the spline have no track to measure; making one and destroying it
            // at once is the whole check.
            if (piece.prefabType != GamePrefabType::Spline) {
                auto tpl = vessa::Assets::LoadNow<vessa::Template>(piece.path);
                vessa::Object::DestroyImmediate(vessa::Instantiate(*tpl));
                continue;
            }
            auto data = vessa::Assets::LoadNow<MapData>(piece.path);
            ASSERT_NE(data->mapPrefab.get(), nullptr);
            vessa::Figment* mapObject = vessa::Instantiate(*data->mapPrefab.get());
            Map* map = mapObject->GetComponent<Map>();
            ASSERT_NE(map, nullptr);
            // The track is fetched only after Decompress, the order in which a placed map becomes
            // usable.
            map->Decompress();
            vessa::SplineComputer* track = map->GetCurvex();
            ASSERT_NE(track, nullptr);
            double length = track->CalculateLength();
            EXPECT_GE(length, 2500.0);
            EXPECT_LE(length, 6000.0);
            // Lengths are compared in whole units: 3000.4 and 2999.8 would both be stored as 3000,
            // and the count after the loop would then fall short of the number of levels.
            lengths.insert(std::lround(length));
            if (track->GetTriggerGroup("no_obstacle")) ++guarded;
            vessa::Object::DestroyImmediate(mapObject);
        }
    }
    EXPECT_EQ(lengths.size(), list->scenesResources.size()) << "every level has its own track";
    // A no_obstacle group is not required of each track, only of at least one in the whole set.
    EXPECT_GT(guarded, 0);
    // Warnings count as failures here too, so content that loads with a complaint does not pass.
    EXPECT_EQ(world.logs().Count(vessa::LogLevel::Warning), 0u);
    EXPECT_EQ(world.logs().Count(vessa::LogLevel::Error), 0u);
    vessa::Assets::UseCatalog("");
}

// Every shipped level placed again after all the others shares the road its first placing built:
// its map's stored settings give the road generator the same inputs each time, and the kept builds
// hold every level's road at once.
TEST(TrackContent, AShippedLevelPlacedAgainSharesItsRoad) {
    vessa::testing::World world;
    vessa::Assets::UseCatalog(std::string(HARROWDALE_ASSET_DIR) + "/catalog.json");
    auto list = vessa::Assets::LoadNow<AllScenesResources>("Assets/GameData/AllScenesResource/AllScenesResource.asset");
    std::vector<std::shared_ptr<MapData>> maps;
    for (auto& entry : list->scenesResources)
        for (const SceneData& piece : entry.value->sceneDataList)
            if (piece.prefabType == GamePrefabType::Spline) maps.push_back(vessa::Assets::LoadNow<MapData>(piece.path));
    ASSERT_GE(maps.size(), 8u);
    // The roads of one placing of every map, in turn; the maps stay until the end, so that no
    // road's memory is handed to another.
    std::vector<vessa::Figment*> placed;
    // Places every map once and returns the addresses of the road meshes in map order. Addresses
    // are compared, not vertices, because sharing means the very same mesh object.
    auto placeAll = [&] {
        std::vector<const vessa::TriangleMesh*> roads;
        for (auto& data : maps) {
            vessa::Figment* mapObject = placed.emplace_back(vessa::Instantiate(*data->mapPrefab.get()));
            mapObject->GetComponent<Map>()->Decompress();
            for (vessa::SplineMesh* road : mapObject->GetComponentsInChildren<vessa::SplineMesh>()) {
                EXPECT_FALSE(road->mesh().vertices.empty()) << data->address();
                roads.push_back(&road->mesh());
            }
        }
        return roads;
    };
    std::vector<const vessa::TriangleMesh*> first = placeAll();
    // Without this check the next one would prove little: if all maps handed out one common mesh,
    // the two passes would match as well.
    EXPECT_EQ(std::set<const vessa::TriangleMesh*>(first.begin(), first.end()).size(), first.size()) << "a road per map";
    // Both passes visit the maps in the same order, so the lists must agree entry by entry.
    EXPECT_EQ(placeAll(), first);
    for (vessa::Figment* f : placed) vessa::Object::DestroyImmediate(f);
    vessa::Assets::UseCatalog("");
}

TEST(TrackContent, EveryShippedCatalogEntryLoadsWithTheGamesTypes) {
    vessa::testing::World world;
    vessa::Assets::UseCatalog(std::string(HARROWDALE_ASSET_DIR) + "/catalog.json");
    for (const auto& address : vessa::Assets::Addresses()) {
        SCOPED_TRACE(address);
        std::shared_ptr<vessa::Asset> asset;
        ASSERT_NO_THROW(asset = vessa::Assets::LoadNow(address));
        auto* tpl = dynamic_cast<vessa::Template*>(asset.get());
        // Assets that are not templates are done once they load; there is nothing to instantiate.
        if (!tpl) continue;
        // A tree with roots is a scene and goes through the scene manager; other templates are
        // instantiated directly.
        if (tpl->tree.contains("roots")) {
            auto h = vessa::SceneManager::LoadSceneAsync(address);
            world.Step(2);
            EXPECT_EQ(h.Status(), vessa::LoadStatus::Succeeded) << (h.IsDone() ? h.Error() : "");
        } else {
            // Starts as null so that, if Instantiate throws, the failure is recorded and the
            // cleanup is skipped.
            vessa::Figment* f = nullptr;
            EXPECT_NO_THROW(f = vessa::Instantiate(*tpl));
            if (f) vessa::Object::DestroyImmediate(f);
        }
    }
    vessa::Assets::UseCatalog("");
}

}  // namespace

namespace {

// The shipped level scene, sheets and longest track: pools preload, the track is planned and a
// whole race's messages stream every object in and out again, with nothing logged as an error.
TEST(TrackContent, TheLongestShippedTrackStreamsFromStartToFinish) {
    vessa::testing::World world;
    vessa::Assets::UseCatalog(std::string(HARROWDALE_ASSET_DIR) + "/catalog.json");
    // Drops any sheets an earlier test loaded, so that the pack's rows cannot stand in for the
    // shipped ones.
    BrindleTableTool::TableHelper::Clear();
    gametest::OpenArchive();
    ArchiveKit::SetCurrentLevelId(8);
    auto scene = vessa::SceneManager::LoadSceneAsync("Assets/Project_Assets/Scenes/Level.vessa");
    world.Step(2);
    ASSERT_EQ(scene.Status(), vessa::LoadStatus::Succeeded);
    LoadMapManger* loader = LoadMapManger::instance.get();
    ASSERT_NE(loader, nullptr);
    // Both tasks raise the same counter, so 2 means that pools and level are ready, in whichever
    // order they finish. The callbacks hold shared copies of it.
    auto done = std::make_shared<int>(0);
    auto pools = std::make_shared<TaskQueue>("pools", nullptr);
    pools->OnTaskComplete = [done] { ++*done; };
    loader->CreateObstaclePrefabPool(pools);
    auto level = std::make_shared<TaskQueue>("loadPrefab", nullptr);
    level->OnTaskComplete = [done] { ++*done; };
    loader->LoadPrefab("ScenesResource_8", level);
    ASSERT_TRUE(world.StepUntil([&] { return *done == 2; }, 200));
    // Planning needs the placed map and the filled pools, so it waits for both tasks.
    loader->CreateObstacleData();
    // Taken before the first message, because the messages drain these queues.
    size_t planned = loader->_obstacleQueue.size() + loader->_acceleratingBeltQueue.size() + loader->_jumpPlatformQueue.size();
    EXPECT_GT(loader->_obstacleQueue.size(), 5u);
    EXPECT_GT(loader->_acceleratingBeltQueue.size(), 2u);
    const double length = loader->_currentMap->GetCurvex()->CalculateLength();
    size_t spawned = 0;
    // The loop runs 200 units past the finish so that the last objects are passed and recycled as
    // well. For a track of 5000 the final message is at 5190.
    for (float s = 0; s < length + 200; s += 30) {  // a racer at about 30 units a second
        size_t before = loader->_obstacleRecycle.size() + loader->_collisionRecycle.size();
        size_t queued = loader->_obstacleQueue.size() + loader->_acceleratingBeltQueue.size() + loader->_jumpPlatformQueue.size();
        BrindleEvent::EventKit::Publish(GameMessage::CreateObstacle{s});
        size_t left = loader->_obstacleQueue.size() + loader->_acceleratingBeltQueue.size() + loader->_jumpPlatformQueue.size();
        // The sizes are unsigned: if a message made the queues grow, the difference would wrap to
        // a huge number and fail here too.
        EXPECT_LE(queued - left, 3u);
        spawned += queued - left;
        // Written as a sum, not a difference, because recycling may shrink these lists during a
        // message.
        EXPECT_LE(loader->_obstacleRecycle.size() + loader->_collisionRecycle.size(), before + 3);
        world.Step();
    }
    // Every planned object has left its queue by the end; the empty recycle list that follows
    // shows that the obstacles were also taken away again.
    EXPECT_EQ(spawned, planned);
    EXPECT_TRUE(loader->_obstacleRecycle.empty());
    EXPECT_EQ(world.logs().Count(vessa::LogLevel::Error), 0u);
    BrindleTableTool::TableHelper::Clear();
    vessa::Assets::UseCatalog("");
}

}  // namespace
