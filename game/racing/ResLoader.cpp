/*
 * Looks the tuning up afresh on each call, so a loader that appears later replaces the fallback.
 */
#include "game/racing/ResLoader.h"
#include "engine/core/ComponentRegistration.h"

namespace Project_Assets::Scripts::Global {

const GlobalConfigSO& ResLoader::Config() {
    if (ResLoader* loader = Instance())
        if (GlobalConfigSO* config = loader->globalConfig.get()) return *config;
    // Static because the caller receives a reference to it.
    static const GlobalConfigSO fresh;
    return fresh;
}

}  // namespace Project_Assets::Scripts::Global

VESSA_COMPONENT(Project_Assets::Scripts::Global::ResLoader, "Project_Assets.Scripts.Global.ResLoader", (globalConfig))
