/*
 * Publishes GameStart on every press and keeps no state of its own, so a second press publishes it
 * again.
 */
#include "game/racing/input/UserInput.h"

#include "engine/core/ComponentRegistration.h"
#include "framework/event/EventKit.h"
#include "game/services/GameMessage.h"

namespace Harrowdale {

void UserInput::OnPointerDown(vessa::PointerEventData&) { BrindleEvent::EventKit::Publish(GameMessage::GameStart{}); }

}  // namespace Harrowdale

VESSA_COMPONENT(Harrowdale::UserInput, "Harrowdale.UserInput")
