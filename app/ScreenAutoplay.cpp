#include "app/ScreenAutoplay.h"

#include "app/AutoplayBot.h"

#include <map>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/EventSystem.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/Figment.h"
#include "engine/input/Input.h"
#include "game/racing/LevelManager.h"
#include "game/racing/racers/MainCharacterController.h"
#include "game/services/ArchiveKit.h"
#include "game/services/GameConfig.h"

namespace Harrowdale::App {

namespace {
// The first active UI object of that name, in creation order. The bot asks every frame of a race,
// so the objects of each name are listed once and listed again only after objects were made (the
// screens' objects come with their behaviours, which the engine counts).
vessa::Figment* FindActive(const std::string& name) {
    struct Named {
        uint64_t made = UINT64_MAX;
        std::vector<vessa::Ref<vessa::Figment>> figments;
    };
    static std::map<std::string, Named, std::less<>> byName;
    static const int resetHook = vessa::Engine::AddHook(vessa::Hook::Reset, [] { byName.clear(); });
    (void)resetHook;
    Named& named = byName[name];
    if (named.made != vessa::Engine::BehavioursMade()) {
        named.figments.clear();
        vessa::Engine::ForEachFigment([&](vessa::Figment& f) {
            if (f.name() == name) named.figments.emplace_back(&f);
        });
        named.made = vessa::Engine::BehavioursMade();
    }
    for (const auto& ref : named.figments) {
        vessa::Figment* f = ref.get();
        if (f && !f->IsDestroying() && f->activeInHierarchy() && f->name() == name && f->transform().isRect()) return f;
    }
    return nullptr;
}
// Whether the canvas groups above `target` close it to every ray, as the raycast would find: the
// bot asks each frame of a race for a button of a hidden panel, and this answers that without
// updating and raycasting every canvas. A group below the target (which may set its parents'
// groups aside for its own subtree) leaves the answer to the raycast.
bool HasGroupBelow(const vessa::Transform& t) {
    for (const vessa::Transform* c : t.children())
        if (c->figment().GetComponent<vessa::CanvasGroup>() || HasGroupBelow(*c)) return true;
    return false;
}
bool ClosedToRays(const vessa::Figment& target) {
    return !HasGroupBelow(target.transform()) && !vessa::CanvasGroup::GroupsAllowRaycasts(target);
}
}  // namespace

ScreenAutoplay::ScreenAutoplay(int32_t races, int64_t raceFrameCap) : races_(races), raceFrameCap_(raceFrameCap) {}

ScreenAutoplay::~ScreenAutoplay() {
    if (fingerDown_) vessa::Input::ReleaseFinger(kFingerId);
}

bool ScreenAutoplay::ScreensPresent() {
    for (const std::string& package : GameConfig::startLoadPanel)
        if (!vessa::Assets::HasAddress(package)) return false;
    return true;
}

std::optional<vessa::Vector2> ScreenAutoplay::PressPoint(const std::string& name) {
    vessa::Figment* target = FindActive(name);
    vessa::EventSystem* events = vessa::EventSystem::current();
    if (!target || !events || ClosedToRays(*target)) return std::nullopt;
    vessa::Canvas::ForceUpdateCanvases();
    auto* rect = dynamic_cast<vessa::RectTransform*>(&target->transform());
    vessa::Canvas* canvas = target->GetComponentInParent<vessa::Canvas>(true);
    auto corners = rect->GetWorldCorners();
    vessa::Vector2 p = vessa::RectTransformUtility::WorldToScreenPoint(canvas ? canvas->eventCamera() : nullptr,
                                                                      (corners[0] + corners[2]) * 0.5f);
    vessa::PointerEventData probe;
    probe.position = p;
    std::vector<vessa::RaycastResult> hits;
    events->RaycastAll(probe, hits);
    if (hits.empty() || !hits.front().figment || !hits.front().figment->transform().IsChildOf(target->transform()))
        return std::nullopt;
    return p;
}

void ScreenAutoplay::Press(const vessa::Vector2& p) {
    vessa::Input::PressFinger(kFingerId, p);
    fingerDown_ = true;
}

void ScreenAutoplay::BeginRace() {
    // Made once the level scene is there (it replaces the first scene), after its racers.
    if (!bot_) bot_ = &vessa::Figment::Create("AutoplayBot")->AddComponent<AutoplayBot>();
    LevelManager* manager = LevelManager::Instance();
    MainCharacterController* player = manager ? manager->mainCharacterController.get() : nullptr;
    startDistance_ = player ? player->GetSplineDistance() : 0.0;
    raceFrames_ = 0;
    bot_->crashes = bot_->revives = 0;
}

RaceSummary ScreenAutoplay::Finish() const {
    RaceSummary s;
    s.level = level_;
    s.frames = raceFrames_;
    s.reward = ArchiveKit::money() - moneyBefore_;
    s.crashes = bot_ ? bot_->crashes : 0;
    s.revives = bot_ ? bot_->revives : 0;
    LevelManager* manager = LevelManager::Instance();
    MainCharacterController* player = manager ? manager->mainCharacterController.get() : nullptr;
    s.place = player ? player->currentRank : 0;
    s.distance = player ? player->GetSplineDistance() - startDistance_ : 0.0;
    return s;
}

void ScreenAutoplay::AfterFrame() {
    if (Done()) return;
    if (fingerDown_) {
        // A press lasts one frame, as a tap.
        vessa::Input::ReleaseFinger(kFingerId);
        fingerDown_ = false;
        return;
    }
    switch (step_) {
    case Step::Home:
        if (auto p = PressPoint(kStartArea)) {
            level_ = ArchiveKit::currentLevelId();
            moneyBefore_ = ArchiveKit::money();
            Press(*p);
            step_ = Step::Released;
            waited_ = 0;
        } else if (++waited_ > kWaitCap * 10) {
            error_ = "the home screen's start area never became pressable";
        }
        return;
    case Step::Released: {
        LevelManager* manager = LevelManager::Instance();
        if (manager && (manager->CurrentLevelState() == Project_Assets::Scripts::Global::LevelState::Start || manager->CurrentLevelState() == Project_Assets::Scripts::Global::LevelState::Gaming)) {
            BeginRace();
            step_ = Step::Racing;
        } else if (auto close = PressPoint(kCloseOffer)) {
            Press(*close);  // the pre-race offer opened instead: decline it and press start again
            step_ = Step::Home;
        } else if (++waited_ > kWaitCap) {
            error_ = "a press on the start area started no race";
        }
        return;
    }
    case Step::Racing:
        ++raceFrames_;
        if (auto next = PressPoint(kNextLevel)) {
            RaceSummary summary = Finish();
            if (onRace) onRace(summary);
            ++finished_;
            if (finished_ < races_) Press(*next);
            step_ = Step::Home;
            waited_ = 0;
        } else if (raceFrames_ > raceFrameCap_) {
            error_ = "race of level " + std::to_string(level_) + " did not reach the result screen within " +
                     std::to_string(raceFrameCap_) + " frames";
        }
        return;
    }
}

}  // namespace Harrowdale::App
