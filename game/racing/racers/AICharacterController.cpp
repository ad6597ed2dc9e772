/*
 * Runs a computer rider on top of the shared racer. The roster set by SetAiCharacterDetails
 * supplies start point, motorcycle and rider, so it has to be stored before Initialize, and the
 * speeds are scaled from the player's, so the player is initialised first. A launch starts the
 * climb and an endless drift cycle; in the Gaming state each frame then weighs the rider's route
 * fraction against the player's and against a set point on the route. Speed changes go through the
 * base class, whose SetFollowSpeed can also stop a running climb, which is why several methods
 * start it again.
 */
#include "game/racing/racers/AICharacterController.h"
#include "engine/core/ComponentRegistration.h"

#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/core/RefJson.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/spline/SplineFollower.h"
#include "game/racing/LevelManager.h"
#include "game/racing/racers/BaseCharacterMovingX.h"
#include "game/racing/racers/Character.h"
#include "game/racing/racers/MainCharacterController.h"
#include "game/racing/ResLoader.h"

using Ferno::Harrowdale::BaseCharacterController;
using Project_Assets::Scripts::Global::AICarDegree;
using Project_Assets::Scripts::Global::LevelState;
using Project_Assets::Scripts::Global::ResLoader;

namespace {

const char* DegreeName(AICarDegree degree) {
    switch (degree) {
        case AICarDegree::S: return "S";
        case AICarDegree::A: return "A";
        case AICarDegree::B: return "B";
        case AICarDegree::C: return "C";
        default: return "None";
    }
}

// The player's racer of the current race, or nullptr.
BaseCharacterController* Player() {
    LevelManager* manager = LevelManager::Instance();
    return manager ? manager->mainCharacterController.get() : nullptr;
}

// Fraction of the route covered, 0 to 1; a racer without a follower counts as standing at the
// start.
double PercentOf(const BaseCharacterController& racer) {
    return racer.ActiveFollower() ? racer.ActiveFollower()->GetPercent() : 0.0;
}

// An element drawn with equal chances; nullptr from an empty list.
template <class List> auto Draw(const List& list) -> decltype(&list[0]) {
    if (list.empty()) return nullptr;
    return &list[static_cast<size_t>(vessa::Random::Range(0, static_cast<int>(list.size())))];
}

}  // namespace

void AICharacterController::SetAiCharacterDetails(AICharacterDetailsSO* aiCharacterDetail, AICarDegree degree) {
    aiCharacterDetailsSo = aiCharacterDetail;
    if (aiCharacterDetail) aiCharacterDetail->FilterVehicleDetailsSOByAiCarDegree(degree);
}

void AICharacterController::Initialize(vessa::SplineComputer* curvex) {
    isAi = true;
    AorSPursueState = false;
    isTriggerTargetDisPercentAutoDecelerate = false;
    // The base class places the racer by bornPosition, so the draw comes before its Initialize; an
    // empty list keeps the earlier point and logs an error.
    if (aiCharacterDetailsSo) {
        if (const vessa::Vector3* born = Draw(aiCharacterDetailsSo->bornPositionArray)) bornPosition = *born;
        else vessa::Debug::LogError("computer-rider roster \"" + aiCharacterDetailsSo->address() + "\" has no start point");
    }
    BaseCharacterController::Initialize(curvex);
}

