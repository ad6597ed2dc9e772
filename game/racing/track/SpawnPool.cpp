/*
 * Stores pools by name and ties their lifetime to this component.
 */
#include "game/racing/track/SpawnPool.h"
#include "engine/core/ComponentRegistration.h"

namespace Harrowdale {

void SpawnPool::AddPrefabPool(const std::shared_ptr<PrefabPool>& prefabPool) {
    // The first pool under a name wins; a later one is neither stored nor linked to this group.
    if (!prefabPool || IsHavePrefabPool(*prefabPool)) return;
    prefabPool->spawnPool = this;
    prefabPoolDic.emplace(prefabPool->poolName, prefabPool);
}

std::shared_ptr<PrefabPool> SpawnPool::GetPrefabPool(const std::string& poolName) const {
    auto it = prefabPoolDic.find(poolName);
    return it == prefabPoolDic.end() ? nullptr : it->second;
}

void SpawnPool::OnDestroy() {
    // Culling routines use the pools, so they stop before the pools are emptied.
    StopAllRoutines();
    for (auto& [name, pool] : prefabPoolDic) pool->SelfDestruct();
    prefabPoolDic.clear();
}

}  // namespace Harrowdale

VESSA_COMPONENT(Harrowdale::SpawnPool, "Harrowdale.SpawnPool")
