/*
 * Drives the loading bar from progress messages until it hands over to the main panel. A progress
 * value starts a tween in OnProcessChanged, the tween writes through SetBarProcess, and
 * SetBarProcess repaints the segments and the percentage and begins the leaving sequence once the
 * value reaches 1. BeforeShow resets the bar and _leaving, which lets that sequence run again on
 * the next showing. A Finishloading message closes the panel directly, without opening the main
 * panel.
 */
#include "game/screens/LoadingPanelMediator.h"

#include <string>

#include "engine/core/ComponentRegistration.h"
#include "BrindleLocalize/LocalizeKeys.h"
#include "framework/localize/Localize.h"
#include "game/screens/MainPanelMediator.h"
#include "game/screens/UIManagerExtensions.h"
#include "game/screens/UIMessage.h"
#include "game/services/Sounds.h"
#include "game/services/TrackEventManager.h"
#include "ui/core/UIManger.h"

namespace Harrowdale::UI {

std::vector<BrindleEvent::ProxyPtr> LoadingPanelMediator::eventProxies() {
    vessa::Ref<LoadingPanelMediator> self(this);
    return {BrindleEvent::Proxy<UIMessage::RefreshLoadingProgressUI>([self](const UIMessage::RefreshLoadingProgressUI& m) {
                if (self) self->OnProcessChanged(m.Process);
            }),
            BrindleEvent::Proxy<UIMessage::Finishloading>([](const UIMessage::Finishloading&) {
                BrindleUI::UIManger::ClosePanel<LoadingPanelMediator>();
            })};
}

void LoadingPanelMediator::OnInitialize() { ViewObject()->CreateView(_ui); }

void LoadingPanelMediator::LoadStaticLocalizeInfo() {
    if (_ui->TxtLoading) _ui->TxtLoading->SetText(BrindleLocalize::Localize::Get(BrindleLocalize::LocalizeKeys::loading_panel_lab_loading));
}

void LoadingPanelMediator::BeforeShow() {
    UIPanel::BeforeShow();
    if (_ui->spine) _ui->spine->SetActive(true);
    _loadingProgress = 0;
    _leaving = false;
    SetBarProcess(0);
}

void LoadingPanelMediator::OnProcessChanged(float process) {
    // The old tween has to stop first, or two tweens would write _process at once. The new one
    // takes its start from _process: with the bar at 0.4, a new value of 0.7 moves it from 0.4 to
    // 0.7 instead of restarting at 0.
    tweenLoadingBar.Kill();
    vessa::Ref<LoadingPanelMediator> self(this);
    tweenLoadingBar = vessa::Tweens::To([self] { return self ? self->_process : 0.f; },
                                        [self](float v) {
                                            if (self) self->SetBarProcess(v);
                                        },
                                        process, _tWEEN_PROCESS_DURATION);
    tweenLoadingBar.SetTarget(this);
}

void LoadingPanelMediator::SetBarProcess(float p) {
    _process = p;
    std::vector<vessa::Image*> segments;
    if (_ui->ProgressItemContainer) segments = _ui->ProgressItemContainer->GetComponentsInChildren<vessa::Image>(false);
    if (_ui->TxtPercent) _ui->TxtPercent->SetText(std::to_string(static_cast<int>(p * 100)) + "%");
    // With 10 segments and p at 0.25, lit is 2 and indices 0 to 2 take the loaded colour. The p >
    // 0 test below keeps index 0 dark while nothing is loaded.
    int lit = static_cast<int>(static_cast<float>(segments.size()) * p);
    for (size_t i = 0; i < segments.size(); ++i)
        SetColor(*segments[i], static_cast<int>(i) <= lit && p > 0 ? _loadedColor : _defaultColor);
    if (p < 1 || _leaving) return;
    _leaving = true;
    Sounds::Instance().Play(SoundName::MotoLaunch);
    // The callback captures nothing and closes the panel by its type, so it does not depend on
    // this object still existing a second later.
    _leave = BrindleUtils::TimerManager::Instance().WaitUpdateTimeToDo(1.f, [] {
        BrindleUI::UIManger::ClosePanel<LoadingPanelMediator>();
        ::UIManagerExtensions::OpenPanel<MainPanelMediator>(UIPanelType::MainPanel);
        Mossgate::LevelEvent::Send(Mossgate::LevelEvent::ConditionType::show);
    });
}

void LoadingPanelMediator::SetColor(vessa::Image& image, const std::array<int, 4>& colour) {
    image.SetColor({colour[0] / 255.f, colour[1] / 255.f, colour[2] / 255.f, colour[3] / 255.f});
}

void LoadingPanelMediator::ReSetLoading() {
    _loadingProgress = 0;
    SetBarProcess(0);
}

void LoadingPanelMediator::BeforeHide() {
    if (_ui->spine) _ui->spine->SetActive(false);
}

void LoadingPanelMediator::AfterHide() { tweenLoadingBar.Kill(); }

}  // namespace Harrowdale::UI

VESSA_COMPONENT(Harrowdale::UI::LoadingPanelMediator, "Harrowdale.UI.LoadingPanelMediator")
