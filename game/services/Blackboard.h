#pragma once
// The persistent scene object "Blackboard": what start-up loads for the rest of the game.
#include <memory>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/Component.h"
#include "framework/entity/ESContext.h"
#include "game/racing/racers/ShieldState.h"
#include "game/services/AppCoreSource.h"
#include "game/services/SoundName.h"

namespace Harrowdale {

class IInitialize {
public:
    virtual ~IInitialize() = default;
    virtual void Initialize() = 0;
};

class Blackboard : public vessa::Behaviour, public BrindleEntitySystem::IEntity, public IInitialize {
public:
    vessa::Ref<AppCoreSource> CoreSource;
    vessa::Ref<BrindleAssetsGroup::SpriteGrouping> MainIcons;    // nothing uses it
    vessa::Ref<BrindleAssetsGroup::AudioClipGrouping> Sounds;    // for the sound player
    vessa::Ref<vessa::DataAsset> allScenesResources;  // each level's scene resources
    vessa::Ref<vessa::DataAsset> characterDetails;    // rider list
    vessa::Ref<vessa::DataAsset> motoDetails;         // motorcycle list
    vessa::Ref<vessa::Template> startPrefab;
    vessa::Ref<vessa::Template> endPrefab;
    // The assets start-up loaded into the fields above, held for the rest of the run.
    std::vector<std::shared_ptr<vessa::Asset>> loadedAssets;
    SoundName currentBgm = SoundName::bgm;
    ShieldState currenShieldState = ShieldState::None;
    BrindleEntitySystem::EntityOperationHandle EntityOperation;

    void SetEntityOperation(BrindleEntitySystem::EntityOperationHandle handle) override {
        EntityOperation = std::move(handle);
    }
    // Keeps the object across scene loads and registers the blackboard as an entity.
    void Initialize() override;
};

}  // namespace Harrowdale
