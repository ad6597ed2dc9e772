#pragma once
// The component registration macros (VESSA_COMPONENT and its forms). Include it only in the sources
// that register components.
#include "engine/core/Figment.h"
