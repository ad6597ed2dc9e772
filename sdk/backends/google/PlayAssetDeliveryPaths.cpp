#include "sdk/backends/google/PlayAssetDeliveryPaths.h"

#include "engine/core/Application.h"
#include "engine/reflect/Reflect.h"
#include "sdk/core/AppConfig.h"

namespace Ostra {

namespace {
// The asset-loading system's static facade, looked up by its full name.
constexpr const char* kAddressablesFacade = "vessa.AddressablesRuntimeProperties";
}

std::string PlayAssetDeliveryPaths::RuntimePathRoot() { return vessa::Application::persistentDataPath() + "/pad_assets"; }

const void* PlayAssetDeliveryPaths::GetTyp(const std::string& fullName) {
    return vessa::reflect::Registry::Get().FindFull(fullName);
}

// The engine's asset catalog resolves addresses itself and registers no facade with fetchable
// default paths, so both read as none unless such a facade is registered by that name.
std::optional<std::string> PlayAssetDeliveryPaths::GetFetchablesDefaultRuntimePath() {
    (void)GetTyp(kAddressablesFacade);
    return std::nullopt;
}
std::optional<std::string> PlayAssetDeliveryPaths::GetFetchablesDefaultBuildPath() {
    (void)GetTyp(kAddressablesFacade);
    return std::nullopt;
}

const std::string& PlayAssetDeliveryPaths::RuntimePath() {
    if (_runtimePath.empty()) {
        _runtimePath = GetFetchablesDefaultRuntimePath().value_or("");
        if (AppConfig::CHANNEL() == AppChannel::TarnGoogle) _runtimePath = RuntimePathRoot() + "/aa";
    }
    return _runtimePath;
}

const std::string& PlayAssetDeliveryPaths::BuildPath() {
    if (_buildPath.empty()) _buildPath = GetFetchablesDefaultBuildPath().value_or("");
    return _buildPath;
}

void PlayAssetDeliveryPaths::ResetCache() {
    _runtimePath.clear();
    _buildPath.clear();
}

}  // namespace Ostra
