/*
 * Finds icon sprites by name in the main and common icon groups, which it reaches through the
 * blackboard's core source. Null is passed on when a step finds nothing, so a lookup without a
 * blackboard gives no sprite instead of failing.
 */
#include "game/screens/UIKit.h"

#include "game/services/App.h"
#include "game/services/Blackboard.h"

namespace Harrowdale {

namespace {
Blackboard* FindBlackboard() {
    try {
        // A std::exception thrown here is turned into null, so callers need only one test.
        return App::Blackboard();
    } catch (const std::exception&) {
        return nullptr;
    }
}
AppCoreSource* CoreSource() {
    Blackboard* board = FindBlackboard();
    return board ? board->CoreSource.get() : nullptr;
}
}  // namespace

BrindleAssetsGroup::AssetsGroupProto* UIKit::MainIcons() {
    AppCoreSource* source = CoreSource();
    return source ? dynamic_cast<BrindleAssetsGroup::AssetsGroupProto*>(source->MainIcons.get()) : nullptr;
}

BrindleAssetsGroup::AssetsGroupProto* UIKit::CommonIcons() {
    AppCoreSource* source = CoreSource();
    return source ? dynamic_cast<BrindleAssetsGroup::AssetsGroupProto*>(source->CommonIcons.get()) : nullptr;
}

std::shared_ptr<vessa::Sprite> UIKit::From(BrindleAssetsGroup::AssetsGroupProto* group, const std::string& icon) {
    if (!group) return nullptr;
    vessa::Asset* asset = group->GetObject(icon);
    if (!asset) return nullptr;
    // When SpriteOf is set it decides the result alone, and the cast below is not tried.
    if (SpriteOf) return SpriteOf(asset);
    // The group keeps its sprites for the whole run (the blackboard holds the icon source), so
    // images may share them without owning them.
    auto* sprite = dynamic_cast<vessa::Sprite*>(asset);
    return sprite ? std::shared_ptr<vessa::Sprite>(std::shared_ptr<void>(), sprite) : nullptr;
}

std::shared_ptr<vessa::Sprite> UIKit::GetIcon(const std::string& icon) {
    // An icon in both groups comes from the main one. The alpha icon stands in only for a name
    // that neither group has; if From returns null for a name that was found, the result is null.
    if (auto* main = MainIcons(); main && main->Has(icon)) return From(main, icon);
    if (auto* common = CommonIcons(); common && common->Has(icon)) return From(common, icon);
    return GetAlphaIcon();
}

// These two look in one group only and have no alpha fallback.
std::shared_ptr<vessa::Sprite> UIKit::GetMainIcon(const std::string& icon) { return From(MainIcons(), icon); }
std::shared_ptr<vessa::Sprite> UIKit::GetCommonIcon(const std::string& icon) { return From(CommonIcons(), icon); }

std::shared_ptr<vessa::Sprite> UIKit::GetAlphaIcon() {
    auto* common = CommonIcons();
    return common && common->Has(ICON_ALPHA_0) ? From(common, ICON_ALPHA_0) : nullptr;
}

}  // namespace Harrowdale
