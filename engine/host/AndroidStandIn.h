#pragma once
// A stand-in for the publisher's Android side, in process: the player class with the current
// activity, the ad bridge class with its singleton, method calls answered with typed results, and
// replies sent as text messages to "(qusdk_callback)", delivered on later frames.
//
// For tests every call is recorded and every reply can be scripted (delay, hold, duplicate,
// unsolicited, garbage). For a person it plays: logins succeed, the advertising id is kept in the
// data folder, the store lists the configured products, payments succeed after a short delay (or
// fail or cancel by setting), videos and interstitials play for a while and complete (or fail by
// setting), and analytics events are written to a readable log in the data folder.
//
// Like a store, it remembers every successful payment in the data folder before it reports it,
// and after each login it reports all of them again: a payment whose report a killed game never
// kept still reaches the game at its next start (the game recognises the orders it has taken).
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/host/FakeHost.h"

namespace vessa {

class AndroidStandIn : public HostPlatform, public std::enable_shared_from_this<AndroidStandIn> {
public:
    static constexpr const char* kAdBridgeClass = "com.quill.sdk.vessa.helper.AdBridge";
    static constexpr const char* kReplyObject = "(qusdk_callback)";
    static constexpr const char* kAdvertisingIdFile = "android_advertising_id.txt";
    static constexpr const char* kAnalyticsLogFile = "android_analytics.log";
    static constexpr const char* kSnapshotFile = "android_snapshot.json";
    // The store's record of the successful payments, kept like the store's own purchase history.
    static constexpr const char* kOrdersFile = "android_orders.json";

    struct StoreProduct {
        std::string id, name, desc;
        int32_t price = 0;  // whole yuan
    };
    enum class PayOutcome { Succeed, Fail, Cancel };
    struct Settings {
        std::string dataDir;  // advertising id, analytics log and snapshot; empty keeps nothing on disk
        std::vector<StoreProduct> products;
        PayOutcome payOutcome = PayOutcome::Succeed;
        bool adsFail = false;
        int replyDelayFrames = 1;  // login, product and remote-configuration answers
        int payDelayFrames = 30;   // the store's payment sheet
        int adFrames = 90;         // a simulated video or interstitial
    };
    // One message to "(qusdk_callback)": the handler name and its text.
    struct Reply {
        std::string method;
        std::string text;
        int delayFrames = 1;  // delivered at the start of the frame this many frames ahead (at least 1)
        bool hold = false;    // kept until ReleaseHeld
        int copies = 1;       // sent this many times
    };
    // The ad the stand-in is showing, if any.
    struct PlayingAd {
        std::string adType, scene;
        int64_t endFrame = 0;  // the frame its close is delivered
    };

    // Installs a fresh stand-in as the host side and returns it.
    static std::shared_ptr<AndroidStandIn> Install(Settings settings);
    static std::shared_ptr<AndroidStandIn> Install();
    explicit AndroidStandIn(Settings settings);

    std::shared_ptr<HostObject> FindClass(const std::string& name) override;

    FakeHostObject& activity() { return *activity_; }
    FakeHostObject& adBridge() { return *bridge_; }
    Settings& settings() { return settings_; }
    // Every call on the activity, the bridge class and the bridge, in order.
    const std::vector<HostCall>& calls() const { return *log_; }
    std::vector<HostCall> CallsOf(const std::string& method) const;
    void ClearCalls() { log_->clear(); }

    // The next call of `calledMethod` answers with these replies instead of its usual ones.
    void ScriptNext(const std::string& calledMethod, std::vector<Reply> replies);
    // A reply nobody asked for.
    void Send(Reply reply);
    // Sends the held replies, oldest first, to arrive on the next frame.
    void ReleaseHeld();
    size_t HeldCount() const { return held_.size(); }
    // Removes the ad bridge class, as on a device whose SDK lacks it; Restore brings it back.
    void RemoveAdBridge() { bridgeMissing_ = true; }
    void RestoreAdBridge() { bridgeMissing_ = false; }

    // The stable advertising id (created in the data folder on first need).
    std::string AdvertisingId();
    const PlayingAd* playingAd() const;
    // The successful payments of this data folder: order id and product id, oldest first.
    const std::vector<std::pair<std::string, std::string>>& orders() const { return orders_; }
    // The current host side when it is a stand-in, else null.
    static AndroidStandIn* Current();

private:
    void DefineActivity();
    void DefineBridge();
    // The scripted replies of `calledMethod` when some are queued, else `defaults`.
    void Answer(const std::string& calledMethod, std::vector<Reply> defaults);
    void Schedule(Reply reply);
    void AppendAnalytics(const std::string& kind, const std::string& json);
    void PlayAd(const std::string& adType, const std::string& scene, bool rewarded);
    std::string ProductListJson() const;
    void LoadOrders();
    void SaveOrders() const;
    std::string PayReplyText(bool success, const std::string& productId, const std::string& orderId) const;
    std::string Path(const char* file) const;

    Settings settings_;
    std::shared_ptr<std::vector<HostCall>> log_;
    std::shared_ptr<FakeHostObject> player_, activity_, bridgeClass_, bridge_;
    std::map<std::string, std::deque<std::vector<Reply>>> scripted_;
    std::vector<Reply> held_;
    std::vector<std::pair<std::string, std::string>> orders_;
    std::string advertisingId_;
    PlayingAd playing_;
    int64_t loginSerial_ = 0, failedSerial_ = 0;
    bool bridgeMissing_ = false;
};

}  // namespace vessa
