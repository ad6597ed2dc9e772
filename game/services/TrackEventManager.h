#pragma once
// Analytics of the game's own vocabulary, sent through the SDK at event level 10; and the
// race-level event "level" at event level 0.
#include <optional>
#include <string>

#include "sdk/core/SdkTypes.h"

namespace Harrowdale {

enum class ShuShuEventName : int32_t { purchases = 0, first_frame = 1, end_frame = 2, ue = 3, level = 4 };
enum class ShuShuFieldName : int32_t {
    frame = 0, has_network, purchases_click, time_verification_success, ue_action, ue_click, scene, open_from,
    match_time, level_status, level_id, level_name, level_difficulty, level_time, level_score, level_miss,
    level_scene, level_type, load_core_source
};
enum class ShuShuUeScene : int32_t {
    panel_main = 0, panel_garage, panel_settlement, panel_shop, panel_task, panel_sign, panel_get_money, panel_setting
};
enum class ShuShuUeActionName : int32_t {
    show = 0, hide, click_setting, click_play, click_motor, click_task, click_shop, click_DayReward, click_level,
    click_garage_moto, click_garage_buy, click_garage_ad, click_garage_back, click_garage_start,
    panel_settlement_next, panel_settlement_ad, panel_settlement_buy, click_receive, click_Claim_again,
    click_sign_get, click_sign_double_get, click_get_money_ad
};
enum class ShuShuUserName : int32_t {
    rc_speed = 0, rc_is_firebase, active_days, usercoin_num_surplus, user_star_num, rc_showguide, user_coin_num
};
enum class ShuShuOpenSceneName : int32_t { Unknown = 0 };

class TrackEventManager {
public:
    static void Track(ShuShuEventName eventName, const Ostra::KVItems& items);
    static void UeShow(ShuShuUeScene panel, std::optional<ShuShuOpenSceneName> from = std::nullopt);
    static void UeClose(ShuShuUeScene panel);
    static void UeAction(ShuShuUeScene panel, ShuShuFieldName field, ShuShuUeActionName action);
    static void UeAction(ShuShuUeScene panel, ShuShuFieldName field, const std::string& action);
    static void LevelAction(const std::string& status, const std::string& id, const std::string& name,
                            const std::string& difficulty, const std::string& time, const std::string& score,
                            const std::string& miss, const std::string& scene, const std::string& type);
    static void TrackUserProperty(const Ostra::KVItems& items);
    static void TrackUserProperty(ShuShuUserName property, const Ostra::SdkValue& value);
};

}  // namespace Harrowdale

namespace Mossgate {

enum class ZT_Event : int32_t { ue = 0, level = 1, consume = 2, obtain = 3 };

class SDKExtension {
public:
    static inline bool jumpAds = false;
    static void Report(const std::string& eventName, const Ostra::KVItems& items);
    static void Report(ZT_Event eventName, const Ostra::KVItems& items);
};

class LevelEvent {
public:
    enum class ConditionType : int32_t { show = 0, start = 1, win = 2, die = 3 };
    static inline Ostra::KVItems item;
    // "level" {level_status, level_id, level_num}: the condition, the current level id and the
    // player's place.
    static void Send(ConditionType condition);
};

}  // namespace Mossgate

VESSA_ENUM(Harrowdale::ShuShuEventName, "Harrowdale.ShuShuEventName", (purchases, first_frame, end_frame, ue, level))
VESSA_ENUM(Harrowdale::ShuShuFieldName, "Harrowdale.ShuShuFieldName",
           (frame, has_network, purchases_click, time_verification_success, ue_action, ue_click, scene, open_from,
            match_time, level_status, level_id, level_name, level_difficulty, level_time, level_score, level_miss,
            level_scene, level_type, load_core_source))
VESSA_ENUM(Harrowdale::ShuShuUeScene, "Harrowdale.ShuShuUeScene",
           (panel_main, panel_garage, panel_settlement, panel_shop, panel_task, panel_sign, panel_get_money, panel_setting))
VESSA_ENUM(Harrowdale::ShuShuUeActionName, "Harrowdale.ShuShuUeActionName",
           (show, hide, click_setting, click_play, click_motor, click_task, click_shop, click_DayReward, click_level,
            click_garage_moto, click_garage_buy, click_garage_ad, click_garage_back, click_garage_start,
            panel_settlement_next, panel_settlement_ad, panel_settlement_buy, click_receive, click_Claim_again,
            click_sign_get, click_sign_double_get, click_get_money_ad))
VESSA_ENUM(Harrowdale::ShuShuUserName, "Harrowdale.ShuShuUserName",
           (rc_speed, rc_is_firebase, active_days, usercoin_num_surplus, user_star_num, rc_showguide, user_coin_num))
VESSA_ENUM(Harrowdale::ShuShuOpenSceneName, "Harrowdale.ShuShuOpenSceneName", (Unknown))
VESSA_ENUM(Mossgate::ZT_Event, "Mossgate.ZT_Event", (ue, level, consume, obtain))
VESSA_ENUM(Mossgate::LevelEvent::ConditionType, "Mossgate.LevelEvent.ConditionType", (show, start, win, die))
