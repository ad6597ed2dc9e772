#pragma once
// The fixed addresses start-up loads, and how a start-up load reports a failure.
#include <string>

#include "engine/assets/Assets.h"
#include "engine/core/Debug.h"

namespace Harrowdale::StartupAddresses {

inline constexpr const char* LevelScene = "Assets/Project_Assets/Scenes/Level.vessa";
inline constexpr const char* Characters =
    "Assets/Project_Assets/FetchableBundleRes/ScriptObjectAssets/Characters/AllCharacterDetails.asset";
inline constexpr const char* Motos = "Assets/Project_Assets/FetchableBundleRes/ScriptObjectAssets/Vehicle/AllMotoDetails.asset";
inline constexpr const char* StartPiece = "Assets/Art/Map/Shared/MapCore/StartAndEnd/Start_01.prefab";
inline constexpr const char* EndPiece = "Assets/Art/Map/Shared/MapCore/StartAndEnd/End_01.prefab";
inline constexpr const char* CoreSource = "Assets/Project_Assets/FetchableBundleRes/AssetGroup/AppCoreSource.asset";
inline constexpr const char* SoundGroup = "Assets/GameData/AssetGroup/SoundGroup/SoundGroup.asset";

// A start-up load that failed: the step waiting on it does not go on, and the log says why.
template <class T> void LogFailedLoad(const vessa::LoadHandle<T>& handle) {
    vessa::Debug::LogError("start-up: cannot load \"" + handle.Address() + "\": " + handle.Error());
}

}  // namespace Harrowdale::StartupAddresses
