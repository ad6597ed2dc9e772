#include "ui/core/UIObject.h"
#include "engine/core/ComponentRegistration.h"

VESSA_COMPONENT(BrindleUI::UIObject, "BrindleUI.UIObject", (Nodes, NameSpace))
