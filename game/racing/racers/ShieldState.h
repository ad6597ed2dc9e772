#pragma once
// The player's shield state, mirrored on the blackboard for the shield button.
#include <cstdint>

enum class ShieldState : int32_t { None = 0, WaitActive = 1, Activing = 2, BeEffective = 3, Closed = 4 };
