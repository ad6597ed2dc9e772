#include "game/racing/track/GameEntry.h"
#include "engine/core/ComponentRegistration.h"

namespace Harrowdale {

void GameEntry::Awake() { Instance = this; }

void GameEntry::Start() { Pool = std::make_unique<PoolManager>(); }

void GameEntry::OnDestroy() {
    // The facade lives as long as its scene; dropping it also removes its creation hooks.
    if (Instance.get() == this || !Instance) {
        Pool.reset();
        Instance.Reset();
    }
}

}  // namespace Harrowdale

VESSA_COMPONENT(Harrowdale::GameEntry, "Harrowdale.GameEntry", (FigmentPoolGroups))
