#pragma once
// The rider of a racer: its animations for driving, steering, overtaking, falling back a place,
// nitro, ramp jumps, the crash and the revive, chosen through named animator parameters.
#include <string_view>

#include "engine/core/Component.h"
#include "game/racing/data/CharacterDetailsSO.h"
#include "game/racing/input/InputEventsFwd.h"
#include "game/racing/racers/CharacterState.h"

namespace vessa {
class Animator;
class Rigidbody;
}  // namespace vessa

class Character : public vessa::Behaviour {
public:
    static constexpr float ACTIVE_AXIS_FACTOR = 0.01f;  // smallest steering value that changes the animation

    vessa::AssetRef<Ferno::Harrowdale::CharacterDetailsSO> characterDetails;  // set in the template
    vessa::Ref<vessa::Animator> animator;
    vessa::Ref<vessa::Rigidbody> rb;
    CharacterState charstate = CharacterState::None;
    bool isAi = false;

    void Awake() override;
    void OnDestroy() override;

    void Initialie(bool isAi);
    void Animator_EnterDrive();
    void LaunchCharacter();
    void AddCharacterInputSubscription();
    void CancelCharacterInputSubscription();
    void DealCharacterTurnAnimator(float axis);
    void DealCharacterOvertakeAnimator(float relativePosX);
    void Animator_Backward();
    void DealCharacterNitrogenSpritAnimator();
    void Animator_Jump(int jump_ID);
    void Animator_Dead();
    void Revive(vessa::Transform* parent);
    void Animater_RevivedDrive();
    void DestroyCharacter();
    float GetDriveStartDistance() const;
    bool IsInState(std::string_view stateName) const;

private:
    void ResetTriggers();
    // ResetTriggers, then SetTrigger(id) for `id`, one of the cleared triggers. A rider asked for
    // the same turn each frame of its transition already reads so, and its animator is not written.
    void SetOnlyTrigger(int id);
    void SetTrigger(int id);
    void OnTouchMove(General_Framework::InputModule::Events::InputTouchMoveEvent&,
                     const General_Framework::InputModule::Events::InputTouchMoveEventArgs& args);
    void OnTouchRelease(General_Framework::InputModule::Events::InputTouchReleaseEvent&,
                        const General_Framework::InputModule::Events::InputTouchReleaseEventArgs& args);
    void OnAxisMove(General_Framework::InputModule::Events::InputAxisMoveEvent&,
                    const General_Framework::InputModule::Events::InputAxisMoveEventArgs& args);

    // The input events this rider listens to, and its tokens with them (0 = not subscribed).
    vessa::Ref<General_Framework::InputModule::Events::InputTouchMoveEvent> moveSource_;
    vessa::Ref<General_Framework::InputModule::Events::InputTouchReleaseEvent> releaseSource_;
    vessa::Ref<General_Framework::InputModule::Events::InputAxisMoveEvent> axisSource_;
    int moveToken_ = 0, releaseToken_ = 0, axisToken_ = 0;
};
