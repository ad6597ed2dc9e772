/*
 * Registers the shield section component; ProductSection builds and refreshes its cards.
 */
#include "game/screens/ShieldItemMediator.h"

#include "engine/core/ComponentRegistration.h"

VESSA_COMPONENT(Project_Assets::Scripts::UI::Component::ShieldItemMediator, "Project_Assets.Scripts.UI.Component.ShieldItemMediator")
