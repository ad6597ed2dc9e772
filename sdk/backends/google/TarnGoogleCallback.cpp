/*
 * Turns the text messages sent by the Android side into calls on the backend's stored callbacks. A
 * message reaches its handler by registered name; the handler logs it, stops if no callback is
 * stored, reads the JSON into a map and then into a record, and passes that on. An unreadable
 * login reply is passed on as a null record, while an unreadable pay, ad, game or pad reply is
 * logged and dropped. Initialize has to run before replies can get past the log.
 */
#include "sdk/backends/google/TarnGoogleCallback.h"

#include <algorithm>
#include <charconv>

#include "engine/core/ComponentRegistration.h"
#include "engine/host/Host.h"
#include "engine/json/Json.h"
#include "sdk/core/OstraSdk.h"

namespace Ostra {

namespace {
// The parameter is unsigned char because std::tolower is undefined for negative values, which a
// plain char can hold for non-ASCII bytes.
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// The engine delivers each reply by the method name the Android side puts in the message.
[[maybe_unused]] const bool g_registered = [] {
    using C = TarnGoogleCallback;
    // This runs during static initialisation, as the initialiser of g_registered. A new handler
    // needs a line here as well as its declaration, and the name has to match the one the Android
    // side sends.
    vessa::HostMessages::Register<C>("OnLoginSuc", &C::OnLoginSuc);
    vessa::HostMessages::Register<C>("OnLoginGoogleSuc", &C::OnLoginGoogleSuc);
    vessa::HostMessages::Register<C>("OnPaySuc", &C::OnPaySuc);
    vessa::HostMessages::Register<C>("OnAdResult", &C::OnAdResult);
    vessa::HostMessages::Register<C>("OnGameResult", &C::OnGameResult);
    vessa::HostMessages::Register<C>("OnRemoteResult", &C::OnRemoteResult);
    vessa::HostMessages::Register<C>("OnProductResult", &C::OnProductResult);
    vessa::HostMessages::Register<C>("OnPadResult", &C::OnPadResult);
    return true;
}();
}  // namespace

// Replaces all eight callbacks at once; an empty argument switches that reply off, since each
// handler tests its callback before using it. Several parameters share a type, so two arguments in
// the wrong order would still compile.
void TarnGoogleCallback::Initialize(std::function<void(const TarnLoginResult*)> loginResult,
                                    std::function<void(const TarnLoginResult*)> loginGoogleResult,
                                    std::function<void(const TarnPayResult&)> payResult,
                                    std::function<void(const TarnAdResult&)> adResult,
                                    std::function<void(const TarnGameResult&)> archiveResult,
                                    std::function<void(const std::string&)> remoteConfigResult,
                                    std::function<void(bool)> reqProductInfoResult,
                                    std::function<void(const std::string&, const std::string&)> reqAssetDeliveryResult) {
    _loginResult = std::move(loginResult);
    _loginGoogleResult = std::move(loginGoogleResult);
    _payResult = std::move(payResult);
    _adResult = std::move(adResult);
    _archiveResult = std::move(archiveResult);
    _remoteConfigResult = std::move(remoteConfigResult);
    _reqProductInfoResult = std::move(reqProductInfoResult);
    _requestAssetDeliveryResult = std::move(reqAssetDeliveryResult);
}

void TarnGoogleCallback::Clear() { Initialize(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr); }

// ---- readers ----------------------------------------------------------------------------------

TarnGoogleCallback::ValueMap TarnGoogleCallback::ReadObject(const std::string& json) {
    // A parse error leaves as an exception too, so callers need one catch for both malformed text
    // and a non-object such as [1].
    vessa::json::Value v = vessa::json::Value::parse(json);
    if (!v.is_object()) throw vessa::json::JsonError("the reply is not a JSON object: " + json);
    ValueMap out;
    for (auto& [k, e] : v.items()) vessa::json::Adapter<SdkValue>::Read(e, out[k], nullptr);
    return out;
}

std::optional<std::string> TarnGoogleCallback::ParseToString(const ValueMap& map, const std::string& key) {
    auto it = map.find(key);
    // A member without a value is treated like an absent one, so the caller's value_or default
    // applies to both.
    if (it == map.end() || std::holds_alternative<std::monostate>(it->second)) return std::nullopt;
    return ValueText(it->second);
}

// Lower is needed because a JSON boolean arrives here as "True". Any other text gives false,
// including "1" from a number.
bool TarnGoogleCallback::ParseToBool(const ValueMap& map, const std::string& key) {
    auto s = ParseToString(map, key);
    return s && Lower(*s) == "true";
}

int32_t TarnGoogleCallback::ParseToInt(const ValueMap& map, const std::string& key) {
    auto s = ParseToString(map, key);
    if (!s) return 0;
    int32_t v = 0;
    const char* b = s->data();
    const char* e = b + s->size();
    auto [p, ec] = std::from_chars(b, e, v);
    // The whole text has to be one number that fits: "12" gives 12, while "12a" stops before the
    // end, "" has no digits and "2147483648" is out of range, and each of these throws.
    if (ec != std::errc() || p != e) throw std::invalid_argument("Input string was not in a correct format: " + *s);
    return v;
}

// Works on the raw text rather than on parsed JSON, so a malformed reply is masked as well. For
// {"token":"ab","x":1} the value starts after its opening quote and stops at the closing one,
// giving {"token":"***","x":1}.
std::string TarnGoogleCallback::MaskToken(const std::string& json) {
    // Every "token" member's value: a text up to its closing quote (escapes included), any other
    // value up to the next separator, and in both cases up to the end of a text cut short.
    static const std::string key = "\"token\"";
    std::string out = json;
    size_t pos = 0;
    while ((pos = out.find(key, pos)) != std::string::npos) {
        size_t i = pos + key.size();
        while (i < out.size() && std::isspace(static_cast<unsigned char>(out[i]))) ++i;
        // Without a colon after it, "token" is a value and not a member name, as in
        // {"kind":"token"}; the search goes on behind it.
        if (i >= out.size() || out[i] != ':') {
            pos = i;
            continue;
        }
        ++i;
        while (i < out.size() && std::isspace(static_cast<unsigned char>(out[i]))) ++i;
        size_t begin = i, stop = i;
        if (i < out.size() && out[i] == '"') {
            begin = stop = i + 1;
            while (stop < out.size() && out[stop] != '"') stop += out[stop] == '\\' ? 2 : 1;
            // A backslash advances two characters, so that an escaped quote does not end the
            // value. On a text cut off right after a backslash this passes the end by one.
            stop = std::min(stop, out.size());
        } else {
            while (stop < out.size() && out[stop] != ',' && out[stop] != '}' && out[stop] != ']') ++stop;
        }
        out.replace(begin, stop - begin, "***");
        // Continues behind the three asterisks, since the replacement may have changed the length
        // of the text and moved everything after it.
        pos = begin + 3;
    }
    return out;
}

// Missing members become empty strings, so an object without userId still gives a record. With
// withToken false the token stays empty even if the reply has one.
std::optional<TarnLoginResult> TarnGoogleCallback::ReadLogin(const std::string& json, bool withToken) {
    if (json.empty()) return std::nullopt;
    ValueMap map;
    try {
        map = ReadObject(json);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    TarnLoginResult r;
    r.uid = ParseToString(map, "userId").value_or("");
    r.name = ParseToString(map, "username").value_or("");
    if (withToken) r.token = ParseToString(map, "token").value_or("");
    return r;
}

// ---- handlers ---------------------------------------------------------------------------------

void TarnGoogleCallback::OnLoginSuc(const std::string& json) {
    // The token is a credential: its value never reaches a log.
    OstraSdk::Log("OnLoginSuc " + MaskToken(json));
    if (!_loginResult) return;
    auto r = ReadLogin(json, true);
    // The record lives in this function, so the pointer is valid only during the call and the
    // receiver has to copy what it keeps. Null tells the backend that the login failed.
    _loginResult(r ? &*r : nullptr);
}

void TarnGoogleCallback::OnLoginGoogleSuc(const std::string& json) {
    OstraSdk::Log("OnLoginGoogleSuc " + MaskToken(json));
    if (!_loginGoogleResult) return;
    auto r = ReadLogin(json, false);
    _loginGoogleResult(r ? &*r : nullptr);
}

void TarnGoogleCallback::OnPaySuc(const std::string& json) {
    OstraSdk::Log("OnPaySuc " + json);
    if (!_payResult) return;
    try {
        auto map = ReadObject(json);
        TarnPayResult r;
        // An absent state reads as false, so such a reply is passed on as a failed payment.
        r.state = ParseToBool(map, "state");
        r.productId = ParseToString(map, "productId").value_or("");
        r.cpOrderId = ParseToString(map, "cpOrderId").value_or("");
        r.code = ParseToString(map, "code").value_or("");
        r.msg = ParseToString(map, "msg").value_or("");
        _payResult(r);
    } catch (const std::exception& e) {
        // The try block also covers the callback, so an std::exception thrown by the backend's own
        // handling ends up in this log line too.
        OstraSdk::Log(std::string("OnPaySuc  error :") + e.what());
    }
}

void TarnGoogleCallback::OnAdResult(const std::string& json) {
    OstraSdk::Log("OnAdResult " + json);
    if (!_adResult) return;
    try {
        auto map = ReadObject(json);
        TarnAdResult r;
        // Absent members become empty strings, and the backend then finds no matching ad type or
        // event for them.
        r.adType = ParseToString(map, "adType").value_or("");
        r.eventType = ParseToString(map, "eventType").value_or("");
        r.adId = ParseToString(map, "adId").value_or("");
        _adResult(r);
    } catch (const std::exception& e) {
        OstraSdk::Log(std::string("OnAdResult  error :") + e.what());
    }
}

void TarnGoogleCallback::OnGameResult(const std::string& json) {
    OstraSdk::Log("OnGameResult " + json);
    if (!_archiveResult) return;
    try {
        auto map = ReadObject(json);
        TarnGameResult r;
        r.type = ParseToInt(map, "type");
        // Stricter than ParseToBool: an absent state keeps the default false, but a present one
        // that is neither true nor false, such as "1", throws and the whole reply is dropped.
        if (auto s = ParseToString(map, "state")) {
            std::string lower = Lower(*s);
            if (lower != "true" && lower != "false")
                throw std::invalid_argument("String '" + *s + "' was not recognized as a valid Boolean.");
            r.state = lower == "true";
        }
        r.data = ParseToString(map, "data").value_or("");
        _archiveResult(r);
    } catch (const std::exception& e) {
        OstraSdk::Log(std::string("OnGameResult error: ") + e.what());
    }
}

void TarnGoogleCallback::OnRemoteResult(const std::string& text) {
    OstraSdk::Log("OnRemoteResult " + text);
    // The configuration is passed on as received; it is not parsed here, so malformed content is
    // for the receiver to handle.
    if (_remoteConfigResult) _remoteConfigResult(text);
}

void TarnGoogleCallback::OnProductResult(const std::string& text) {
    OstraSdk::Log("OnProductResult json: " + text);
    // The message is the bare flag and not a JSON object: "true" in any letter case means success,
    // everything else failure.
    if (_reqProductInfoResult) _reqProductInfoResult(Lower(text) == "true");
}

void TarnGoogleCallback::OnPadResult(const std::string& json) {
    OstraSdk::Log("OnPadResult json: " + json);
    if (!_requestAssetDeliveryResult) return;
    try {
        auto map = ReadObject(json);
        // Both members are optional and default to an empty string; only text that is not a JSON
        // object keeps the callback from being called.
        _requestAssetDeliveryResult(ParseToString(map, "code").value_or(""), ParseToString(map, "data").value_or(""));
    } catch (const std::exception& e) {
        OstraSdk::Log(std::string("OnPadResult error: ") + e.what());
    }
}

}  // namespace Ostra

VESSA_COMPONENT(Ostra::TarnGoogleCallback, "Ostra.TarnGoogleCallback")
