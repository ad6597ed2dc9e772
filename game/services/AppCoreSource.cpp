/*
 * Registers the icon source and its two group fields with the engine's data assets.
 */
#include "game/services/AppCoreSource.h"

VESSA_DATA_ASSET(Harrowdale::AppCoreSource, "Harrowdale.AppCoreSource", (MainIcons, CommonIcons))
