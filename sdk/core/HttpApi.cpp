/*
 * Fetches server time and the client's public address by working through a queue of addresses one
 * request at a time, and reads region replies. GetNTP and GetIp go through GetServerInfo, which
 * fills the queue and hands it to TryGetServerInfo; a failed request or unusable reply calls that
 * again with what is left, until one address answers or the queue is empty. A reply that carries a
 * client address fills the static cache, which GetIp reads first and ResetCache clears.
 */
#include "sdk/core/HttpApi.h"

#include <cctype>
#include <cmath>
#include <ctime>

#include "sdk/core/AppConfig.h"
#include "sdk/core/OstraSdk.h"
#include "sdk/core/SdkJson.h"

namespace Ostra {

bool HttpApi::hasCacheIp = false;
std::string HttpApi::ip;

std::string HttpApi::MINI_GAME_SERVER_TIME_URL() { return SdkSettings::Get().miniGameServer + "/api/game_content/server_info"; }
std::string HttpApi::APP_SERVER_TIME_URL() { return SdkSettings::Get().appServer + "/inner/user/server_info"; }
std::string HttpApi::OLD_SERVER_TIME_URL() { return SdkSettings::Get().oldServer + "/info"; }

void HttpApi::ResetCache() {
    hasCacheIp = false;
    ip.clear();
}

void HttpApi::GetNTP(Fn<int64_t> success, Fn<const std::string&> fail) {
    GetServerInfo(
        [success](const ServerInfo& info) {
            if (success) success(info.serverTimeSeconds);
        },
        std::move(fail));
}

void HttpApi::GetIp(Fn<const std::string&> success, Fn<const std::string&> fail) {
    if (hasCacheIp) {
        if (success) success(ip);
        return;
    }
    // Overseas replies are read only for their Date header, which gives no client address, so a
    // request could not answer this. The empty string is delivered as a success and callers have
    // to handle it.
    if (CommonTool::IsSeaApp()) {
        if (success) success("");
        return;
    }
    GetServerInfo(
        [success](const ServerInfo& info) {
            if (success) success(info.clientIp);
        },
        std::move(fail));
}

void HttpApi::GetServerInfo(Fn<const ServerInfo&> success, Fn<const std::string&> fail) {
    OstraSdk::Log("[HttpApi] GetServerInfo..");
    bool isSea = CommonTool::IsSeaApp();
    // Shared rather than copied, because the callbacks of later attempts hold the same queue and
    // must see what earlier ones removed.
    auto urls = std::make_shared<std::deque<std::string>>();
    if (isSea)
        for (auto& site : SdkSettings::Get().overseasTimeSites) urls->push_back(site);
    else
        *urls = {MINI_GAME_SERVER_TIME_URL(), APP_SERVER_TIME_URL(), OLD_SERVER_TIME_URL()};
    TryGetServerInfo(isSea, std::move(success), std::move(fail), urls, "");
}

namespace {
// "<seconds>[.<fraction>]" to whole seconds and milliseconds; nullopt when not a number.
std::optional<std::pair<int64_t, int64_t>> ParseSeconds(const std::string& text) {
    std::string t = text;
    while (!t.empty() && std::isspace(static_cast<unsigned char>(t.back()))) t.pop_back();
    if (t.empty()) return std::nullopt;
    char* end = nullptr;
    double v = std::strtod(t.c_str(), &end);
    // The whole text must be consumed, so "12x" is refused. The limit keeps the milliseconds
    // within int64_t: 9.2e15 * 1000 is 9.2e18, just under the maximum of about 9.22e18.
    if (end != t.c_str() + t.size() || !std::isfinite(v) || std::fabs(v) > 9.2e15) return std::nullopt;
    // "1700000000.25" gives 1700000000 seconds and 1700000000250 milliseconds.
    return std::make_pair(static_cast<int64_t>(std::trunc(v)), static_cast<int64_t>(std::trunc(v * 1000)));
}
}  // namespace

std::optional<int64_t> HttpApi::ParseHttpDate(const std::string& text) {
    std::tm tm{};
    const char* end = strptime(text.c_str(), "%a, %d %b %Y %H:%M:%S", &tm);
    if (!end) return std::nullopt;
    while (*end == ' ') ++end;
    std::string zone(end);
    // timegm applies no offset, so a zone other than UTC would give a wrong time and is refused. A
    // missing zone is read as UTC.
    if (!zone.empty() && zone != "GMT" && zone != "UTC" && zone != "Z" && zone != "+0000") return std::nullopt;
    return static_cast<int64_t>(timegm(&tm));
}

void HttpApi::TryGetServerInfo(bool isSea, Fn<const ServerInfo&> success, Fn<const std::string&> fail,
                               std::shared_ptr<std::deque<std::string>> urls, const std::string& error) {
    // The error delivered is that of the last address tried, or the empty string when the queue
    // was empty from the start.
    if (urls->empty()) {
        if (fail) fail(error);
        return;
    }
    std::string url = urls->front();
    urls->pop_front();
    // Serves both a failed request and an unusable reply. It copies the callbacks, since the
    // success handler below needs its own.
    auto next = [isSea, success, fail, urls](const std::string& err) { TryGetServerInfo(isSea, success, fail, urls, err); };
    OstraSdk::Instance()->HttpGet(
        url,
        [isSea, url, success, next](const HttpGetSuccessResult& r) {
            OstraSdk::Log(Format("TryGetServerInfo code={0}, data={1}", {std::to_string(r.StatusCode), r.Data}));
            std::string err;
            ServerInfo info;
            bool ok = false;
            try {
                if (isSea) {
                    const std::string* date = nullptr;
                    for (auto& [k, v] : r.Header)
                        if (vessa::json::NameEquals(k, "Date")) date = &v;
                    if (!date) err = "header no  key:Date";
                    else if (auto secs = ParseHttpDate(*date)) {
                        info.serverTimeSeconds = *secs;
                        info.serverTimeMillis = *secs * 1000;
                        ok = true;
                    } else err = url + " Date 无法解析:" + *date;
                } else if (url == MINI_GAME_SERVER_TIME_URL() && !r.Data.empty()) {
                    auto reply = ZJson::FromJson<MiniServerInfoResult>(r.Data);
                    if (reply.data) {
                        info = *reply.data;
                        ok = true;
                    } else err = "MiniServerInfoResult.data为空";
                } else if (url == APP_SERVER_TIME_URL() && !r.Data.empty()) {
                    auto reply = ZJson::FromJson<AppServerInfoResult>(r.Data);
                    if (reply.data) {
                        info = *reply.data;
                        ok = true;
                    } else err = "AppServerInfoResult.data为空";
                } else if (url == OLD_SERVER_TIME_URL() && !r.Data.empty()) {
                    // The reply has the form address|seconds: with 1700000000.5 after the bar, the
                    // seconds are 1700000000 and the milliseconds 1700000000500.
                    auto bar = r.Data.find('|');
                    std::optional<std::pair<int64_t, int64_t>> secs;
                    if (bar != std::string::npos) secs = ParseSeconds(r.Data.substr(bar + 1));
                    if (secs) {
                        info.clientIp = r.Data.substr(0, bar);
                        info.serverTimeSeconds = secs->first;
                        info.serverTimeMillis = secs->second;
                        ok = true;
                    } else err = url + " 返回格式错误";
                } else {
                    err = url + " 域名出错了";
                }
            } catch (const std::exception& e) {
                err = url + " 返回数据无法解析: " + e.what();  // a malformed reply fails this address
            }
            if (!ok) {
                next(err);
                return;
            }
            // Overseas replies leave clientIp empty and so do not touch the cache.
            if (!info.clientIp.empty()) {
                hasCacheIp = true;
                ip = info.clientIp;
            }
            // Called outside the try block, so an exception from the caller's callback is not
            // mistaken for a malformed reply and does not start another request.
            if (success) success(info);
        },
        next, {}, 60);
}

AreaData OverseasArea() {
    AreaData a;
    a.country = "海外";
    a.ip = "127.0.0.1";
    a.code = 200;
    a.desc = "success";
    return a;
}

std::string GeolocationUrl(const std::string& ip) { return SdkSettings::Get().geolocationService + "/json?ip=" + ip; }

void DeliverArea(const std::string& data, const Fn<const AreaData&>& success, const Fn<const std::string&>& fail) {
    AreaData area;
    try {
        auto v = vessa::json::Value::parse(data);
        // Text such as "[]" or "null" parses without error, so the kind is checked separately and
        // reported through the same fail path.
        if (!v.is_object()) throw vessa::json::JsonError("the reply is not a JSON object");
        vessa::json::Read(v, area);
    } catch (const std::exception& e) {
        if (fail) fail(std::string("GetArea 返回数据无法解析: ") + e.what());
        return;
    }
    if (success) success(area);
}

}  // namespace Ostra
