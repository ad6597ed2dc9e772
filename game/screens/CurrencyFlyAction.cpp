/*
 * Reacts to changes of one saved amount by flying icons to its counter and counting the label up,
 * or by just recounting after a loss. The archive events arrive through the proxies and meet in
 * OnChange, which drops the kinds this counter does not show. AddAction then launches the icons
 * and schedules the count through one wait handle, so a newer gain replaces the pending count of
 * an older one. Awake has to run first, because it creates the number tween that AddAction uses
 * without a test.
 */
#include "game/screens/CurrencyFlyAction.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/anim/Tween.h"
#include "engine/core/ComponentRegistration.h"
#include "engine/core/RefJson.h"
#include "engine/core/Random.h"
#include "framework/event/EventKit.h"
#include "game/services/ArchiveKit.h"
#include "game/services/GameMessage.h"
#include "game/services/Sounds.h"
#include "game/services/StringExtension.h"

namespace Harrowdale {

void CurrencyFlyAction::Awake() {
    EventOperation.Register(*this);
    _currencyNumTween = std::make_unique<TweenInt>(txtCurrency.get(), false);
}

void CurrencyFlyAction::OnDestroy() {
    EventOperation.Release();
    // Cancels a count still waiting to start when the object goes.
    if (_waitAction) _waitAction->ClearAction();
}

std::vector<BrindleEvent::ProxyPtr> CurrencyFlyAction::eventProxies() {
    // The handlers hold a reference they can test, so an event that arrives after this object is
    // gone does nothing.
    vessa::Ref<CurrencyFlyAction> self(this);
    return {BrindleEvent::Proxy<ArchiveMessage::OnMoneyChanged>([self](const ArchiveMessage::OnMoneyChanged& m) {
                if (self) self->OnMoneyChange(m.changedNum);
            }),
            BrindleEvent::Proxy<ArchiveMessage::OnPropShieldChanged>([self](const ArchiveMessage::OnPropShieldChanged& m) {
                if (self) self->OnShiedChange(m.changedNum);
            }),
            BrindleEvent::Proxy<ArchiveMessage::OnPropSpeedUpChanged>([self](const ArchiveMessage::OnPropSpeedUpChanged& m) {
                if (self) self->OnNitroChange(m.changedNum);
            })};
}

void CurrencyFlyAction::OnMoneyChange(int32_t changedNum) { OnChange(AnimationType::Money, changedNum); }
void CurrencyFlyAction::OnShiedChange(int32_t changedNum) { OnChange(AnimationType::Shied, changedNum); }
void CurrencyFlyAction::OnNitroChange(int32_t changedNum) { OnChange(AnimationType::Nitro, changedNum); }

void CurrencyFlyAction::OnChange(AnimationType type, int32_t changedNum) {
    if (animationType != type) return;
    // A loss flies no icons and recounts to the saved total in 0.3 s. A change of 0 goes to
    // AddAction, which returns at once.
    if (changedNum >= 0) AddAction(changedNum, type);
    else if (_currencyNumTween) _currencyNumTween->TweenTo(SavedTotal(type), 0.3f);
}

int32_t CurrencyFlyAction::SavedTotal(AnimationType type) {
    switch (type) {
    case AnimationType::Nitro: return ArchiveKit::propSpeedUp();
    case AnimationType::Shied: return ArchiveKit::propShield();
    case AnimationType::Money: return ArchiveKit::money();
    default: return 0;
    }
}

vessa::Vector3 CurrencyFlyAction::GetStartPosition() const {
    // With either transform unset, icons start at the world origin.
    if (!flyIconParent || !flyStartPostionTransform) return {0, 0, 0};
    return flyIconParent->TransformPoint(flyStartPostionTransform->InverseTransformPoint(flyStartPostionTransform->position()));
}

void CurrencyFlyAction::AddAction(int32_t num, AnimationType type) {
    if (num <= 0) return;
    // One icon per 20 units, rounded up and capped: 1 and 20 give one icon, 21 gives two, 400 and
    // anything above give twenty.
    int count = static_cast<int>(std::clamp(std::ceil(static_cast<double>(num) / 20.0), 0.0, 20.0));
    // The saved total already includes the gain, so the label counts to this value and `num` is
    // not added again.
    int32_t target = SavedTotal(type);
    // The counter label holds a plain decimal integer; stop it where it stands.
    _currencyNumTween->ResetValue(txtCurrency ? std::stoi(txtCurrency->text()) : 0);
    const vessa::Template* prefab = flyIconPrefab.get();
    // A missing prefab or parent skips the icons, but the counter below still moves to its new
    // total.
    for (int i = 0; prefab && flyIconParent && i < count; ++i) {
        vessa::Figment* icon = vessa::Instantiate(*prefab, flyIconParent.get());
        vessa::Vector3 start = GetStartPosition();
        icon->transform().SetPosition(start);
        icon->transform().SetLocalScale({0.8f * size, 0.8f * size, 0.8f});
        icon->SetActive(true);
        vessa::Vector3 control{start.x + static_cast<float>(vessa::Random::Range(-1, 2)),
                               start.y + static_cast<float>(vessa::Random::Range(0, 2)), 0};
        // Without a target the path ends where it began, and the icon still goes through its sound
        // and removal.
        vessa::Vector3 end = flyTarget ? flyTarget->position() : start;
        std::vector<vessa::Vector3> points = BezierUtil::Bezier2Path(start, control, end, 20);
        // The random draw varies the flight so that icons do not all land together: 6 gives 0.48 s
        // and 10 gives 0.8 s.
        float duration = static_cast<float>(vessa::Random::Range(6, 11)) * 0.8f / 10.f;
        vessa::Ref<vessa::Figment> ref(icon);
        vessa::Sequence s = vessa::Tweens::NewSequence();
        s.Append(vessa::Tweens::Path(icon->transform(), points, duration, vessa::PathType::Linear, 10).SetEase(vessa::Ease::InSine));
        // Appended behind the path, so it runs on arrival. The icon is tested first, since it may
        // have been destroyed in flight.
        s.AppendCallback([ref] {
            if (!ref) return;
            ref->SetActive(false);
            if (Sounds::HasInstance()) Sounds::Instance().Play(SoundName::cashget);
            vessa::Object::Destroy(ref.get());
        });
        s.SetTarget(icon);
    }
    // Gains close together share one count. With gains at 0 s and 0.3 s, the wait due at 0.5 s is
    // dropped and the label starts at 0.8 s towards the later total.
    if (_waitAction) _waitAction->ClearAction();
    _currencyNumTween->ClearTween();
    vessa::Ref<CurrencyFlyAction> self(this);
    _waitAction = BrindleUtils::TimerManager::Instance().WaitUpdateTimeToDo(0.5f, [self, target] {
        if (self && self->_currencyNumTween) self->_currencyNumTween->TweenTo(target, 0.5f);
    });
}

}  // namespace Harrowdale

VESSA_ENUM(Harrowdale::CurrencyFlyAction::AnimationType, "Harrowdale.CurrencyFlyAction.AnimationType", (None, Money, Shied, Nitro))
VESSA_COMPONENT(Harrowdale::CurrencyFlyAction, "Harrowdale.CurrencyFlyAction",
                (flyIconPrefab, flyTarget, flyIconParent, flyStartPostionTransform, txtCurrency, animationType, size))
