/*
 * Sets out the player's racer as a layer over BaseCharacterController: the overridden hooks cover
 * setup, launch, speed changes, hits, revival and the finish. Control comes in through four
 * private input handlers, each matched by a kept event source and a token, so that
 * UnsubscribeInput has what it needs to let go of them. Work that spans several frames is declared
 * as routines, with their handles held as fields. A small companion component at the end gives
 * other code on the same object a reference to the racer.
 */
#pragma once
// The player's racer: the saved motorcycle and rider with their upgrades, touch throttle and
// steering, the riding and winning cameras, the HUD messages (speed, place, progress), the
// once-a-second distance message that streams the track, sounds and vibration, the shield, the
// crash reports and the end of the race.
#include <cstdint>
#include <vector>

#include "engine/assets/Assets.h"
#include "framework/event/EventOperation.h"
#include "game/racing/racers/BaseCharacterController.h"
#include "game/racing/data/CurrentCharacterDetailsSO.h"
#include "game/racing/input/InputEventsFwd.h"

namespace vessa {
// Declared by name only, because the racer holds cameras through references and pointers; code
// that calls into a camera has to include its full header.
class VirtualCamera;
}
class SpeedLines;

namespace Project_Assets::Scripts::Global {
// The fixed 32-bit type and the written-out values keep the numbering stable if entries are
// reordered. The racer starts at None, which is distinct from IdleSpeed.
enum class SpeedDegreeState : int32_t { None = 0, IdleSpeed = 1, lowerSpeed = 2, midSpeed = 3, highSpeed = 4, superSpeed = 5 };
}