void AICharacterController::InitalizeVehicle() {
    const VehicleDetailsSO* moto = nullptr;
    if (aiCharacterDetailsSo) {
        if (auto* drawn = Draw(aiCharacterDetailsSo->specialAiDegreevehicleDetailsSoList)) moto = *drawn;
        else
            vessa::Debug::LogError("computer-rider roster \"" + aiCharacterDetailsSo->address() +
                                   "\" has no motorcycle of its grade");
    }
    // Without a motorcycle no body is built and the speeds keep their earlier values.
    if (!moto) return;
    if (const AIVehicleDetailsSO* tuning = moto->aiVehicleDetails.get()) {
        aiCarDegree = tuning->aiCarDegree;
        maxSpeedPercentage = tuning->MaxSpeedPercentage;
        accelerartionPercentage = tuning->AccelerationPercentage;
        alterMaxSpeedDistancePercentage = tuning->AlterMaxSpeedDistancePercentage;
        alterMaxSpeedPercentage = tuning->AlterMaxSpeedPercentage;
    }
    // The player was initialised just before: its values for this race. Without a player the
    // motorcycle's own numbers stand in.
    const BaseCharacterController* player = Player();
    const float playerTop = player ? player->currentMaxSpeed : moto->vehicleMaxSpeed;
    const float playerAcceleration = player ? player->currentAcceleration : moto->vehicleAcceleration;
    // With a player top of 50 and a share of 0.9 the rider gets 45, as its own limit, its current
    // limit and the value a boost falls back to.
    originMaxSpeed = currentMaxSpeed = accelerateBeforMaxSpeed = playerTop * maxSpeedPercentage;
    originAcceleration = currentAcceleration = playerAcceleration * accelerartionPercentage;
    StartRoutine(GeneratVehicle(moto));
}

void AICharacterController::InitializeCharacter() {
    if (!aiCharacterDetailsSo) return;
    auto* drawn = Draw(aiCharacterDetailsSo->characterDetailsList);
    if (!drawn) {
        vessa::Debug::LogError("computer-rider roster \"" + aiCharacterDetailsSo->address() + "\" has no rider");
        return;
    }
    StartRoutine(GenerateCharcter(drawn->get()));
}

void AICharacterController::LaunchVeicle() {
    BaseCharacterController::LaunchVeicle();
    isLauncheVehile = true;
    StartDealHorizontalMove();
}

double AICharacterController::GetCurrentDistancePercent() const { return PercentOf(*this); }

// ---- drift ----

void AICharacterController::StartDealHorizontalMove() {
    // An old cycle is stopped first, since two running at once would steer against each other
    // after a relaunch.
    if (dealHorizontalMoveCoroutine) StopRoutine(dealHorizontalMoveCoroutine);
    dealHorizontalMoveCoroutine = StartRoutine(DriftCycle());
}

// Repeats pause, draw and drift until the routine is stopped, which a crash, the finish and a new
// Initialize do through StopAllRoutines. The roster is read anew each round; without one the
// bounds are 0.
vessa::Routine AICharacterController::DriftCycle() {
    for (;;) {
        const AICharacterDetailsSO* roster = aiCharacterDetailsSo;
        const float interval = roster ? roster->horizontalMoveInterval : 0.f;
        co_await vessa::WaitForSeconds(vessa::Random::Range(0.f, interval));
        // Every drift also resumes the climb to the top speed.
        StartAccelerateCoroutine();
        const float bound = roster ? roster->horizontalSpeed : 0.f;
        const float h = vessa::Random::Range(-bound, bound);
        const float d = vessa::Random::Range(0.f, roster ? roster->horizontalMoveTime : 0.f);
        isHorizontalMoving = true;
        float elapsed = 0;
        while (elapsed < d) {
            elapsed += vessa::Time::deltaTime();
            HorizontalMove(h);
            co_await vessa::WaitForNextFrame{};
        }
        isHorizontalMoving = false;
    }
}

// Only the animation gets the reversed turn; the steering has already received the real one. With
// h = 2 the turn is 0.6, and at an offset of 4.6 the rider's animation gets -0.6.
void AICharacterController::HorizontalMove(float h) {
    float turn = h * 0.3f;
    Ferno::Harrowdale::BaseCharacterMovingX* steering = baseCharacterMovingX.get();
    if (steering && steering->IsOn) steering->Move(turn);
    const float offset = activeFollower ? activeFollower->motion.offset.x : 0.f;
    // At a border the rider looks as if turning back from it.
    if ((turn < 0 && offset <= -4.52f) || (turn > 0 && offset >= 4.48f)) turn = -turn;
    if (Character* rider = activeCharater.get()) rider->DealCharacterTurnAnimator(turn);
}

// ---- per frame ----

