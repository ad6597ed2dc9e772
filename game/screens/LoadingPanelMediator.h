#pragma once
// Covers the screen while the next level loads: a segmented bar and a percentage follow the
// loading progress; at 100 % the launch sound plays and a second later the main panel opens.
#include <array>
#include <memory>
#include <vector>

#include "BrindleUIExport/LoadingPanel.h"
#include "engine/anim/Tween.h"
#include "engine/canvas/Image.h"
#include "framework/utils/TimerManager.h"
#include "ui/core/UIPanel.h"

namespace Harrowdale::UI {

class LoadingPanelMediator : public BrindleUI::UIPanel {
public:
    std::vector<BrindleEvent::ProxyPtr> eventProxies() override;

    void OnProcessChanged(float process);
    void SetBarProcess(float p);
    // Channels 0-255: red, green, blue, alpha.
    void SetColor(vessa::Image& image, const std::array<int, 4>& colour);
    void SetLoadedColor(vessa::Image& image) { SetColor(image, _loadedColor); }
    void SetDefaultColor(vessa::Image& image) { SetColor(image, _defaultColor); }
    void ReSetLoading();

    BrindleUIExport::LoadingPanel& view() const { return *_ui; }
    float process() const { return _process; }

protected:
    void OnInitialize() override;
    void LoadStaticLocalizeInfo() override;
    void BeforeShow() override;
    void BeforeHide() override;
    void AfterHide() override;

private:
    std::unique_ptr<BrindleUIExport::LoadingPanel> _ui;
    float _loadingProgress = 0;
    std::array<int, 4> _defaultColor{46, 54, 67, 0};
    std::array<int, 4> _loadedColor{0, 210, 255, 255};
    float _process = 0;
    float _tWEEN_PROCESS_DURATION = 1;
    vessa::Tween tweenLoadingBar;
    // The leaving sequence (launch sound, then the main panel) starts once per showing, however
    // often the bar is set to 100 %.
    bool _leaving = false;
    BrindleUtils::WaitHandle _leave;
};

}  // namespace Harrowdale::UI
