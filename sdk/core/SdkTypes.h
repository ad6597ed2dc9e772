#pragma once
// Values that cross the SDK boundary: enumerations, records, the analytics bag, listener
// interfaces and single-use callback holders.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/json/Json.h"
#include "engine/reflect/Reflect.h"

namespace Ostra {

enum class NetworkType { WIFI = 0, _5G = 1, _4G = 2, _3G = 3, _2G = 4, NO = 5, UnKnown = 6 };
enum class DeviceType { UnKnown = 0, Window = 1, Android = 2, Ios = 3, Mac = 4, Devtools = 5 };
enum class EventLevel {
    Level_0 = 0, Level_1, Level_2, Level_3, Level_4, Level_5, Level_6, Level_7, Level_8, Level_9, Level_10
};
enum class BannerType { Bottom = 0, Top = 1 };
enum class PivotType {
    UpperLeft = 0, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, BottomLeft, BottomCenter, BottomRight
};
enum class PatchAdType { Center = 0, Bottom = 1, Custom = 2 };
enum class CallBackCode { IntersOnClose = 0 };
enum class ProductInfoType { InApp = 1, Subscribe = 2 };
enum class ChannelName {
    Unknown = -1, Larkspur = 1000, UC = 1001, _360 = 1003, Baidu = 1004, XiaoMi = 1005, _4399 = 1006, Oppo = 1007,
    Vivo = 1008, Huawei = 1012, Meizu = 1019, YingYongBao = 1041, XiaoQi = 1055, Nubia = 1131, UCSingle = 1137,
    KuaiShou = 1158, HuaWei_Sea = 1182, YiJiaEPSDK = 1199, _233LeYuan = 1208, GuangGaoQuDao = 1238, TapTap = 1239,
    BanHaoZhuanYong = 2000, DouYinFaXingRen_AD = 2003, HaoYouKuaiBao_AD = 2004, KuaiShou_AD = 2005, JvLiang_AD = 2006,
    Sigmob_AD = 2007, Mintegral_AD = 2008, MoMoYu_AD = 2009, KuKuPao_AD = 2010, _233_AD = 2011, KuaiShou_EPSDK = 2012,
    JinRiTouTiao_EPSDK = 2013, Sigmob_EPSDK = 2014, Mintegral_EPSDK = 2015, Tencent_EPSDK = 2016, _7723_EPSDK = 2017,
    _7723_AD = 2018, _4399_AD = 2019, TapTap_EPSDK = 2020, MoMoYu_EPSDK = 2021, HaoYouKuaiBao_EPSDK = 2022,
    YingYongHui_EPSDK = 2023, KuKuPao_EPSDK = 2024, DouYinFaXingRen_EPSDK = 2025, _233_EPSDK = 2026,
    HuaWeiYingYong = 2027, TapTap_AD = 2028, DouYinZhiBo_Unite = 2029, BaiZeHuDong = 2030, MiGu_EPSDK = 2034,
    Ohayoo_AD = 2035, Honor_Sea = 2037, BiliBili = 2038, MoMoYu_Unite = 2039, WuFanYouXiTing = 2046
};

// An untyped value of a bag or a reply: empty, text, 32/64-bit integer, float, double or bool, and
// the narrower integers a caller may put in an analytics bag (16-bit signed and unsigned, 32-bit
// unsigned), which keep their kind up to the backend.
using SdkValue = std::variant<std::monostate, std::string, int32_t, int64_t, float, double, bool, int16_t, uint16_t,
                              uint32_t>;
// The value's ordinary text form (bools as True/False, numbers in shortest decimal, empty as "").
std::string ValueText(const SdkValue& v);
std::string FloatText(double v);
vessa::json::Value ValueJson(const SdkValue& v);

// A key of a bag: a text, or an enumeration value reported by its member name.
struct KVKey {
    std::string text;
    bool isEnum = false;
    KVKey(std::string t) : text(std::move(t)) {}
    KVKey(const char* t) : text(t) {}
    template <class E, class = std::enable_if_t<std::is_enum_v<E>>>
    KVKey(E e) : text(vessa::reflect::EnumName(e)), isEnum(true) {}
    bool operator==(const KVKey&) const = default;
};

// The analytics bag: keys to values, enumerated in insertion order; a key added again keeps its
// place and takes the new value.
class KVItems {
public:
    KVItems() = default;
    KVItems& Add(KVKey key, SdkValue value);
    size_t Count() const { return items_.size(); }
    const std::vector<std::pair<KVKey, SdkValue>>& items() const { return items_; }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    std::vector<std::pair<KVKey, SdkValue>> items_;
};

struct ProductInfo {
    std::string id, name, desc, price, originalPrice;
    std::unique_ptr<std::vector<std::string>> offerTags;  // empty reference unless given
    std::string priceCurrencyCode;
    int32_t type = 0;
    ProductInfo() = default;
    ProductInfo(const ProductInfo& o) { *this = o; }
    ProductInfo& operator=(const ProductInfo& o);
    ProductInfo(ProductInfo&&) = default;
    ProductInfo& operator=(ProductInfo&&) = default;
    ProductInfoType GetProductInfoType() const { return static_cast<ProductInfoType>(type); }
    static const std::vector<std::pair<std::string, int>>& TypeOptions();
};
struct ProductInfoArray {
    std::vector<ProductInfo> Products;
};
using RequestProductInfoResult = std::function<void(bool success, const std::vector<ProductInfo>& infos)>;

struct DeviceInfo {
    std::string GAID;
};

struct AreaData {
    std::string country, short_name, province, city, area, isp, net, ip;
    int64_t code = 0;
    std::string desc;
};

struct HttpGetSuccessResult {
    std::string Data;
    vessa::json::OrderedMap<std::string, std::string> Header;
    int64_t StatusCode = 0;
};
struct HttpPostSuccessResult {
    std::string Data;
    vessa::json::OrderedMap<std::string, std::string> Header;
    int64_t StateCode = 0;
};

struct ArchiveKeyInfo {
    std::string key;
    int64_t version = 0;
    ArchiveKeyInfo() = default;
    ArchiveKeyInfo(std::string k, int64_t v) : key(std::move(k)), version(v) {}
};
struct CloudArchiveGetKeysResult {
    std::vector<ArchiveKeyInfo> KeyVersion;
    explicit CloudArchiveGetKeysResult(std::vector<ArchiveKeyInfo> keys = {}) : KeyVersion(std::move(keys)) {}
};
struct CloudArchiveGetDateResult {
    std::string Key;
    int64_t Version = 0;
    std::string Content;
    CloudArchiveGetDateResult() = default;
    CloudArchiveGetDateResult(std::string k, int64_t v, std::string c)
        : Key(std::move(k)), Version(v), Content(std::move(c)) {}
};

// Listener interfaces through which a backend reports purchases and gift codes.
class IOnPayResult : public vessa::reflect::Dynamic {
public:
    virtual void OnPayResult(bool success, const std::string& productId, const std::string& orderId,
                             const std::string& failedCode, const std::string& failedMsg) = 0;
};
class IOnGiftResult : public vessa::reflect::Dynamic {
public:
    virtual void OnGiftResult(bool success, int32_t count, const std::string& productName) = 0;
};

class BaskSdkListener {
public:
    BaskSdkListener(std::shared_ptr<IOnPayResult> pay, std::shared_ptr<IOnGiftResult> gift)
        : _payResult(std::move(pay)), _giftResult(std::move(gift)) {}
    void InvokeOnPayResult(bool success, const std::string& product, const std::string& order,
                           const std::string& failedCode, const std::string& failedMsg) const;
    void InvokeOnGiftResult(bool success, int32_t count, const std::string& productName) const;
    const std::shared_ptr<IOnPayResult>& payResult() const { return _payResult; }
    const std::shared_ptr<IOnGiftResult>& giftResult() const { return _giftResult; }

private:
    std::shared_ptr<IOnPayResult> _payResult;
    std::shared_ptr<IOnGiftResult> _giftResult;
};

// Holders of one callback: Invoke calls it when set and forgets it when asked.
class ActionHandler {
public:
    std::function<void()> Complete;
    ActionHandler() = default;
    explicit ActionHandler(std::function<void()> complete) : Complete(std::move(complete)) {}
    void Invoke(bool clear = true) {
        auto fn = Complete;
        if (clear) Complete = nullptr;
        if (fn) fn();
    }
    void Clear() { Complete = nullptr; }
};
template <class T> class ActionHandlerT {
public:
    std::function<void(T)> Complete;
    ActionHandlerT() = default;
    explicit ActionHandlerT(std::function<void(T)> complete) : Complete(std::move(complete)) {}
    void Invoke(T value, bool clear = true) {
        auto fn = Complete;
        if (clear) Complete = nullptr;
        if (fn) fn(std::move(value));
    }
    void Clear() { Complete = nullptr; }
};

// ---- records of services that no backend here provides -------------------------------------
class IWXGameClubBtn {
public:
    virtual ~IWXGameClubBtn() = default;
    virtual void Hide() = 0;
    virtual void Show() = 0;
    virtual void Destroy() = 0;
};
class SimpleWXGameClubBtn : public IWXGameClubBtn {
public:
    void Hide() override {}
    void Show() override {}
    void Destroy() override {}
    void SetShareStyle(const std::string&, const std::string&, const std::string&) {}
};
struct GameClubDataByType {
    int64_t dataType = 0, value = 0;
};
struct ShareAppSuccessResult {
    std::map<std::string, SdkValue> Data;
    explicit ShareAppSuccessResult(std::map<std::string, SdkValue> data = {}) : Data(std::move(data)) {}
    std::string GetVideoId() const;
};
struct ShareTaskDetailInfo { std::string uid, ext; };
struct RankData { std::string rankId, rankCategory, groupId; int32_t maxRank = 0; };
struct RankingInfo { std::string rankId, rankCategory, groupId; int32_t maxRank = 0; };
struct RankResponseInfo { std::string userId, score, rankId, extra; };
struct UpScore { std::string rankId, rankCategory, groupId; int32_t score = 0; std::string extra; };
struct ImRankData { int32_t dataType = 0; std::string value; int32_t priority = 0; std::string zoneId, extra; };
struct ImRankListInfo { std::string rankType; int32_t dataType = 0; std::string relationType, suffix, rankTitle, zoneId; };
struct MPushContent { std::string name, icon; int64_t content_id = 0; };
struct MPushReqItemsData { std::vector<MPushContent> contents; };
struct SubsidyInfoResult {
    struct SubsidyLevelItem { int32_t buyQuantity = 0, money = 0, subsidyMoney = 0, subsidyAfterMoney = 0; };
    bool hasSubsidy = false;
    std::vector<SubsidyLevelItem> subsidyItems;
};
// A completed request of the maker's user API. PavoApiResponse<> is the untyped reply;
// PavoApiResponse<T> adds the body read as a T when the status is 200.
template <class T = void> struct PavoApiResponse;
template <> struct PavoApiResponse<void> {
    HttpPostSuccessResult HttpResponse;
    PavoApiResponse() = default;
    explicit PavoApiResponse(HttpPostSuccessResult r) : HttpResponse(std::move(r)) {}
    const std::string& BodyString() const { return HttpResponse.Data; }
    int64_t StateCode() const { return HttpResponse.StateCode; }
    bool IsSuccess() const { return StateCode() == 200; }
    // The reply text read as JSON into a T; throws vessa::json::JsonError when it is not.
    template <class T> T ReadBodyAs() const { return vessa::json::FromJson<T>(BodyString()); }
    template <class T> PavoApiResponse<T> ToResponse() const { return PavoApiResponse<T>(HttpResponse); }
};
template <class T> struct PavoApiResponse : PavoApiResponse<void> {
    std::optional<T> Body;  // empty unless IsSuccess()
    PavoApiResponse() = default;
    explicit PavoApiResponse(HttpPostSuccessResult r) : PavoApiResponse<void>(std::move(r)) {
        if (IsSuccess()) Body = ReadBodyAs<T>();
    }
};
struct GetCloudArchiveDataRspData { std::string key; int64_t version = 0; std::string content; };
struct GetCloudArchiveKeysRsp { bool success = false; std::string err; std::vector<ArchiveKeyInfo> keys; };
struct GetCloudArchiveDataRsp { bool success = false; std::string err; GetCloudArchiveDataRspData data; };
struct MPushReqItemsRsp { bool success = false; MPushReqItemsData result; std::string err; };
struct MPushClickItemRsp { bool success = false; std::string err; };

}  // namespace Ostra

