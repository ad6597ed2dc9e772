/*
 * Answers which build and sales channel the program runs as, and holds the settings that may
 * override that. The AppConfig getters load the configuration asset on each call and copy out one
 * field, while the channel is first looked up in SdkSettings and the token and key getters take
 * their value from the settings' secrets. AppConfig::CHANNEL then steers the rest: the platform id
 * lookup, the overseas test and the WeChat touch component. SdkSettings keeps one shared Values
 * object, so LoadFromEnvironment or SetChannel has to run before the reads that should see the
 * change. Asset and component types are registered with the engine by the macros at the end.
 */
#include "sdk/core/AppConfig.h"
#include "engine/core/ComponentRegistration.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Figment.h"
#include "sdk/core/OstraSdk.h"

namespace Ostra {

AppConfigAsset* AppConfigAsset::_instance = nullptr;
PavoChannels* PavoChannels::_instance = nullptr;
// LOAD_PATH is a compile-time constant, so this string can be built during static initialisation
// without depending on another file's start-up order.
const std::string PavoChannels::ASSET_DATABASE_PATH =
    std::string("Assets/OstraVessaTool_Gen/Resources/") + PavoChannels::LOAD_PATH + ".asset";

std::string ChannelText(AppChannel c) { return vessa::reflect::EnumName(c); }

AppConfigAsset* AppConfigAsset::Instance() {
    // The pointer is replaced on every call rather than reused, so a failed load also clears the
    // earlier one before the throw.
    _instance = vessa::Resources::Load<AppConfigAsset>(RESOURCE_NAME);
    if (!_instance) throw std::runtime_error(std::string("build configuration \"") + RESOURCE_NAME + "\" is missing");
    return _instance;
}

AppChannel AppConfig::CHANNEL() {
    // An override returns before the asset is touched, so with a channel set this getter works
    // even when the asset is missing; without one it throws like the others.
    if (auto& c = SdkSettings::Get().channel) return *c;
    return AppConfigAsset::Instance()->CHANNEL;
}
std::string AppConfig::VERSION() { return AppConfigAsset::Instance()->VERSION; }
BuildType AppConfig::BUILD_TYPE() { return AppConfigAsset::Instance()->BUILD_TYPE; }
std::string AppConfig::BUILD_DATE_TIME() { return AppConfigAsset::Instance()->BUILD_DATE_TIME; }
std::string AppConfig::BYTE_DANCE_VIDEO_AD_ID() { return AppConfigAsset::Instance()->BYTE_DANCE_VIDEO_AD_ID; }
std::string AppConfig::BYTE_DANCE_INTERS_AD_ID() { return AppConfigAsset::Instance()->BYTE_DANCE_INTERS_AD_ID; }
int32_t AppConfig::BYTE_DANCE_ANDROID_CHANNEL_ID() { return AppConfigAsset::Instance()->BYTE_DANCE_ANDROID_CHANNEL_ID; }
int32_t AppConfig::DOUYIN_ZSDK_CHANNEL_ID() { return AppConfigAsset::Instance()->DOUYIN_ZSDK_CHANNEL_ID; }
int32_t AppConfig::KUAISHOU_ZSDK_CHANNEL_ID() { return AppConfigAsset::Instance()->KUAISHOU_ZSDK_CHANNEL_ID; }
std::string AppConfig::KUAISHOU_APP_ID() { return AppConfigAsset::Instance()->KUAISHOU_APP_ID; }
bool AppConfig::KUAISHOU_GE_IS_ON() { return AppConfigAsset::Instance()->KUAISHOU_GE_IS_ON; }
std::string AppConfig::KUAISHOU_GE_ACCESS_TOKEN() {
    // Called only for its throw: a missing asset fails here just as in the neighbouring getters,
    // although the value itself comes from the settings.
    AppConfigAsset::Instance();
    return SdkSettings::Secret("KUAISHOU_GE_ACCESS_TOKEN");
}
int32_t AppConfig::KUAISHOU_GE_VERSION() { return AppConfigAsset::Instance()->KUAISHOU_GE_VERSION; }
bool AppConfig::BYTE_DANCE_GE_IS_ON() { return AppConfigAsset::Instance()->BYTE_DANCE_GE_IS_ON; }
std::string AppConfig::BYTE_DANCE_GE_ACCESS_TOKEN() {
    AppConfigAsset::Instance();
    return SdkSettings::Secret("BYTE_DANCE_GE_ACCESS_TOKEN");
}
std::string AppConfig::BYTE_DANCE_GE_AES_KEY() {
    AppConfigAsset::Instance();
    return SdkSettings::Secret("BYTE_DANCE_GE_AES_KEY");
}
int32_t AppConfig::BYTE_DANCE_GE_VERSION() { return AppConfigAsset::Instance()->BYTE_DANCE_GE_VERSION; }
int32_t AppConfig::HUAWEI_ZSDK_CHANNEL_ID() { return AppConfigAsset::Instance()->HUAWEI_ZSDK_CHANNEL_ID; }
std::string AppConfig::HUAWEI_APP_ID() { return AppConfigAsset::Instance()->HUAWEI_APP_ID; }
int32_t AppConfig::OPPO_ZSDK_CHANNEL_ID() { return AppConfigAsset::Instance()->OPPO_ZSDK_CHANNEL_ID; }

int32_t PavoChannels::GetChannelID() {
    // Loaded once and then reused, unlike AppConfigAsset. A failed load leaves the pointer null,
    // so the next call tries again.
    if (!_instance) _instance = vessa::Resources::Load<PavoChannels>(LOAD_PATH);
    // The result is also -1 for a channel without a case below and for an id field left at its
    // default, so callers cannot tell these apart.
    if (!_instance) return -1;
    switch (AppConfig::CHANNEL()) {
        case AppChannel::ByteDanceMiniGame:
        case AppChannel::ByteDanceMiniGameIOS: return _instance->ByteDanceChannelID;
        case AppChannel::Douyin_ZSDK_Android:
        case AppChannel::Douyin_ZSDK_IOS: return _instance->DouyinZSDKChannelID;
        case AppChannel::WeChat: return _instance->WechatChannelID;
        case AppChannel::WeChat_ZSDK: return _instance->WechatZSDKChannelID;
        case AppChannel::WeChat_ASC: return _instance->WechatASCChannelID;
        case AppChannel::OppoMini: return _instance->OppoChannelID;
        case AppChannel::Oppo_ASC: return _instance->OppoASCChannelID;
        case AppChannel::Oppo_ZSDK: return _instance->OppoZSDKChannelID;
        case AppChannel::VivoMini: return _instance->VivoChannelID;
        case AppChannel::Vivo_ASC: return _instance->VivoASCChannelID;
        case AppChannel::Vivo_ZSDK: return _instance->VivoZSDKChannelID;
        default: return -1;
    }
}

// Four channels are overseas by themselves. Lark and Android_Light serve both markets, so there
// the channel name reported at run time decides: Lark with HuaWei_Sea gives true, Lark with
// another name gives false. The remaining channels, such as WeChat, give false.
bool CommonTool::IsSeaApp() {
    bool flag = false;
    switch (AppConfig::CHANNEL()) {
        case AppChannel::Google:
        case AppChannel::IOSOverseas:
        case AppChannel::TarnGoogle:
        case AppChannel::IOS_Velk_Sea: flag = true; break;
        case AppChannel::Lark:
        case AppChannel::Android_Light:
            flag = OstraSdk::Instance()->GetChannelName() == ChannelName::HuaWei_Sea;
            break;
        default: break;
    }
    OstraSdk::Log(std::string("[CommonTool] IsSeaApp flag = ") + (flag ? "True" : "False"));
    return flag;
}

void WXTouchInputAdapter::Awake() {
    auto c = AppConfig::CHANNEL();
    if (c != AppChannel::WeChat && c != AppChannel::WeChat_ASC && c != AppChannel::WeChat_ZSDK) return;
    // The registry is asked first, so AddComponent is tried only for a registered type; an
    // unregistered type and a failed add both end in the failure log line.
    if (vessa::reflect::Registry::Get().Find("WXTouchInputOverride") && figment().AddComponent("WXTouchInputOverride"))
        vessa::Debug::Log("#ostra sdk 创建：WXTouchInputOverride 成功");
    else
        vessa::Debug::Log("#ostra sdk 创建：WXTouchInputOverride 失败");
}

// The object is created on first use and lives until exit. References from here stay valid across
// Reset, which assigns fresh values into the same object.
SdkSettings::Values& SdkSettings::Get() {
    static Values v;
    return v;
}
void SdkSettings::Reset() { Get() = Values{}; }

bool SdkSettings::SetChannel(const std::string& nameOrNumber) {
    if (auto c = vessa::reflect::EnumParse<AppChannel>(nameOrNumber)) {
        Get().channel = *c;
        return true;
    }
    // stoi throws for text such as "abc" and for numbers too large for int; both are caught and
    // end in false with the channel unchanged.
    try {
        size_t used = 0;
        int v = std::stoi(nameOrNumber, &used);
        // The whole text must be the number: "7" uses 1 of 1 characters and selects WeChat, while
        // "7x" uses 1 of 2 and is refused.
        if (used == nameOrNumber.size()) {
            Get().channel = static_cast<AppChannel>(v);
            return true;
        }
    } catch (const std::exception&) {
    }
    return false;
}

void SdkSettings::LoadFromEnvironment() {
    // Keeps an unset variable apart from one set to empty text: the first leaves the setting as it
    // was, the second overwrites a server address with "".
    auto env = [](const char* name) -> std::optional<std::string> {
        const char* v = std::getenv(name);
        if (!v) return std::nullopt;
        return std::string(v);
    };
    auto& s = Get();
    if (auto v = env("HARROWDALE_CHANNEL")) SetChannel(*v);
    if (auto v = env("HARROWDALE_SDK_MINI_GAME_SERVER")) s.miniGameServer = *v;
    if (auto v = env("HARROWDALE_SDK_APP_SERVER")) s.appServer = *v;
    if (auto v = env("HARROWDALE_SDK_OLD_SERVER")) s.oldServer = *v;
    if (auto v = env("HARROWDALE_SDK_GEOLOCATION")) s.geolocationService = *v;
    if (auto v = env("HARROWDALE_SDK_CDN")) s.cdnAddress = *v;
    if (auto v = env("HARROWDALE_SDK_OVERSEAS_TIME_SITES")) {
        // The variable replaces the list instead of adding to it. For "a,,b" the parts are "a", an
        // empty one that is skipped, and "b".
        s.overseasTimeSites.clear();
        size_t start = 0;
        // With "a," the start reaches 2, equal to the size; substr still accepts that position and
        // yields an empty part, and the missing comma ends the loop.
        while (start <= v->size()) {
            size_t comma = v->find(',', start);
            std::string part = v->substr(start, comma == std::string::npos ? std::string::npos : comma - start);
            if (!part.empty()) s.overseasTimeSites.push_back(part);
            if (comma == std::string::npos) break;
            start = comma + 1;
        }
    }
}

// The first entry with the name wins. An absent secret gives the same empty text as one stored
// empty.
std::string SdkSettings::Secret(const std::string& field) {
    for (auto& [k, v] : Get().secrets)
        if (k == field) return v;
    return "";
}

}  // namespace Ostra

