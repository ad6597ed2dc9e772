#pragma once
// Authored padding of the scroll layouts: left, right, top, bottom.
#include "engine/canvas/LayoutGroup.h"
#include "engine/reflect/Reflect.h"

VESSA_FIELDS(vessa::RectOffset, (left, right, top, bottom))