namespace OstraHttpModel {
enum class RankType { Month = 0, Week = 1 };
struct VideoRankItem {
    std::string videoId, diggCount, coverUrl, source, userName;
    int32_t rank = 0;
    std::string videoTag;
    void NavigateToVideoView(std::function<void()> success, std::function<void()> fail, std::function<void()> complete) const;
};
struct VideoRankRsp {
    int32_t code = 0;
    std::string codeMsg;
    std::unique_ptr<std::vector<VideoRankItem>> data;
    std::vector<VideoRankItem> GetRankData() const { return data ? *data : std::vector<VideoRankItem>{}; }
};
}  // namespace OstraHttpModel

namespace Pavo::Model {
struct User { int64_t last_login_time = 0, user_id = 0; std::string name, token; };
struct Account {};
struct Product { int32_t product_id = 0; std::string product_no; int32_t price = 0; std::string name; };
struct OrderInfo { int32_t order_id = 0; Product product; };
struct OrderInfoIOS { int32_t order_id = 0; Product product; std::string pay_url; };
struct PayOrders { int32_t orders_num = 0; std::vector<OrderInfo> orders; };
}  // namespace Pavo::Model

namespace vessa::json {
template <> struct Adapter<Ostra::SdkValue> {
    static void Read(const Value& v, Ostra::SdkValue& out, Context*);
    static Value Write(const Ostra::SdkValue& v, Context*) { return Ostra::ValueJson(v); }
};
template <> struct Adapter<Ostra::KVItems> {
    static void Read(const Value&, Ostra::KVItems&, Context*) {}
    static Value Write(const Ostra::KVItems& v, Context*);
};
}  // namespace vessa::json

