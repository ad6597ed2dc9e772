#pragma once
// The records the Android side's replies are read into, and the constants ad events are compared
// with. Plain public fields, created empty and filled by TarnGoogleCallback.
#include <cstdint>
#include <string>

#include "engine/json/Json.h"
#include "engine/reflect/Reflect.h"

namespace Ostra {

struct TarnLoginResult {
    std::string uid, name, token;
};

struct TarnPayResult {
    bool state = false;
    std::string productId, cpOrderId, code, msg;
};

// A snapshot reply: type 2 answers a load, type 1 a save.
struct TarnGameResult {
    int32_t type = 0;
    bool state = false;
    std::string data;
};

struct TarnAdResult {
    static constexpr const char* AD_TYPE_SPLASH = "splash";
    static constexpr const char* AD_TYPE_BANNER = "banner";
    static constexpr const char* AD_TYPE_INTERS = "inters";
    static constexpr const char* AD_TYPE_VIDEO = "reward";
    static constexpr const char* AD_TYPE_NATIVE = "native";
    static constexpr const char* AD_TYPE_TEMPLATE = "template";
    static constexpr const char* AD_TYPE_NATIVE_BANNER = "nativebanner";
    static constexpr const char* AD_EVENT_FAILED = "onAdFailed";
    static constexpr const char* AD_EVENT_LOADED = "onAdReady";
    static constexpr const char* AD_EVENT_SHOWED = "onAdShow";
    static constexpr const char* AD_EVENT_CLOSED = "onAdClose";
    static constexpr const char* AD_EVENT_REWARDED = "onAdReward";

    std::string adType, eventType, adId;
};

// Declared beside the replies; the pay request itself is built as a map.
struct TarnPayParams {
    std::string productId, productName, productDesc;
    int32_t price = 0;
    std::string currency, cpOrderId;
};

}  // namespace Ostra

VESSA_FIELDS(Ostra::TarnLoginResult, (uid, name, token))
VESSA_FIELDS(Ostra::TarnPayResult, (state, productId, cpOrderId, code, msg))
VESSA_FIELDS(Ostra::TarnGameResult, (type, state, data))
VESSA_FIELDS(Ostra::TarnAdResult, (adType, eventType, adId))
VESSA_FIELDS(Ostra::TarnPayParams, (productId, productName, productDesc, price, currency, cpOrderId))
