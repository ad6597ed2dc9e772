#include "sdk/core/SdkJson.h"

#include <charconv>
#include <regex>

namespace Ostra {

std::string ZJsonObject::ToJson() const { return ZJson::ToJson(*this); }
ZJsonObject ZJsonObject::FromJson(const std::string& text) { return ZJson::FromJson<ZJsonObject>(text); }

std::string MaskSecrets(const std::string& text) {
    // A member name followed by a string value (escapes included) or by a bare scalar.
    static const std::regex secret(R"re(("(?:user_token|token|password)"\s*:\s*)("(?:[^"\\]|\\.)*"|[^,}\]\s]+))re");
    return std::regex_replace(text, secret, "$1\"***\"");
}

namespace {
template <class N> N Parse(const SdkValue& obj, const char* what) {
    if (std::holds_alternative<std::monostate>(obj)) throw ConversionError("Object reference not set to an instance of an object");
    std::string s = ValueText(obj);
    N v{};
    const char* b = s.data();
    const char* e = s.data() + s.size();
    while (b < e && *b == ' ') ++b;
    if (b < e && *b == '+') ++b;
    auto [p, ec] = std::from_chars(b, e, v);
    if (ec != std::errc() || p != e) throw ConversionError("Input string was not in a correct format (" + std::string(what) + "): " + s);
    return v;
}
}  // namespace

int64_t Extension::ToZLong(const SdkValue& obj) {
    if (auto* v = std::get_if<int64_t>(&obj)) return *v;
    return Parse<int64_t>(obj, "long");
}
int32_t Extension::ToZInt(const SdkValue& obj) {
    if (auto* v = std::get_if<int32_t>(&obj)) return *v;
    return Parse<int32_t>(obj, "int");
}
float Extension::ToZFloat(const SdkValue& obj) {
    if (auto* v = std::get_if<float>(&obj)) return *v;
    return Parse<float>(obj, "float");
}
double Extension::ToZDouble(const SdkValue& obj) {
    if (auto* v = std::get_if<double>(&obj)) return *v;
    return Parse<double>(obj, "double");
}
bool Extension::ToZBool(const SdkValue& obj) {
    if (auto* v = std::get_if<bool>(&obj)) return *v;
    throw ConversionError("Specified cast is not valid.");
}

}  // namespace Ostra

namespace vessa::json {
void Adapter<Ostra::ZJsonObject>::Read(const Value& v, Ostra::ZJsonObject& out, Context* ctx) {
    out.clear();
    if (v.is_null()) return;
    if (!v.is_object()) throw JsonError(std::string("expected an object, found ") + KindName(v));
    for (auto& [k, e] : v.items()) {
        Ostra::SdkValue val;
        Adapter<Ostra::SdkValue>::Read(e, val, ctx);
        out[k] = std::move(val);
    }
}
Value Adapter<Ostra::ZJsonObject>::Write(const Ostra::ZJsonObject& v, Context*) {
    Value obj = Value::object();
    for (auto& [k, e] : v) obj[k] = Ostra::ValueJson(e);
    return obj;
}
}  // namespace vessa::json