VESSA_ENUM(Ostra::NetworkType, "Ostra.NetworkType", (WIFI, _5G, _4G, _3G, _2G, NO, UnKnown))
VESSA_ENUM(Ostra::DeviceType, "Ostra.DeviceType", (UnKnown, Window, Android, Ios, Mac, Devtools))
VESSA_ENUM(Ostra::EventLevel, "Ostra.EventLevel",
           (Level_0, Level_1, Level_2, Level_3, Level_4, Level_5, Level_6, Level_7, Level_8, Level_9, Level_10))
VESSA_ENUM(Ostra::BannerType, "Ostra.BannerType", (Bottom, Top))
VESSA_ENUM(Ostra::PivotType, "Ostra.PivotType",
           (UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, BottomLeft, BottomCenter, BottomRight))
VESSA_ENUM(Ostra::PatchAdType, "Ostra.PatchAdType", (Center, Bottom, Custom))
VESSA_ENUM(Ostra::CallBackCode, "Ostra.CallBackCode", (IntersOnClose))
VESSA_ENUM(Ostra::ProductInfoType, "Ostra.ProductInfoType", (InApp, Subscribe))
VESSA_ENUM(OstraHttpModel::RankType, "OstraHttpModel.RankType", (Month, Week))
VESSA_ENUM(Ostra::ChannelName, "Ostra.ChannelName",
           (Unknown, Larkspur, UC, _360, Baidu, XiaoMi, _4399, Oppo, Vivo, Huawei, Meizu, YingYongBao, XiaoQi, Nubia,
            UCSingle, KuaiShou, HuaWei_Sea, YiJiaEPSDK, _233LeYuan, GuangGaoQuDao, TapTap, BanHaoZhuanYong,
            DouYinFaXingRen_AD, HaoYouKuaiBao_AD, KuaiShou_AD, JvLiang_AD, Sigmob_AD, Mintegral_AD, MoMoYu_AD,
            KuKuPao_AD, _233_AD, KuaiShou_EPSDK, JinRiTouTiao_EPSDK, Sigmob_EPSDK, Mintegral_EPSDK, Tencent_EPSDK,
            _7723_EPSDK, _7723_AD, _4399_AD, TapTap_EPSDK, MoMoYu_EPSDK, HaoYouKuaiBao_EPSDK, YingYongHui_EPSDK,
            KuKuPao_EPSDK, DouYinFaXingRen_EPSDK, _233_EPSDK, HuaWeiYingYong, TapTap_AD, DouYinZhiBo_Unite,
            BaiZeHuDong, MiGu_EPSDK, Ohayoo_AD, Honor_Sea, BiliBili, MoMoYu_Unite, WuFanYouXiTing))

