/*
 * Drives the body through its normal ride and through the time after a side hit. Initialization
 * stores the details, launching starts the drive animation and the lean, and a hit hands the body
 * to physics with the lean off. The inImpact flag links the two halves: OnBeHit sets it and wakes
 * Update, which counts up to Recover and goes idle again when there is nothing to count.
 */
#include "game/racing/racers/Vehicle.h"
#include "engine/anim/Animator.h"
#include "engine/core/ComponentRegistration.h"

#include "engine/core/Engine.h"
#include "engine/core/Figment.h"
#include "engine/core/RefJson.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "game/racing/LevelManager.h"
#include "game/racing/racers/Setting.h"
#include "game/racing/data/VehicleDetailsSO.h"
#include "game/racing/racers/VehicleLean.h"
#include "game/racing/racers/VehicleWheel.h"

void Vehicle::Awake() {
    rb = GetComponent<vessa::Rigidbody>();
    vehicleLean = GetComponent<Project_Assets::Scripts::Vehicle::VehicleLean>();
    vehicleAnimator = GetComponentInChildren<vessa::Animator>(true);
}

void Vehicle::InitializeVehicle(const VehicleDetailsSO& details, bool ai) {
    isAi = ai;
    vehicleId = details.vehicleId;
    vehicleDetails = &details;
    ShowSprintVFX(false);
}

void Vehicle::SetWheels() {
    wheels.clear();
    for (VehicleWheel* w : GetComponentsInChildren<VehicleWheel>(true)) wheels.emplace_back(w);
}

void Vehicle::ShowSprintVFX(bool isShow) {
    if (vessa::Figment* fx = sprintVFX.get()) fx->SetActive(isShow);
}

void Vehicle::LaunchVehicle() {
    // Needed because SetVehicleDriveAnimator returns at once when the state is already
    // ForwardDrive; without this reset a second launch would not fire the trigger.
    vehicleState = VehicleState::Idie;
    SetVehicleDriveAnimator();
    SetLean(true);
}

void Vehicle::SetVehicleDriveAnimator() {
    if (vehicleState == VehicleState::ForwardDrive) return;
    vehicleState = VehicleState::ForwardDrive;
    if (vessa::Animator* a = vehicleAnimator.get()) a->SetTrigger(Setting::Moto_Forward);
}

void Vehicle::AddVehicleInputSubscription() { SetLean(true); }
void Vehicle::CancelVehicleInputSubscription() { SetLean(false); }

void Vehicle::SetLean(bool on) {
    if (auto* lean = vehicleLean.get()) on ? lean->SwitchOn() : lean->SwitchOff();
}

void Vehicle::OnBeHit(const vessa::Vector3& direction, float ratio) {
    if (inImpact) return;
    inImpact = true;
    // Update puts itself to sleep while there is no impact, so it has to be woken here or the
    // recovery would never be counted.
    vessa::Engine::SetUpdateIdle(this, false);
    StopAllRoutines();
    if (vessa::Rigidbody* body = rb.get()) {
        body->isKinematic = false;
        // The body stops being kinematic first, since forces don't move a kinematic one. The ratio
        // is not clamped: 0 gives 40, 0.5 gives 50, and 1.5 would give 70.
        body->AddTorque(direction * vessa::Mathf::LerpUnclamped(40.f, 60.f, ratio), vessa::ForceMode::Impulse);
    }
    SetLean(false);
}

void Vehicle::Update() {
    if (!inImpact) {
        // Nothing to count until the next hit, which wakes it.
        vessa::Engine::SetUpdateIdle(this, true);
        return;
    }
    LevelManager* level = LevelManager::Instance();
    // Time outside the Gaming state is not counted, so a hit body waits with its recovery until
    // play goes on.
    if (!level || level->CurrentLevelState() != LevelManager::LevelState::Gaming) return;
    recoverTimeCounter += vessa::Time::deltaTime();
    // The comparison is strict: with frames of 0.5 s, a count of exactly 3 still waits and 3.5
    // recovers.
    if (recoverTimeCounter > recoverTimer) {
        Recover();
        inImpact = false;
        recoverTimeCounter = 0;
    }
}

void Vehicle::Recover() {
    if (vessa::Rigidbody* body = rb.get()) body->isKinematic = true;
    inImpact = false;
    transform().SetLocalRotation(vessa::Identity());
    transform().SetLocalPosition(vessa::Vec3::zero);
    SetLean(true);
    // Called last, so subscribers find the body back at its holder's origin with the lean on.
    OnRecover.Invoke();
}

void Vehicle::DestroyVehicle() {
    SetLean(false);
    vessa::Object::Destroy(&figment());
}

VESSA_COMPONENT(Vehicle, "Vehicle",
                (characterHolder, modelRoot, sprintVFX, horizontalSpeed, horizontalMoveSensitivity, leftBorder,
                 rightBorder, targetPosition))
