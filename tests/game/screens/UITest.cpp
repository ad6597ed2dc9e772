/*
 * Brings the UI framework, the blackboard, the archive and the data lists up by hand in Start,
 * then offers plain methods that open a panel, publish a message or change the archive. Assets
 * load asynchronously and reach the blackboard through completion callbacks, so they may still be
 * absent when Start returns. The panel methods go through UIManagerExtensions::OpenPanel, while
 * the event methods hand their message to EventKit and leave the effect to its listeners. A
 * second, separate driver does the same kind of hand check for localization.
 */
#include "tests/game/screens/UITest.h"

#include <string>

#include "engine/assets/Assets.h"
#include "engine/core/Application.h"
#include "engine/core/ComponentRegistration.h"
#include "engine/core/Debug.h"
#include "engine/core/Figment.h"
#include "engine/core/Screen.h"
#include "engine/core/SystemClock.h"
#include "framework/event/EventKit.h"
#include "framework/localize/Localize.h"
#include "game/screens/GameStartMessage.h"
#include "game/screens/GaragePanelMediator.h"
#include "game/screens/GetMoneyPanelMediator.h"
#include "game/screens/LoadingPanelMediator.h"
#include "game/screens/MainPanelMediator.h"
#include "game/screens/NetworkErrorPanelMediator.h"
#include "game/screens/SettingPanelMediator.h"
#include "game/screens/SettlementPanelMediator.h"
#include "game/screens/TaskPanelMediator.h"
#include "game/screens/TestPanelMediator.h"
#include "game/screens/UIManagerExtensions.h"
#include "game/screens/UIMessage.h"
#include "game/services/App.h"
#include "game/services/ArchiveKit.h"
#include "game/services/Blackboard.h"
#include "game/services/GameMessage.h"
#include "game/services/TaskManager.h"
#include "game/services/archive/Archive.h"
#include "ui/core/UIManger.h"
#include "ui/helpers/PointerHandleEvent.h"

using namespace Harrowdale;
using Harrowdale::UI::UIPanelType;

std::vector<BrindleEvent::ProxyPtr> UITest::eventProxies() {
    return {BrindleEvent::Proxy<GameStartMessage>([](const GameStartMessage&) { vessa::Debug::Log("收到游戏开始事件"); })};
}

void UITest::Start() {
    BrindleUI::UIManger::Initialize();
    vessa::Debug::Log("start");
    vessa::Figment* host = vessa::Figment::Create("Blackboard");
    // The blackboard has to be in place before the loads are started, because their callbacks
    // store the results through App::Blackboard().
    host->AddComponent<Harrowdale::Blackboard>().Initialize();
    auto core = vessa::Assets::LoadAssetAsync<AppCoreSource>("Assets/Project_Assets/FetchableBundleRes/AssetGroup/AppCoreSource.asset");
    core.Completed([](vessa::LoadHandle<AppCoreSource>& h) {
        App::Blackboard()->CoreSource = vessa::Ref<AppCoreSource>(h.Result());
        vessa::Debug::Log("加载AppCoreSource完成");
    });
    const std::string user = App::SDKUserID();
    vessa::Debug::Log("用户名：" + user);
    BrindleArchive::InitializeParams params;
    params.User = user;
    params.DateTimeNow = vessa::DateTime::Now();
    // User and time are filled in before Initialize takes them. The archive also has to be open
    // before ArchiveKit::UpdateDailyData runs further down.
    BrindleArchive::Archive::Initialize(params);
    BrindleArchive::Archive::Save();
    // Links localization to the UI: each announced language change is passed on to the UI manager.
    BrindleLocalize::Localize::OnLanguageChanged.Add([] { BrindleUI::UIManger::NoticeLanguageChanged(); });
    auto& pointer = figment().AddComponent<BrindleUI::PointerHandleEvent>();
    pointer.OnDragEvent.Add([](vessa::PointerEventData& e) {
        // The drag is logged as a share of the screen width: 108 pixels on a screen 1080 wide give
        // 0.1.
        vessa::Debug::Log("滑动" + std::to_string(e.delta.x / static_cast<float>(vessa::Screen::width())));
    });
    auto motos = vessa::Assets::LoadAssetAsync<vessa::DataAsset>(
        "Assets/Project_Assets/FetchableBundleRes/ScriptObjectAssets/Vehicle/AllMotoDetails.asset");
    motos.Completed([](vessa::LoadHandle<vessa::DataAsset>& h) {
        // A failed load leaves motoDetails as it was, so readers have to cope with an unset list.
        if (h.Status() == vessa::LoadStatus::Succeeded) App::Blackboard()->motoDetails = vessa::Ref<vessa::DataAsset>(h.Result());
    });
    auto riders = vessa::Assets::LoadAssetAsync<vessa::DataAsset>(
        "Assets/Project_Assets/FetchableBundleRes/ScriptObjectAssets/Characters/AllCharacterDetails.asset");
    riders.Completed([](vessa::LoadHandle<vessa::DataAsset>& h) {
        if (h.Status() == vessa::LoadStatus::Succeeded) App::Blackboard()->characterDetails = vessa::Ref<vessa::DataAsset>(h.Result());
    });
    ArchiveKit::UpdateDailyData();
    // Without a TaskManager instance no task dictionary is built and Start simply ends.
    if (TaskManager* tasks = TaskManager::Instance()) tasks->CreateTaskDictionary();
}

