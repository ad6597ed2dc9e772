#pragma once
// The start-up driver in the first scene: prepares the application objects, loads the level scene
// and runs the seven start-up commands behind the splash bar.
#include <memory>

#include "engine/anim/Tween.h"
#include "engine/assets/Assets.h"
#include "engine/core/Component.h"
#include "framework/utils/TaskCommand.h"
#include "game/startup/SplashPanelController.h"

namespace Harrowdale {

class SplashStartIn : public vessa::Behaviour {
public:
    static constexpr float TWEEN_PROCESS_DURATION = 1.f;  // seconds of each bar tween

    vessa::Ref<Harrowdale::SplashPanelController> SplashPanelController;
    vessa::Ref<vessa::Figment> startLoad;  // not read
    vessa::Tween TweenLoadingBar;

    void Awake() override;
    void Start() override;

    // The queue of the seven commands once the level scene is there (none before).
    const std::shared_ptr<BrindleUtils::TaskCommandQueue>& commandQueue() const { return _queue; }

private:
    void OnLevelSceneLoaded(vessa::LoadHandle<vessa::Asset>& handle);
    void OnProcessChanged(float process);
    void OnStartupComplete();

    std::shared_ptr<BrindleUtils::TaskCommandQueue> _queue;
};

}  // namespace Harrowdale