class MainCharacterController : public Ferno::Harrowdale::BaseCharacterController,
                                public BrindleEvent::IEventOperation {
public:
    using CharacterDetailsSO = Ferno::Harrowdale::CharacterDetailsSO;

    // The field has the same name as its type, and inside the class the plain name means the
    // field. That is why the accessors below spell the type with its namespace.
    BrindleEvent::EventOperation EventOperation;
    vessa::Ref<vessa::VirtualCamera> characterVirtualCamera;  // follows the racer while it rides
    vessa::Ref<vessa::VirtualCamera> winVirtualCamera;        // follows it after the finish
    // Start point and the rider and motorcycle used when the saved ids name none.
    vessa::AssetRef<CurrentCharacterDetailsSO> currentCharacterDetails;
    vessa::Ref<SpeedLines> speedLines;  // shown while a speed boost runs
    // Both pointers start as null, so code that may run before a rider and a motorcycle are chosen
    // has to check them. They point to const data that this class can't alter through them, and
    // that data must stay alive for as long as they are used.
    const CharacterDetailsSO* activeCharacterDetails = nullptr;
    const VehicleDetailsSO* activeVehicleDetails = nullptr;
    vessa::Vector3 targetPosition{0, 0, 0};
    // A whole number, although the Vehicle body keeps its own horizontalSpeed as a float: a
    // fractional value assigned here loses its fraction, so 7.8 becomes 7.
    int32_t horizontalSpeed = 0;            // the motorcycle's horizontalMoveSpeed
    float horizontalMoveSensitivity = 0;    // the motorcycle's horizontalMoveSensitivity
    // Both start as the zero vector, which has no direction, so neither can be normalised or
    // compared as a heading until a sample has been stored.
    vessa::Vector3 currentSplineSampleTangent{0, 0, 0}, lastSplineSampleTangent{0, 0, 0};
    float vehicleMaxGroundFriction = 0;
    float currentGroundFriction = 0;
    bool isInAir = false;
    bool isLauncheVehile = false;
    int32_t checkGroundFrictionFrame = 60;
    int32_t checkGroundFrictionFrameCounter = 0;
    // Handles are kept so that a routine can still be stopped or replaced after it was started; a
    // handle that was never assigned refers to no routine.
    vessa::RoutineHandle activeCharcterCoroutine;
    vessa::RoutineHandle inertiaCoroutine, sendCreateObstacleCoroutine, updateRouteDistanceCoroutine;
    Project_Assets::Scripts::Global::SpeedDegreeState currentSpeedDegreeState =
        Project_Assets::Scripts::Global::SpeedDegreeState::None;
    float CreateObstacleEventFrequency = 1;  // seconds between two distance messages

    void Start() override;
    void OnDestroy() override;
    void Update() override;

    // The value is returned, not a reference, so assigning to the result leaves the racer's field
    // as it was; a change has to go through SetEventOperation.
    BrindleEvent::EventOperation eventOperation() const override { return EventOperation; }
    void SetEventOperation(BrindleEvent::EventOperation operation) override { EventOperation = operation; }
    std::vector<BrindleEvent::ProxyPtr> eventProxies() override;

    void Initialize(vessa::SplineComputer* curvex) override;
    void InitalizeVehicle() override;
    void InitializeCharacter() override;
    void LaunchGo();
    void LaunchVeicle() override;
    double GetCurrentDistancePercent() const;

    void OpenCharacterControl() override;
    void CloseCharacterControl() override;
    void StartAccelerateCoroutine() override;
    void StartDecelerateCoroutine(float targetSpeed) override;
    // The three bools stand side by side, so a call with two of them swapped still compiles
    // without complaint. Check their order at each call.
    void SetFollowSpeed(float speed, bool isStopAccelerateCoroutine, bool isStopdecelerateCoroutine,
                        bool nitrogenAffect) override;
    void UpdateCurrentRank(int32_t rankValue) override;
    void StartAcceleratePropBuffCoroutine() override;
    void StartNitrogenBuffCoroutine(float buffTime) override;
    void EndAcceleratePropBuff() override;
    void FallToGround() override;
    void DealHitAiCar(vessa::Collider& collider) override;
    void CollisionAccidented() override;
    void ResurrectRevive() override;
    void ActiveFollowerOnEndReached(double endDis) override;
    void OnReachWinOrFail() override;
    // Adds nothing to the base behaviour. The qualified name is needed, since a plain
    // CloseShield() here would call this override again without end.
    void CloseShield() override { BaseCharacterController::CloseShield(); }

    void StartSendCreateObstacleCoroutine();
    void StartUpdateRouteDistanceCoroutine();
    // Only clears the inherited flag; position, speed and control are not touched here.
    void ReviveCompetetd() { isReviving = false; }
    void VehicleHorizontalDrive(float value);
    void HorizontalMove(float inputOffset, float sensitivity, float speed);
    void SetActiveCharacterDetails(int32_t id);
    void SetActiveVehicleDetails(int32_t id);
    void StartInertiaCoroutine();

    // Static, so it works on the target and camera passed in and can't reach this racer's fields.
    // ClearAllVirtualCmCameraFollowAndLookAt is a plain member and can use both camera fields.
    static void SetVirtualCmCameraFollowAndLookAt(vessa::Transform* target, vessa::VirtualCamera* virtualCamera,
                                                  int priority);
    static void ClearVirtualCmCameraFollowAndLookAt(vessa::VirtualCamera* virtualCamera);
    void ClearAllVirtualCmCameraFollowAndLookAt();

private:
    using TouchBegin = General_Framework::InputModule::Events::InputTouchBeginEvent;
    using TouchMove = General_Framework::InputModule::Events::InputTouchMoveEvent;
    using TouchRelease = General_Framework::InputModule::Events::InputTouchReleaseEvent;
    using AxisMove = General_Framework::InputModule::Events::InputAxisMoveEvent;

    void OnInputTouchBegin(TouchBegin&, const General_Framework::InputModule::Events::InputTouchBeginEventArgs&);
    void OnInputTouchMove(TouchMove&, const General_Framework::InputModule::Events::InputTouchMoveEventArgs& args);
    void OnInputTouchRelease(TouchRelease&, const General_Framework::InputModule::Events::InputTouchReleaseEventArgs&);
    void OnInputAxisMove(AxisMove&, const General_Framework::InputModule::Events::InputAxisMoveEventArgs& args);
    void UnsubscribeInput();
    void ShowSpeedLines(bool show);
    void PublishSpeed() const;
    // These three return routines that use this object's members, so they must not go on running
    // once the racer is gone. Their handles are the matching fields above.
    vessa::Routine SendCreateObstacle();
    vessa::Routine UpdateRouteDistance();
    vessa::Routine Inertia();

    // The input events the touch handlers are subscribed to, and their tokens (0 = none).
    vessa::Ref<TouchBegin> beginSource_;
    vessa::Ref<TouchMove> moveSource_;
    vessa::Ref<TouchRelease> releaseSource_;
    vessa::Ref<AxisMove> axisSource_;
    int beginToken_ = 0, moveToken_ = 0, releaseToken_ = 0, axisToken_ = 0;
};

// Takes the player's racer of its own object at creation.
class CharacterInputControl : public vessa::Behaviour {
public:
    // Null until Awake has run, and still null afterwards if the object has no
    // MainCharacterController, so readers have to check it.
    vessa::Ref<MainCharacterController> mainCharacterController;
    void Awake() override { mainCharacterController = GetComponent<MainCharacterController>(); }
};
