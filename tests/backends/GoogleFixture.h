#pragma once
// A headless world on the Google-store channel over the stand-in Android side: the facade bound
// to the backend, short reply delays, and the pay results the backend hands on, recorded.
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/host/AndroidStandIn.h"
#include "engine/json/Json.h"
#include "engine/testing/World.h"
#include "sdk/backends/google/TarnGoogleSdk.h"
#include "sdk/core/AppConfig.h"
#include "sdk/core/OstraSdk.h"
#include "sdk/core/SdkListeners.h"

namespace google_test {

struct PayRecord {
    bool success;
    std::string productId, orderId, code, msg;
};

class RecordingPayResult : public Ostra::IOnPayResult {
public:
    std::vector<PayRecord> results;
    void OnPayResult(bool success, const std::string& productId, const std::string& orderId,
                     const std::string& failedCode, const std::string& failedMsg) override {
        results.push_back({success, productId, orderId, failedCode, failedMsg});
    }
};

inline vessa::AndroidStandIn::Settings QuickSettings(const std::string& dataDir) {
    vessa::AndroidStandIn::Settings s;
    s.dataDir = dataDir;
    s.replyDelayFrames = 1;
    s.payDelayFrames = 3;
    s.adFrames = 5;
    s.products = {{"com.harrowdale.coins.small", "Pile of Coins", "2,000 coins", 6},
                  {"com.harrowdale.coins.medium", "Bag of Coins", "6,500 coins", 18}};
    return s;
}

struct GoogleWorld {
    vessa::testing::World world;
    std::shared_ptr<vessa::AndroidStandIn> android;
    Ostra::TarnGoogleSdk* sdk = nullptr;
    std::shared_ptr<RecordingPayResult> pays = std::make_shared<RecordingPayResult>();

    GoogleWorld() : GoogleWorld(QuickSettings("")) {}
    // With `recordPays` the backend's pay results go to `pays` instead of the game's listener.
    explicit GoogleWorld(vessa::AndroidStandIn::Settings settings, bool recordPays = true) {
        if (settings.dataDir.empty()) settings.dataDir = world.dataDir();
        vessa::Application::SetDeviceUniqueIdentifier("device-0001");
        Ostra::SdkSettings::Reset();
        Ostra::SdkSettings::Get().channel = Ostra::AppChannel::TarnGoogle;
        Ostra::OstraSdk::SetInstanceNull();
        Ostra::OstraSdk::LOG_MODE = true;
        android = vessa::AndroidStandIn::Install(std::move(settings));
        sdk = dynamic_cast<Ostra::TarnGoogleSdk*>(Ostra::OstraSdk::Instance()->backend());
        if (sdk && recordPays) sdk->SdkListener = std::make_shared<Ostra::BaskSdkListener>(pays, nullptr);
        android->ClearCalls();
    }
    ~GoogleWorld() {
        Ostra::OstraSdk::SetInstanceNull();
        Ostra::OstraSdk::LOG_MODE = false;
        Ostra::SdkSettings::Reset();
        vessa::HostPlatform::Install(nullptr);
    }
    // A reply as the Android side sends it, delivered through the engine on the next frame.
    void Reply(const std::string& method, const std::string& text) {
        android->Send({method, text, 1});
        world.Step(1);
    }
    // The text argument of every call of `method`, in order.
    std::vector<std::string> Args(const std::string& method) const {
        std::vector<std::string> out;
        for (auto& c : android->CallsOf(method)) out.push_back(c.args.empty() ? "" : vessa::HostValueText(c.args[0]));
        return out;
    }
    // Event names of the "track" calls, in order.
    std::vector<std::string> TrackedEvents() const {
        std::vector<std::string> out;
        for (auto& a : Args("track")) out.push_back(vessa::json::Parse(a)["eventName"].get<std::string>());
        return out;
    }
    bool Logged(const std::string& fragment) { return world.logs().Contains(fragment); }
};

}  // namespace google_test
