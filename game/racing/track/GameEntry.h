#pragma once
// The level scene's entry to the object pools: the authored pool-group rows and, from the first
// frame on, the pool facade.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "game/racing/track/FigmentPool.h"

namespace Harrowdale {

class PoolManager {
public:
    PoolManager() : FigmentPool(std::make_unique<Harrowdale::FigmentPool>()) {}
    std::unique_ptr<Harrowdale::FigmentPool> FigmentPool;
};

class GameEntry : public vessa::Behaviour {
public:
    std::vector<SpawnPoolEntity> FigmentPoolGroups;

    static inline vessa::Ref<GameEntry> Instance;
    static inline std::unique_ptr<PoolManager> Pool;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};

}  // namespace Harrowdale
