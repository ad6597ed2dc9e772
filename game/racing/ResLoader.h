#pragma once
// Scene singleton through which every reader reaches the racing tuning, when it needs a value.
#include "engine/assets/Assets.h"
#include "framework/utils/SingletonMono.h"
#include "game/racing/data/GlobalConfigSO.h"

namespace Project_Assets::Scripts::Global {

class ResLoader : public SingletonMono<ResLoader> {
public:
    vessa::AssetRef<GlobalConfigSO> globalConfig;  // set in the scene

    // The shared instance's tuning; the values of a new asset while there is no loader or no
    // loadable tuning (tests, tools).
    static const GlobalConfigSO& Config();
};

}  // namespace Project_Assets::Scripts::Global
