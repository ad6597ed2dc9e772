#pragma once
// A track-loading test scene driver: the key A loads a level of the level list and places its
// pieces (from the pools when they hold the piece, else from its template), and objects are set
// along the track spline at even spacing.
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/spline/SplineComputer.h"
#include "game/racing/data/AllScenesResources.h"
#include "game/racing/data/MapData.h"

class TestLoadScene : public vessa::Behaviour {
public:
    std::string path = "Assets/GameData/AllScenesResource/AllScenesResource.asset";
    std::string MapId = "ScenesResource_1";
    float spacing = 100;      // world units between spawned objects; positive
    int objectsPerFrame = 5;  // not read

    void Update() override;
    // Loads the level list and starts placing the pieces of MapId (what the key A does).
    void LoadLevel();
    vessa::Routine SpawnObjectsOverFrames(std::vector<Harrowdale::SceneData> sceneDataList);
    // One object every `spacing` along the spline from its start, facing along it.
    void CreateObstacle(vessa::SplineComputer* spline, const vessa::Template* objectToSpawn);
    void OnLoadComplete(const Harrowdale::SceneData& piece, vessa::LoadHandle<vessa::Template>& handle);
    void OnLoadComplete(vessa::LoadHandle<Harrowdale::MapData>& handle);

private:
    std::vector<vessa::LoadHandle<Harrowdale::MapData>> keptMaps_;  // render settings stay in use
};
