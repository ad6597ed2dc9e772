#pragma once
// The sound player's calls the race makes on the shared engine-sound source. Until the player
// with its sources lands, clips have no length and playing does nothing.
#include "game/services/SoundName.h"

namespace Harrowdale {

class Sounds {
public:
    static void PlayNormalSound(SoundName, bool) {}
    static float GetSoundLength(SoundName) { return 0.f; }
};

}  // namespace Harrowdale
