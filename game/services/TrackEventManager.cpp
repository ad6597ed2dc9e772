#include "game/services/TrackEventManager.h"

#include "game/racing/racers/BaseCharacterController.h"
#include "game/racing/LevelManager.h"
#include "game/racing/racers/MainCharacterController.h"
#include "game/services/ArchiveKit.h"
#include "sdk/core/OstraSdk.h"

namespace Harrowdale {

using Ostra::KVItems;

void TrackEventManager::Track(ShuShuEventName eventName, const KVItems& items) {
    auto* sdk = Ostra::OstraSdk::Instance();
    if (!sdk || !sdk->backend()) return;
    sdk->backend()->Track(vessa::reflect::EnumName(eventName), items, Ostra::EventLevel::Level_10);
}

void TrackEventManager::UeShow(ShuShuUeScene panel, std::optional<ShuShuOpenSceneName> from) {
    KVItems items;
    items.Add(ShuShuFieldName::scene, vessa::reflect::EnumName(panel));
    items.Add(ShuShuFieldName::ue_action, std::string("show"));
    if (from) items.Add(ShuShuFieldName::open_from, vessa::reflect::EnumName(*from));
    Track(ShuShuEventName::ue, items);
}

void TrackEventManager::UeClose(ShuShuUeScene panel) {
    KVItems items;
    items.Add(ShuShuFieldName::scene, vessa::reflect::EnumName(panel));
    items.Add(ShuShuFieldName::ue_action, std::string("hide"));
    Track(ShuShuEventName::ue, items);
}

void TrackEventManager::UeAction(ShuShuUeScene panel, ShuShuFieldName field, ShuShuUeActionName action) {
    UeAction(panel, field, vessa::reflect::EnumName(action));
}

void TrackEventManager::UeAction(ShuShuUeScene panel, ShuShuFieldName field, const std::string& action) {
    KVItems items;
    items.Add(ShuShuFieldName::scene, vessa::reflect::EnumName(panel));
    items.Add(field, action);
    Track(ShuShuEventName::ue, items);
}

void TrackEventManager::LevelAction(const std::string& status, const std::string& id, const std::string& name,
                                    const std::string& difficulty, const std::string& time, const std::string& score,
                                    const std::string& miss, const std::string& scene, const std::string& type) {
    KVItems items;
    items.Add(ShuShuFieldName::level_status, status);
    items.Add(ShuShuFieldName::level_id, id);
    items.Add(ShuShuFieldName::level_name, name);
    items.Add(ShuShuFieldName::level_difficulty, difficulty);
    items.Add(ShuShuFieldName::level_time, time);
    items.Add(ShuShuFieldName::level_score, score);
    items.Add(ShuShuFieldName::level_miss, miss);
    items.Add(ShuShuFieldName::level_scene, scene);
    items.Add(ShuShuFieldName::level_type, type);
    Track(ShuShuEventName::level, items);
}

void TrackEventManager::TrackUserProperty(const KVItems& items) { Ostra::OstraSdk::Instance()->TrackUserProperty(items); }

void TrackEventManager::TrackUserProperty(ShuShuUserName property, const Ostra::SdkValue& value) {
    Ostra::OstraSdk::Instance()->TrackUserProperty(vessa::reflect::EnumName(property), value);
}

}  // namespace Harrowdale

namespace Mossgate {

void SDKExtension::Report(const std::string& eventName, const Ostra::KVItems& items) {
    Ostra::OstraSdk::Instance()->Track(eventName, items, Ostra::EventLevel::Level_0);
}

void SDKExtension::Report(ZT_Event eventName, const Ostra::KVItems& items) {
    Report(vessa::reflect::EnumName(eventName), items);
}

void LevelEvent::Send(ConditionType condition) {
    int32_t place = 0;  // no race yet
    if (LevelManager* manager = LevelManager::Instance())
        if (auto* player = manager->mainCharacterController.get()) place = player->currentRank;
    Ostra::KVItems items;
    items.Add("level_status", vessa::reflect::EnumName(condition));
    items.Add("level_id", Harrowdale::ArchiveKit::currentLevelId());
    items.Add("level_num", place);
    item = items;
    SDKExtension::Report(ZT_Event::level, item);
}

}  // namespace Mossgate
