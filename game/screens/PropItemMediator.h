#pragma once
// The in-race nitro button: uses a saved nitro (a 5 s boost with a countdown ring), or with none
// left offers two for a rewarded video; refused while the racer crashes, rides a belt boost, has
// passed the finish or boosts already.
#include <memory>
#include <vector>

#include "BrindleUIExport/PropItem.h"
#include "game/services/GameMessage.h"
#include "ui/core/UIComponent.h"

namespace Harrowdale::UI {

class PropItemMediator : public BrindleUI::UIComponent {
public:
    enum class PropItemState : int32_t { Using = 0, Owned = 1, None = 2 };
    enum class PropType : int32_t { SpeedUp = 0 };

    std::vector<BrindleEvent::ProxyPtr> eventProxies() override;

    // Reset for a new race.
    void Init();
    void UseProp();
    void BuyPropByVideo();
    void UsePropByVideo();
    void RefreshIcon();
    void RefreshUI();
    // The state from the saved count.
    void UpdateState();
    void OnBtnClick(vessa::Button* button);
    void Update() override;

    bool _isCommonState() const;
    int32_t propNum() const;
    bool isOwned() const { return _state == PropItemState::Owned; }
    bool isUsing() const { return _state == PropItemState::Using; }
    PropItemState state() const { return _state; }
    float countdown() const { return _countdown; }
    BrindleUIExport::PropItem& view() const { return *_ui; }

protected:
    void OnInitialize() override;

private:
    std::unique_ptr<BrindleUIExport::PropItem> _ui;
    GameMessage::GameStatistics _gameStatistics;
    PropItemState _state = PropItemState::None;
    PropType _propType = PropType::SpeedUp;
    int _durationTime = 5;
    float _countdown = 0;

    bool Refused() const;
    void StartBoost();
};

}  // namespace Harrowdale::UI
