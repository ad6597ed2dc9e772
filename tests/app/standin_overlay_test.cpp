// The overlay a person sees while the stand-in Android side plays a video.
#include <gtest/gtest.h>

#include "app/StandInAndroid.h"
#include "engine/core/Figment.h"
#include "engine/gui/GUI.h"
#include "engine/testing/World.h"

namespace {
// Compares the whole label text, so a longer label that merely contains it does not count.
bool Shows(const std::string& text) {
    for (const auto& d : vessa::GUI::DrawList())
        if (d.kind == vessa::GUIDraw::Kind::Label && d.text == text) return true;
    return false;
}
}  // namespace

TEST(StandInAdOverlay, ShowsWhileAVideoPlaysAndGoesAwayAfterIt) {
    vessa::testing::World world;
    vessa::AndroidStandIn::Settings settings;
    settings.adFrames = 30;
    auto android = vessa::AndroidStandIn::Install(settings);
    vessa::Figment::Create("overlay")->AddComponent<Harrowdale::App::StandInAdOverlay>();
    world.Step(1);
    // With the component in place but no video asked for, the overlay must draw nothing at all,
    // not just no label.
    EXPECT_TRUE(vessa::GUI::DrawList().empty());

    vessa::AndroidJavaClass bridgeClass(vessa::AndroidStandIn::kAdBridgeClass);
    auto bridge = bridgeClass.CallStaticReturn<std::shared_ptr<vessa::HostObject>>("getInstance");
    bridge->Call("showRewardAd", {std::string("SettlementPanel")});
    world.Step(1);
    EXPECT_TRUE(Shows("Rewarded video"));
    EXPECT_TRUE(Shows("placement SettlementPanel"));
    EXPECT_TRUE(Shows("1 s"));
    // One step has already run since the request, so this makes 31 steps, past the 30 of adFrames.
    world.Step(30);
    EXPECT_FALSE(Shows("Rewarded video"));
    // The EXPECT checks above do not end the test when they fail, so this uninstall still runs
    // after a failed one.
    vessa::HostPlatform::Install(nullptr);
}
