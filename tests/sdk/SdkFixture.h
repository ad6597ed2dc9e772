#pragma once
// Shared set-up of the SDK tests: a headless world, SDK settings and statics reset, the SDK log
// switch as the test wants it, and the facade forgotten afterwards.
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/testing/World.h"
#include "sdk/core/AppConfig.h"
#include "sdk/core/BaseSdk.h"
#include "sdk/core/CallBackHandler.h"
#include "sdk/core/HttpApi.h"
#include "sdk/core/OstraSdk.h"
#include "sdk/core/SdkListeners.h"

namespace sdk_test {

// A channel without a row in the binding table: the facade runs on the demo backend. The shipped
// configuration names the Google-store channel, whose backend this suite does not link.
inline constexpr Ostra::AppChannel kNoBackendChannel = static_cast<Ostra::AppChannel>(0);

struct SdkWorld {
    vessa::testing::World world;
    explicit SdkWorld(bool logMode = true) {
        Ostra::SdkSettings::Reset();
        Ostra::SdkSettings::Get().channel = kNoBackendChannel;
        Ostra::SdkScreen::Reset();
        Ostra::SdkScreen::SetSize(1920, 1080);
        Ostra::HttpApi::ResetCache();
        Ostra::OstraSdk::SetInstanceNull();
        Ostra::OstraSdk::LOG_MODE = logMode;
        Ostra::OstraSdk::UserPropertyIsEnable = true;
        Ostra::PayDelivery::Install(nullptr);
        Ostra::CallBackHandler::Clear();
        vessa::Application::SetDeviceUniqueIdentifier("device-0001");
    }
    ~SdkWorld() {
        Ostra::OstraSdk::SetInstanceNull();
        Ostra::OstraSdk::LOG_MODE = false;
        Ostra::SdkSettings::Reset();
        Ostra::PayDelivery::Install(nullptr);
    }
    // Lines of the log at info level that start with `prefix`, in order.
    std::vector<std::string> Lines(const std::string& prefix = "") {
        std::vector<std::string> out;
        for (auto& l : world.logs().Lines())
            if (l.text.rfind(prefix, 0) == 0) out.push_back(l.text);
        return out;
    }
};

}  // namespace sdk_test
