#include "framework/assetsgroup/AssetsGroup.h"

namespace BrindleAssetsGroup {

const AssetsGroupProto::Map& AssetsGroupProto::AssetsMap() {
    if (built_) return _assetsMap;
    Map map;
    const size_t n = std::min(m_Objects.size(), m_Paths.size());
    for (size_t i = 0; i < n; ++i) {
        // An authored none reads as an empty key; no asset is keyed so.
        if (m_Paths[i].empty()) throw Brindle::ArgumentNullException("key");
        map[m_Paths[i]] = m_Objects[i].get();
    }
    _assetsMap = std::move(map);
    built_ = true;
    return _assetsMap;
}

bool AssetsGroupProto::Has(const std::string& key) { return AssetsMap().Contains(key); }

vessa::Asset* AssetsGroupProto::GetObject(const std::string& key) {
    auto* found = AssetsMap().Find(key);
    if (!found) throw Brindle::KeyNotFoundException(key);
    return *found;
}

vessa::Asset* AssetsGroupProto::GetObjectOrDefault(const std::string& key) {
    auto* found = AssetsMap().Find(key);
    return found ? *found : nullptr;
}

void AssetsGroupProto::ClearAssetsMap() {
    _assetsMap.clear();
    built_ = false;
}

}  // namespace BrindleAssetsGroup

#define BRINDLE_ASSETS_GROUP(T)                                                         \
    VESSA_DATA_ASSET(BrindleAssetsGroup::T, "BrindleAssetsGroup." #T,                   \
                     (m_Folders, m_Objects, m_Paths, OnlyTopDirectory, KeyUseFullPath, ErrorInfo))

BRINDLE_ASSETS_GROUP(FigmentGrouping)
BRINDLE_ASSETS_GROUP(MaterialGrouping)
BRINDLE_ASSETS_GROUP(MeshGrouping)
BRINDLE_ASSETS_GROUP(QuiddityGrouping)
BRINDLE_ASSETS_GROUP(SpriteGrouping)
BRINDLE_ASSETS_GROUP(TextAssetGrouping)
BRINDLE_ASSETS_GROUP(Texture2DGrouping)
BRINDLE_ASSETS_GROUP(TextureGrouping)
BRINDLE_ASSETS_GROUP(AnimationClipGrouping)
BRINDLE_ASSETS_GROUP(AudioClipGrouping)
BRINDLE_ASSETS_GROUP(PhysicMaterialGrouping)
