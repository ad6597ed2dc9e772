/*
 * Registers the nitro section component under its full dotted name.
 */
#include "game/screens/NitroItemMediator.h"

#include "engine/core/ComponentRegistration.h"

VESSA_COMPONENT(Project_Assets::Scripts::UI::Component::NitroItemMediator, "Project_Assets.Scripts.UI.Component.NitroItemMediator")
