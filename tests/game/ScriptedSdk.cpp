/*
 * Ties each scripted backend class to the type name given beside it.
 */
#include "tests/game/ScriptedSdk.h"

VESSA_TYPE(gametest::ScriptedTableSdk, "Ostra.KelbrookSdk")
VESSA_TYPE(gametest::ScriptedStoreSdk, "Ostra.TarnGoogleSdk")
