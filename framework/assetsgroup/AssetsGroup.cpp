#include "framework/assetsgroup/AssetsGroup.h"

namespace BrindleAssetsGroup {

const AssetsGroupProto::Map& AssetsGroupProto::AssetsMap() {
    if (built_) return _assetsMap;
    Map map;
    const size_t n = std::min(m_Objects.size(), m_Paths.size());
    for (size_t i = 0; i < n; ++i) map[m_Paths[i]] = m_Objects[i].get();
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

VESSA_DATA_ASSET(BrindleAssetsGroup::FigmentGrouping, "BrindleAssetsGroup.FigmentGrouping",
                 (m_Folders, m_Objects, m_Paths, OnlyTopDirectory, KeyUseFullPath, ErrorInfo))
VESSA_DATA_ASSET(BrindleAssetsGroup::QuiddityGrouping, "BrindleAssetsGroup.QuiddityGrouping",
                 (m_Folders, m_Objects, m_Paths, OnlyTopDirectory, KeyUseFullPath, ErrorInfo))
VESSA_DATA_ASSET(BrindleAssetsGroup::TextAssetGrouping, "BrindleAssetsGroup.TextAssetGrouping",
                 (m_Folders, m_Objects, m_Paths, OnlyTopDirectory, KeyUseFullPath, ErrorInfo))
