#pragma once
// The event records of the second analytics vocabulary that the game keeps but never sends: each
// Send reports, at event level 0, only the members that are set.
#include <cstdint>
#include <optional>
#include <string>

#include "sdk/core/SdkTypes.h"

namespace Mossgate {

class FirstFrameEvent {
public:
    std::optional<int32_t> frame;
    std::optional<bool> has_network;
    void Send() const;  // "first_frame", a new map each time
};

class EndFrameEvent {
public:
    std::optional<int32_t> frame;
    float loadingTime = 0;  // kept, not sent
    void Send() const;      // "end_frame", a new map each time
};

class GooglepadEvent {
public:
    std::optional<std::string> pad_name, pad_action, pad_code, pad_message, pad_time;
    int32_t pad_retry_times = 0;  // always sent
    std::optional<std::string> has_network;
    static inline Ostra::KVItems item;  // shared, cleared at each send
    void Send() const;                  // "pad"
};

class CdnEvent {
public:
    std::optional<std::string> cdn_name, cdn_action, cdn_time, has_network;
    static inline Ostra::KVItems item;  // shared, cleared at each send
    void Send() const;                  // "cdn"
};

class ConsumeEvent {
public:
    std::optional<std::string> name, num, scene;
    std::optional<std::string> typename_;  // sent as "typename" (a reserved word here)
    std::optional<std::string> item_id, enough, up_lv;
    void Send() const;  // "consume", a new map each time
};

class PurchasesEvent {
public:
    std::optional<std::string> purchases_click;
    static inline Ostra::KVItems item;  // shared, cleared at each send
    void Send() const;                  // "ue"
};

}  // namespace Mossgate
