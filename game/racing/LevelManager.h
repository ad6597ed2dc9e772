#pragma once
// The race's state holder. Until the race exists it only offers the player's racer and its place.
#include <cstdint>

#include "engine/core/Component.h"
#include "framework/utils/SingletonMono.h"

class BaseCharacterController : public vessa::Behaviour {
public:
    int32_t currentRank = -1;  // 1 for the leader, -1 before the first ranking
};

class LevelManager : public SingletonMono<LevelManager> {
public:
    vessa::Ref<BaseCharacterController> mainCharacterController;
};
