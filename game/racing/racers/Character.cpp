/*
 * Turns steering input and race events into animator parameters on one rider. Initialie puts the
 * rider into its driving animation, LaunchCharacter subscribes a non-AI rider to the input events,
 * and the touch and axis handlers feed DealCharacterTurnAnimator. Turn, overtake, backward,
 * nitrogen and death requests clear the pending triggers first, so an older request cannot compete
 * with the new one. The subscription tokens tie adding and cancelling together, and they must be
 * released before the rider goes, because the handlers hold a raw this.
 */
#include "game/racing/racers/Character.h"
#include "engine/anim/Animator.h"
#include "engine/core/ComponentRegistration.h"

#include <cmath>

#include "engine/core/Figment.h"
#include "engine/core/Screen.h"
#include "engine/physics/Rigidbody.h"
#include "game/racing/input/InputEvents.h"
#include "game/racing/input/InputHandler.h"
#include "game/racing/racers/Setting.h"

using namespace General_Framework::InputModule::Events;

void Character::Awake() {
    animator = GetComponentInChildren<vessa::Animator>(true);
    rb = GetComponent<vessa::Rigidbody>();
}

// The input handlers capture this, so a subscription left behind would call into a destroyed
// rider.
void Character::OnDestroy() { CancelCharacterInputSubscription(); }

void Character::Initialie(bool ai) {
    isAi = ai;
    // Idie has to come before Animator_EnterDrive below, which returns without sending its trigger
    // when the state is already ForwardDrive.
    charstate = CharacterState::Idie;
    if (vessa::Animator* a = animator.get()) a->SetBool(Setting::Bool_NoDead, true);
    if (vessa::Rigidbody* body = rb.get()) {
        body->isKinematic = true;
        body->useGravity = true;
    }
    Animator_EnterDrive();
}

void Character::Animator_EnterDrive() {
    if (charstate == CharacterState::ForwardDrive) return;
    charstate = CharacterState::ForwardDrive;
    SetTrigger(Setting::TriggerDriving);
}

void Character::LaunchCharacter() {
    charstate = CharacterState::ForwardDrive;
    AddCharacterInputSubscription();
}

void Character::AddCharacterInputSubscription() {
    // isAi must already be set by Initialie; while it is still false, an AI rider would turn to
    // the player's input.
    if (isAi) return;
    InputHandler* input = InputHandler::Instance();
    if (!input) return;
    // Once subscribed, subscribing again adds nothing.
    if (!moveToken_ && input->inputTouchMoveEvent) {
        // The event is kept next to its token so that cancelling goes to the same object, even if
        // the handler offers another one by then.
        moveSource_ = input->inputTouchMoveEvent;
        moveToken_ = moveSource_->OnInputTouchMove.Add(
            [this](InputTouchMoveEvent& s, const InputTouchMoveEventArgs& a) { OnTouchMove(s, a); });
    }
    if (!releaseToken_ && input->inputTouchReleaseEvent) {
        releaseSource_ = input->inputTouchReleaseEvent;
        releaseToken_ = releaseSource_->OnInputTouchRelease.Add(
            [this](InputTouchReleaseEvent& s, const InputTouchReleaseEventArgs& a) { OnTouchRelease(s, a); });
    }
    if (!axisToken_ && input->inputAxisMoveEvent) {
        axisSource_ = input->inputAxisMoveEvent;
        axisToken_ = axisSource_->OnInputAxisMove.Add(
            [this](InputAxisMoveEvent& s, const InputAxisMoveEventArgs& a) { OnAxisMove(s, a); });
    }
}

void Character::CancelCharacterInputSubscription() {
    if (moveToken_ && moveSource_) moveSource_->OnInputTouchMove.Remove(moveToken_);
    if (releaseToken_ && releaseSource_) releaseSource_->OnInputTouchRelease.Remove(releaseToken_);
    if (axisToken_ && axisSource_) axisSource_->OnInputAxisMove.Remove(axisToken_);
    // With the tokens at 0 a second cancel does nothing, and a later AddCharacterInputSubscription
    // subscribes afresh.
    moveToken_ = releaseToken_ = axisToken_ = 0;
}

void Character::OnTouchMove(InputTouchMoveEvent&, const InputTouchMoveEventArgs& args) {
    if (!args.touchInfo) return;
    // Pixels become a fraction of the screen width: on a width of 1000, a move of 25 gives 0.025
    // and turns the rider, while 8 gives 0.008 and stays under ACTIVE_AXIS_FACTOR.
    DealCharacterTurnAnimator(args.touchInfo->MovePixelsLast().x / static_cast<float>(vessa::Screen::width()));
}

void Character::OnTouchRelease(InputTouchReleaseEvent&, const InputTouchReleaseEventArgs& args) {
    if (charstate == CharacterState::ForwardDrive) return;
    // A touch still in its Moved phase does not end the turn; a release without touchInfo goes on
    // to the driving trigger.
    if (args.touchInfo && args.touchInfo->currentPhase == vessa::TouchPhase::Moved) return;
    SetTrigger(Setting::TriggerDriving);
    charstate = CharacterState::ForwardDrive;
}

void Character::OnAxisMove(InputAxisMoveEvent&, const InputAxisMoveEventArgs& args) {
    DealCharacterTurnAnimator(args.axisMoveVal);
}

void Character::SetTrigger(int id) {
    if (vessa::Animator* a = animator.get()) a->SetTrigger(id);
}

