#pragma once
// Whether an ad may be shown, and its placement: the member name of the panel that asks.
#include <functional>

#include "framework/utils/TimerManager.h"
#include "game/screens/UIPanelType.h"

namespace Harrowdale {

class AdManager {
public:
    using UIPanelType = Harrowdale::UI::UIPanelType;
    static void ShowBanner();
    static void HideBanner();
    static void ShowInter(UIPanelType panelType);
    // Waits `delay` scaled seconds, then shows the interstitial and calls `complete`.
    static BrindleUtils::WaitHandle ShowInter(UIPanelType panelType, float delay, std::function<void()> complete);
    static void ShowVideo(UIPanelType panelType, std::function<void()> success, std::function<void()> fail);
    static void ShowVideo(UIPanelType panelType, bool isVideoBox, std::function<void()> success,
                          std::function<void()> fail);

private:
    static void RequestVideo(UIPanelType panelType, std::function<void()> success, std::function<void()> fail);
    static inline bool _bannerIsShow = false;
};

}  // namespace Harrowdale
