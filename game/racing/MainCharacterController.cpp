/*
 * Drives the player's racer: it picks the saved motorcycle and rider, turns touch input into
 * steering and speed, and reports progress, rank and obstacle requests as events. Initialize
 * chooses the details that the vehicle and character steps need; LaunchGo then starts the
 * reporting routines, which run only while LevelManager is in Gaming. Touch handlers live between
 * OpenCharacterControl and CloseCharacterControl. Reaching the end closes control and hands over
 * to LevelManager for settlement.
 */
#include "game/racing/MainCharacterController.h"

#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/RefJson.h"
#include "engine/core/Screen.h"
#include "framework/event/EventKit.h"
#include "game/racing/InputHandler.h"
#include "game/racing/LevelManager.h"
#include "game/racing/ResLoader.h"
#include "game/racing/RuntimeKit.h"
#include "game/screens/UIMessage.h"
#include "game/services/ArchiveKit.h"
#include "game/services/AttributeKit.h"
#include "game/services/GameMessage.h"

using namespace General_Framework::InputModule::Events;
using Project_Assets::Scripts::Global::LevelState;
using Project_Assets::Scripts::Global::ResLoader;

void MainCharacterController::Start() { isSelf = true; }

void MainCharacterController::OnDestroy() { Unsubscribe(); }

void MainCharacterController::Initialize(vessa::SplineComputer* curvex) {
    const CurrentCharacterDetailsSO* fallback = currentCharacterDetails.get();
    activeVehicleDetails = Harrowdale::RuntimeKit::GetMoto(Harrowdale::ArchiveKit::motor());
    // The asset set on the component only fills in when the saved choice gives nothing; the rider
    // below follows the same rule.
    if (!activeVehicleDetails && fallback) activeVehicleDetails = fallback->vehicleDetails.get();
    activeCharacterDetails = Harrowdale::RuntimeKit::GetCharacter(Harrowdale::ArchiveKit::driver());
    if (!activeCharacterDetails && fallback) activeCharacterDetails = fallback->characterDetails.get();
    isAi = false;
    if (fallback) bornPosition = fallback->bornPosition;
    if (activeVehicleDetails) {
        horizontalSpeed = activeVehicleDetails->horizontalMoveSpeed;
        horizontalMoveSensitivity = activeVehicleDetails->horizontalMoveSensitivity;
    }
    // Runs after the details are chosen, because InitalizeVehicle and InitializeCharacter throw
    // without them.
    BaseCharacterController::Initialize(curvex);
    vessa::Debug::Log("初始化完成------------");
}

void MainCharacterController::InitalizeVehicle() {
    const VehicleDetailsSO* moto = activeVehicleDetails;
    if (!moto) throw std::runtime_error("the player's racer has no motorcycle: neither the saved one nor a fallback");
    int32_t top = Harrowdale::AttributeKit::GetMaxSpeed(moto->vehicleId);
    int32_t acc = Harrowdale::AttributeKit::GetAcceleration(moto->vehicleId);
    bool dev = ResLoader::Config().isDev;
    // A stored attribute of 0 counts as absent, and isDev forces the asset's values. With isDev
    // off, an attribute of 180 gives 180, while 0 gives vehicleMaxSpeed.
    float maxSpeed = (top == 0 || dev) ? moto->vehicleMaxSpeed : static_cast<float>(top);
    originMaxSpeed = currentMaxSpeed = accelerateBeforMaxSpeed = maxSpeed;
    originAcceleration = currentAcceleration = (acc != 0 && !dev) ? static_cast<float>(acc) : moto->vehicleAcceleration;
    brakeSpeed = moto->brakeSpeed;
    StartRoutine(GeneratVehicle(moto));
}

void MainCharacterController::InitializeCharacter() {
    if (!activeCharacterDetails) throw std::runtime_error("the player's racer has no rider: neither the saved one nor a fallback");
    StartRoutine(GenerateCharcter(activeCharacterDetails));
}

void MainCharacterController::LaunchGo() {
    // The launch counts as a held touch until the first release event says otherwise.
    isTouching = true;
    LaunchVeicle();
    // The old routine is stopped first, so a second launch does not leave two of them publishing
    // progress.
    StopRoutine(updateRouteDistanceCoroutine);
    updateRouteDistanceCoroutine = StartRoutine(UpdateRouteDistance());
    PublishStatistics(false, false, false);
}

void MainCharacterController::LaunchVeicle() {
    BaseCharacterController::LaunchVeicle();
    StopRoutine(sendCreateObstacleCoroutine);
    sendCreateObstacleCoroutine = StartRoutine(SendCreateObstacle());
}

double MainCharacterController::GetCurrentDistancePercent() const {
    return activeFollower ? activeFollower->GetPercent() : 0.0;
}

void MainCharacterController::UpdateCurrentRank(int32_t rankValue) {
    // RankRacers calls this on every pass, so lastRank is the place from the previous pass, not
    // the last different place.
    lastRank = currentRank;
    currentRank = rankValue;
    BrindleEvent::EventKit::Publish(Harrowdale::UI::UIMessage::RefreshRankUI{currentRank});
}

