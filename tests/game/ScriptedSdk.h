/*
 * Routes each backend call into one process-wide script object, which a test reads to see what was
 * sent and writes to choose the answers. Some calls succeed on the spot, while product queries and
 * network time requests are parked as callbacks that the test fires itself. UseScriptedSdk has to
 * run before a test inspects anything, because it empties the script and recreates the SDK
 * instance for the chosen channel. The bag helpers turn tracked items into plain text for
 * comparison.
 */
#pragma once
// A backend the tests script and watch: bound for the channels Lark (products from the tables)
// and TarnGoogle (products from the store) of the game suite.
#include <string>
#include <tuple>
#include <vector>

#include "sdk/core/AppConfig.h"
#include "sdk/core/BaseSdk.h"
#include "sdk/core/OstraSdk.h"

namespace gametest {

struct SdkScript {
    struct TrackCall {
        std::string name;
        Ostra::KVItems items;
        Ostra::EventLevel level;
    };
    struct PayCall {
        int32_t price;
        std::string id, name, desc;
    };
    std::vector<TrackCall> tracks;
    std::vector<Ostra::KVItems> userProperties;
    std::vector<PayCall> pays;
    // While this is false, Pay only records the purchase, and a test that wants an answer sends it
    // through the listener.
    bool payAnswersAtOnce = false;
    int productQueries = 0;
    // Holds just the latest callback; a second query replaces an unanswered first one.
    Ostra::RequestProductInfoResult pendingQuery;
    bool hasVideo = true, hasInters = true;
    std::vector<std::string> videos, inters;
    std::vector<std::string> toasts;
    int banners = 0;
    int ntpCalls = 0;
    Ostra::Fn<int64_t> ntpSuccess;
    Ostra::Fn<const std::string&> ntpFail;
    std::shared_ptr<Ostra::BaskSdkListener> listener;

    // The object is a function-local static that UseScriptedSdk assigns in place, so a reference
    // taken earlier stays valid and sees the new script.
    static SdkScript& Get() {
        static SdkScript s;
        return s;
    }
};

class ScriptedSdk : public Ostra::BaseSdk {
public:
    void OnCreate() override { SdkScript::Get().listener = SdkListener; }
    void InitSdk(Ostra::Action success, Ostra::Action) override {
        if (success) success();
    }
    // The reward callback runs before this returns, so a test can check rewards right after the
    // call.
    void ShowVideo(const std::string& scene, Ostra::Action success, Ostra::Action) override {
        SdkScript::Get().videos.push_back(scene);
        if (success) success();
    }
    bool HasVideo() override { return SdkScript::Get().hasVideo; }
    bool HasInters() override { return SdkScript::Get().hasInters; }
    void ShowInters(const std::string& scene, Ostra::Action) override { SdkScript::Get().inters.push_back(scene); }
    void ShowBanner(Ostra::BannerType) override { SdkScript::Get().banners++; }
    // The payment is recorded before the answer, so the order number is the new count: the first
    // payment gets "order-1", the second "order-2".
    void Pay(int32_t price, const std::string& id, const std::string& name, const std::string& desc) override {
        auto& s = SdkScript::Get();
        s.pays.push_back({price, id, name, desc});
        // A store gives every payment its own order id.
        if (s.payAnswersAtOnce && SdkListener)
            SdkListener->InvokeOnPayResult(true, id, "order-" + std::to_string(s.pays.size()), "", "");
    }
    void RequestProductInfo(Ostra::RequestProductInfoResult complete) override {
        auto& s = SdkScript::Get();
        s.productQueries++;
        s.pendingQuery = std::move(complete);
    }
    void TrackUserProperty(const Ostra::KVItems& items) override { SdkScript::Get().userProperties.push_back(items); }
    void Track(const std::string& name, const Ostra::KVItems& items, Ostra::EventLevel level) override {
        SdkScript::Get().tracks.push_back({name, items, level});
    }
    int32_t ShowToast(const std::string& text, bool, float) override {
        SdkScript::Get().toasts.push_back(text);
        return 0;
    }
    void GetNTP(Ostra::Fn<int64_t> success, Ostra::Fn<const std::string&> fail) override {
        auto& s = SdkScript::Get();
        s.ntpCalls++;
        s.ntpSuccess = std::move(success);
        s.ntpFail = std::move(fail);
    }
};
class ScriptedTableSdk : public ScriptedSdk {};
class ScriptedStoreSdk : public ScriptedSdk {};

// Binds the scripted backend for `channel` with a fresh script.
inline SdkScript& UseScriptedSdk(Ostra::AppChannel channel = Ostra::AppChannel::Lark) {
    // The script is cleared before the instance is created; clearing it afterwards would wipe a
    // listener that OnCreate had just stored.
    SdkScript::Get() = SdkScript{};
    Ostra::SdkSettings::Reset();
    Ostra::SdkSettings::Get().channel = channel;
    Ostra::OstraSdk::SetInstanceNull();
    Ostra::OstraSdk::Instance();
    return SdkScript::Get();
}

// Text of a bag value ("" when absent).
inline std::string Value(const Ostra::KVItems& items, const std::string& key) {
    // The first matching key wins, and an entry whose text is empty looks the same as a missing
    // one, so use Keys to test for presence.
    for (auto& [k, v] : items)
        if (k.text == key) return Ostra::ValueText(v);
    return "";
}
inline std::vector<std::string> Keys(const Ostra::KVItems& items) {
    std::vector<std::string> out;
    for (auto& [k, v] : items) out.push_back(k.text);
    return out;
}

}  // namespace gametest
