#pragma once
// The clip keys of the sound group; a value's member name is its key, exactly as spelled.
#include <cstdint>
#include <string>

#include "engine/reflect/Reflect.h"

namespace Harrowdale {

enum class SoundName : int32_t {
    bgm = 0, bgm_2, bgm_3, bgm_4, bgm_5, bgm_6, bgm_7, bgm_8, bgm_9, Button, cashget, collision_1, collision_2,
    collision_light, death, defeat, engine, moto_01, moto_1, moto_02, moto_2, moto_3, moto_4, MotoLaunch, nitrogen,
    overtake, Settlement, shieldBroken, slowdown, upgreade, win
};

}  // namespace Harrowdale

VESSA_ENUM(Harrowdale::SoundName, "Harrowdale.SoundName",
           (bgm, bgm_2, bgm_3, bgm_4, bgm_5, bgm_6, bgm_7, bgm_8, bgm_9, Button, cashget, collision_1, collision_2,
            collision_light, death, defeat, engine, moto_01, moto_1, moto_02, moto_2, moto_3, moto_4, MotoLaunch,
            nitrogen, overtake, Settlement, shieldBroken, slowdown, upgreade, win))
