/*
 * Sets up the game's services and level scene, then runs races in them by stepping the engine
 * until the game opens its settlement panel. Boot comes first, then PrepareFirst for a level
 * loaded directly, then PrepareNext for each race after it; RunFirst and RunNext add the start and
 * the frame loop to these. The end of a race arrives through a panel watcher installed by Boot,
 * which sets the settled flag and stores place and reward. Each wait has a frame limit and throws
 * when it runs out, in most cases with the text of Dump.
 */
#include "app/RaceHarness.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <set>
#include <sstream>
#include <stdexcept>

#include "app/AutoplayBot.h"
#include "app/StandInAndroid.h"
#include "engine/assets/Assets.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/json/Json.h"
#include "engine/spline/SplineFollower.h"
#include "engine/storage/Storage.h"
#include "framework/event/EventKit.h"
#include "framework/table/TableHelper.h"
#include "game/racing/racers/AICharacterController.h"
#include "game/racing/data/AllCharacterDetailsSO.h"
#include "game/racing/data/AllMotoDetailsSO.h"
#include "game/racing/racers/BaseCharacterMovingX.h"
#include "game/racing/track/GameEntry.h"
#include "game/racing/LevelManager.h"
#include "game/racing/track/LoadMapManger.h"
#include "game/racing/racers/MainCharacterController.h"
#include "game/racing/track/ObstacleData.h"
#include "game/racing/RuntimeKit.h"
#include "game/screens/GameStartMessage.h"
#include "game/screens/LoadingPanelMediator.h"
#include "game/screens/MainPanelMediator.h"
#include "game/screens/MainPropPanelMediator.h"
#include "game/screens/SettlementPanelMediator.h"
#include "game/screens/UIManagerExtensions.h"
#include "game/services/ArchiveKit.h"
#include "game/services/Blackboard.h"
#include "game/services/GameMessage.h"
#include "game/services/archive/Archive.h"

