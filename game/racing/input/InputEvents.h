#pragma once
// The touch input's event components, each with one event and its raising operation, and the
// two empty types of the module.
#include "engine/core/Component.h"
#include "framework/common/Delegate.h"
#include "game/racing/input/TouchInfo.h"

namespace General_Framework::InputModule {

// Plain class without members.
class InputActions {};

// Component without members.
class InputTouchBegin : public vessa::Behaviour {};

}  // namespace General_Framework::InputModule

namespace General_Framework::InputModule::Events {

// The records carry the pool's live record, which later frames change and reuse.
struct InputTouchBeginEventArgs {
    TouchInfo* touchInfo = nullptr;
};
struct InputTouchMoveEventArgs {
    TouchInfo* touchInfo = nullptr;
};
struct InputTouchReleaseEventArgs {
    TouchInfo* touchInfo = nullptr;
};
struct InputAxisMoveEventArgs {
    float axisMoveVal = 0;
};

class InputTouchBeginEvent : public vessa::Behaviour {
public:
    Brindle::Event<InputTouchBeginEvent&, const InputTouchBeginEventArgs&> OnInputTouchBegin;
    void CallInputTouchBeginEvent(TouchInfo& touchInfo);
};

class InputTouchMoveEvent : public vessa::Behaviour {
public:
    Brindle::Event<InputTouchMoveEvent&, const InputTouchMoveEventArgs&> OnInputTouchMove;
    void CallInputTouchMoveEvent(TouchInfo& touchInfo);
};

class InputTouchReleaseEvent : public vessa::Behaviour {
public:
    Brindle::Event<InputTouchReleaseEvent&, const InputTouchReleaseEventArgs&> OnInputTouchRelease;
    void CallInputTouchReleaseEvent(TouchInfo& touchInfo);
};

class InputAxisMoveEvent : public vessa::Behaviour {
public:
    Brindle::Event<InputAxisMoveEvent&, const InputAxisMoveEventArgs&> OnInputAxisMove;
    // The axis event is never raised.
    void CallInputAxisMoveEvent(float) {}
};

}  // namespace General_Framework::InputModule::Events
