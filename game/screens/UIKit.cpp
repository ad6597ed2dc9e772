#include "game/screens/UIKit.h"

#include "game/services/App.h"
#include "game/services/Blackboard.h"

namespace Harrowdale {

namespace {
Blackboard* FindBlackboard() {
    try {
        return &App::Blackboard();
    } catch (const std::exception&) {
        return nullptr;
    }
}
BrindleAssetsGroup::AssetsGroupProto* Group(vessa::AssetRef<vessa::DataAsset> AppCoreSource::*field) {
    Blackboard* board = FindBlackboard();
    if (!board || !board->CoreSource) return nullptr;
    return dynamic_cast<BrindleAssetsGroup::AssetsGroupProto*>(((*board->CoreSource).*field).get());
}
}  // namespace

BrindleAssetsGroup::AssetsGroupProto* UIKit::MainIcons() { return Group(&AppCoreSource::MainIcons); }
BrindleAssetsGroup::AssetsGroupProto* UIKit::CommonIcons() { return Group(&AppCoreSource::CommonIcons); }

std::shared_ptr<vessa::Sprite> UIKit::From(BrindleAssetsGroup::AssetsGroupProto* group, const std::string& icon) {
    if (!group || !SpriteOf) return nullptr;
    vessa::Asset* asset = group->GetObject(icon);
    return asset ? SpriteOf(asset) : nullptr;
}

std::shared_ptr<vessa::Sprite> UIKit::GetIcon(const std::string& icon) {
    if (auto* main = MainIcons(); main && main->Has(icon)) return From(main, icon);
    if (auto* common = CommonIcons(); common && common->Has(icon)) return From(common, icon);
    return GetAlphaIcon();
}

std::shared_ptr<vessa::Sprite> UIKit::GetMainIcon(const std::string& icon) { return From(MainIcons(), icon); }
std::shared_ptr<vessa::Sprite> UIKit::GetCommonIcon(const std::string& icon) { return From(CommonIcons(), icon); }

std::shared_ptr<vessa::Sprite> UIKit::GetAlphaIcon() {
    auto* common = CommonIcons();
    return common && common->Has(ICON_ALPHA_0) ? From(common, ICON_ALPHA_0) : nullptr;
}

}  // namespace Harrowdale
