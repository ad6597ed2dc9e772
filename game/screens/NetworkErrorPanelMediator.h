#pragma once
// Tells the player the network is missing, sends them to the device's Wi-Fi settings, re-checks
// when the program regains the focus, and runs its opener's callback once when it closes.
#include <functional>
#include <memory>

#include "BrindleUIExport/NetworkErrorPanel.h"
#include "framework/utils/TimerManager.h"
#include "ui/core/UIPanel.h"

namespace Harrowdale {

class NetworkErrorPanelMediator : public BrindleUI::UIPanel {
public:
    struct OpenData {
        std::function<void()> OnCloseDone;
    };

    void OnApplicationFocus(bool focus) override;
    void Connect();
    void ShowConnectFail();
    void ShowConnecting();
    void ShowConnecSuccess();

    BrindleUIExport::NetworkErrorPanel& view() const { return *_ui; }

protected:
    void OnInitialize() override;
    void LoadStaticLocalizeInfo() override;
    void BeforeShow() override;
    void AfterHide() override;
    void OnBtnClick(vessa::Button* button) override;

private:
    std::unique_ptr<BrindleUIExport::NetworkErrorPanel> _ui;
    BrindleUtils::WaitHandle _delay;
    BrindleUtils::WaitHandle _delayClose;
    std::function<void()> _onCloseDone;

    void ShowState(vessa::Button* button, vessa::Image* picture, const char* key);
    static void Cancel(BrindleUtils::WaitHandle& handle);
};

}  // namespace Harrowdale
