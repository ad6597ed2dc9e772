/*
 * Gives rider and motorcycle separate enum types with matching numbers, each listed again by name
 * in VESSA_ENUM, so a new value belongs in both places.
 */
#pragma once
// What the rider and the motorcycle are showing.
#include <cstdint>

#include "engine/reflect/Reflect.h"

enum class CharacterState : int32_t { None = 0, Idie = 1, ForwardDrive = 2, LeftMove = 3, RightMove = 4 };
enum class VehicleState : int32_t { None = 0, Idie = 1, ForwardDrive = 2, LeftMove = 3, RightMove = 4 };

VESSA_ENUM(CharacterState, "CharacterState", (None, Idie, ForwardDrive, LeftMove, RightMove))
VESSA_ENUM(VehicleState, "VehicleState", (None, Idie, ForwardDrive, LeftMove, RightMove))
