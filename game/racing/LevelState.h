/*
 * Defines both enums and registers their names for reflection, which LevelManager uses to name
 * riders.
 */
#pragma once
// The race state and the grade of a computer rider.
#include <cstdint>

#include "engine/reflect/Reflect.h"

namespace Project_Assets::Scripts::Global {

// LevelManager starts a race only from WaitStart and ranks only in Gaming; reaching the route's
// end sets EndSprint, and settlement sets End.
enum class LevelState : int32_t { None = 0, WaitStart = 1, Start = 2, Gaming = 3, EndSprint = 4, End = 5 };

enum class AICarDegree : int32_t { None = 0, S = 1, A = 2, B = 3, C = 4 };

}  // namespace Project_Assets::Scripts::Global

VESSA_ENUM(Project_Assets::Scripts::Global::LevelState, "Project_Assets.Scripts.Global.LevelState",
           (None, WaitStart, Start, Gaming, EndSprint, End))
VESSA_ENUM(Project_Assets::Scripts::Global::AICarDegree, "Project_Assets.Scripts.Global.AICarDegree",
           (None, S, A, B, C))
