/*
 * Registers the coin section component under its full name.
 */
#include "game/screens/MoneyItemMediator.h"

#include "engine/core/ComponentRegistration.h"

VESSA_COMPONENT(Project_Assets::Scripts::UI::Component::MoneyItemMediator, "Project_Assets.Scripts.UI.Component.MoneyItemMediator")
