#include "sdk/core/SdkTypes.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "sdk/core/OstraSdk.h"

namespace Ostra {

std::string FloatText(double v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, end);
}

std::string ValueText(const SdkValue& v) {
    struct V {
        std::string operator()(std::monostate) const { return ""; }
        std::string operator()(const std::string& s) const { return s; }
        std::string operator()(int32_t i) const { return std::to_string(i); }
        std::string operator()(int64_t i) const { return std::to_string(i); }
        std::string operator()(float f) const {
            // a float's own shortest text ("0.1", not the double widening of it)
            if (std::isnan(f) || std::isinf(f)) return FloatText(f);
            char buf[64];
            auto [end, ec] = std::to_chars(buf, buf + sizeof buf, f);
            return std::string(buf, end);
        }
        std::string operator()(double d) const { return FloatText(d); }
        std::string operator()(bool b) const { return b ? "True" : "False"; }
        std::string operator()(int16_t i) const { return std::to_string(i); }
        std::string operator()(uint16_t i) const { return std::to_string(i); }
        std::string operator()(uint32_t i) const { return std::to_string(i); }
    };
    return std::visit(V{}, v);
}

vessa::json::Value ValueJson(const SdkValue& v) {
    struct V {
        vessa::json::Value operator()(std::monostate) const { return nullptr; }
        vessa::json::Value operator()(const std::string& s) const { return s; }
        vessa::json::Value operator()(int32_t i) const { return i; }
        vessa::json::Value operator()(int64_t i) const { return i; }
        vessa::json::Value operator()(float f) const { return vessa::json::ShortestFloat(f); }
        vessa::json::Value operator()(double d) const { return d; }
        vessa::json::Value operator()(bool b) const { return b; }
        vessa::json::Value operator()(int16_t i) const { return i; }
        vessa::json::Value operator()(uint16_t i) const { return i; }
        vessa::json::Value operator()(uint32_t i) const { return i; }
    };
    return std::visit(V{}, v);
}

KVItems& KVItems::Add(KVKey key, SdkValue value) {
    for (auto& e : items_)
        if (e.first == key) {
            e.second = std::move(value);
            return *this;
        }
    items_.emplace_back(std::move(key), std::move(value));
    return *this;
}

ProductInfo& ProductInfo::operator=(const ProductInfo& o) {
    if (this == &o) return *this;
    id = o.id;
    name = o.name;
    desc = o.desc;
    price = o.price;
    originalPrice = o.originalPrice;
    offerTags = o.offerTags ? std::make_unique<std::vector<std::string>>(*o.offerTags) : nullptr;
    priceCurrencyCode = o.priceCurrencyCode;
    type = o.type;
    return *this;
}

const std::vector<std::pair<std::string, int>>& ProductInfo::TypeOptions() {
    static const std::vector<std::pair<std::string, int>> options{{"消耗类商品", 1}, {"订阅类商品", 2}};
    return options;
}

void BaskSdkListener::InvokeOnPayResult(bool success, const std::string& product, const std::string& order,
                                        const std::string& failedCode, const std::string& failedMsg) const {
    if (_payResult) _payResult->OnPayResult(success, product, order, failedCode, failedMsg);
}
void BaskSdkListener::InvokeOnGiftResult(bool success, int32_t count, const std::string& productName) const {
    if (_giftResult) _giftResult->OnGiftResult(success, count, productName);
}

std::string ShareAppSuccessResult::GetVideoId() const {
    auto it = Data.find("videoId");
    return it == Data.end() ? "" : ValueText(it->second);
}

}  // namespace Ostra

void OstraHttpModel::VideoRankItem::NavigateToVideoView(std::function<void()> success, std::function<void()> fail,
                                                        std::function<void()> complete) const {
    if (!Ostra::OstraSdk::HasInstance()) return;
    if (auto* sdk = Ostra::OstraSdk::Instance()->backend())
        sdk->NavigateToVideoView(videoId, std::move(success), std::move(fail), std::move(complete));
}

namespace vessa::json {
void Adapter<Ostra::SdkValue>::Read(const Value& v, Ostra::SdkValue& out, Context*) {
    if (v.is_null()) out = std::monostate{};
    else if (v.is_boolean()) out = v.get<bool>();
    else if (v.is_number_integer() || v.is_number_unsigned()) {
        int64_t i = v.get<int64_t>();
        if (i >= INT32_MIN && i <= INT32_MAX) out = static_cast<int32_t>(i);
        else out = i;
    } else if (v.is_number_float()) out = v.get<double>();
    else if (v.is_string()) out = v.get<std::string>();
    else out = v.dump();
}
Value Adapter<Ostra::KVItems>::Write(const Ostra::KVItems& v, Context*) {
    Value obj = Value::object();
    for (auto& [k, e] : v) obj[k.text] = Ostra::ValueJson(e);
    return obj;
}
}  // namespace vessa::json
