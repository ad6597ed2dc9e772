/*
 * Registers the nitro card component, whose behaviour comes from the card template.
 */
#include "game/screens/NitroCardItemMediator.h"

#include "engine/core/ComponentRegistration.h"

VESSA_COMPONENT(Project_Assets::Scripts::UI::Component::NitroCardItemMediator,
                "Project_Assets.Scripts.UI.Component.NitroCardItemMediator")
