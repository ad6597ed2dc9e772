#pragma once
// Declarations of the touch and axis input events and their arguments, for headers that only
// name them.

namespace General_Framework::InputModule::Events {
class InputTouchBeginEvent;
struct InputTouchBeginEventArgs;
class InputTouchMoveEvent;
struct InputTouchMoveEventArgs;
class InputTouchReleaseEvent;
struct InputTouchReleaseEventArgs;
class InputAxisMoveEvent;
struct InputAxisMoveEventArgs;
}  // namespace General_Framework::InputModule::Events