// The two access tokens and the AES key are left out of this list on purpose of their getters,
// which read the settings instead of the asset's fields.
VESSA_DATA_ASSET(Ostra::AppConfigAsset, "Ostra.AppConfigAsset",
                 (CHANNEL, BYTE_DANCE_VIDEO_AD_ID, BYTE_DANCE_INTERS_AD_ID, VERSION, BUILD_TYPE, BUILD_DATE_TIME,
                  BYTE_DANCE_ANDROID_CHANNEL_ID, DOUYIN_ZSDK_CHANNEL_ID, KUAISHOU_ZSDK_CHANNEL_ID, KUAISHOU_APP_ID,
                  KUAISHOU_GE_IS_ON, KUAISHOU_GE_VERSION, BYTE_DANCE_GE_IS_ON, BYTE_DANCE_GE_VERSION,
                  HUAWEI_ZSDK_CHANNEL_ID, HUAWEI_APP_ID, OPPO_ZSDK_CHANNEL_ID))
VESSA_DATA_ASSET(Ostra::PavoChannels, "Ostra.PavoChannels",
                 (ByteDanceChannelID, DouyinZSDKChannelID, WechatChannelID, WechatZSDKChannelID, WechatASCChannelID,
                  OppoChannelID, OppoASCChannelID, OppoZSDKChannelID, VivoChannelID, VivoASCChannelID,
                  VivoZSDKChannelID))
VESSA_COMPONENT(Ostra::WXTouchInputAdapter, "Ostra.WXTouchInputAdapter")
