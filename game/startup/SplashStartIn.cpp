/*
 * Takes the application from its first frame to a playable level. Start sets up the shared
 * services, begins loading the level scene and shows the splash; the scene's completion then fills
 * and runs the command queue. Progress reports from the queue become bar tweens, and its
 * completion initialises the level and the tasks. Level and task managers are looked up only at
 * that last stage, and a missing one stops start-up with an exception.
 */
#include "game/startup/SplashStartIn.h"

#include <string>

#include "engine/core/Application.h"
#include "engine/core/ComponentRegistration.h"
#include "engine/core/Debug.h"
#include "framework/event/EventKit.h"
#include "framework/localize/Localize.h"
#include "game/racing/LevelManager.h"
#include "game/services/ArchiveKit.h"
#include "game/services/Blackboard.h"
#include "game/services/PrefBinding.h"
#include "game/services/TaskManager.h"
#include "game/services/TrackEventManager.h"
#include "game/startup/GenerateCoreComponents.h"
#include "game/startup/InitializeSoundsCommand.h"
#include "game/startup/InitializeUICommand.h"
#include "game/startup/LoadArchiveCommand.h"
#include "game/startup/LoadCoreSourceCommand.h"
#include "game/startup/LoginCommand.h"
#include "game/startup/StartupAddresses.h"
#include "game/startup/SyncCloudArchiveCommand.h"
#include "sdk/core/OstraSdk.h"

namespace Harrowdale {

// The object must outlive the change of scene, since the load callback and the queue callbacks do
// nothing once it is gone.
void SplashStartIn::Awake() { vessa::Object::DontDestroyOnLoad(&figment()); }

void SplashStartIn::Start() {
    const Ostra::NetworkType network = Ostra::OstraSdk::Instance()->GetNetworkType();
    vessa::Application::SetTargetFrameRate(60);
    Ostra::KVItems firstFrame;
    firstFrame.Add(ShuShuFieldName::frame, int32_t{1});
    // The network flag is sent as the text "true" or "false", while the frame number is a 32-bit
    // integer.
    firstFrame.Add(ShuShuFieldName::has_network, std::string(network == Ostra::NetworkType::NO ? "false" : "true"));
    TrackEventManager::Track(ShuShuEventName::first_frame, firstFrame);

    vessa::Figment::Create("Blackboard")->AddComponent<Blackboard>().Initialize();
    BrindleLocalize::Localize::Build();
    // Whatever language the system reports, the answer is English.
    BrindleLocalize::Localize::FollowSystem([](vessa::SystemLanguage) { return std::string("English"); });
    // Built before the splash controller is initialised below, because that step registers message
    // handlers.
    BrindleEvent::EventKit::Build();

    vessa::Ref<SplashStartIn> self(this);
    vessa::SceneManager::LoadSceneAsync(StartupAddresses::LevelScene).Completed([self](vessa::LoadHandle<vessa::Asset>& h) {
        if (self) self->OnLevelSceneLoaded(h);
    });
    if (!SplashPanelController) throw std::runtime_error("SplashStartIn has no splash controller");
    SplashPanelController->Initialize();
}

void SplashStartIn::OnLevelSceneLoaded(vessa::LoadHandle<vessa::Asset>& handle) {
    // Without the level scene no queue is created, so commandQueue() stays null and the splash
    // remains with no progress reported.
    if (handle.Status() != vessa::LoadStatus::Succeeded) {
        StartupAddresses::LogFailedLoad(handle);
        return;
    }
    _queue = std::make_shared<BrindleUtils::TaskCommandQueue>();
    // The order matters: the core source comes first, login comes before the archive steps that
    // work on a user's data, and the interface and sounds come last.
    _queue->Add(std::make_shared<LoadCoreSourceCommand>());
    _queue->Add(std::make_shared<Wickfall::LoginCommand>());
    _queue->Add(std::make_shared<Wickfall::SyncCloudArchiveCommand>());
    _queue->Add(std::make_shared<LoadArchiveCommand>());
    _queue->Add(std::make_shared<Wickfall::GenerateCoreComponents>());
    _queue->Add(std::make_shared<InitializeUICommand>());
    _queue->Add(std::make_shared<InitializeSoundsCommand>());
    vessa::Ref<SplashStartIn> self(this);
    _queue->Execute([self] { if (self) self->OnStartupComplete(); },
                    [self](float p) { if (self) self->OnProcessChanged(p); });
}

// Each report replaces the running tween. If the bar stands at 0.2 when 0.5 arrives, the new tween
// covers 0.2 to 0.5 in one second, so the bar does not jump even when reports come faster than
// tweens finish.
void SplashStartIn::OnProcessChanged(float process) {
    // The bar goes on from where it stands toward the new progress.
    TweenLoadingBar.Kill(false);
    vessa::Ref<Harrowdale::SplashPanelController> bar = SplashPanelController;
    TweenLoadingBar = vessa::Tweens::To([bar] { return bar ? bar->GetProcess() : 0.f; },
                                        [bar](float v) {
                                            if (bar) bar->SetProcess(v);
                                        },
                                        process, TWEEN_PROCESS_DURATION);
    TweenLoadingBar.SetTarget(bar.get());
}

void SplashStartIn::OnStartupComplete() {
    // The daily update runs before the level id, the day count and the coins are read below.
    ArchiveKit::UpdateDailyData();
    LevelManager* levelManager = LevelManager::Instance();
    if (!levelManager) throw std::runtime_error("start-up found no LevelManager in the level scene");
    // The level starts from the id held in the archive, so this has to wait until the queue has
    // loaded it.
    levelManager->InitializeLevel(ArchiveKit::currentLevelId());
    TaskManager* taskManager = TaskManager::Instance();
    if (!taskManager) throw std::runtime_error("start-up found no TaskManager");
    taskManager->Initialized();
    Ostra::KVItems endFrame;
    endFrame.Add(ShuShuFieldName::frame, int32_t{1});
    // Sent only after the level and the tasks are initialised; an exception above leaves this
    // event out.
    TrackEventManager::Track(ShuShuEventName::end_frame, endFrame);
    Ostra::KVItems properties;
    // Both user properties are sent as text, not as numbers.
    properties.Add(ShuShuUserName::active_days, std::to_string(IntPlayerPref::Get(IntPrefKey::user_lifenum)));
    properties.Add(ShuShuUserName::user_coin_num, std::to_string(ArchiveKit::money()));
    TrackEventManager::TrackUserProperty(properties);
}

}  // namespace Harrowdale

VESSA_COMPONENT(Harrowdale::SplashStartIn, "Harrowdale.SplashStartIn", (SplashPanelController, startLoad))