// The template argument names the panel script and the enum value the panel type; the two have to
// belong together here and in the methods below.
void UITest::OpenTest() {
    vessa::Debug::Log("打开测试面板");
    ::UIManagerExtensions::OpenPanel<UI::TestPanelMediator>(UIPanelType::TestPanel);
}
void UITest::OpenMainPanel() {
    vessa::Debug::Log("打开主页面板");
    ::UIManagerExtensions::OpenPanel<UI::MainPanelMediator>(UIPanelType::MainPanel);
}
void UITest::OpenLoadingPanel() {
    vessa::Debug::Log("打开加载页面板");
    ::UIManagerExtensions::OpenPanel<UI::LoadingPanelMediator>(UIPanelType::LoadingPanel);
}
void UITest::OpenSettlementPanel() {
    vessa::Debug::Log("打开结算面板");
    // Unlike the panels above, this one gets data: a first place with a reward of 100.
    UI::SettlementPanelMediator::OpenModel model;
    model.moneyReward = 100;
    model.rank = 1;
    ::UIManagerExtensions::OpenPanel<UI::SettlementPanelMediator>(UIPanelType::SettlementPanel, model);
}
void UITest::OpenSettingPanel() {
    vessa::Debug::Log("打开设置面板");
    ::UIManagerExtensions::OpenPanel<UI::SettingPanelMediator>(UIPanelType::SettingPanel);
}
void UITest::OpenNetworkErrorPanel() {
    vessa::Debug::Log("打开网络错误页面");
    NetworkErrorPanelMediator::OpenData data;
    // The callback just logs, so closing the panel opened from here resumes nothing.
    data.OnCloseDone = [] { vessa::Debug::Log("继续加载"); };
    ::UIManagerExtensions::OpenPanel<NetworkErrorPanelMediator>(UIPanelType::NetworkErrorPanel, data);
}
void UITest::OpenGaragePanel() {
    vessa::Debug::Log("打开车库页面");
    ::UIManagerExtensions::OpenPanel<GaragePanelMediator>(UIPanelType::GaragePanel);
}
void UITest::OpenTaskPanel() {
    vessa::Debug::Log("打开任务页面");
    ::UIManagerExtensions::OpenPanel<::TaskPanelMediator>(UIPanelType::TaskPanel);
}
void UITest::OpenGetMoneyPanel() {
    vessa::Debug::Log("打开获取金钱页面");
    ::UIManagerExtensions::OpenPanel<GetMoneyPanelMediator>(UIPanelType::GetMoneyPanel);
}
void UITest::AddPropSpeedUp() {
    // The archive is changed before the message goes out, so a listener that reads the count sees
    // the new one.
    ArchiveKit::AddPropSpeedUp(1);
    vessa::Debug::Log("当前加速道具数量：" + std::to_string(ArchiveKit::propSpeedUp()));
    BrindleEvent::EventKit::Publish(UIMessage::AddPropSpeedUp{});
}
void UITest::GameOver() { BrindleEvent::EventKit::Publish(GameOverMessage{}); }
// Adds to the balance, so calling it twice gives 2000 more.
void UITest::AddMoney1000() { ArchiveKit::AddMoney(1000, true); }
// Publishes UpdatePlayTimes; the collision message itself is sent by MotorCollision.
void UITest::Collision() { BrindleEvent::EventKit::Publish(TaskMessage::UpdatePlayTimes{}); }
void UITest::Victory() { BrindleEvent::EventKit::Publish(TaskMessage::GameVictory{}); }
void UITest::MotorCollision() { BrindleEvent::EventKit::Publish(TaskMessage::MotorCollision{}); }
void UITest::UpgradeMotor() { BrindleEvent::EventKit::Publish(TaskMessage::UpgradeMotor{}); }
void UITest::MotorAirborne() {
    TaskMessage::MotorAirborne m;
    // The other task messages here go out as constructed; this one carries a value, so it is set
    // before publishing.
    m.duration = 5.0f;
    BrindleEvent::EventKit::Publish(m);
}

void LocalizeTest::Start() {
    using BrindleLocalize::Localize;
    Localize::Build();
    Localize::FollowSystem([](vessa::SystemLanguage language) -> std::string {
        // The three Chinese variants share one text language, and a system language without a
        // case, such as German, falls to the English entry.
        switch (language) {
            case vessa::SystemLanguage::Chinese:
            case vessa::SystemLanguage::ChineseSimplified:
            case vessa::SystemLanguage::ChineseTraditional: return "简体中文";
            case vessa::SystemLanguage::Japanese: return "日文";
            default: return "英文";
        }
    });
    vessa::Debug::Log(Localize::Get("setting_panel_lab_title"));
    Localize::ChangeLanguage("Türkçe");
    // Subscribed after ChangeLanguage, so the switch to Türkçe above is not logged.
    Localize::OnLanguageChanged.Add([] { vessa::Debug::Log("语言切换了！"); });
}

VESSA_COMPONENT(UITest, "UITest")
VESSA_COMPONENT(LocalizeTest, "LocalizeTest")
