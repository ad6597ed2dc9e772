#pragma once
// Server time and the client's public address over an ordered list of addresses, trying the next
// address when one fails; and the region helpers shared by the facade and the backend base.
#include <cstdint>
#include <deque>
#include <string>

#include "sdk/core/BaseSdk.h"

namespace Ostra {

class HttpApi {
public:
    struct ServerInfo {
        std::string clientIp;
        int64_t serverTimeMillis = 0;
        int64_t serverTimeSeconds = 0;
    };
    struct MiniServerInfoResult {
        bool succeed = false;
        int32_t code = 0;
        std::string codeMsg;
        std::unique_ptr<ServerInfo> data;
    };
    struct AppServerInfoResult {
        int32_t code = 0;
        std::string msg, detail;
        std::unique_ptr<ServerInfo> data;
    };

    // The three server-time addresses: the configured host followed by the fixed path.
    static std::string MINI_GAME_SERVER_TIME_URL();
    static std::string APP_SERVER_TIME_URL();
    static std::string OLD_SERVER_TIME_URL();

    static bool hasCacheIp;
    static std::string ip;

    static void GetNTP(Fn<int64_t> success, Fn<const std::string&> fail);
    static void GetIp(Fn<const std::string&> success, Fn<const std::string&> fail);
    static void GetServerInfo(Fn<const ServerInfo&> success, Fn<const std::string&> fail);
    static void TryGetServerInfo(bool isSea, Fn<const ServerInfo&> success, Fn<const std::string&> fail,
                                 std::shared_ptr<std::deque<std::string>> urls, const std::string& error);

    // Unix seconds of an HTTP date ("Sun, 06 Nov 1994 08:49:37 GMT"), read as UTC; nullopt when
    // the text is not such a date.
    static std::optional<int64_t> ParseHttpDate(const std::string& text);
    static void ResetCache();
};

// The fixed region record of an overseas build.
AreaData OverseasArea();
// The geolocation service's address followed by "/json?ip=" and the address.
std::string GeolocationUrl(const std::string& ip);
// Reads a region reply; a reply that is not a JSON object of the record's shape fails.
void DeliverArea(const std::string& data, const Fn<const AreaData&>& success, const Fn<const std::string&>& fail);

}  // namespace Ostra

VESSA_FIELDS(Ostra::HttpApi::ServerInfo, (clientIp, serverTimeMillis, serverTimeSeconds))
VESSA_FIELDS(Ostra::HttpApi::MiniServerInfoResult, (succeed, code, codeMsg, data))
VESSA_FIELDS(Ostra::HttpApi::AppServerInfoResult, (code, msg, detail, data))