vessa::Routine MainCharacterController::SendCreateObstacle() {
    while (true) {
        LevelManager* manager = LevelManager::Instance();
        // An accident ends this routine for good; the next LaunchVeicle starts a new one.
        if (!manager || manager->CurrentLevelState() != LevelState::Gaming || isAccidented || isEndReach) co_return;
        BrindleEvent::EventKit::Publish(Harrowdale::GameMessage::CreateObstacle{static_cast<float>(GetSplineDistance())});
        co_await vessa::WaitForSeconds{CreateObstacleEventFrequency};
    }
}

vessa::Routine MainCharacterController::UpdateRouteDistance() {
    while (true) {
        LevelManager* manager = LevelManager::Instance();
        if (!manager || manager->CurrentLevelState() != LevelState::Gaming) co_return;
        // The start offset is taken off the travelled length: halfway along 2000 with
        // bornPosition.z at 20 gives 980, a progress of 0.49.
        currentDistance = GetCurrentDistancePercent() * totalRouteLength - bornPosition.z;
        // Avoids dividing by zero while the route has no length; progress is then 0.
        float progress = totalRouteLength > 0 ? static_cast<float>(currentDistance / totalRouteLength) : 0.f;
        BrindleEvent::EventKit::Publish(Harrowdale::UI::UIMessage::RefreshGameProgressUI{progress});
        co_await vessa::WaitForSeconds{1.f};
    }
}

void MainCharacterController::OpenCharacterControl() {
    BaseCharacterController::OpenCharacterControl();
    Subscribe();
}

void MainCharacterController::CloseCharacterControl() {
    BaseCharacterController::CloseCharacterControl();
    Unsubscribe();
}

void MainCharacterController::Subscribe() {
    InputHandler* input = InputHandler::Instance();
    // A non-zero begin token means the handlers are already attached, so opening control twice
    // does not add them again.
    if (!input || beginToken_) return;
    // Handlers hold a reference and not `this`, and each one checks it, so an event after the
    // racer is gone does nothing.
    vessa::Ref<MainCharacterController> self(this);
    if (auto* hub = input->inputTouchBeginEvent)
        beginToken_ = hub->OnInputTouchBegin.Add([self](InputTouchBeginEvent&, const InputTouchBeginEventArgs&) {
            MainCharacterController* me = self.get();
            if (!me) return;
            me->isTouching = true;
            // During a boost or nitrogen run the touch is only recorded; the normal acceleration
            // must not interfere with it. Release follows the same rule.
            if (!me->isAccelerateBuffVaild && !me->isNitrogenAccelerateing) me->StartAccelerateCoroutine();
        });
    if (auto* hub = input->inputTouchMoveEvent)
        moveToken_ = hub->OnInputTouchMove.Add([self](InputTouchMoveEvent&, const InputTouchMoveEventArgs& a) {
            MainCharacterController* me = self.get();
            if (!me || !a.touchInfo || !me->baseCharacterMovingX) return;
            // Dividing by the screen width makes steering independent of resolution: 54 pixels on
            // a width of 1080 give 0.05.
            float axis = a.touchInfo->MovePixelsLast().x / static_cast<float>(vessa::Screen::width());
            me->baseCharacterMovingX->TryMove(axis);
        });
    if (auto* hub = input->inputTouchReleaseEvent)
        releaseToken_ = hub->OnInputTouchRelease.Add([self](InputTouchReleaseEvent&, const InputTouchReleaseEventArgs&) {
            MainCharacterController* me = self.get();
            if (!me) return;
            me->isTouching = false;
            if (!me->isAccelerateBuffVaild && !me->isNitrogenAccelerateing) me->StartDecelerateCoroutine(0);
        });
}

void MainCharacterController::Unsubscribe() {
    InputHandler* input = InputHandler::Instance();
    if (input) {
        if (input->inputTouchBeginEvent && beginToken_) input->inputTouchBeginEvent->OnInputTouchBegin.Remove(beginToken_);
        if (input->inputTouchMoveEvent && moveToken_) input->inputTouchMoveEvent->OnInputTouchMove.Remove(moveToken_);
        if (input->inputTouchReleaseEvent && releaseToken_)
            input->inputTouchReleaseEvent->OnInputTouchRelease.Remove(releaseToken_);
    }
    // Cleared even without an input handler, since a leftover begin token would make the next
    // Subscribe return early.
    beginToken_ = moveToken_ = releaseToken_ = 0;
}

void MainCharacterController::ActiveFollowerOnEndReached(double) {
    // Settlement must happen once, so repeated end notices stop here.
    if (isEndReach) return;
    isEndReach = true;
    PublishStatistics(false, false, true);
    CloseCharacterControl();
    // Must come before OnReachWinOrFail, whose settlement sets End; the other way round EndSprint
    // would overwrite it.
    if (LevelManager* manager = LevelManager::Instance()) manager->SwitchLevelState(LevelState::EndSprint);
    OnReachWinOrFail();
}

void MainCharacterController::OnReachWinOrFail() {
    // Set here as well, so that a direct call also stops the obstacle routine and blocks a later
    // end notice.
    isEndReach = true;
    if (LevelManager* manager = LevelManager::Instance()) manager->OnLevelWinEnd();
}

VESSA_COMPONENT(MainCharacterController, "MainCharacterController", (currentCharacterDetails, CreateObstacleEventFrequency))