void AICharacterController::Update() {
    BaseCharacterController::Update();
    LevelManager* manager = LevelManager::Instance();
    if (!manager || manager->CurrentLevelState() != LevelState::Gaming) return;
    CheckPursue();
    CheckAlterMaxSpeed();
}

// Starts above a threshold but ends only when the player is caught, so the speed does not flip
// around one value. With a threshold of 0.2, a player at 0.55 and this rider at 0.3 start a
// pursuit; a speed of 30 and a factor of 1.2 give 36, cut to the current limit, and 30 comes back
// once the gap is 0 or less.
void AICharacterController::CheckPursue() {
    if (aiCarDegree != AICarDegree::S && aiCarDegree != AICarDegree::A) return;
    const BaseCharacterController* player = Player();
    if (!player) return;
    const double gap = PercentOf(*player) - PercentOf(*this);
    const auto& tuning = ResLoader::Config();
    if (gap > tuning.AorSAiCar_SpeedUpThreshold_ToPlayerPercent && !AorSPursueState) {
        vessa::Debug::Log("Ai:当玩家与S A级AI赛车距离超过20%时 ");
        AorSPursueState = true;
        AorSPursueBeforeSpeed = currentSpeed;
        SetFollowSpeed(currentSpeed * tuning.AorSAiCar_SpeedUpPercent, true, true, true);
    }
    if (AorSPursueState && gap <= 0) {
        vessa::Debug::Log("Ai:追上玩家后AI速度回归正常 ");
        AorSPursueState = false;
        SetFollowSpeed(AorSPursueBeforeSpeed, true, true, true);
    }
}

// Acts once per Initialize. The limit is changed before the speed because SetFollowSpeed clamps to
// it: going from 40 to 50 the other way round would leave the speed at 40.
void AICharacterController::CheckAlterMaxSpeed() {
    if (isTriggerTargetDisPercentAutoDecelerate || PercentOf(*this) < alterMaxSpeedDistancePercentage) return;
    isTriggerTargetDisPercentAutoDecelerate = true;
    const BaseCharacterController* player = Player();
    const float m = (player ? player->originMaxSpeed : originMaxSpeed) * alterMaxSpeedPercentage;
    ModifyMaxCurrentMaxSpeed(m);
    SetFollowSpeed(m, true, true, true);
}

// ---- contacts and the rest ----

void AICharacterController::DealHitAiCar(vessa::Collider& collider) {
    // The other's sideways place seen from this racer. With a box width of 2 only an offset below
    // 1 to either side counts as a bump.
    const float x = transform().InverseTransformPoint(collider.transform().position()).x;
    auto* other = collider.figment().GetComponentInParent<BaseCharacterController>(true);
    if (!other || other == this) return;
    if (std::fabs(x) < _motoCheckBoxSize.x * 0.5f) OnMindCollisonWithOtherCar(*other, x);
}

void AICharacterController::ResurrectRevive() {
    BaseCharacterController::ResurrectRevive();
    // The crash stopped the drift and the climb and the base revive leaves the speed at 0, so both
    // are started afresh.
    LaunchVeicle();
}

void AICharacterController::FallToGround() {
    BaseCharacterController::FallToGround();
    // After the base call, which stops a running climb; started earlier it would be cut off at
    // once.
    StartAccelerateCoroutine();
}

void AICharacterController::OnReachWinOrFail() {
    BaseCharacterController::OnReachWinOrFail();
    vessa::Debug::Log([&] { return std::string("到达终点:  车辆等级 ") + DegreeName(aiCarDegree) + " "; });
}

// Only logs; no rank is changed. A tie or a missing player counts as not ahead.
void AICharacterController::UpdatePlayerRank() const {
    const BaseCharacterController* player = Player();
    const bool ahead = player && PercentOf(*this) > PercentOf(*player);
    vessa::Debug::Log([&] { return std::string(ahead ? "排名降低一名   " : "排名提升一名   ") + DegreeName(aiCarDegree); });
}

VESSA_COMPONENT(AICharacterController, "AICharacterController",
                (shieldObj, bornPosition, explosionForce, explosionRadius, upwardsModifier))
