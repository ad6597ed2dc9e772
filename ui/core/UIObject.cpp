#include "ui/core/UIObject.h"

VESSA_COMPONENT(BrindleUI::UIObject, "BrindleUI.UIObject", (Nodes, NameSpace))
