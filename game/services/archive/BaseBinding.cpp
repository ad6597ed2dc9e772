/*
 * Looks up registered record versions. The history is built once, on first use, so every version
 * must be registered before that; the map's ascending keys put the latest last.
 */
#include "game/services/archive/BaseBinding.h"

namespace BrindleArchive {

const std::vector<int32_t>& BaseBinding::VersionHistory() {
    if (!_historyBuilt) {
        for (auto& [version, item] : Items) _versionHistroy.push_back(version);
        _historyBuilt = true;
    }
    return _versionHistroy;
}

const ArchiveBindingItem& BaseBinding::GetVersionBinding(int32_t version) const {
    auto it = Items.find(version);
    if (it == Items.end()) throw Brindle::KeyNotFoundException(std::to_string(version));
    return it->second;
}

}  // namespace BrindleArchive