namespace Harrowdale::App {

namespace {
using LevelState = Project_Assets::Scripts::Global::LevelState;
constexpr const char* kScene = "Assets/Project_Assets/Scenes/Level.vessa";
constexpr const char* kRiders = "Assets/Project_Assets/FetchableBundleRes/ScriptObjectAssets/Characters/AllCharacterDetails.asset";
constexpr const char* kMotos = "Assets/Project_Assets/FetchableBundleRes/ScriptObjectAssets/Vehicle/AllMotoDetails.asset";
constexpr const char* kStart = "Assets/Art/Map/Shared/MapCore/StartAndEnd/Start_01.prefab";
constexpr const char* kEnd = "Assets/Art/Map/Shared/MapCore/StartAndEnd/End_01.prefab";
constexpr const char* kLevels = "Assets/GameData/AllScenesResource/AllScenesResource.asset";

// Keeps what the blackboard points at alive for the harness's life.
std::vector<std::shared_ptr<vessa::Object>>& Kept() {
    static std::vector<std::shared_ptr<vessa::Object>> kept;
    return kept;
}
// Returns a raw pointer that stays valid only while the shared list holds the asset. The list is
// one per process, not one per harness, so destroying a harness empties it for all.
template <class T> T* Keep(const std::string& address) {
    auto asset = vessa::Assets::LoadNow<T>(address);
    Kept().push_back(asset);
    return asset.get();
}
}  // namespace

std::string RaceSummary::Json() const {
    char buf[256];
    // The cast gives %lld the exact type it expects, since int64_t is plain long on some
    // platforms.
    std::snprintf(buf, sizeof buf,
                  "{\"level\":%d,\"place\":%d,\"reward\":%d,\"frames\":%lld,\"crashes\":%d,\"revives\":%d,\"distance\":%.2f}",
                  level, place, reward, static_cast<long long>(frames), crashes, revives, distance);
    return buf;
}

RaceHarness::RaceHarness(HarnessOptions options) : options_(std::move(options)) {}

RaceHarness::~RaceHarness() {
    // The host platform is removed only if it is still the one this harness installed; one put
    // there by other code is left alone. The watcher on the next line captures this, so it has to
    // be cleared before the harness is gone.
    if (android_ && vessa::HostPlatform::Current() == android_.get()) vessa::HostPlatform::Install(nullptr);
    ::UIManagerExtensions::openWatcher = nullptr;
    if (bot_) bot_->Release();
    vessa::Assets::UseCatalog("");
    // The blackboard was given raw pointers into this list, so it must not be used for these
    // assets afterwards.
    Kept().clear();
}

// Returns the path of the catalog to use. Without a pack that is the shipped file itself and
// nothing is written; with one, a merged catalog, and if needed a merged level scene, is written
// to the data folder.
std::string RaceHarness::MergedCatalog() const {
    namespace fs = std::filesystem;
    std::string shipped = options_.assetDir + "/catalog.json";
    if (options_.packDir.empty()) return shipped;
    // The pack's entries over the shipped ones, every file named relative to the merged catalog
    // (generated content stays in the generated content folder).
    fs::path out = fs::path(options_.dataDir) / "merged_catalog.json";
    // Copies entries into the merged part and rewrites their file paths. With the data folder /d
    // and the pack in /p, the file "a/b.png" becomes "../p/a/b.png". Entries marked generated keep
    // their path as it is.
    auto rebase = [&](const std::string& dir, vessa::json::Value& entries, vessa::json::Value& into) {
        for (auto it = entries.begin(); it != entries.end(); ++it) {
            vessa::json::Value e = it.value();
            if (!e.value("generated", false))
                e["file"] = fs::relative(fs::absolute(fs::path(dir) / e["file"].get<std::string>()), out.parent_path()).string();
            into[it.key()] = e;
        }
    };
    auto base = vessa::json::Parse(vessa::File::ReadAllText(shipped));
    auto pack = vessa::json::Parse(vessa::File::ReadAllText(options_.packDir + "/catalog.json"));
    vessa::json::Value merged = vessa::json::Value::object();
    // The shipped entries go in first, so that a pack entry with the same key replaces the shipped
    // one. A part missing from either catalog is skipped, and the merged catalog still gets an
    // object for it.
    for (const char* part : {"addresses", "resources"}) {
        merged[part] = vessa::json::Value::object();
        if (base.contains(part)) rebase(options_.assetDir, base[part], merged[part]);
        if (pack.contains(part)) rebase(options_.packDir, pack[part], merged[part]);
    }
    // The pack's level scene with the shipped scene's race objects that it lacks.
    const std::string sceneKey = kScene;
    // Scenes are merged only when both catalogs list the level scene; otherwise the entry copied
    // above stands.
    if (pack.contains("addresses") && pack["addresses"].contains(sceneKey) && base["addresses"].contains(sceneKey)) {
        auto packScene = vessa::json::Parse(
            vessa::File::ReadAllText(options_.packDir + "/" + pack["addresses"][sceneKey]["file"].get<std::string>()));
        auto shippedScene = vessa::json::Parse(
            vessa::File::ReadAllText(options_.assetDir + "/" + base["addresses"][sceneKey]["file"].get<std::string>()));
        // Root objects are matched by name alone. Where both scenes have a root of the same name
        // the pack's is kept whole, and nothing inside the two is combined.
        std::set<std::string> present;
        for (auto& root : packScene["roots"]) present.insert(root["name"].get<std::string>());
        for (auto& root : shippedScene["roots"])
            if (!present.count(root["name"].get<std::string>())) packScene["roots"].push_back(root);
        fs::path scenePath = out.parent_path() / "merged_level.vessa";
        vessa::File::WriteAllText(scenePath.string(), vessa::json::Dump(packScene));
        // The bare file name is enough because the merged scene lies beside the merged catalog.
        // This must follow the copying above, which would otherwise put the pack's own path back.
        merged["addresses"][sceneKey]["file"] = scenePath.filename().string();
    }
    vessa::File::WriteAllText(out.string(), vessa::json::Dump(merged));
    return out.string();
}

// The order matters: paths before the code that reads them, catalog before the assets loaded
// through it, and blackboard fields before its Initialize. Throws if the scene or the object pools
// do not get ready in time.
void RaceHarness::Boot() {
    vessa::Application::SetHeadless(options_.headless);
    if (!options_.dataDir.empty()) vessa::Application::SetPersistentDataPath(options_.dataDir);
    // The SDK reaches the Android side on the store channel: the stand-in, unless one is there.
    android_ = InstallStandInAndroid(vessa::Application::generatedPath(), vessa::Application::persistentDataPath());
    vessa::Assets::UseCatalog(MergedCatalog());
    auto tables = vessa::json::Parse(vessa::File::ReadAllText(vessa::Application::generatedPath() + "/TableTool/allInOne.json"));
    if (!options_.packDir.empty() && vessa::File::Exists(options_.packDir + "/tables.json")) {
        auto pack = vessa::json::Parse(vessa::File::ReadAllText(options_.packDir + "/tables.json"));
        // A pack table replaces the shipped table of that name as a whole; rows are not merged.
        for (auto it = pack.begin(); it != pack.end(); ++it) tables[it.key()] = it.value();
    }
    BrindleTableTool::TableHelper::CreateAllTable(vessa::json::Dump(tables), false);
    BrindleArchive::InitializeParams params;
    params.User = options_.user;
    BrindleArchive::Archive::Initialize(params);

    auto& board = vessa::Figment::Create("Blackboard")->AddComponent<Blackboard>();
    board.characterDetails = Keep<AllCharacterDetailsSO>(kRiders);
    board.motoDetails = Keep<AllMotoDetailsSO>(kMotos);
    board.allScenesResources = Keep<AllScenesResources>(kLevels);
    board.startPrefab = Keep<vessa::Template>(kStart);
    board.endPrefab = Keep<vessa::Template>(kEnd);
    board.Initialize();

    auto scene = vessa::SceneManager::LoadSceneAsync(kScene);
    // The scene gets two frames to load. A load still running after them is treated as a failure,
    // and the message tells the two cases apart.
    vessa::Engine::Step(2);
    if (scene.Status() != vessa::LoadStatus::Succeeded)
        throw std::runtime_error(std::string("cannot load the level scene: ") + (scene.IsDone() ? scene.Error() : "still loading"));
    if (!LevelManager::Instance() || !LoadMapManger::instance)
        throw std::runtime_error("the level scene has no level manager or map loader");

    ::UIManagerExtensions::openWatcher = [this](UI::UIPanelType panel, const std::any& data) {
        // The pointer form of any_cast gives null for another type instead of throwing, so other
        // panels, and a settlement opened without its model, are ignored.
        const auto* found = std::any_cast<UI::SettlementPanelMediator::OpenModel>(&data);
        if (panel != UI::UIPanelType::SettlementPanel || !found) return;
        const auto& model = *found;
        // This flag is what ends the loop in RunRace and what Settled reports.
        settled_ = true;
        settledPlace_ = model.rank;
        settledReward_ = model.moneyReward;
    };

    // The counter is shared with the callback, which may still be held by the task after this
    // function has thrown and its locals are gone. PrepareFirst does the same.
    auto pooled = std::make_shared<int>(0);
    auto task = std::make_shared<TaskQueue>("pools", nullptr);
    task->OnTaskComplete = [pooled] { ++*pooled; };
    LoadMapManger::instance->CreateObstaclePrefabPool(task);
    // Stops as soon as the task reports completion, without stepping at all if that has already
    // happened.
    for (int i = 0; i < 600 && *pooled == 0; ++i) vessa::Engine::Step(1);
    if (*pooled == 0) throw std::runtime_error("the track-object pools never finished preloading");

    // Without autoplay bot_ stays empty, which is why the other methods test it before use.
    if (options_.autoplay) bot_ = &vessa::Figment::Create("AutoplayBot")->AddComponent<AutoplayBot>();
}

// Loads a level directly and makes it the archive's current level. Zero or a negative level means
// the one already saved. Boot must have run, since the map loader is used without a check.
void RaceHarness::PrepareFirst(int32_t level) {
    if (level <= 0) level = RuntimeKit::CheckedCurrentLevelId();
    ArchiveKit::SetCurrentLevelId(level);
    auto placed = std::make_shared<int>(0);
    auto task = std::make_shared<TaskQueue>("loadPrefab", nullptr);
    task->OnTaskComplete = [placed] { ++*placed; };
    LoadMapManger& loader = *LoadMapManger::instance;
    loader.LoadPrefab("ScenesResource_" + std::to_string(level), task);
    for (int i = 0; i < 1200 && *placed == 0; ++i) vessa::Engine::Step(1);
    if (*placed == 0) throw std::runtime_error("level " + std::to_string(level) + " never finished loading\n" + Dump());
    // The obstacle data and the start and end pieces are created only after the level's prefab
    // load has completed, and the level is initialized last, once they are there.
    loader.CreateObstacleData();
    loader.CreateStartAndEndPrefab();
    BrindleEvent::EventKit::Publish(GameMessage::CreateObstacle{0.f});
    LevelManager::Instance()->InitializeLevel(level);
    level_ = level;
    WaitForRace();
}

// Takes the route a player takes from one race to the next. The level is not passed in here but
// chosen by the game, so level_ is read back from the archive once the race has been built.
void RaceHarness::PrepareNext() {
    BrindleEvent::EventKit::Publish(GameMessage::GameOver{});
    RuntimeKit::GameStart();
    WaitForRace();
    level_ = ArchiveKit::currentLevelId();
}

int32_t RaceHarness::CurrentLevel() const { return level_; }

RaceSummary RaceHarness::RunFirst(int32_t level) {
    PrepareFirst(level);
    return RunRace();
}

RaceSummary RaceHarness::RunNext() {
    PrepareNext();
    return RunRace();
}

void RaceHarness::WaitForRace() {
    LevelManager* manager = LevelManager::Instance();
    // The previous race ends in End; the next one waits for its route.
    if (manager->CurrentLevelState() == LevelState::End) manager->SwitchLevelState(LevelState::None);
    // After the loading panel, the race waits until the main panel is back (its opening puts the
    // race into WaitStart).
    auto screensSettled = [] {
        // With no UI manager or no loading panel there is nothing to wait for. Otherwise the
        // loading panel must be hidden and the main panel visible.
        if (!BrindleUI::UIManger::HasInstance()) return true;
        auto* loading = BrindleUI::UIManger::GetPanel<UI::LoadingPanelMediator>();
        if (!loading) return true;
        auto* main = BrindleUI::UIManger::GetPanel<UI::MainPanelMediator>();
        return !loading->IsVisible && main && main->IsVisible;
    };
    // The condition is tested before each step, so a race that is already built costs no frame.
    // The racers must exist as well as the state being WaitStart, because StartRace goes straight
    // on to use the player.
    for (int i = 0; i < 1200; ++i) {
        if (screensSettled() && manager->CurrentLevelState() == LevelState::WaitStart &&
            !manager->allBaseCharacterControllerArray.empty())
            return;
        vessa::Engine::Step(1);
    }
    throw std::runtime_error("the race was never built\n" + Dump());
}

void RaceHarness::PassStartGate(UI::MainPanelMediator& main) {
    // As a player does: touch the start area until the race starts, closing each pre-race prop
    // offer shown instead (the gate then consults the next offer row at the next touch).
    using Offer = Project_Assets::Scripts::UI::Panel::MainPropPanelMediator;
    // Allows up to 64 touches with up to 60 frames after each, so at most 3840 frames pass before
    // this gives up.
    for (int touch = 0; touch < 64 && !main.gameStart(); ++touch) {
        BrindleEvent::EventKit::Publish(GameMessage::GameStart{});
        for (int frame = 0; frame < 60 && !main.gameStart(); ++frame) {
            auto* offer = BrindleUI::UIManger::GetPanel<Offer>();
            if (offer && offer->IsVisible) {
                offer->Close();
                // Leaves only the frame loop, so that the next touch follows at once after an
                // offer is closed.
                break;
            }
            vessa::Engine::Step(1);
        }
    }
    if (!main.gameStart()) throw std::runtime_error("the start gate never started the race\n" + Dump());
}

// Clears the last race's result before the start signal; a settled flag left set would make
// RunRace return without stepping a frame. Place and reward are not cleared and keep the previous
// race's values until the next settlement.
void RaceHarness::StartRace() {
    LevelManager* manager = LevelManager::Instance();
    settled_ = false;
    frames_ = 0;
    if (bot_) bot_->crashes = bot_->revives = 0;
    // With the home screen up the race starts from it (its HUD replaces the menu); the first race
    // of a harness runs without screens.
    auto* main = BrindleUI::UIManger::HasInstance() ? BrindleUI::UIManger::GetPanel<UI::MainPanelMediator>() : nullptr;
    if (main && main->IsVisible) PassStartGate(*main);
    else BrindleEvent::EventKit::Publish(GameStartMessage{});
    MainCharacterController* player = manager->mainCharacterController.get();
    // Read after the start, so distance gained before it is not counted: a race from 35 to 1235
    // reports 1200.
    startDistance_ = player ? player->GetSplineDistance() : 0.0;
}

RaceSummary RaceHarness::RunRace() {
    StartRace();
    while (!settled_) {
        // The loop tests the settlement first, so a race that settles on exactly the last allowed
        // frame still succeeds. With the default cap of 36000, the throw comes only if frame 36000
        // has been stepped without a settlement.
        if (frames_ >= options_.frameCap)
            throw std::runtime_error("race of level " + std::to_string(level_) + " did not finish within " +
                                     std::to_string(options_.frameCap) + " frames\n" + Dump());
        vessa::Engine::Step(1);
        ++frames_;
        // Runs after the count has gone up, and also for the frame in which the race settles.
        if (onFrame) onFrame();
    }
    // Lifts the finger so that the press is not carried over into the next race's menus.
    if (bot_) bot_->Release();
    return Summary();
}

// May be called at any time, but place and reward belong to this race only once it has settled.
// Frames are counted by RunRace alone, so a caller that steps the engine itself gets 0 here.
RaceSummary RaceHarness::Summary() const {
    RaceSummary summary;
    summary.level = level_;
    summary.frames = frames_;
    summary.place = settledPlace_;
    summary.reward = settledReward_;
    if (bot_) {
        summary.crashes = bot_->crashes;
        summary.revives = bot_->revives;
    }
    LevelManager* manager = LevelManager::Instance();
    MainCharacterController* player = manager ? manager->mainCharacterController.get() : nullptr;
    summary.distance = player ? player->GetSplineDistance() - startDistance_ : 0.0;
    return summary;
}

// Serves as the tail of error messages, so it has to work on a half-built race: a missing manager,
// player, follower or racer is skipped or shown by a placeholder.
std::string RaceHarness::Dump() const {
    std::ostringstream out;
    LevelManager* manager = LevelManager::Instance();
    if (!manager) return "no level manager";
    out << "state " << vessa::reflect::EnumName(manager->CurrentLevelState()) << ", level "
        << ArchiveKit::currentLevelId() << ", slow-down " << (manager->isAiCarSlowDownState ? "on" : "off");
    if (bot_) out << ", bot saw " << bot_->crashes << " crashes and " << bot_->revives << " revives";
    out << "\n";
    if (auto* p = manager->mainCharacterController.get(); p && p->ActiveFollower() && p->baseCharacterMovingX) {
        char line[160];
        // Lines go through a fixed buffer, and snprintf cuts a long one short instead of
        // overrunning it.
        std::snprintf(line, sizeof line, "  player offset %.2f aim %.2f at %.1f of %.1f\n", p->ActiveFollower()->motion.offset.x,
                      p->baseCharacterMovingX->TargetX, p->GetSplineDistance(), p->totalRouteLength);
        out << line;
        for (auto* o : vessa::FindObjectsOfType<ObstacleMange>()) {
            double ahead = o->distance - p->GetSplineDistance();
            // Only objects from 30 units behind the player to 80 ahead are listed, to keep the
            // dump short.
            if (ahead < -30 || ahead > 80) continue;
            std::snprintf(line, sizeof line, "  object %s at %+.1f tag %s layer %d\n", o->figment().name().c_str(), ahead,
                          o->figment().tag().c_str(), o->figment().layer());
            out << line;
        }
    }
    for (const auto& ref : manager->allBaseCharacterControllerArray) {
        auto* r = ref.get();
        if (!r) continue;
        char line[200];
        auto* f = r->ActiveFollower();
        // A racer without a follower shows -1 for percent and follow, which no real position along
        // the route gives.
        std::snprintf(line, sizeof line, "  %-20s place %d percent %.4f speed %.2f/%.2f follow %d/%.2f%s%s%s%s%s\n",
                      r->name().c_str(), r->currentRank, f ? f->GetPercent() : -1.0, r->currentSpeed, r->currentMaxSpeed,
                      f ? int(f->follow) : -1, f ? f->followSpeed : 0.f, r->isAccidented ? " crashed" : "",
                      r->isReviving ? " reviving" : "", r->isInSlop ? " on-ramp" : "", r->InImpact() ? " in-contact" : "",
                      r->isEndReach ? " finished" : "");
        out << line;
    }
    return out.str();
}

int64_t RaceHarness::LiveObjects() const {
    return static_cast<int64_t>(vessa::FindObjectsOfType<vessa::Transform>(true).size());
}

// Adds up the sizes of the figment pools. Gives 0 before the pool component exists, and a null
// pool entry adds nothing.
int64_t RaceHarness::PooledObjects() const {
    int64_t n = 0;
    if (!GameEntry::Pool || !GameEntry::Pool->FigmentPool) return 0;
    for (const auto& [name, pool] : GameEntry::Pool->FigmentPool->instanceIdPoolIdDic) n += pool ? pool->TotalCount() : 0;
    return n;
}

}  // namespace Harrowdale::App
