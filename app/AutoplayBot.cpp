/*
 * Plays the race by moving one simulated finger. Update keeps the finger up outside a running race
 * and while the racer is down, presses it mid-screen once racing resumes, and otherwise drags it
 * until the racer's aim reaches the chosen lane. ChooseLane picks that lane: Collect turns the
 * track objects ahead into marks, and five fixed lanes are scored against them. The press flag is
 * shared by Update and Release, so a repeated Release does nothing.
 */
#include "app/AutoplayBot.h"
#include "engine/core/ComponentRegistration.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/core/Object.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/spline/SplineFollower.h"
#include "game/racing/LevelManager.h"
#include "game/racing/racers/BaseCharacterMovingX.h"
#include "game/racing/racers/MainCharacterController.h"
#include "game/racing/track/ObstacleData.h"

namespace Harrowdale::App {

namespace {
using LevelState = Project_Assets::Scripts::Global::LevelState;
constexpr float kLanes[] = {-3.6f, -1.8f, 0.f, 1.8f, 3.6f};
constexpr float kReach = 1.2f;

using Mark = AutoplayBot::Mark;

// Half the width of what the racer's check box can touch: the object's box collider across the
// road, or its position alone when it has none.
float HalfWidth(const vessa::Figment& f) {
    const auto* box = f.GetComponent<vessa::BoxCollider>();
    if (!box) return 0.f;
    return 0.5f * std::fabs(box->size.x * f.transform().lossyScale().x) + std::fabs(box->center.x);
}

bool IsTrap(const vessa::Figment& f) {
    const std::string& t = f.tag();
    return t == "Impact" || t == "BigTrap" || t == "CanHitTrap";
}

// Walks the object and its children, so a trap tag or belt layer on a nested part is found. Each
// mark takes the root object's distance ahead, and only the sideways offset and width are measured
// per part. A part that is both trap and belt or slope counts as good.
void Collect(const vessa::Figment& f, const vessa::SplineSample& here, float ahead, int belt, int slope,
             std::vector<Mark>& out) {
    bool trap = IsTrap(f), good = f.layer() == belt || f.layer() == slope;
    if (trap || good) {
        vessa::Vector3 d = f.transform().position() - here.position;
        out.push_back({ahead, glm::dot(d, here.right), HalfWidth(f), good});
    }
    for (vessa::Transform* child : f.transform().children()) Collect(child->figment(), here, ahead, belt, slope, out);
}
}  // namespace

void AutoplayBot::Release() {
    if (pressed_) vessa::Input::ReleaseFinger(fingerId);
    pressed_ = false;
}

// Returns the offset of the lane with the lowest score, or the current aim when there is no
// player, route or route length to judge by.
float AutoplayBot::ChooseLane(float current) const {
    LevelManager* manager = LevelManager::Instance();
    MainCharacterController* player = manager ? manager->mainCharacterController.get() : nullptr;
    if (!player || !player->activeCurvex) return current;
    const vessa::SplineComputer& spline = *player->activeCurvex;
    double mine = player->GetSplineDistance();
    double length = player->totalRouteLength;
    if (length <= 0) return current;
    static const int belt = vessa::LayerMask::NameToLayer("Accelerate");
    static const int slope = vessa::LayerMask::NameToLayer("Slope");
    std::vector<Mark>& marks = marks_;
    marks.clear();
    // The scene is searched again only when the count of behaviours made has changed; the all-ones
    // start value forces the first search. Whether an object is active is tested at each look
    // below, as that can change without a new behaviour.
    if (objectsAt_ != vessa::Engine::BehavioursMade()) {
        objects_.clear();
        for (Harrowdale::ObstacleMange* object : vessa::FindObjectsOfType<Harrowdale::ObstacleMange>(true))
            objects_.emplace_back(object);
        objectsAt_ = vessa::Engine::BehavioursMade();
    }
    for (const auto& ref : objects_) {
        Harrowdale::ObstacleMange* object = ref.get();
        if (!object || object->figment().IsDestroying()) continue;
        float ahead = static_cast<float>(object->distance - mine);
        if (ahead < -2.f || ahead > lookAhead || !object->figment().activeInHierarchy()) continue;
        vessa::SplineSample here = spline.Evaluate(std::clamp(object->distance / length, 0.0, 1.0));
        Collect(object->figment(), here, ahead, belt, slope, marks);
    }
    float best = current, bestScore = 1e30f;
    for (float lane : kLanes) {
        // The small cost of moving holds the aim on an empty road: from 0 the lanes score 0.54,
        // 0.27, 0, 0.27 and 0.54.
        float score = 0.15f * std::fabs(lane - current);
        for (const Mark& m : marks) {
            float near = std::fabs(m.across - lane);
            // With lookAhead 120, a mark 120 ahead weighs 1, one at 60 weighs 1.5, and one level
            // with the player or just behind weighs 2. A trap therefore adds at least 100, and a
            // single belt, worth at most 8, cannot outweigh it.
            float weight = 1.f + (lookAhead - std::max(m.along, 0.f)) / lookAhead;  // nearer counts more
            // The racer's check box reaches kReach to each side of the bike's centre.
            if (!m.good && near < m.half + kReach + 0.2f) score += 100.f * weight;
            if (m.good && near < 1.5f) score -= 4.f * weight;
        }
        if (score < bestScore) bestScore = score, best = lane;
    }
    return best;
}

void AutoplayBot::Update() {
    LevelManager* manager = LevelManager::Instance();
    MainCharacterController* player = manager ? manager->mainCharacterController.get() : nullptr;
    if (!player || manager->CurrentLevelState() != LevelState::Gaming) {
        Release();
        // Cleared so that a crash still standing when a race ends is not counted as a revive in
        // the next.
        wasAccidented_ = false;
        return;
    }
    if (player->isAccidented && !wasAccidented_) {
        ++crashes;
        // Lifting the finger here also makes the press branch below run again after the revive.
        Release();
    } else if (!player->isAccidented && wasAccidented_) {
        ++revives;
    }
    wasAccidented_ = player->isAccidented;
    if (player->isAccidented) return;
    float width = static_cast<float>(vessa::Screen::width());
    float y = 0.6f * static_cast<float>(vessa::Screen::height());
    if (!pressed_) {
        fingerX_ = 0.5f * width;
        vessa::Input::PressFinger(fingerId, {fingerX_, y});
        pressed_ = true;
        return;
    }
    auto* steering = player->baseCharacterMovingX.get();
    if (!steering || steering->AxiSensitive() <= 0) return;
    // The track ahead changes slowly: look again every few frames.
    if (sinceLook_-- <= 0) {
        lane_ = ChooseLane(steering->TargetX);
        sinceLook_ = 5;
    }
    float target = lane_;
    float dx = target - steering->TargetX;
    if (std::fabs(dx) < 0.05f) return;
    // A drag across the whole width moves the aim by the sensitivity.
    float pixels = std::clamp(dx / steering->AxiSensitive() * width, -0.1f * width, 0.1f * width);
    // With sensitivity 10 and width 1000, a gap of 1.8 asks for 180 pixels but gets 100, so a long
    // lane change is spread over several frames.
    fingerX_ += pixels;
    if (fingerX_ < 0 || fingerX_ > width) fingerX_ = 0.5f * width + pixels;  // lift and place again mid-screen
    vessa::Input::MoveFinger(fingerId, {fingerX_, y});
}

}  // namespace Harrowdale::App

VESSA_COMPONENT(Harrowdale::App::AutoplayBot, "Harrowdale.App.AutoplayBot", (lookAhead, fingerId))
