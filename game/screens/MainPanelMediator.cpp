/*
 * Switches one panel between home screen and race display and feeds both from messages. _gameStart
 * is the shared state: GameStart sets it, OnGameOver clears it, and RefreshUI shows either MainUI
 * or GameUI to match. A start message passes through OnGameStartGate, which leads either to
 * GameStart or to the prop offer, while speed, progress and rank messages go to their own
 * handlers. Those handlers use the tween helpers without a null check, so OnInitialize has to run
 * before them.
 */
#include "game/screens/MainPanelMediator.h"

#include <string>

#include "engine/core/ComponentRegistration.h"
#include "game/screens/ButtonClicks.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "framework/event/EventKit.h"
#include "BrindleLocalize/LocalizeKeys.h"
#include "framework/localize/Localize.h"
#include "framework/table/TableHelper.h"
#include "framework/utils/TimerManager.h"
#include "game/racing/LevelManager.h"
#include "game/screens/DeBugPanelMediator.h"
#include "game/screens/GameStartMessage.h"
#include "game/screens/GaragePanelMediator.h"
#include "game/screens/MainPropPanelMediator.h"
#include "game/screens/PropItemMediator.h"
#include "game/screens/RankFormat.h"
#include "game/screens/SettingPanelMediator.h"
#include "game/screens/ShieldPropItem.h"
#include "game/screens/ShopPanelMediator.h"
#include "game/screens/SignInPanelMediator.h"
#include "game/screens/TaskPanelMediator.h"
#include "game/screens/UIManagerExtensions.h"
#include "game/screens/UIMessage.h"
#include "game/services/AdManager.h"
#include "game/services/App.h"
#include "game/services/ArchiveKit.h"
#include "game/services/Blackboard.h"
#include "game/services/GameConfig.h"
#include "game/services/GameMessage.h"
#include "game/services/Sounds.h"
#include "game/services/TaskManager.h"
#include "game/services/TrackEventManager.h"
#include "ui/core/UIManger.h"

