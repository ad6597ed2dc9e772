#pragma once
// Virtual cameras and the brain that puts the main camera where the live one is.
//
// The live virtual camera is the enabled one on an active object with the highest priority; among
// equals, the one raised last (enabled, or given a priority, most recently) wins. Each frame, after
// LateUpdate, the brain moves the live camera toward its follow target (the target's pose plus
// `followOffset` in the target's space, damped per axis of that space) and turns it toward its
// look-at target (damped), then gives the main camera that pose and the lens field of view. A
// camera that has just become live starts at its goal (a cut; there are no blends).
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace vessa {

class Camera;

class VirtualCamera : public Behaviour {
public:
    VirtualCamera();
    ~VirtualCamera() override;

    // Authored settings.
    Vector3 followOffset{0, 2, -6};      // in the follow target's space
    Vector3 lookAtOffset{0, 0, 0};       // the point looked at, in the look-at target's space
    Vector3 positionDamping{1, 1, 1};    // seconds to settle, per axis of the target's space; 0 = none
    float rotationDamping = 0.5f;        // seconds to settle on the look-at target; 0 = none
    float fieldOfView = 60.f;

    Transform* follow() const { return follow_.get(); }
    void SetFollow(Transform* target) { follow_ = target; }
    Transform* lookAt() const { return lookAt_.get(); }
    void SetLookAt(Transform* target) { lookAt_ = target; }
    int priority() const { return priority_; }
    // Sets the priority and counts as raising the camera (it wins ties from now on).
    void SetPriority(int priority);

    bool IsLive() const;
    void OnEnable() override;

    // Moves this camera one frame of `dt` seconds toward its goal (snap: straight to it).
    void UpdatePose(float dt, bool snap);

    uint64_t raisedAt() const { return raisedAt_; }

private:
    friend struct reflect::Fields<VirtualCamera>;
    Ref<Transform> follow_;
    Ref<Transform> lookAt_;
    int priority_ = 10;
    uint64_t raisedAt_ = 0;
    // The damped shares of the last frame per position axis and for the rotation: the damping
    // and the frame time stay from frame to frame.
    struct Damping {
        float seconds = 0.f, dt = 0.f;
    };
    static float DampShareOf(const Damping& d);
    LastCall<Damping, float> shareX_, shareY_, shareZ_, shareRotation_;
};

class CameraBrain {
public:
    // The live virtual camera, or nullptr when none is enabled.
    static VirtualCamera* ActiveVirtualCamera();
    // Picks the live camera, moves it and the main camera (the render hook runs it each frame).
    static void Update(float dt);
    static void Reset();
};

}  // namespace vessa
