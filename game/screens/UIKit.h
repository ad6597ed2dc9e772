#pragma once
// Icons of the screens, looked up by name in the core icon source's two sprite groups.
#include <functional>
#include <memory>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/canvas/Sprite.h"
#include "framework/assetsgroup/AssetsGroup.h"

namespace Harrowdale {

class UIKit {
public:
    static constexpr const char* ICON_ALPHA_0 = "icon_alpha0";

    // The main group's sprite, else the common group's, else the transparent placeholder; none
    // when the icon source is missing (a screen then draws no sprite).
    static std::shared_ptr<vessa::Sprite> GetIcon(const std::string& icon);
    static std::shared_ptr<vessa::Sprite> GetMainIcon(const std::string& icon);
    static std::shared_ptr<vessa::Sprite> GetCommonIcon(const std::string& icon);
    static std::shared_ptr<vessa::Sprite> GetAlphaIcon();

    // The two groups of the blackboard's core icon source; null when absent.
    static BrindleAssetsGroup::AssetsGroupProto* MainIcons();
    static BrindleAssetsGroup::AssetsGroupProto* CommonIcons();

    // The sprite a group entry carries, when entries are not sprites themselves.
    static inline std::function<std::shared_ptr<vessa::Sprite>(vessa::Asset*)> SpriteOf;

private:
    static std::shared_ptr<vessa::Sprite> From(BrindleAssetsGroup::AssetsGroupProto* group, const std::string& icon);
};

}  // namespace Harrowdale
