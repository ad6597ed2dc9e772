/*
 * Registers the shield card component; ProductCardItem supplies its view, price and buy tap.
 */
#include "game/screens/ShieldCardItemMediator.h"

#include "engine/core/ComponentRegistration.h"

VESSA_COMPONENT(Project_Assets::Scripts::UI::Component::ShieldCardItemMediator,
                "Project_Assets.Scripts.UI.Component.ShieldCardItemMediator")
