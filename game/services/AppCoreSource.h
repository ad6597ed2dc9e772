#pragma once
// The core icon source: two sprite groups shown by the screens.
#include "engine/assets/Assets.h"
#include "framework/assetsgroup/AssetsGroup.h"

namespace Harrowdale {

class AppCoreSource : public vessa::DataAsset, public BrindleAssetsGroup::IUpdateAssetsGroup {
public:
    vessa::AssetRef<BrindleAssetsGroup::SpriteGrouping> MainIcons;
    vessa::AssetRef<BrindleAssetsGroup::SpriteGrouping> CommonIcons;
    void UpdateAssetsGroup() {}
};

}  // namespace Harrowdale
