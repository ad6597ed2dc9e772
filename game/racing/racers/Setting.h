#pragma once
// Animator parameter ids and state names of riders and motorcycles, the steering ranges and the
// contact speed threshold.
#include <cstdint>

#include "engine/anim/Animator.h"
#include "engine/core/Math.h"

class Setting {
public:
    static constexpr int Trigger_Dead = vessa::Animator::StringToHash("Trigger_Dead");
    static constexpr int Trigger_Finish = vessa::Animator::StringToHash("Trigger_Finish");
    static constexpr int Trigger_DriveStart = vessa::Animator::StringToHash("Trigger_DriveStart");
    static constexpr int Trigger_DriveStart2 = vessa::Animator::StringToHash("Trigger_DriveStart2");
    static constexpr int Trigger_Jump = vessa::Animator::StringToHash("Trigger_Jump");
    static constexpr int Trigger_TurnL = vessa::Animator::StringToHash("Trigger_TurnL");
    static constexpr int Trigger_TurnR = vessa::Animator::StringToHash("Trigger_TurnR");
    static constexpr int Trigger_Hello = vessa::Animator::StringToHash("Trigger_Hello");
    static constexpr int Jump_ID = vessa::Animator::StringToHash("Jump_ID");
    static constexpr int Trigger_Show = vessa::Animator::StringToHash("Trigger_Show");
    static constexpr int TriggerDriving = vessa::Animator::StringToHash("TriggerDriving");
    static constexpr int Bool_NoDead = vessa::Animator::StringToHash("NoDead");

    static constexpr const char* ANIM_TURN_L_01 = "Anim_TurnL_01";
    static constexpr const char* ANIM_TURN_R_01 = "Anim_TurnR_01";
    static constexpr const char* ANIM_Overtake_L = "Anim_Jump_04";
    static constexpr const char* ANIM_Overtake_R = "Anim_Jump_03";
    static constexpr const char* ANIM_Backward = "Anim_Jump_06";
    static constexpr const char* ANIM_NitrogenSprit = "Anim_Jump_05";

    static constexpr int Moto_Forward = vessa::Animator::StringToHash("Moto_Forward");
    static constexpr int Moto_RightMove = vessa::Animator::StringToHash("Moto_RightMove");
    static constexpr int Moto_LeftMove = vessa::Animator::StringToHash("Moto_LeftMove");

    // Lower and upper steering sensitivity.
    static inline const vessa::Vector2 Sensitive_Range{10.f, 30.f};
    // The largest sideways target offset of the steering.
    static constexpr float Moving_Range = 4.5f;
    // Speed threshold of contacts between the player's racer and a computer rider.
    static constexpr float CollionDiedSpeed = 60.f;
};
