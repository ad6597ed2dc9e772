/*
 * Carries out the blackboard's start-up step with the handle that SetEntityOperation stored, and
 * registers the class as a component.
 */
#include "game/services/Blackboard.h"
#include "engine/core/ComponentRegistration.h"

#include "engine/core/Figment.h"

namespace Harrowdale {

void Blackboard::Initialize() {
    vessa::Object::DontDestroyOnLoad(&figment());
    BrindleEntitySystem::EntityOperationHandle copy = EntityOperation;
    copy.Generate(*this, {});
}

}  // namespace Harrowdale

VESSA_COMPONENT(Harrowdale::Blackboard, "Harrowdale.Blackboard")
