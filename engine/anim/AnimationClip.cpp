/*
 * Registers the clip type as a data asset with its fields.
 */
#include "engine/anim/AnimationClip.h"

VESSA_DATA_ASSET(vessa::AnimationClip, "vessa.AnimationClip", (length, loop))
