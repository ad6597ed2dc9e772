#pragma once
// The UI core asset: the UI camera, the event system and one canvas template per canvas layer.
// One exists among the built-in resources under the name "BRINDLE_UI_CORE_SOURCE".
#include <string>
#include <vector>

#include "engine/assets/Assets.h"

namespace BrindleUI {

class CoreSource : public vessa::DataAsset {
public:
    static constexpr const char* PATH = "Assets/Brindle_Gen/BrindleUI/Resources/BRINDLE_UI_CORE_SOURCE.asset";
    static constexpr const char* RESOURCE_NAME = "BRINDLE_UI_CORE_SOURCE";

    vessa::AssetRef<vessa::Template> UICamera;
    vessa::AssetRef<vessa::Template> EventSystem;
    std::vector<vessa::AssetRef<vessa::Template>> Canvases;

    // The cached core asset, loaded from the built-in resources on first use; throws when absent
    // (the next access tries again).
    static CoreSource& Default();

private:
    static vessa::Ref<CoreSource>& Cached();
};

}  // namespace BrindleUI
