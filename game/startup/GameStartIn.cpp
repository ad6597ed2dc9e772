/*
 * Keeps the start-up object alive across scenes and, on Init, brings up events, the game world and
 * purchase delivery, in that order. Init reads the save record, so the archive must be open before
 * it is called.
 */
#include "game/startup/GameStartIn.h"

#include "engine/core/ComponentRegistration.h"
#include "framework/entity/ESContext.h"
#include "framework/event/EventKit.h"
#include "game/services/ArchiveKit.h"
#include "game/services/IAPShipping.h"
#include "game/startup/GameWorld.h"

namespace Cobblewick {

void GameStartIn::Awake() {
    vessa::Object::DontDestroyOnLoad(&figment());
    Instance = vessa::Ref<GameStartIn>(this);
}

void GameStartIn::Init() {
    BrindleEvent::EventKit::Build();
    auto& world = BrindleEntitySystem::ESContext::CreateWorld<Harrowdale::GameWorld>(true);
    world.StartRunning();
    auto& gate = Harrowdale::IAPShipping::Instance();
    // The gate opens only once the world's systems run, and before any purchase left in the record
    // is delivered again.
    gate.State = Harrowdale::IAPShippingState::CanShipping;
    if (Harrowdale::ArchiveKit::HasUnShippingIAP()) gate.FixIAPShipping();
}

}  // namespace Cobblewick

VESSA_COMPONENT(Cobblewick::GameStartIn, "Cobblewick.GameStartIn")
