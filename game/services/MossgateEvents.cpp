/*
 * Turns event records into key-value maps and hands them to SDKExtension::Report under a fixed
 * name per event type. The optional members pass through AddSet, which decides whether a key
 * appears at all. Some types build a local map, while others refill a static one that keeps the
 * last record sent.
 */
#include "game/services/MossgateEvents.h"

#include "game/services/TrackEventManager.h"

namespace Mossgate {
namespace {
// Tests for presence, not for content: a frame set to 0 is sent as 0, while an unset has_network
// leaves no key.
template <class T> void AddSet(Ostra::KVItems& items, const char* key, const std::optional<T>& value) {
    if (value) items.Add(key, *value);
}
}  // namespace

void FirstFrameEvent::Send() const {
    Ostra::KVItems items;
    AddSet(items, "frame", frame);
    AddSet(items, "has_network", has_network);
    SDKExtension::Report("first_frame", items);
}

void EndFrameEvent::Send() const {
    Ostra::KVItems items;
    AddSet(items, "frame", frame);
    SDKExtension::Report("end_frame", items);
}

void GooglepadEvent::Send() const {
    // Starting from an empty map keeps a pad_code from the previous send out of a record that has
    // none.
    item = Ostra::KVItems{};
    AddSet(item, "pad_name", pad_name);
    AddSet(item, "pad_action", pad_action);
    AddSet(item, "pad_code", pad_code);
    AddSet(item, "pad_message", pad_message);
    AddSet(item, "pad_time", pad_time);
    item.Add("pad_retry_times", pad_retry_times);
    AddSet(item, "has_network", has_network);
    SDKExtension::Report("pad", item);
}

void CdnEvent::Send() const {
    item = Ostra::KVItems{};
    AddSet(item, "cdn_name", cdn_name);
    AddSet(item, "cdn_action", cdn_action);
    AddSet(item, "cdn_time", cdn_time);
    AddSet(item, "has_network", has_network);
    SDKExtension::Report("cdn", item);
}

void ConsumeEvent::Send() const {
    Ostra::KVItems items;
    AddSet(items, "name", name);
    AddSet(items, "num", num);
    AddSet(items, "scene", scene);
    AddSet(items, "typename", typename_);
    AddSet(items, "item_id", item_id);
    AddSet(items, "enough", enough);
    AddSet(items, "up_lv", up_lv);
    SDKExtension::Report("consume", items);
}

void PurchasesEvent::Send() const {
    item = Ostra::KVItems{};
    AddSet(item, "purchases_click", purchases_click);
    SDKExtension::Report("ue", item);
}

}  // namespace Mossgate
