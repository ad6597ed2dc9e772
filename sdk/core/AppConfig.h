#pragma once
// The build configuration the SDK layer reads (channel, version, build type, build date), the
// per-channel platform ids, the overseas test, and the SDK layer's settings (server addresses,
// channel choice, tokens and keys), which are empty unless the program or a test sets them.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/Component.h"

namespace Ostra {

enum class AppChannel {
    Lark = 1, Google = 2, IOSInland = 3, IOSOverseas = 4, ByteDanceMiniGame = 5, Test = 6, WeChat = 7,
    ByteDanceMiniGameIOS = 8, OppoMini = 9, VivoMini = 10, TarnGoogle = 11, WeChat_ASC = 12, Vivo_ASC = 13,
    Oppo_ASC = 14, WeChat_ZSDK = 15, Vivo_ZSDK = 16, Oppo_ZSDK = 17, Douyin_ZSDK_Android = 18, Douyin_ZSDK_IOS = 19,
    IOS_Velk_China = 20, IOS_Velk_Sea = 21, Android_Light = 22, Kuaishou_ZSDK_Android = 23, Huawei_ZSDK = 24
};
enum class BuildType { Base = 0, Alpha = 1, Beta = 2, RC = 3, Release = 4 };

// Name of a channel value, or its number when it has none.
std::string ChannelText(AppChannel c);

// The shipped configuration asset. Token and key fields are never shipped with values; AppConfig
// answers them from the settings.
class AppConfigAsset : public vessa::DataAsset {
public:
    static constexpr const char* RESOURCE_NAME = "OstraVessaTool_AppConfig";
    static AppConfigAsset* _instance;

    AppChannel CHANNEL = AppChannel::Lark;
    std::string BYTE_DANCE_VIDEO_AD_ID;
    std::string BYTE_DANCE_INTERS_AD_ID;
    std::string VERSION = "1.0.0";
    BuildType BUILD_TYPE = BuildType::Release;
    std::string BUILD_DATE_TIME = "230830";
    int32_t BYTE_DANCE_ANDROID_CHANNEL_ID = -1;
    int32_t DOUYIN_ZSDK_CHANNEL_ID = -1;
    int32_t KUAISHOU_ZSDK_CHANNEL_ID = -1;
    std::string KUAISHOU_APP_ID;
    bool KUAISHOU_GE_IS_ON = true;
    std::string KUAISHOU_GE_ACCESS_TOKEN;
    int32_t KUAISHOU_GE_VERSION = 1;
    bool BYTE_DANCE_GE_IS_ON = true;
    std::string BYTE_DANCE_GE_ACCESS_TOKEN;
    std::string BYTE_DANCE_GE_AES_KEY;
    int32_t BYTE_DANCE_GE_VERSION = 0;
    int32_t HUAWEI_ZSDK_CHANNEL_ID = -1;
    std::string HUAWEI_APP_ID;
    int32_t OPPO_ZSDK_CHANNEL_ID = -1;

    // Loads the asset from the built-in resources on every read; throws when it is missing.
    static AppConfigAsset* Instance();
};

// Static read-only view of the configuration asset (the channel may be overridden by settings).
class AppConfig {
public:
    static AppChannel CHANNEL();
    static std::string VERSION();
    static BuildType BUILD_TYPE();
    static std::string BUILD_DATE_TIME();
    static std::string BYTE_DANCE_VIDEO_AD_ID();
    static std::string BYTE_DANCE_INTERS_AD_ID();
    static int32_t BYTE_DANCE_ANDROID_CHANNEL_ID();
    static int32_t DOUYIN_ZSDK_CHANNEL_ID();
    static int32_t KUAISHOU_ZSDK_CHANNEL_ID();
    static std::string KUAISHOU_APP_ID();
    static bool KUAISHOU_GE_IS_ON();
    static std::string KUAISHOU_GE_ACCESS_TOKEN();
    static int32_t KUAISHOU_GE_VERSION();
    static bool BYTE_DANCE_GE_IS_ON();
    static std::string BYTE_DANCE_GE_ACCESS_TOKEN();
    static std::string BYTE_DANCE_GE_AES_KEY();
    static int32_t BYTE_DANCE_GE_VERSION();
    static int32_t HUAWEI_ZSDK_CHANNEL_ID();
    static std::string HUAWEI_APP_ID();
    static int32_t OPPO_ZSDK_CHANNEL_ID();
};

class PavoChannels : public vessa::DataAsset {
public:
    static constexpr const char* LOAD_PATH = "OstraVessaTool/PavoChannels";
    static const std::string ASSET_DATABASE_PATH;
    static PavoChannels* _instance;

    int32_t ByteDanceChannelID = -1, DouyinZSDKChannelID = -1, WechatChannelID = -1, WechatZSDKChannelID = -1,
            WechatASCChannelID = -1, OppoChannelID = -1, OppoASCChannelID = -1, OppoZSDKChannelID = -1,
            VivoChannelID = -1, VivoASCChannelID = -1, VivoZSDKChannelID = -1;

    static int32_t GetChannelID();
};

class CommonTool {
public:
    static bool IsSeaApp();
};

// Present on scenes of the mini-game channels of the WeChat platform.
class WXTouchInputAdapter : public vessa::Behaviour {
public:
    void Awake() override;
};

// Settings of the SDK layer. Every server address is empty until set; a lookup with an empty
// address fails like an unreachable one. Secrets are kept here and never logged.
class SdkSettings {
public:
    struct Values {
        std::optional<AppChannel> channel;  // overrides the asset's channel (--channel NAME)
        std::string miniGameServer;         // "https://host" of the mini-game SDK's server
        std::string appServer;              // the maker's application API server
        std::string oldServer;              // the maker's older API server
        std::vector<std::string> overseasTimeSites;  // home pages whose "Date" header gives the time
        std::string geolocationService;     // answers "/json?ip=" + address
        std::string cdnAddress;
        std::vector<std::pair<std::string, std::string>> secrets;  // token and key fields by name
    };
    static Values& Get();
    static void Reset();
    // Picks the channel by member name ("Test") or number; an unknown name leaves it unchanged.
    static bool SetChannel(const std::string& nameOrNumber);
    // HARROWDALE_CHANNEL, HARROWDALE_SDK_MINI_GAME_SERVER, HARROWDALE_SDK_APP_SERVER,
    // HARROWDALE_SDK_OLD_SERVER, HARROWDALE_SDK_OVERSEAS_TIME_SITES (comma-separated),
    // HARROWDALE_SDK_GEOLOCATION, HARROWDALE_SDK_CDN.
    static void LoadFromEnvironment();
    static std::string Secret(const std::string& field);
};

}  // namespace Ostra

VESSA_ENUM(Ostra::AppChannel, "Ostra.AppChannel",
           (Lark, Google, IOSInland, IOSOverseas, ByteDanceMiniGame, Test, WeChat, ByteDanceMiniGameIOS, OppoMini,
            VivoMini, TarnGoogle, WeChat_ASC, Vivo_ASC, Oppo_ASC, WeChat_ZSDK, Vivo_ZSDK, Oppo_ZSDK,
            Douyin_ZSDK_Android, Douyin_ZSDK_IOS, IOS_Velk_China, IOS_Velk_Sea, Android_Light, Kuaishou_ZSDK_Android,
            Huawei_ZSDK))
VESSA_ENUM(Ostra::BuildType, "Ostra.BuildType", (Base, Alpha, Beta, RC, Release))
