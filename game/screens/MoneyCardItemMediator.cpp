/*
 * Registers the coin card component under its full name string.
 */
#include "game/screens/MoneyCardItemMediator.h"

#include "engine/core/ComponentRegistration.h"

VESSA_COMPONENT(Project_Assets::Scripts::UI::Component::MoneyCardItemMediator,
                "Project_Assets.Scripts.UI.Component.MoneyCardItemMediator")
