#pragma once
// The SDK layer's JSON writer and reader, its text-to-value map, the reply envelope of the maker's
// servers, and the conversions of untyped values.
#include <map>
#include <stdexcept>
#include <string>

#include "engine/json/Json.h"
#include "sdk/core/SdkTypes.h"

namespace Ostra {

class ZJson {
public:
    template <class T> static std::string ToJson(const T& obj) { return vessa::json::Write(obj).dump(); }
    // Throws vessa::json::JsonError (or nlohmann's parse error) on unreadable text.
    template <class T> static T FromJson(const std::string& text) {
        T out{};
        vessa::json::Read(vessa::json::Value::parse(text), out);
        return out;
    }
};

class ZJsonObject : public vessa::json::OrderedMap<std::string, SdkValue> {
public:
    std::string ToJson() const;
    static ZJsonObject FromJson(const std::string& text);
};

struct ZRsp {
    std::string ret;
    std::string error;
    bool IsOK() const { return ret == "ok"; }
};
template <class T> struct ZRspT : ZRsp {
    T result{};
};
struct InitSdkRsp : ZRspT<InitSdkRsp*> {};
struct PayRsp : ZRsp {
    bool success = false;
    std::string productId, orderId;
};

// A bad conversion of an untyped value (the cast and parse errors).
class ConversionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// `text` with the values of the secret members ("user_token", "token", "password") replaced by
// "***", for log lines that carry a request or reply body. Works on any text, JSON or not.
std::string MaskSecrets(const std::string& text);

class Extension {
public:
    static int64_t ToZLong(const SdkValue& obj);
    static int32_t ToZInt(const SdkValue& obj);
    static float ToZFloat(const SdkValue& obj);
    static double ToZDouble(const SdkValue& obj);
    static bool ToZBool(const SdkValue& obj);
    template <class T> static std::string ToZJson(const T& obj) { return ZJson::ToJson(obj); }
};

}  // namespace Ostra

namespace vessa::json {
template <> struct Adapter<Ostra::ZJsonObject> {
    static void Read(const Value& v, Ostra::ZJsonObject& out, Context*);
    static Value Write(const Ostra::ZJsonObject& v, Context*);
};
}  // namespace vessa::json

VESSA_FIELDS(Ostra::ZRsp, (ret, error))
VESSA_FIELDS(Ostra::PayRsp, (ret, error, success, productId, orderId))
