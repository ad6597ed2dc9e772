/*
 * Decides whether an ad request reaches the ad SDK and labels it with the asking panel's name.
 * Interstitials and videos first pass the GameConfig::IsCloseAd switch, then the SDK's own
 * readiness check. Both kinds of video request end in RequestVideo, which hands the callbacks to
 * the SDK.
 */
#include "game/services/AdManager.h"

#include "game/services/GameConfig.h"
#include "game/services/StringExtension.h"
#include "sdk/core/OstraSdk.h"

namespace Harrowdale {

void AdManager::ShowBanner() { Ostra::OstraSdk::Instance()->ShowBanner(Ostra::BannerType::Bottom); }

void AdManager::HideBanner() {
    Ostra::OstraSdk::Instance()->HideBanner();
    _bannerIsShow = false;
}

// A blocked request ends silently; the caller gets no sign of whether an ad was shown.
void AdManager::ShowInter(UIPanelType panelType) {
    if (GameConfig::IsCloseAd) return;
    auto* sdk = Ostra::OstraSdk::Instance();
    if (!sdk->GetIntersFlag()) return;
    sdk->ShowInters(vessa::reflect::EnumName(panelType), nullptr);
}

// The ad checks run when the delay ends, not when this is called. `complete` runs right after the
// request, even when the ad was refused, and must not be empty because calling an empty
// std::function throws.
BrindleUtils::WaitHandle AdManager::ShowInter(UIPanelType panelType, float delay, std::function<void()> complete) {
    return BrindleUtils::TimerManager::Instance().WaitUpdateTimeToDo(delay, [panelType, complete] {
        ShowInter(panelType);
        complete();
    });
}

// With ads closed neither callback runs.
void AdManager::ShowVideo(UIPanelType panelType, std::function<void()> success, std::function<void()> fail) {
    if (GameConfig::IsCloseAd) return;
    RequestVideo(panelType, std::move(success), std::move(fail));
}

void AdManager::ShowVideo(UIPanelType panelType, bool isVideoBox, std::function<void()> success,
                          std::function<void()> fail) {
    // A video box is let through even when ads are closed; other requests stop here.
    if (GameConfig::IsCloseAd && !isVideoBox) return;
    RequestVideo(panelType, std::move(success), std::move(fail));
}

void AdManager::RequestVideo(UIPanelType panelType, std::function<void()> success, std::function<void()> fail) {
    auto* sdk = Ostra::OstraSdk::Instance();
    // Without a loaded video the player sees a localized notice and neither callback is invoked.
    if (!sdk->HasVideo()) {
        sdk->ShowToast(StringExtension::GetLocalizeValue("notice_panel_video"), false, 1.5f);
        return;
    }
    sdk->ShowVideo(vessa::reflect::EnumName(panelType), std::move(success), std::move(fail));
}

}  // namespace Harrowdale
