/*
 * Drives the splash screen from its first empty bar to the main panel. Other code moves it either
 * by calling SetProcess directly or by sending the splash messages handled here, and both paths
 * end in the same method. Once progress reaches 1, the exit is started a single time and finishes
 * after a delay.
 */
#include "game/startup/SplashPanelController.h"

#include <string>

#include "engine/canvas/Image.h"
#include "engine/core/ComponentRegistration.h"
#include "engine/core/Debug.h"
#include "engine/core/Screen.h"
#include "framework/event/EventKit.h"
#include "game/screens/MainPanelMediator.h"
#include "game/screens/UIManagerExtensions.h"
#include "game/screens/UIMessage.h"
#include "game/services/Sounds.h"
#include "game/services/TrackEventManager.h"

namespace Harrowdale {

using namespace UI;

void SplashPanelController::Initialize() {
    if (!View) throw std::runtime_error("SplashPanelController has no view");
    View->CreateView(UI);
    const float ratio = static_cast<float>(vessa::Screen::width()) / static_cast<float>(vessa::Screen::height());
    // Screens narrower than 9:16 get a square background as tall as the scaled canvas: 1080 x 2400
    // pixels give a ratio of 0.45 and a side of 1080 / 0.45 = 2400. Wider screens keep the
    // template's size.
    if (ratio < 0.5625f && UI->Bg) {
        const float side = DESIGN_WIDTH / ratio;
        UI->Bg->SetSizeDelta(vessa::Vector2(side, side));
    }
    BrindleEvent::EventOperation copy = EventOperation;
    copy.Register(*this);
    SetProcess(0);
}

std::vector<BrindleEvent::ProxyPtr> SplashPanelController::eventProxies() {
    using BrindleEvent::Proxy;
    // The handlers test this reference first, because a message can arrive when the panel is gone.
    vessa::Ref<SplashPanelController> self(this);
    return {
        Proxy<UIMessage::SetSplashLoadingTxt>([self](const UIMessage::SetSplashLoadingTxt& m) {
            if (self && self->UI && self->UI->TxtLoading) self->UI->TxtLoading->SetText(m.Tips);
        }),
        Proxy<UIMessage::SetSplashProcess>([self](const UIMessage::SetSplashProcess& m) {
            if (self) self->SetProcess(m.Process);
        }),
    };
}

void SplashPanelController::OnDestroy() { EventOperation.Release(); }

void SplashPanelController::SetProcess(float p) {
    _process = p;
    std::vector<vessa::Image*> items;
    if (UI && UI->ProgressItemContainer) items = UI->ProgressItemContainer->GetComponentsInChildren<vessa::Image>();
    const int n = static_cast<int>(items.size());
    // The percentage is cut, not rounded, so 0.999 reads 99%.
    if (UI && UI->TxtPercent) UI->TxtPercent->SetText(std::to_string(static_cast<int>(p * 100.f)) + "%");
    const int lit = static_cast<int>(static_cast<float>(n) * p);
    // With 10 items and p = 0.5, lit is 5 and items 0 to 5 take the loaded colour. The p > 0 test
    // keeps item 0 unlit on an empty bar.
    for (int i = 0; i < n; ++i) items[i]->SetColor(i <= lit && p > 0 ? _loadedColor : _defaultColor);
    if (p >= 1) LeaveSplash();
}

void SplashPanelController::LeaveSplash() {
    // The tween's last step, a splash message and any later setter all see 1: the way out is one.
    if (_leaving) return;
    // Set before the wait begins, so calls arriving during that second return early.
    _leaving = true;
    Sounds::Instance().Play(SoundName::MotoLaunch);
    vessa::Ref<SplashPanelController> self(this);
    BrindleUtils::TimerManager::Instance().WaitUpdateTimeToDo(1.f, [self] {
        if (!self) return;
        vessa::Transform* parent = self->transform().parent();
        vessa::Transform* holder = parent ? parent->parent() : nullptr;
        if (holder) holder->figment().SetActive(false);
        else vessa::Debug::LogError("SplashPanelController: no object two levels up to hide the splash");
        UIManagerExtensions::OpenPanel<MainPanelMediator>(UIPanelType::MainPanel);
        Mossgate::LevelEvent::Send(Mossgate::LevelEvent::ConditionType::show);
    });
}

}  // namespace Harrowdale

VESSA_COMPONENT(Harrowdale::SplashPanelController, "Harrowdale.SplashPanelController", (View))