namespace Harrowdale::UI {

using Panel = Project_Assets::Scripts::UI::Panel::MainPropPanelMediator;

std::vector<BrindleEvent::ProxyPtr> MainPanelMediator::eventProxies() {
    using BrindleEvent::Proxy;
    vessa::Ref<MainPanelMediator> self(this);
    // Wraps a handler so that it runs only while the panel reference is still set. The handlers
    // can therefore take the panel by reference and use it without testing it themselves.
    auto on = [self](auto fn) {
        return [self, fn](const auto& m) {
            if (self) fn(*self, m);
        };
    };
    return {
        Proxy<GameMessage::GameStart>(on([](MainPanelMediator& p, const GameMessage::GameStart&) { p.OnGameStartGate(); })),
        Proxy<GameMessage::GameOver>(on([](MainPanelMediator& p, const GameMessage::GameOver&) { p.OnGameOver(); })),
        Proxy<UIMessage::RefreshMotoSpeedUI>(
            on([](MainPanelMediator& p, const UIMessage::RefreshMotoSpeedUI& m) { p.OnSpeed(m.speed, m.maxSpeed); })),
        Proxy<UIMessage::RefreshGameProgressUI>(
            on([](MainPanelMediator& p, const UIMessage::RefreshGameProgressUI& m) { p.OnProgress(m.gameProgress); })),
        Proxy<UIMessage::RefreshRankUI>(on([](MainPanelMediator& p, const UIMessage::RefreshRankUI& m) { p.OnRank(m.rankNum); })),
        Proxy<UIMessage::GarageStartGame>(on([](MainPanelMediator& p, const UIMessage::GarageStartGame&) {
            vessa::Debug::Log("车库开始游戏");
            // A start from the garage calls GameStart directly and skips the prop offer that
            // OnGameStartGate may put in front of a race.
            p.GameStart();
        })),
        Proxy<UIMessage::OnTaskPanelClosed>(on([](MainPanelMediator& p, const UIMessage::OnTaskPanelClosed&) { p.RefreshTaskRedDot(); })),
        Proxy<ArchiveMessage::OnMoneyChanged>(on([](MainPanelMediator& p, const ArchiveMessage::OnMoneyChanged&) {
            if (p._ui->TxtMoney) p._ui->TxtMoney->SetText(std::to_string(ArchiveKit::money()));
        })),
        Proxy<ArchiveMessage::OnPropShieldChanged>(on([](MainPanelMediator& p, const ArchiveMessage::OnPropShieldChanged&) {
            if (p._ui->TxtShieldNum) p._ui->TxtShieldNum->SetText(std::to_string(ArchiveKit::propShield()));
            if (p._ui->ShieldPropItemShieldPropItem) p._ui->ShieldPropItemShieldPropItem->UpdateUI();
        })),
        Proxy<ArchiveMessage::OnPropSpeedUpChanged>(on([](MainPanelMediator& p, const ArchiveMessage::OnPropSpeedUpChanged&) {
            if (p._ui->TxtSpeedUpNum) p._ui->TxtSpeedUpNum->SetText(std::to_string(ArchiveKit::propSpeedUp()));
            if (p._propItemMediator) p._propItemMediator->Init();
        })),
    };
}

float MainPanelMediator::SpeedFill(int32_t speed, int32_t maxSpeed) {
    // A top speed of zero or less returns early, which also keeps the division below from dividing
    // by zero.
    if (maxSpeed <= 0) return SpeedMinProgress;
    // The ratio is squeezed into the visible part of the gauge: speed 60 of 120 gives 0.5 * 0.8 +
    // 0.11 = 0.51.
    return static_cast<float>(static_cast<double>(speed) / static_cast<double>(maxSpeed)) * (SpeedMaxProgress - SpeedMinProgress) +
           SpeedMinProgress;
}

// Fills the three labels once at creation; after that the archive message handlers in eventProxies
// rewrite each one when its count changes.
void MainPanelMediator::WriteCounts() {
    if (_ui->TxtMoney) _ui->TxtMoney->SetText(std::to_string(ArchiveKit::money()));
    if (_ui->TxtSpeedUpNum) _ui->TxtSpeedUpNum->SetText(std::to_string(ArchiveKit::propSpeedUp()));
    if (_ui->TxtShieldNum) _ui->TxtShieldNum->SetText(std::to_string(ArchiveKit::propShield()));
}

void MainPanelMediator::OnInitialize() {
    ViewObject()->CreateView(_ui);
    // The three tween helpers are created before RefreshUI is called below, because RefreshUI can
    // reach ResetGameUI, which uses all of them unchecked.
    _speedNum = std::make_unique<TweenInt>(_ui->TxtSpeed.get(), true);
    _imgSpeedProgress = std::make_unique<TweenFillAmount>(_ui->ImgSpeedProgress.get());
    _gameProgress = std::make_unique<TweenRectWidth>(_ui->ImgGameProgress.get());
    WireClicks(*this, &MainPanelMediator::OnBtnClick,
               {_ui->BtnSetting.get(), _ui->BtnGarage.get(), _ui->BtnTask.get(), _ui->BtnSignIn.get(), _ui->BtnStore.get()});
    WriteCounts();
    if (_ui->ImgGameProgress) {
        // The authored width is the full length of the route bar and has to be read before the
        // tween shrinks the image to 0. OnProgress later scales this stored width, so a value read
        // after the shrinking would make the bar too short for the whole race.
        _imgGameProgressMaxWidth = _ui->ImgGameProgress->rect().width;
        _gameProgress->Value = _imgGameProgressMaxWidth;
        _gameProgress->TweenTo(0, 1.f);
    }
    // Without the holder no nitro item is created and _propItemMediator stays null, which is why
    // its later uses test it first.
    if (_ui->PropItemSpeedUpPos) {
        _propItemMediator = &BrindleUI::UIManger::CreateComponent<PropItemMediator>(*_ui->PropItemSpeedUpPos);
        _propItemMediator->Init();
    }
    RefreshUI();
    // Keeps the panel's own list of prop offers. If the tables are not built yet the list stays
    // empty, and OnGameStartGate then starts the race at once, since GamePropTime can never be
    // below a size of 0.
    if (BrindleTableTool::TableHelper::IsBuilt() && BrindleTableTool::TableHelper::AllTables().propConfig)
        _tablePropConfigs = BrindleTableTool::TableHelper::AllTables().propConfig->Data;
    if (_ui->BtnDebugButton)
        _ui->BtnDebugButton->onClick.AddListener([] {
            ::UIManagerExtensions::OpenPanel<Project_Assets::Scripts::UI::Panel::DeBugPanelMediator>(UIPanelType::DebugPanel);
        });
    if (_ui->BtnDebugButton) _ui->BtnDebugButton->figment().SetActive(GameConfig::ShowDebugButton);
}

void MainPanelMediator::LoadStaticLocalizeInfo() {
    if (_ui->TxtStartGameTip) _ui->TxtStartGameTip->SetText(BrindleLocalize::Localize::Get(BrindleLocalize::LocalizeKeys::main_panel_ride_tip));
}

void MainPanelMediator::BeforeShow() {
    UIPanel::BeforeShow();
    // Counts showings of this panel. OnGameStartGate compares the count with a row's Level to
    // decide whether that row's offer is due.
    GameConfig::GamePlayTime += 1;
    if (_ui->TxtLevel)
        _ui->TxtLevel->SetText(BrindleLocalize::Localize::Get(BrindleLocalize::LocalizeKeys::main_panel_level) + " " + std::to_string(ArchiveKit::level()));
    // Puts the level back into its waiting state each time the home screen appears; without a
    // level manager this step is skipped.
    if (LevelManager* manager = LevelManager::Instance()) manager->SwitchLevelState(Project_Assets::Scripts::Global::LevelState::WaitStart);
    if (_propItemMediator) _propItemMediator->Init();
    TrackEventManager::UeShow(ShuShuUeScene::panel_main);
    if (_ui->ShieldPropItemShieldPropItem) _ui->ShieldPropItemShieldPropItem->UpdateUI();
    AdManager::ShowBanner();
    // The debug button stays where only a developer reaches it.
    if (_ui->BtnDebugButton) _ui->BtnDebugButton->figment().SetActive(GameConfig::ShowDebugButton);
    _updateHook = BrindleUtils::TimerManager::Instance().UpdateEvent.Add([] {});
}

void MainPanelMediator::AfterShow() {
    const auto& tracks = GameConfig::bgmConfig;
    // With no tracks configured there is nothing to pick from, so the panel shows without starting
    // music.
    if (tracks.empty()) return;
    SoundName track = tracks[vessa::Random::Range(0, static_cast<int>(tracks.size()))];
    // The chosen track is remembered on the blackboard because OnGameOver needs to know which
    // sound to stop.
    if (Blackboard* board = App::Blackboard()) board->currentBgm = track;
    Sounds::Instance().Play(track);
}

void MainPanelMediator::AfterHide() {
    TrackEventManager::UeClose(ShuShuUeScene::panel_main);
    BrindleUtils::TimerManager::Instance().UpdateEvent.Remove(_updateHook);
}

void MainPanelMediator::RefreshUI() {
    if (_ui->MainUI) _ui->MainUI->SetActive(!_gameStart);
    if (_ui->GameUI) _ui->GameUI->SetActive(_gameStart);
    // The race display is reset only on the way into a race, after GameUI has been switched on.
    if (_gameStart) ResetGameUI();
    // The red dot belongs to the home screen, so the task check runs only while MainUI is active.
    if (_ui->MainUI && _ui->MainUI->activeSelf()) RefreshTaskRedDot();
}

// Gives each race the same start: place 1 and zero for the speed gauge, the speed number and the
// route bar, so no figures remain from the race before.
void MainPanelMediator::ResetGameUI() {
    OnRank(1);
    _imgSpeedProgress->ResetValue(0);
    _speedNum->ResetValue(0);
    _gameProgress->ResetValue(0);
}

void MainPanelMediator::RefreshTaskRedDot() {
    TaskManager* tasks = TaskManager::Instance();
    // Without a task manager the dot is hidden, just as when no task has a reward waiting.
    if (_ui->ImgTaskRedDot) _ui->ImgTaskRedDot->SetActive(tasks && tasks->CanReceiveTaskRewardInAllTask());
}

void MainPanelMediator::OnGameStartGate() {
    // Once every prop-config row has been offered there is no offer left: the race starts.
    if (GameConfig::GamePropTime < 0 || GameConfig::GamePropTime >= static_cast<int32_t>(_tablePropConfigs.size())) {
        GameStart();
        return;
    }
    const auto& row = _tablePropConfigs[static_cast<size_t>(GameConfig::GamePropTime)];
    // With a row Level of 3, a start at GamePlayTime 2 goes straight into the race, and a start at
    // 3 or more opens the offer.
    if (GameConfig::GamePlayTime < row.Level) {
        GameStart();
        return;
    }
    // This path ends without starting the race. The offer panel raises GamePropTime when it shows,
    // so the next start message is judged against the following row, or starts the race if there
    // is none.
    Panel::OpenData data;
    data.tableId = row.Id;
    ::UIManagerExtensions::OpenPanel<Panel>(UIPanelType::MainPropPanel, data);
}

void MainPanelMediator::GameStart() {
    if (_gameStart) return;
    // The flag is set before anything else so that a second start request, even one raised by a
    // listener of the message below, returns at the top. RefreshUI reads the flag, and it runs
    // before the publish so that listeners find the race display already reset.
    _gameStart = true;
    RefreshUI();
    BrindleEvent::EventKit::Publish(GameStartMessage{});
}

void MainPanelMediator::OnGameOver() {
    // Cleared before RefreshUI, which reads it to bring the home screen back.
    _gameStart = false;
    RefreshUI();
    Blackboard* board = App::Blackboard();
    // Stops the track that AfterShow stored. The HasInstance test leaves the sound service alone
    // when it does not exist.
    if (board && Sounds::HasInstance()) Sounds::Instance().StopSound(board->currentBgm);
}

void MainPanelMediator::OnSpeed(int32_t speed, int32_t maxSpeed) {
    // The fill uses the squeezed gauge range from SpeedFill, while the number below runs to the
    // plain speed value.
    float v = SpeedFill(speed, maxSpeed);
    if (_ui->ImgSpeedProgress) _ui->ImgSpeedProgress->SetFillAmount(v);
    _imgSpeedProgress->TweenTo(v, SpeedUIRefreshDuration);
    _speedNum->TweenTo(speed, SpeedUIRefreshDuration);
}

void MainPanelMediator::OnProgress(float gameProgress) {
    // Progress is a fraction of the stored full width: 0.25 on a bar 800 wide tweens to 200.
    _gameProgress->TweenTo(_imgGameProgressMaxWidth * gameProgress, GameProgressRefreshDuration);
}

void MainPanelMediator::OnRank(int32_t rankNum) {
    if (!_ui->TxtRankNum) return;
    // The rank arrives every frame and mostly unchanged: its text is built again only for a new
    // rank, and setting the same text again changes nothing.
    _ui->TxtRankNum->SetText(_rankText(rankNum, RankFormat::RankText));
}

void MainPanelMediator::OnBtnClick(vessa::Button* button) {
    UIPanel::OnBtnClick(button);
    if (!button) return;
    // The tag argument is a null pointer that only carries the panel type into the lambda and is
    // never dereferenced. Every branch below thus shares the same three steps: click sound, open
    // the panel, record the action.
    auto open = [](auto* tag, UIPanelType type, ShuShuUeActionName action) {
        using T = std::remove_pointer_t<decltype(tag)>;
        Sounds::Instance().Play(SoundName::Button);
        ::UIManagerExtensions::OpenPanel<T>(type);
        TrackEventManager::UeAction(ShuShuUeScene::panel_main, ShuShuFieldName::ue_click, action);
    };
    // Buttons are told apart by address, so a button that matches none of the five does nothing
    // here beyond the base class handling.
    if (button == _ui->BtnSetting.get()) open(static_cast<SettingPanelMediator*>(nullptr), UIPanelType::SettingPanel, ShuShuUeActionName::click_setting);
    else if (button == _ui->BtnGarage.get())
        open(static_cast<GaragePanelMediator*>(nullptr), UIPanelType::GaragePanel, ShuShuUeActionName::click_motor);
    else if (button == _ui->BtnTask.get()) open(static_cast<::TaskPanelMediator*>(nullptr), UIPanelType::TaskPanel, ShuShuUeActionName::click_task);
    else if (button == _ui->BtnSignIn.get())
        open(static_cast<Project_Assets::Scripts::UI::Panel::SignInPanelMediator*>(nullptr), UIPanelType::SignInPanel,
             ShuShuUeActionName::click_DayReward);
    else if (button == _ui->BtnStore.get())
        open(static_cast<Project_Assets::Scripts::UI::Panel::ShopPanelMediator*>(nullptr), UIPanelType::ShopPanel,
             ShuShuUeActionName::click_shop);
}

}  // namespace Harrowdale::UI

VESSA_COMPONENT(Harrowdale::UI::MainPanelMediator, "Harrowdale.UI.MainPanelMediator")
