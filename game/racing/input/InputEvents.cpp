/*
 * Passes touches on to listeners, sending the component and the address of the live touch record.
 * Without listeners a call does nothing. InputHandler makes these calls and reads the record again
 * afterwards, so a listener's changes to it carry over.
 */
#include "game/racing/input/InputEvents.h"
#include "engine/core/ComponentRegistration.h"

#include "engine/core/Figment.h"

namespace General_Framework::InputModule::Events {

void InputTouchBeginEvent::CallInputTouchBeginEvent(TouchInfo& touchInfo) {
    if (OnInputTouchBegin.HasListeners()) OnInputTouchBegin.Invoke(*this, InputTouchBeginEventArgs{&touchInfo});
}

void InputTouchMoveEvent::CallInputTouchMoveEvent(TouchInfo& touchInfo) {
    // Also raised for a resting finger. During the call lastPos is still the previous position, so
    // currentPos minus lastPos is the movement.
    if (OnInputTouchMove.HasListeners()) OnInputTouchMove.Invoke(*this, InputTouchMoveEventArgs{&touchInfo});
}

void InputTouchReleaseEvent::CallInputTouchReleaseEvent(TouchInfo& touchInfo) {
    // Also raised for cancelled touches; InputHandler removes the record only after this call.
    if (OnInputTouchRelease.HasListeners()) OnInputTouchRelease.Invoke(*this, InputTouchReleaseEventArgs{&touchInfo});
}

}  // namespace General_Framework::InputModule::Events

VESSA_COMPONENT(General_Framework::InputModule::InputTouchBegin, "General_Framework.InputModule.InputTouchBegin")
VESSA_COMPONENT(General_Framework::InputModule::Events::InputTouchBeginEvent,
                "General_Framework.InputModule.Events.InputTouchBeginEvent")
VESSA_COMPONENT(General_Framework::InputModule::Events::InputTouchMoveEvent,
                "General_Framework.InputModule.Events.InputTouchMoveEvent")
VESSA_COMPONENT(General_Framework::InputModule::Events::InputTouchReleaseEvent,
                "General_Framework.InputModule.Events.InputTouchReleaseEvent")
VESSA_COMPONENT(General_Framework::InputModule::Events::InputAxisMoveEvent,
                "General_Framework.InputModule.Events.InputAxisMoveEvent")
