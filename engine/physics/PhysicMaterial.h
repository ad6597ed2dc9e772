#pragma once
// Surface friction and bounce as content, authored as a data asset
// ({"type": "vessa.PhysicMaterial", ...}), so that groups of them can be looked up by key.
#include "engine/assets/Assets.h"

namespace vessa {

class PhysicMaterial : public DataAsset {
public:
    float dynamicFriction = 0.6f;
    float staticFriction = 0.6f;
    float bounciness = 0.f;
};

}  // namespace vessa
