#pragma once
// Coins (or nitro, or shields) flying from a start point to their counter when the saved amount
// grows, then the counter counting up to the new total.
#include <memory>

#include "engine/assets/Assets.h"
#include "engine/canvas/Inkline.h"
#include "framework/event/EventOperation.h"
#include "framework/utils/TimerManager.h"
#include "game/screens/TweenInt.h"

namespace Harrowdale {

class CurrencyFlyAction : public vessa::Behaviour, public BrindleEvent::IEventOperation {
public:
    enum class AnimationType : int32_t { None = 0, Money = 1, Shied = 2, Nitro = 3 };

    vessa::AssetRef<vessa::Template> flyIconPrefab;
    vessa::Ref<vessa::Transform> flyTarget;
    vessa::Ref<vessa::Transform> flyIconParent;
    vessa::Ref<vessa::Transform> flyStartPostionTransform;
    vessa::Ref<vessa::Inkline> txtCurrency;
    AnimationType animationType = AnimationType::Money;
    float size = 1;

    BrindleEvent::EventOperation EventOperation;

    void Awake() override;
    void OnDestroy() override;

    BrindleEvent::EventOperation eventOperation() const override { return EventOperation; }
    void SetEventOperation(BrindleEvent::EventOperation op) override { EventOperation = op; }
    std::vector<BrindleEvent::ProxyPtr> eventProxies() override;

    // Flies ceil(num / 20) icons (1 to 20) and, 0.5 s later, counts up to the saved total.
    void AddAction(int32_t num, AnimationType type);
    void OnMoneyChange(int32_t changedNum);
    void OnShiedChange(int32_t changedNum);
    void OnNitroChange(int32_t changedNum);
    // The icon parent's origin, in world space.
    vessa::Vector3 GetStartPosition() const;
    void ChangeFlyIconParent(vessa::Transform* parent) { flyIconParent = parent; }
    void ChangeFlyStartPostionTransform(vessa::Transform* start) { flyStartPostionTransform = start; }

    TweenInt* currencyNumTween() const { return _currencyNumTween.get(); }

private:
    std::unique_ptr<TweenInt> _currencyNumTween;
    BrindleUtils::WaitHandle _waitAction;

    void OnChange(AnimationType type, int32_t changedNum);
    static int32_t SavedTotal(AnimationType type);
};

}  // namespace Harrowdale
