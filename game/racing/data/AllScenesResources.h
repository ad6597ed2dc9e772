#pragma once
// The level list and each level's pieces: per level one ScenesResource keyed "ScenesResource_{id}",
// whose pieces name an asset address, a pose and the stored local transforms of their descendants.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/Math.h"

namespace Harrowdale {

enum class GamePrefabType : int32_t { Normal = 0, Spline = 1 };

// The local transform of one descendant of a piece (pieces store them in pre-order).
struct ChildData {
    vessa::Vector3 childPos{0, 0, 0};
    vessa::Vector3 childScale{1, 1, 1};
    vessa::Vector3 childEulerAngles{0, 0, 0};
};

struct SceneData {
    vessa::Vector3 pos{0, 0, 0};
    vessa::Vector3 scale{1, 1, 1};
    vessa::Vector3 eulerAngles{0, 0, 0};
    std::string name;  // for authors only
    std::string path;  // asset address of the piece
    GamePrefabType prefabType = GamePrefabType::Normal;
    std::vector<ChildData> childData;
};

class ScenesResource : public vessa::DataAsset {
public:
    std::vector<SceneData> sceneDataList;  // in placing order
};

class KeyValuePair {
public:
    std::string key;
    vessa::AssetRef<ScenesResource> value;
};

class AllScenesResources : public vessa::DataAsset {
public:
    std::vector<KeyValuePair> scenesResources;
    void LoadResourcesFromFolder(const std::string&) {}
};

class SplineResources : public vessa::DataAsset {};

}  // namespace Harrowdale

VESSA_ENUM(Harrowdale::GamePrefabType, "Harrowdale.GamePrefabType", (Normal, Spline))
VESSA_FIELDS(Harrowdale::ChildData, (childPos, childScale, childEulerAngles))
VESSA_FIELDS(Harrowdale::SceneData, (pos, scale, eulerAngles, name, path, prefabType, childData))
VESSA_FIELDS(Harrowdale::KeyValuePair, (key, value))