VESSA_FIELDS(Ostra::ProductInfo, (id, name, desc, price, originalPrice, offerTags, priceCurrencyCode, type))
VESSA_FIELDS(Ostra::ProductInfoArray, (Products))
VESSA_FIELDS(Ostra::DeviceInfo, (GAID))
VESSA_FIELDS(Ostra::AreaData, (country, short_name, province, city, area, isp, net, ip, code, desc))
VESSA_FIELDS(Ostra::HttpGetSuccessResult, (Data, Header, StatusCode))
VESSA_FIELDS(Ostra::HttpPostSuccessResult, (Data, Header, StateCode))
VESSA_FIELDS(Ostra::ArchiveKeyInfo, (key, version))
VESSA_FIELDS(Ostra::CloudArchiveGetKeysResult, (KeyVersion))
VESSA_FIELDS(Ostra::CloudArchiveGetDateResult, (Key, Version, Content))
VESSA_FIELDS(Ostra::GameClubDataByType, (dataType, value))
VESSA_FIELDS(Ostra::ShareTaskDetailInfo, (uid, ext))
VESSA_FIELDS(Ostra::RankData, (rankId, rankCategory, groupId, maxRank))
VESSA_FIELDS(Ostra::RankingInfo, (rankId, rankCategory, groupId, maxRank))
VESSA_FIELDS(Ostra::RankResponseInfo, (userId, score, rankId, extra))
VESSA_FIELDS(Ostra::UpScore, (rankId, rankCategory, groupId, score, extra))
VESSA_FIELDS(Ostra::ImRankData, (dataType, value, priority, zoneId, extra))
VESSA_FIELDS(Ostra::ImRankListInfo, (rankType, dataType, relationType, suffix, rankTitle, zoneId))
VESSA_FIELDS(Ostra::MPushContent, (name, icon, content_id))
VESSA_FIELDS(Ostra::MPushReqItemsData, (contents))
VESSA_FIELDS(Ostra::SubsidyInfoResult::SubsidyLevelItem, (buyQuantity, money, subsidyMoney, subsidyAfterMoney))
VESSA_FIELDS(Ostra::SubsidyInfoResult, (hasSubsidy, subsidyItems))
VESSA_FIELDS(Ostra::GetCloudArchiveDataRspData, (key, version, content))
VESSA_FIELDS(Ostra::GetCloudArchiveKeysRsp, (success, err, keys))
VESSA_FIELDS(Ostra::GetCloudArchiveDataRsp, (success, err, data))
VESSA_FIELDS(Ostra::MPushReqItemsRsp, (success, result, err))
VESSA_FIELDS(Ostra::MPushClickItemRsp, (success, err))
VESSA_FIELDS(OstraHttpModel::VideoRankItem, (videoId, diggCount, coverUrl, source, userName, rank, videoTag))
VESSA_FIELDS(OstraHttpModel::VideoRankRsp, (code, codeMsg, data))
VESSA_FIELDS(Pavo::Model::User, (last_login_time, user_id, name, token))
VESSA_FIELDS(Pavo::Model::Product, (product_id, product_no, price, name))
VESSA_FIELDS(Pavo::Model::OrderInfo, (order_id, product))
VESSA_FIELDS(Pavo::Model::OrderInfoIOS, (order_id, product, pay_url))
VESSA_FIELDS(Pavo::Model::PayOrders, (orders_num, orders))
