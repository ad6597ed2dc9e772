/*
 * Plays the Android side of the host platform in-process: class lookups return fake objects whose
 * methods are handlers defined here. Requests that report back do so later, as messages: a handler
 * passes its default replies to Answer, which may swap in scripted ones, then Send holds or copies
 * them and Schedule counts frames until delivery. Orders, the advertising id, the snapshot and the
 * analytics log live in the data folder, and an empty folder setting turns that storage off.
 * Install must run before the game looks up its host classes.
 */
#include "engine/host/AndroidStandIn.h"

#include <filesystem>
#include <fstream>
#include <random>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/json/Json.h"
#include "engine/storage/Storage.h"

namespace vessa {

namespace {
std::weak_ptr<AndroidStandIn>& CurrentStandIn() {
    static std::weak_ptr<AndroidStandIn> w;
    return w;
}

// A missing argument reads as empty text, so the handlers need not check how many they were given.
std::string Arg(const HostArgs& args, size_t i) {
    return i < args.size() ? HostValueText(args[i]) : std::string();
}

// Makes 32 random hex digits with a dash before digits 8, 12, 16 and 20, which gives groups of
// 8-4-4-4-12.
std::string NewAdvertisingId() {
    std::random_device rd;
    std::mt19937_64 gen((static_cast<uint64_t>(rd()) << 32) ^ rd());
    static const char* hex = "0123456789abcdef";
    std::string id;
    for (int i = 0; i < 32; ++i) {
        if (i == 8 || i == 12 || i == 16 || i == 20) id += '-';
        id += hex[gen() & 15];
    }
    return id;
}

// Prices are whole yuan: 6 becomes "CN¥6.00".
std::string PriceText(int32_t yuan) { return "CN¥" + std::to_string(yuan) + ".00"; }
}  // namespace

std::shared_ptr<AndroidStandIn> AndroidStandIn::Install(Settings settings) {
    auto standIn = std::make_shared<AndroidStandIn>(std::move(settings));
    CurrentStandIn() = standIn;
    HostPlatform::Install(standIn);
    return standIn;
}

std::shared_ptr<AndroidStandIn> AndroidStandIn::Install() { return Install(Settings{}); }

AndroidStandIn* AndroidStandIn::Current() {
    auto s = CurrentStandIn().lock();
    return s && HostPlatform::Current() == s.get() ? s.get() : nullptr;
}

AndroidStandIn::AndroidStandIn(Settings settings)
    : settings_(std::move(settings)), log_(std::make_shared<std::vector<HostCall>>()) {
    player_ = std::make_shared<FakeHostObject>(kHostPlayerClass, log_);
    activity_ = std::make_shared<FakeHostObject>("com.quill.sdk.vessa.GameActivity", log_);
    bridgeClass_ = std::make_shared<FakeHostObject>(kAdBridgeClass, log_);
    bridge_ = std::make_shared<FakeHostObject>(kAdBridgeClass, log_);
    player_->SetStatic("currentActivity", std::shared_ptr<HostObject>(activity_));
    // The bridge class and its instance are separate fakes: the class answers getInstance, and the
    // instance carries the ad methods.
    bridgeClass_->OnStatic("getInstance", [this](const HostArgs&) { return HostValue(std::shared_ptr<HostObject>(bridge_)); });
    DefineActivity();
    DefineBridge();
    LoadOrders();
}

// Runs in the constructor, so orders from an earlier run are known before the first login or
// payment. Text that does not parse yields no orders; an entry lacking a field stops the loop, and
// the entries before it stay.
void AndroidStandIn::LoadOrders() {
    const std::string path = Path(kOrdersFile);
    if (path.empty() || !std::filesystem::exists(path)) return;
    try {
        for (auto& o : json::Parse(File::ReadAllText(path)))
            orders_.emplace_back(o.at("cpOrderId").get<std::string>(), o.at("productId").get<std::string>());
    } catch (const std::exception& e) {
        Debug::LogError(std::string("[AndroidStandIn] unreadable ") + kOrdersFile + ": " + e.what());
    }
}

// Writes the full list each time, so the file mirrors orders_ after every successful payment.
void AndroidStandIn::SaveOrders() const {
    const std::string path = Path(kOrdersFile);
    if (path.empty()) return;
    json::Value list = json::Value::array();
    for (auto& [order, product] : orders_) list.push_back({{"cpOrderId", order}, {"productId", product}});
    std::filesystem::create_directories(settings_.dataDir);
    File::ReplaceAtomic(path, list.dump());
}

// Past purchases are replayed with success true whatever payOutcome says; the setting only picks
// between the cancelled and declined texts of a failure.
std::string AndroidStandIn::PayReplyText(bool success, const std::string& productId, const std::string& orderId) const {
    json::Value r = json::Value::object();
    r["state"] = success;
    r["productId"] = productId;
    r["cpOrderId"] = orderId;
    if (success) {
        r["code"] = "0";
        r["msg"] = "success";
    } else if (settings_.payOutcome == PayOutcome::Cancel) {
        r["code"] = "1";
        r["msg"] = "user canceled";
    } else {
        r["code"] = "6";
        r["msg"] = "payment declined";
    }
    return r.dump();
}

std::shared_ptr<HostObject> AndroidStandIn::FindClass(const std::string& name) {
    if (name == kHostPlayerClass) return player_;
    // With bridgeMissing_ set, the bridge fails just like an unknown class, so a caller meets the
    // same exception as in a build without it.
    if (name == kAdBridgeClass && !bridgeMissing_) return bridgeClass_;
    throw HostException("java.lang.ClassNotFoundException: " + name);
}

std::vector<HostCall> AndroidStandIn::CallsOf(const std::string& method) const {
    std::vector<HostCall> out;
    for (auto& c : *log_)
        if (c.method == method) out.push_back(c);
    return out;
}

// Nothing clears playing_ when an ad ends; the frame count decides. An ad begun in frame 100 with
// a length of 30 has endFrame 130, so it counts as playing through frame 129.
const AndroidStandIn::PlayingAd* AndroidStandIn::playingAd() const {
    return playing_.endFrame > Engine::FrameCount() ? &playing_ : nullptr;
}

std::string AndroidStandIn::Path(const char* file) const {
    return settings_.dataDir.empty() ? std::string() : (std::filesystem::path(settings_.dataDir) / file).string();
}

// ---- replies ----------------------------------------------------------------------------------

void AndroidStandIn::ScriptNext(const std::string& calledMethod, std::vector<Reply> replies) {
    // Each entry answers one call of the method, in the order scripted. An empty list of replies
    // makes that call go unanswered.
    scripted_[calledMethod].push_back(std::move(replies));
}

// A scripted entry replaces the defaults as a whole. Only the messages change: what the handler
// did before, such as keeping an order, still stands.
void AndroidStandIn::Answer(const std::string& calledMethod, std::vector<Reply> defaults) {
    auto it = scripted_.find(calledMethod);
    if (it != scripted_.end() && !it->second.empty()) {
        defaults = std::move(it->second.front());
        it->second.pop_front();
    }
    for (auto& r : defaults) Send(std::move(r));
}

void AndroidStandIn::Send(Reply reply) {
    if (reply.hold) {
        // The flag is cleared before storing, or ReleaseHeld would only put the reply back. The
        // copy count is kept and applies on release.
        reply.hold = false;
        held_.push_back(std::move(reply));
        return;
    }
    // A copy count of zero or less still sends one.
    for (int i = 0; i < std::max(1, reply.copies); ++i) Schedule(reply);
}

void AndroidStandIn::ReleaseHeld() {
    auto held = std::move(held_);
    held_.clear();
    for (auto& r : held) {
        // The original delay is dropped: a released reply is due on the next frame.
        r.delayFrames = 1;
        Send(std::move(r));
    }
}

void AndroidStandIn::Schedule(Reply reply) {
    // Each posted step runs at the start of the next frame; the last one delivers.
    struct Step {
        std::string method, text;
        int left;
        void operator()() {
            if (--left > 0) {
                Engine::Post(*this);
                return;
            }
            HostMessages::Deliver(kReplyObject, method, text);
        }
    };
    // The minimum of one frame means a reply never arrives inside the call that asked for it.
    Engine::Post(Step{std::move(reply.method), std::move(reply.text), std::max(1, reply.delayFrames)});
}

// ---- the activity -----------------------------------------------------------------------------

std::string AndroidStandIn::AdvertisingId() {
    // The id is looked for in memory, then on the first line of the file, and is made and saved
    // only if both are empty. Without a data folder it lasts as long as this object.
    if (!advertisingId_.empty()) return advertisingId_;
    const std::string path = Path(kAdvertisingIdFile);
    if (!path.empty()) {
        std::ifstream in(path);
        std::getline(in, advertisingId_);
    }
    if (advertisingId_.empty()) {
        advertisingId_ = NewAdvertisingId();
        if (!path.empty()) {
            std::filesystem::create_directories(settings_.dataDir);
            std::ofstream(path) << advertisingId_ << "\n";
        }
    }
    return advertisingId_;
}

void AndroidStandIn::AppendAnalytics(const std::string& kind, const std::string& json) {
    const std::string path = Path(kAnalyticsLogFile);
    if (path.empty()) return;
    std::filesystem::create_directories(settings_.dataDir);
    // Opened and closed for each event, so a line is written out before the call returns. One
    // reads "frame 12 track" followed by the event's text.
    std::ofstream(path, std::ios::app) << "frame " << Engine::FrameCount() << " " << kind << " " << json << "\n";
}

std::string AndroidStandIn::ProductListJson() const {
    json::Value list = json::Value::array();
    for (const auto& p : settings_.products) {
        json::Value o = json::Value::object();
        o["id"] = p.id;
        o["name"] = p.name;
        o["desc"] = p.desc;
        o["price"] = PriceText(p.price);
        // The same as the price, so no product shows a discount.
        o["originalPrice"] = PriceText(p.price);
        o["offerTags"] = json::Value::array();
        o["priceCurrencyCode"] = "CNY";
        o["type"] = 1;
        list.push_back(std::move(o));
    }
    return list.dump();
}

void AndroidStandIn::DefineActivity() {
    auto& a = *activity_;
    a.OnVoid("login", [this](const HostArgs&) {
        json::Value r = json::Value::object();
        r["userId"] = AdvertisingId();
        r["username"] = "Player";
        // The serial gives each login of this object a different token.
        r["token"] = "standin-token-" + std::to_string(++loginSerial_);
        // Scripting "login" replaces only this reply: the purchases below go through Send directly
        // and follow in any case.
        Answer("login", {{"OnLoginSuc", r.dump(), settings_.replyDelayFrames}});
        // The store's purchase history, as after every connection.
        for (auto& [order, product] : orders_)
            Send({"OnPaySuc", PayReplyText(true, product, order), settings_.replyDelayFrames});
    });
    a.OnVoid("pay", [this](const HostArgs& args) {
        std::string productId;
        // An argument that cannot be read leaves the product id empty, and the payment goes on
        // with the configured outcome.
        try {
            productId = json::Parse(Arg(args, 0)).value("productId", "");
        } catch (const std::exception&) {
        }
        const bool success = settings_.payOutcome == PayOutcome::Succeed;
        // Numbers continue from the kept orders: with two loaded from the file, the next is
        // GPA.STANDIN-3. Failures have their own counter and are not kept.
        const std::string orderId = success ? "GPA.STANDIN-" + std::to_string(orders_.size() + 1)
                                            : "GPA.STANDIN-FAILED-" + std::to_string(++failedSerial_);
        if (success) {
            // Kept before it is reported: a payment the store took is never forgotten.
            orders_.emplace_back(orderId, productId);
            SaveOrders();
        }
        // OnPaySuc carries failures as well, so the receiver must read state and code rather than
        // trust the message name.
        Answer("pay", {{"OnPaySuc", PayReplyText(success, productId, orderId), settings_.payDelayFrames}});
    });
    a.OnVoid("reqProductInfo", [this](const HostArgs&) {
        // Only says that the products are ready; the list itself is the direct return value of
        // getProductInfo.
        Answer("reqProductInfo", {{"OnProductResult", "true", settings_.replyDelayFrames}});
    });
    a.On("getProductInfo", [this](const HostArgs&) { return HostValue(ProductListJson()); });
    a.OnVoid("track", [this](const HostArgs& args) { AppendAnalytics("track", Arg(args, 0)); });
    a.OnVoid("trackUserSet", [this](const HostArgs& args) { AppendAnalytics("trackUserSet", Arg(args, 0)); });
    a.OnVoid("reqRemoteConfig", [this](const HostArgs&) {
        Answer("reqRemoteConfig", {{"OnRemoteResult", "{}", settings_.replyDelayFrames}});
    });
    a.On("getNetworkType", [](const HostArgs&) { return HostValue(std::string("WIFI")); });
    a.On("isEURegion", [](const HostArgs&) { return HostValue(false); });
    a.On("getDeviceInfo", [this](const HostArgs&) {
        json::Value r = json::Value::object();
        r["gaid"] = AdvertisingId();
        return HostValue(r.dump());
    });
    // These have no handler here and send no reply, so a caller must not wait for one.
    for (const char* m : {"showReviewAlert", "startAppStore", "showPrivacyOptions", "openWifiSettings",
                          "openPhoneSettings", "phoneVibrate", "skipSub"})
        a.OnVoid(m, nullptr);
    // The device snapshot: one document kept in the data folder.
    a.OnVoid("loadSnapshot", [this](const HostArgs&) {
        // Without a saved file the game receives an empty array. The document travels as a string
        // inside the reply, so the receiver parses twice.
        std::string doc = "[]";
        const std::string path = Path(kSnapshotFile);
        if (!path.empty() && std::filesystem::exists(path)) {
            std::ifstream in(path);
            doc.assign(std::istreambuf_iterator<char>(in), {});
        }
        json::Value r = json::Value::object();
        r["type"] = 2;
        r["state"] = true;
        r["data"] = doc;
        Answer("loadSnapshot", {{"OnGameResult", r.dump(), settings_.replyDelayFrames}});
    });
    a.OnVoid("saveSnapshot", [this](const HostArgs& args) {
        const std::string path = Path(kSnapshotFile);
        if (!path.empty()) {
            std::filesystem::create_directories(settings_.dataDir);
            std::ofstream(path, std::ios::trunc) << Arg(args, 0);
        }
        json::Value r = json::Value::object();
        // Saving and loading both answer through OnGameResult; type 1 marks a save and type 2 a
        // load.
        r["type"] = 1;
        r["state"] = true;
        r["data"] = "saved";
        Answer("saveSnapshot", {{"OnGameResult", r.dump(), settings_.replyDelayFrames}});
    });
}

// ---- the ad bridge ----------------------------------------------------------------------------

void AndroidStandIn::PlayAd(const std::string& adType, const std::string& scene, bool rewarded) {
    auto event = [&](const char* name) {
        json::Value r = json::Value::object();
        r["adType"] = adType;
        r["eventType"] = name;
        r["adId"] = scene;
        return r.dump();
    };
    // Scripts are looked up by the called method's name, so the ad type is mapped back to it.
    const std::string called = adType == "reward" ? "showRewardAd" : "showInterstitialAd";
    // At least 2, so that the reward, due at len - 1, has a delay of one frame or more and still
    // precedes the close. A length of 30 gives show at 1, reward at 29 and close at 30.
    const int len = std::max(2, settings_.adFrames);
    if (settings_.adsFail) {
        // A failed ad still closes, one frame later, so a caller waiting for the close can go on.
        // playing_ is left untouched.
        Answer(called, {{"OnAdResult", event("onAdFailed"), 1}, {"OnAdResult", event("onAdClose"), 2}});
        return;
    }
    // Set from adFrames even when scripted replies take over, so playingAd follows the setting and
    // not the script's timing.
    playing_ = {adType, scene, Engine::FrameCount() + len};
    std::vector<Reply> replies{{"OnAdResult", event("onAdShow"), 1}};
    if (rewarded) replies.push_back({"OnAdResult", event("onAdReward"), len - 1});
    replies.push_back({"OnAdResult", event("onAdClose"), len});
    Answer(called, std::move(replies));
}

void AndroidStandIn::DefineBridge() {
    auto& b = *bridge_;
    b.OnVoid("showRewardAd", [this](const HostArgs& args) { PlayAd("reward", Arg(args, 0), true); });
    b.OnVoid("showInterstitialAd", [this](const HostArgs& args) { PlayAd("inters", Arg(args, 0), false); });
    // A banner only reports that it is shown; it does not count as a playing ad.
    b.OnVoid("showBannerAd", [this](const HostArgs&) {
        Answer("showBannerAd", {{"OnAdResult", R"({"adType":"banner","eventType":"onAdShow","adId":""})", 1}});
    });
    for (const char* m : {"hideBannerAd", "showNativeAd", "hideNativeAd", "showTemplateAd", "hideTemplateAd",
                          "showPatchAd", "hidePatchAd"})
        b.OnVoid(m, nullptr);
    // Rewarded ads always report ready, while the native, template and patch formats report that
    // they are not.
    b.On("isRewardFlag", [](const HostArgs&) { return HostValue(true); });
    for (const char* m : {"isNativeFlag", "isTemplateFlag", "getPatchFlag"})
        b.On(m, [](const HostArgs&) { return HostValue(false); });
}

}  // namespace vessa
