#pragma once
// Starts the game world once the save archive is open, and delivers purchases kept in the record.
#include "engine/core/Component.h"

namespace Cobblewick {

class GameStartIn : public vessa::Behaviour {
public:
    static inline vessa::Ref<GameStartIn> Instance;

    void Awake() override;
    void Init();
};

}  // namespace Cobblewick