namespace {
// What a new rider animation clears first, in this order (the jump number among them).
constexpr int kClearedTriggers[] = {Setting::Trigger_Dead,   Setting::Trigger_DriveStart, Setting::Trigger_DriveStart2,
                                    Setting::Trigger_Finish, Setting::Trigger_Hello,      Setting::Trigger_Jump,
                                    Setting::Trigger_TurnL,  Setting::Trigger_TurnR,      Setting::Trigger_Show,
                                    Setting::TriggerDriving, Setting::Jump_ID};
}  // namespace

void Character::ResetTriggers() {
    vessa::Animator* a = animator.get();
    if (!a) return;
    for (int id : kClearedTriggers) a->ResetTrigger(id);
}

void Character::SetOnlyTrigger(int id) {
    vessa::Animator* a = animator.get();
    if (!a) return;
    // The controller is brought up to date first, as the first reset would do; the values are
    // then read in the order the resets would write them.
    a->Resolve();
    // Settled means that `id` is pending and every other listed trigger is clear. With only TurnL
    // pending, asking for TurnL returns early, while asking for TurnR finds TurnL set, clears the
    // list and sets TurnR. An id outside the list would count as settled when nothing is pending,
    // and would not be set.
    bool settled = true;
    for (int other : kClearedTriggers)
        if (a->IsTriggerSet(other) != (other == id)) {
            settled = false;
            break;
        }
    if (settled) return;
    ResetTriggers();
    SetTrigger(id);
}

void Character::DealCharacterTurnAnimator(float axis) {
    // The limit itself is still inside the dead zone: exactly 0.01 changes nothing.
    if (std::fabs(axis) <= ACTIVE_AXIS_FACTOR) return;
    if (axis < 0) {
        if (IsInState(Setting::ANIM_TURN_L_01)) return;
        SetOnlyTrigger(Setting::Trigger_TurnL);
    } else {
        if (IsInState(Setting::ANIM_TURN_R_01)) return;
        SetOnlyTrigger(Setting::Trigger_TurnR);
    }
}

void Character::DealCharacterOvertakeAnimator(float relativePosX) {
    if (relativePosX == 0) return;
    const bool left = relativePosX < 0;
    // An overtake already playing on that side is left to run instead of being started again.
    if (IsInState(left ? Setting::ANIM_Overtake_L : Setting::ANIM_Overtake_R)) return;
    ResetTriggers();
    Animator_Jump(left ? 4 : 3);
}

void Character::Animator_Backward() {
    ResetTriggers();
    Animator_Jump(6);
}

void Character::DealCharacterNitrogenSpritAnimator() {
    if (IsInState(Setting::ANIM_NitrogenSprit)) return;
    ResetTriggers();
    Animator_Jump(5);
}

// The trigger starts the jump and the number picks which one. The callers here use 3 for
// overtaking on the right, 4 on the left, 5 for nitrogen and 6 for falling back.
void Character::Animator_Jump(int jump_ID) {
    vessa::Animator* a = animator.get();
    if (!a) return;
    a->SetTrigger(Setting::Trigger_Jump);
    a->SetInteger(Setting::Jump_ID, jump_ID);
}

void Character::Animator_Dead() {
    ResetTriggers();
    if (vessa::Animator* a = animator.get()) {
        // The flag stays false until Initialie or Animater_RevivedDrive sets it to true again.
        a->SetBool(Setting::Bool_NoDead, false);
        a->SetTrigger(Setting::Trigger_Dead);
    }
}

void Character::Revive(vessa::Transform* parent) {
    transform().SetParent(parent, false);
    // The local pose is reset so that the rider sits exactly on its new parent, whatever pose it
    // had before.
    transform().SetLocalPosition(vessa::Vec3::zero);
    transform().SetLocalRotation(vessa::Identity());
    transform().SetLocalScale(vessa::Vec3::one);
    if (vessa::Rigidbody* body = rb.get()) body->isKinematic = true;
    Animater_RevivedDrive();
}

void Character::Animater_RevivedDrive() {
    // The trigger is set directly because Animator_Dead leaves charstate alone:
    // Animator_EnterDrive could still see ForwardDrive and return.
    if (vessa::Animator* a = animator.get()) {
        a->SetBool(Setting::Bool_NoDead, true);
        a->SetTrigger(Setting::TriggerDriving);
    }
}

void Character::DestroyCharacter() {
    charstate = CharacterState::None;
    // Cancelled here already, so no input reaches the rider while it waits to be destroyed;
    // OnDestroy then finds the tokens at 0.
    CancelCharacterInputSubscription();
    vessa::Object::Destroy(&figment());
}

// Only the first vehicle of the list counts. Missing details, an empty list or an empty first
// entry give 0.
float Character::GetDriveStartDistance() const {
    const auto* details = characterDetails.get();
    if (!details || details->vehicleList.empty()) return 0;
    const VehicleDetailsSO* first = details->vehicleList.front().get();
    return first ? first->startDistance : 0;
}

bool Character::IsInState(std::string_view stateName) const {
    const vessa::Animator* a = animator.get();
    // During a transition no state counts as current, so callers may ask again each frame;
    // SetOnlyTrigger absorbs those repeats for turns.
    if (!a || a->IsInTransition(0)) return false;
    return a->GetCurrentAnimatorStateInfo(0).IsName(stateName);
}

VESSA_COMPONENT(Character, "Character", (characterDetails))
