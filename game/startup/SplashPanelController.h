#pragma once
// The splash screen: a segmented progress bar with its percentage, and the way out to the main
// panel once the bar is full.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "framework/event/EventOperation.h"
#include "framework/utils/TimerManager.h"
#include "game/services/Blackboard.h"
#include "game/startup/SplashPanel.h"
#include "ui/core/UIObject.h"

namespace Harrowdale {

class SplashPanelController : public vessa::Behaviour, public IInitialize, public BrindleEvent::IEventOperation {
public:
    static constexpr float DESIGN_WIDTH = 1080;
    static constexpr float DESIGN_HEIGHT = 1920;
    // The stored channel quadruples read as 8-bit channels: an unlit item is a dark blue-grey
    // at alpha 0, a lit one opaque light blue.
    static constexpr vessa::Color _defaultColor{46.f / 255.f, 54.f / 255.f, 67.f / 255.f, 0.f};
    static constexpr vessa::Color _loadedColor{0.f, 210.f / 255.f, 1.f, 1.f};

    vessa::Ref<BrindleUI::UIObject> View;
    std::unique_ptr<BrindleUIExport::SplashPanel> UI;
    BrindleUtils::WaitHandle _waitTime;  // not used
    BrindleEvent::EventOperation EventOperation;

    float GetProcess() const { return _process; }
    // Builds the view, fits the background to narrow screens, listens for the splash messages and
    // shows an empty bar.
    void Initialize() override;
    // Shows p (0 to 1) on the bar and the label; at 1 the launch sound plays and, a second later,
    // the splash gives way to the main panel (once, however often 1 is set).
    void SetProcess(float p);
    bool IsLeaving() const { return _leaving; }

    BrindleEvent::EventOperation eventOperation() const override { return EventOperation; }
    void SetEventOperation(BrindleEvent::EventOperation op) override { EventOperation = op; }
    std::vector<BrindleEvent::ProxyPtr> eventProxies() override;
    void OnDestroy() override;

private:
    void LeaveSplash();

    float _process = 0;
    bool _leaving = false;
};

}  // namespace Harrowdale
