/*
 * Runs the nitro button as a state machine with the states none, owned and in use. None and owned
 * follow the saved count; in use is entered through StartBoost and left when the countdown ends,
 * when an accident is reported or when Init resets the button. Race messages leave a copy of the
 * statistics here, and that copy and the racer's own flags decide whether a tap is refused.
 * UpdateState has to run before the icon and the labels are refreshed, because both are drawn from
 * the state.
 */
#include "game/screens/PropItemMediator.h"

#include <string>

#include "engine/core/ComponentRegistration.h"
#include "game/screens/ButtonClicks.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "game/racing/LevelManager.h"
#include "game/racing/racers/MainCharacterController.h"
#include "game/screens/UIKit.h"
#include "game/screens/UIMessage.h"
#include "game/services/AdManager.h"
#include "game/services/ArchiveKit.h"
#include "game/services/Sounds.h"

namespace Harrowdale::UI {

std::vector<BrindleEvent::ProxyPtr> PropItemMediator::eventProxies() {
    vessa::Ref<PropItemMediator> self(this);
    return {BrindleEvent::Proxy<UIMessage::AddPropSpeedUp>([self](const UIMessage::AddPropSpeedUp&) {
                // A count that changes during a boost is skipped here; the end of the countdown
                // reads it again.
                if (!self || self->_state == PropItemState::Using) return;
                self->UpdateState();
                self->RefreshIcon();
                self->RefreshUI();
            }),
            BrindleEvent::Proxy<GameMessage::GameStatistics>([self](const GameMessage::GameStatistics& m) {
                if (!self) return;
                self->_gameStatistics = m;
                // An accident takes the button out of the in-use state at once, which also stops
                // the countdown in Update.
                if (!m.isAccidented) return;
                self->UpdateState();
                self->RefreshUI();
                self->RefreshIcon();
            })};
}

void PropItemMediator::OnInitialize() {
    ViewObject()->CreateView(_ui);
    WireClicks(*this, &PropItemMediator::OnBtnClick, {_ui->PropItemButton.get()});
}

int32_t PropItemMediator::propNum() const { return ArchiveKit::propSpeedUp(); }

bool PropItemMediator::_isCommonState() const {
    return !_gameStatistics.isAccelerateBuffVaild && !_gameStatistics.isEndReach && !_gameStatistics.isNitrogenAccelerateing;
}

void PropItemMediator::UpdateState() { _state = propNum() > 0 ? PropItemState::Owned : PropItemState::None; }

void PropItemMediator::Init() {
    // Flags left from the previous race would make Refused turn down the first taps of the new
    // one.
    _gameStatistics = {};
    UpdateState();
    if (_ui->ImgPropProgress) _ui->ImgPropProgress->figment().SetActive(false);
    if (_ui->ImgVideoIcon) _ui->ImgVideoIcon->SetActive(false);
    if (_ui->TxtPropNum) _ui->TxtPropNum->figment().SetActive(false);
    RefreshIcon();
    RefreshUI();
}

void PropItemMediator::RefreshIcon() {
    if (_ui->ImgPropIcon)
        _ui->ImgPropIcon->SetSprite(UIKit::GetIcon(_state == PropItemState::None ? "img_Nitrogen02" : "img_Nitrogen01"));
}

void PropItemMediator::RefreshUI() {
    if (_ui->ImgVideoIcon) _ui->ImgVideoIcon->SetActive(_state == PropItemState::None);
    if (_ui->TxtPropNum) {
        // The number stays visible during a boost; it gives way to the video icon only in the none
        // state.
        _ui->TxtPropNum->figment().SetActive(_state != PropItemState::None);
        _ui->TxtPropNum->SetText(std::to_string(propNum()));
    }
    if (_ui->ImgPropProgress) _ui->ImgPropProgress->figment().SetActive(_state == PropItemState::Using);
}

void PropItemMediator::OnBtnClick(vessa::Button*) {
    Sounds::Instance().Play(SoundName::Button);
    switch (_state) {
    case PropItemState::Using: break;
    case PropItemState::Owned: UseProp(); break;
    case PropItemState::None: BuyPropByVideo(); break;
    }
}

bool PropItemMediator::Refused() const {
    LevelManager* manager = LevelManager::Instance();
    // The racer is asked directly because the copied statistics are only as recent as the last
    // message. Without a level manager or racer, the copy alone decides.
    if (const MainCharacterController* racer = manager ? manager->mainCharacterController.get() : nullptr) {
        if (racer->isAccidented || racer->isAccelerateBuffVaild || racer->isEndReach || racer->isNitrogenAccelerateing)
            return true;
    }
    return !_isCommonState();
}

void PropItemMediator::StartBoost() {
    _state = PropItemState::Using;
    LevelManager* manager = LevelManager::Instance();
    if (MainCharacterController* racer = manager ? manager->mainCharacterController.get() : nullptr)
        racer->StartNitrogenBuffCoroutine(static_cast<float>(_durationTime));
    RefreshUI();
    _countdown = 1;
    if (_ui->ImgPropProgress) _ui->ImgPropProgress->SetFillAmount(_countdown);
}

void PropItemMediator::UseProp() {
    const GameMessage::GameStatistics& s = _gameStatistics;
    auto text = [](bool b) { return std::string(b ? "True" : "False"); };
    vessa::Debug::Log("使用道具----------  " + text(s.isInvincible) + " " + text(s.isAccidented) + "  " +
                      text(s.isAccelerateBuffVaild) + "   " + text(s.isEndReach) + "  " + text(s.isNitrogenAccelerateing));
    // The count is read again because the state may have been set before the count last changed.
    if (Refused() || propNum() <= 0) return;
    // The nitro is taken before the boost starts, so the refresh inside StartBoost shows the new
    // number: with 3 saved, the label reads 2.
    ArchiveKit::AddPropSpeedUp(-1);
    StartBoost();
    vessa::Debug::Log("正常使用道具");
}

void PropItemMediator::BuyPropByVideo() {
    if (Refused()) return;
    vessa::Ref<PropItemMediator> self(this);
    AdManager::ShowVideo(UIPanelType::GamePanel, [self] {
        // The reward is saved before the check on the button, so the two nitros are kept even if
        // the button is gone when the video ends.
        ArchiveKit::AddPropSpeedUp(2);
        if (!self) return;
        self->UpdateState();
        self->RefreshIcon();
        self->RefreshUI();
    }, nullptr);
}

void PropItemMediator::UsePropByVideo() {
    if (Refused()) return;
    vessa::Ref<PropItemMediator> self(this);
    AdManager::ShowVideo(UIPanelType::GamePanel, [self] {
        if (!self) return;
        // Here the boost itself is the reward: the saved count is neither checked nor changed.
        self->StartBoost();
        vessa::Debug::Log("看视频使用道具");
    }, nullptr);
}

void PropItemMediator::Update() {
    if (_state != PropItemState::Using) return;
    // The ring runs from 1 to 0 over the duration: at 5 s, a frame of 0.02 s takes off 0.004, so
    // it empties after about 250 frames.
    _countdown -= vessa::Time::deltaTime() / static_cast<float>(_durationTime);
    if (_ui->ImgPropProgress) _ui->ImgPropProgress->SetFillAmount(_countdown);
    if (_countdown > 0) return;
    // The saved count picks the next state: after the last nitro it is none, and the video icon
    // comes back.
    UpdateState();
    RefreshUI();
    RefreshIcon();
}

}  // namespace Harrowdale::UI

VESSA_COMPONENT(Harrowdale::UI::PropItemMediator, "Harrowdale.UI.PropItemMediator")
