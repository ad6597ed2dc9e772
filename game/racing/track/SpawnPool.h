#pragma once
// Pool groups: one scene object each, holding one pool per template by pool name. The culling
// routines of the group's pools run on its component.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "game/racing/track/PrefabPool.h"

namespace Harrowdale {

enum class SpawnPoolId : int32_t { Audio = -1, Common = 1 };

class SpawnPool;

// One configuration row of a pool group (authored on GameEntry).
struct SpawnPoolEntity {
    bool IsGlobal = false;
    SpawnPoolId PoolId = SpawnPoolId::Common;
    std::string PoolName;
    vessa::Ref<SpawnPool> Pool;  // filled at run time
};

class SpawnPool : public vessa::Behaviour {
public:
    std::map<std::string, std::shared_ptr<PrefabPool>> prefabPoolDic;

    void AddPrefabPool(const std::shared_ptr<PrefabPool>& prefabPool);
    std::shared_ptr<PrefabPool> GetPrefabPool(const std::string& poolName) const;
    bool IsHavePrefabPool(const PrefabPool& prefabPool) const { return prefabPoolDic.count(prefabPool.poolName) != 0; }

    void OnDestroy() override;
};

}  // namespace Harrowdale

VESSA_FIELDS(Harrowdale::SpawnPoolEntity, (IsGlobal, PoolId, PoolName))
