/*
 * Drives the level loader in a stepped test world and checks what stands in the scene afterwards.
 * The loader cases build a TrackWorld, ask for a level and then read the loader's own lists,
 * counters and current map. The Map cases follow stored records into splines and mesh channels,
 * once from the pack's assets and once from records written by hand. Child poses and byte writes
 * are checked by calling RuntimeKit directly, without a loader. Loading advances as the world is
 * stepped, so the number of steps before a check is part of the test.
 */
#include <gtest/gtest.h>

#include "engine/render/RenderSettings.h"
#include "engine/spline/SplineComputer.h"
#include "engine/spline/SplineMesh.h"
#include "game/racing/RuntimeKit.h"
#include "tests/game/racing/track/TracksTestSupport.h"

using namespace Harrowdale;
using trackstest::TrackWorld;

namespace {

TEST(LoadMapManger, PlacesOnePiecePerFrameAndCompletesItsTaskOnce) {
    TrackWorld w;
    // The callback holds the counter by shared pointer, so it stays valid for as long as the task
    // does. A count, unlike a flag, also exposes a second completion.
    auto count = std::make_shared<int>(0);
    auto task = std::make_shared<TaskQueue>("loadPrefab", nullptr);
    task->OnTaskComplete = [count] { ++*count; };
    w.loader->LoadPrefab("ScenesResource_1", task);
    EXPECT_TRUE(w.world.logs().Contains("当前关卡配置1"));
    w.world.Step();  // the level list arrives and the piece routine starts
    ASSERT_NE(w.loader->allScenesResources, nullptr);
    const int pieces = w.loader->_loadPrefabAllTaskNum;
    ASSERT_GE(pieces, 3);
    size_t placed = 0;
    // The three frames beyond the piece count leave room for a late start and for a wrong second
    // completion to show up.
    for (int frame = 0; frame < pieces + 3; ++frame) {
        w.world.Step();
        size_t now = w.loader->_spawnedObjects.size();
        // This is an upper bound: a frame may place nothing, but two pieces in one frame fail.
        EXPECT_LE(now, placed + 1) << "frame " << frame;
        placed = now;
        if (static_cast<int>(now) < pieces) {
            // Completion must not come before the last piece. In the frame that places it, 0 and 1
            // are both accepted, and the check after the loop settles the final count.
            EXPECT_EQ(*count, 0);
        }
    }
    EXPECT_EQ(static_cast<int>(placed), pieces);
    EXPECT_EQ(*count, 1);
    EXPECT_EQ(w.loader->_loadPrefabTaskNum, 0);
    EXPECT_TRUE(w.world.logs().Contains("生成资源完成"));
    ASSERT_TRUE(w.loader->_currentMap);
    // The map stands at the scene root; the other pieces under the loader.
    EXPECT_EQ(w.loader->_currentMap->transform().parent(), nullptr);
    EXPECT_EQ(w.loader->_spawnedObjects.back()->transform().parent(), &w.loader->transform());
}

TEST(LoadMapManger, ASecondLevelStopsTheFirstLevelsPieces) {
    TrackWorld w;
    auto task = std::make_shared<TaskQueue>("first", nullptr);
    w.loader->LoadPrefab("ScenesResource_1", task);
    w.world.Step(2);  // the list and the first piece's load
    int completions = 0;
    ASSERT_TRUE(w.Place(2, &completions));
    EXPECT_EQ(completions, 1);
    // Only the first piece of level 1 had been started: the map of level 1.
    int maps = 0;
    for (auto& piece : w.loader->_spawnedObjects)
        if (piece->GetComponent<Map>()) ++maps;
    // One map comes from each level: starting the second level stops the first one's routine but
    // leaves the piece it had already placed in the list.
    EXPECT_EQ(maps, 2);
    EXPECT_EQ(w.loader->_currentMap->figment().name(), "Map_02");
}

TEST(LoadMapManger, AnUnknownKeyPlacesNothingAndIsLogged) {
    TrackWorld w;
    int completions = 0;
    EXPECT_FALSE(w.Place(9, &completions));
    // With an unknown key the completion callback does not run, so waiting for it would never end.
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(w.loader->_spawnedObjects.empty());
    EXPECT_TRUE(w.world.logs().Contains("ScenesResource_9"));
}

TEST(LoadMapManger, StoredChildPosesAreRestoredInPreOrderUntilTheListEnds) {
    vessa::testing::World world;
    // piece: A (A1, A2 (A2a)), B: five descendants, pre-order A, A1, A2, A2a, B.
    auto& piece = world.Spawn("piece");
    auto make = [&](const char* name, vessa::Transform& parent) -> vessa::Transform& {
        auto& f = world.Spawn(name);
        f.transform().SetParent(&parent, false);
        // No stored entry holds (9, 9, 9), so a child still standing there was not touched by the
        // restore.
        f.transform().SetLocalPosition({9, 9, 9});
        return f.transform();
    };
    auto& a = make("A", piece.transform());
    auto& a1 = make("A1", a);
    auto& a2 = make("A2", a);
    auto& a2a = make("A2a", a2);
    auto& b = make("B", piece.transform());
    std::vector<ChildData> stored(4);
    // The values encode the entry's index, so a child shows which entry it received: entry 2 gives
    // position (2, 0, 0), scale (1, 1, 3) and 20 degrees about y.
    for (int i = 0; i < 4; ++i) {
        stored[i].childPos = {float(i), 0, 0};
        stored[i].childScale = {1, 1, 1 + float(i)};
        stored[i].childEulerAngles = {0, 10.f * i, 0};
    }
    stored.resize(3);  // three entries for five descendants
    // The index is passed by reference and moves on with each entry used. Starting at 0 with three
    // entries, it ends at 3.
    int32_t index = 0;
    RuntimeKit::RestoreChildTransforms(piece.transform(), &stored, index);
    EXPECT_EQ(index, 3);
    EXPECT_EQ(a.localPosition(), vessa::Vector3(0, 0, 0));
    EXPECT_EQ(a1.localPosition(), vessa::Vector3(1, 0, 0));
    EXPECT_EQ(a2.localPosition(), vessa::Vector3(2, 0, 0));
    EXPECT_NEAR(a2.localEulerAngles().y, 20.f, 1e-3f);
    EXPECT_EQ(a2.localScale(), vessa::Vector3(1, 1, 3));
    EXPECT_EQ(a2a.localPosition(), vessa::Vector3(9, 9, 9));  // left as authored
    EXPECT_EQ(b.localPosition(), vessa::Vector3(9, 9, 9));
    // Nothing for a missing or empty list, or an index already past its end.
    int32_t past = 3;
    RuntimeKit::RestoreChildTransforms(piece.transform(), &stored, past);
    RuntimeKit::RestoreChildTransforms(piece.transform(), nullptr, index);
    EXPECT_EQ(a2a.localPosition(), vessa::Vector3(9, 9, 9));
}

TEST(LoadMapManger, PlacedPiecesGetTheirStoredPoseAndChildren) {
    TrackWorld w;
    ASSERT_TRUE(w.Place(1));
    auto level = vessa::Assets::LoadNow<ScenesResource>("Assets/GameData/AllScenesResource/ScenesResource_1.asset");
    const SceneData* scenery = nullptr;
    // There is no break, so the last entry with child data is the one compared.
    for (auto& d : level->sceneDataList)
        if (!d.childData.empty()) scenery = &d;
    ASSERT_NE(scenery, nullptr);
    vessa::Figment* placed = nullptr;
    // The placed piece is found by its exact stored position, since the spawned list holds no link
    // back to the level data.
    for (auto& p : w.loader->_spawnedObjects)
        if (p->transform().localPosition() == scenery->pos) placed = p.get();
    ASSERT_NE(placed, nullptr);
    EXPECT_NEAR(placed->transform().eulerAngles().y, scenery->eulerAngles.y, 1e-2f);
    vessa::Transform* first = placed->transform().GetChild(0);
    // Children are restored in pre-order, so entry 0 belongs to the piece's first child.
    EXPECT_EQ(first->localScale(), scenery->childData[0].childScale);
}

TEST(Map, DecompressAppliesTheStoredSettingsAndSwitchesAutomaticUpdatesOff) {
    TrackWorld w;
    ASSERT_TRUE(w.Place(1));
    Map& map = *w.loader->_currentMap;
    vessa::SplineComputer* track = map.GetCurvex();
    ASSERT_NE(track, nullptr);
    const MapData_Curvex& stored = map.GetComputerData(track);
    EXPECT_EQ(track->sampleRate, stored.sampleRate);  // the template authored 4
    EXPECT_EQ(static_cast<int>(track->sampleMode), stored.sampleMode);
    // A stored mode of 0 must arrive as None; the next check ties the number to the enum value.
    EXPECT_EQ(stored.updateMode, 0);
    EXPECT_EQ(track->updateMode, vessa::Spline::UpdateMode::None);
    EXPECT_FALSE(track->multithreaded);
    EXPECT_FALSE(track->rebuildOnAwake);
    // Applying the settings must leave no rebuild pending, because automatic updates are now off.
    EXPECT_FALSE(track->dirty());

    auto* road = map.GetComponentInChildren<vessa::SplineMesh>();
    ASSERT_NE(road, nullptr);
    EXPECT_FALSE(road->autoUpdate);
    EXPECT_FALSE(road->buildOnAwake);
    const MapData_Mesh* meshData = map.GetMeshData(road);
    ASSERT_NE(meshData, nullptr);
    for (auto& channel : road->channels) {
        SCOPED_TRACE(channel.name);
        // Channel records are looked up by name, not by position in the list.
        const MapData_Channel& c = meshData->GetChannelData(channel.name);
        EXPECT_EQ(static_cast<int>(channel.type), c.type);
        EXPECT_EQ(channel.autoCount, c.autoCount);
        EXPECT_EQ(channel.count, c.count);
    }
    EXPECT_EQ(road->GetChannel(1).type, vessa::SplineMeshChannel::Type::Place);  // authored as extrude
    EXPECT_TRUE(w.world.logs().Contains("Map decompression is complete"));
    // A map piece also sets the scene's render and light settings.
    EXPECT_FALSE(vessa::RenderSettings::fog());
    EXPECT_EQ(w.loader->light->shadows, vessa::LightShadows::Soft);
}

TEST(Map, SplitOffKeepsClipRangesAndMissingRecordsAreSkippedAndLogged) {
    vessa::testing::World world;
    auto& root = world.Spawn("map");
    auto& map = root.AddComponent<Map>();
    auto& a = world.Spawn("A");
    a.transform().SetParent(&root.transform());
    auto& splineA = a.AddComponent<vessa::SplineComputer>();
    splineA.SetPoints(std::vector<vessa::Vector3>{{0, 0, 0}, {0, 0, 100}});
    auto& mesh = a.AddComponent<vessa::SplineMesh>();
    // The authored clip range 0.1 to 0.9 differs from the stored 0.3 to 0.6, so the checks can
    // tell which one is in force.
    mesh.AddChannel("Road").SetClipRange(0.1, 0.9);
    mesh.AddChannel("Unstored").count = 7;
    // Taken after both AddChannel calls, so the reference does not depend on whether adding a
    // channel moves the earlier ones.
    auto& road = mesh.GetChannel(0);
    auto& b = world.Spawn("B");
    b.transform().SetParent(&root.transform());
    auto& splineB = b.AddComponent<vessa::SplineComputer>();
    splineB.sampleRate = 13;
    splineB.SetPoints(std::vector<vessa::Vector3>{{0, 0, 0}, {10, 0, 0}});
    map.curvexs = {&splineA, &splineB};
    // Spline A alone gets a record, whose last value, 20, is the sample rate expected below.
    // Spline B has to go through the missing record path.
    map._computerDatas = {{&splineA, 3, 0, 1, 0, 20}};
    map._meshDatas = {{&mesh, {{"Road", 1, false, 5, 0.3, 0.6}}}};
    map.useSplit = false;
    map.Decompress();
    EXPECT_EQ(splineA.type, vessa::Spline::Type::Linear);
    EXPECT_EQ(splineA.sampleRate, 20);
    EXPECT_EQ(splineB.sampleRate, 13);  // no record: authored settings stay
    // Updates are switched off even for a spline without a record.
    EXPECT_EQ(splineB.updateMode, vessa::Spline::UpdateMode::None);
    EXPECT_DOUBLE_EQ(road.clipFrom, 0.1);
    EXPECT_DOUBLE_EQ(road.clipTo, 0.9);
    // With the split off, the record's count is still applied; the clip range alone is held back.
    EXPECT_EQ(road.count, 5);
    EXPECT_EQ(mesh.GetChannel(1).count, 7);
    EXPECT_TRUE(world.logs().Contains("no stored settings for the spline B", vessa::LogLevel::Warning));
    EXPECT_TRUE(world.logs().Contains("no stored settings for the channel Unstored", vessa::LogLevel::Warning));
    // Decompress can run again on the same map, and this time the stored clip range replaces the
    // authored one.
    map.useSplit = true;
    map.Decompress();
    EXPECT_DOUBLE_EQ(road.clipFrom, 0.3);
    EXPECT_DOUBLE_EQ(road.clipTo, 0.6);
    map.curvexs.clear();
    // An empty spline list makes MainSpline throw instead of returning nothing.
    EXPECT_THROW(map.MainSpline(), std::runtime_error);
}

TEST(LoadMapManger, StartAndEndPiecesStandAtTheTwoEndsOfTheTrack) {
    TrackWorld w;
    ASSERT_TRUE(w.Place(2));
    w.loader->CreateStartAndEndPrefab();
    ASSERT_TRUE(w.loader->_startPrefab);
    ASSERT_TRUE(w.loader->_endPrefab);
    vessa::SplineComputer& track = *w.loader->_currentMap->GetCurvex();
    vessa::SplineSample first = track.Evaluate(0.0), last = track.Evaluate(1.0);
    EXPECT_LT(glm::distance(w.loader->_startPrefab->transform().position(), first.position), 1e-3f);
    EXPECT_LT(glm::distance(w.loader->_endPrefab->transform().position(), last.position), 1e-3f);
    // A dot product above 0.999 allows the end piece to turn about 2.5 degrees away from the
    // track's direction.
    EXPECT_GT(glm::dot(w.loader->_endPrefab->transform().forward(), last.forward), 0.999f);
    EXPECT_EQ(w.loader->_startPrefab->transform().parent(), nullptr);
}

TEST(LoadMapManger, LevelsWithoutObstaclesGetNoStartOrEndPiece) {
    // The world's level number, 12, decides this, not the placed scene: scene 1 is used here as
    // well.
    TrackWorld w(12);
    ASSERT_TRUE(w.Place(1));
    w.loader->CreateStartAndEndPrefab();
    EXPECT_FALSE(w.loader->_startPrefab);
    EXPECT_FALSE(w.loader->_endPrefab);
}

TEST(RuntimeKit, AByteWriteReplacesTheWholeFile) {
    vessa::testing::World world;
    std::string path = world.dataDir() + "/bytes.bin";
    // The old text has 25 bytes and the new one 3, so a write that did not truncate the file would
    // leave 22 old bytes behind.
    vessa::File::WriteAllText(path, "a much longer old content");
    RuntimeKit::WriteBytesFilesAsync(path, {'n', 'e', 'w'});
    // The write is asynchronous and has to be finished before the file is read back.
    vessa::AsyncWrites::CompleteAll();
    world.Step(2);
    EXPECT_EQ(vessa::File::ReadAllText(path), "new");
}

}  // namespace
