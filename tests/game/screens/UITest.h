#pragma once
// The UI test driver: starts the UI framework, the blackboard, the save archive and the data lists
// without the start-up sequence, and offers operations (for the buttons of a UI test scene) that
// open each panel and send task and money events.
#include <vector>

#include "engine/core/Component.h"
#include "framework/event/EventOperation.h"
#include "game/screens/GameStartMessage.h"

class UITest : public vessa::Behaviour, public BrindleEvent::IEventOperation {
public:
    BrindleEvent::EventOperation EventOperation;
    BrindleEvent::EventOperation eventOperation() const override { return EventOperation; }
    void SetEventOperation(BrindleEvent::EventOperation op) override { EventOperation = op; }
    // Listed, but the driver never registers with the event kit, so it never runs.
    std::vector<BrindleEvent::ProxyPtr> eventProxies() override;

    void Start() override;

    void OpenTest();
    void OpenMainPanel();
    void OpenLoadingPanel();
    void OpenSettlementPanel();
    void OpenSettingPanel();
    void OpenNetworkErrorPanel();
    void OpenGaragePanel();
    void OpenTaskPanel();
    void OpenGetMoneyPanel();
    void AddPropSpeedUp();
    void GameOver();
    void AddMoney1000();
    void Collision();
    void Victory();
    void MotorCollision();
    void UpgradeMotor();
    void MotorAirborne();
};

// The localization test driver: builds the service, follows the system language, reads a text,
// switches to a language and listens for later switches.
class LocalizeTest : public vessa::Behaviour {
public:
    void Start() override;
};
