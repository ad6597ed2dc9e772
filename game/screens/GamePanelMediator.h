#pragma once
// A stand-alone race HUD (speed gauge, place, route progress, nitro button); bound, never opened.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "BrindleUIExport/GamePanel.h"
#include "engine/core/Math.h"
#include "ui/core/UIPanel.h"

namespace Harrowdale::UI {

class GamePanelMediator : public BrindleUI::UIPanel {
public:
    static constexpr float SpeedMinProgress = 0.11f;
    static constexpr float SpeedMaxProgress = 0.91f;

    std::vector<BrindleEvent::ProxyPtr> eventProxies() override;
    BrindleUIExport::GamePanel& view() const { return *_ui; }

protected:
    void OnInitialize() override;
    void OnBtnClick(vessa::Button* button) override { UIPanel::OnBtnClick(button); }

private:
    std::unique_ptr<BrindleUIExport::GamePanel> _ui;
    float _imgGameProgressMaxWidth = 0;
    vessa::LastCall<int32_t, std::string> _rankText;  // the text of the rank last shown
};

}  // namespace Harrowdale::UI
