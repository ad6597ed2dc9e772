#pragma once
// An animation clip as content: its length and whether it loops, authored as a data asset
// ({"type": "vessa.AnimationClip", ...}). Animator states name their clips by state name; clips
// as assets exist so that groups of them can be looked up by key.
#include "engine/assets/Assets.h"

namespace vessa {

class AnimationClip : public DataAsset {
public:
    float length = 0.f;  // seconds
    bool loop = false;
};

}  // namespace vessa
