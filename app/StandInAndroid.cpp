#include "app/StandInAndroid.h"

#include <cstdlib>
#include <filesystem>

#include "engine/core/ComponentRegistration.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/gui/GUI.h"
#include "engine/json/Json.h"
#include "engine/storage/Storage.h"

namespace Harrowdale::App {

namespace {
// An unset variable reads the same as an empty one, so callers compare text without a null check.
std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

// The store's rows: every in-app product of the data tables with its price.
std::vector<vessa::AndroidStandIn::StoreProduct> StoreProducts(const std::string& generatedDir) {
    std::vector<vessa::AndroidStandIn::StoreProduct> out;
    const std::string path = generatedDir + "/TableTool/allInOne.json";
    try {
        auto tables = vessa::json::Parse(vessa::File::ReadAllText(path));
        // A row that lacks a key still counts, with an empty text or a price of 0 in its place.
        for (auto& row : tables.at("iapProduct").at("Data"))
            out.push_back({row.value("ProductID", ""), row.value("ProductName", ""), row.value("ProductDesc", ""),
                           row.value("Price", 0)});
    } catch (const std::exception& e) {
        // Start-up goes on after a failure here, and rows pushed before the exception stay in the
        // list.
        vessa::Debug::LogWarning(std::string("the stand-in store has no products: ") + e.what());
    }
    return out;
}
}  // namespace

std::shared_ptr<vessa::AndroidStandIn> InstallStandInAndroid(const std::string& generatedDir, const std::string& dataDir) {
    // With a host already there, neither the tables nor the variables are read, and the caller
    // gets null.
    if (vessa::HostPlatform::Current()) return nullptr;
    vessa::AndroidStandIn::Settings s;
    s.dataDir = dataDir;
    s.products = StoreProducts(generatedDir);
    const std::string pay = Env("HARROWDALE_STANDIN_PAY");
    if (pay == "fail") s.payOutcome = vessa::AndroidStandIn::PayOutcome::Fail;
    else if (pay == "cancel") s.payOutcome = vessa::AndroidStandIn::PayOutcome::Cancel;
    s.adsFail = Env("HARROWDALE_STANDIN_ADS") == "fail";
    return vessa::AndroidStandIn::Install(std::move(s));
}

void StandInAdOverlay::OnGUI() {
    auto* android = vessa::AndroidStandIn::Current();
    const auto* ad = android ? android->playingAd() : nullptr;
    if (!ad) return;
    const float w = static_cast<float>(vessa::Screen::width()), h = static_cast<float>(vessa::Screen::height());
    // The tint outlives this call, so it is put back once the backdrop is drawn.
    const vessa::Color tint = vessa::GUI::color();
    vessa::GUI::SetColor({0.04f, 0.06f, 0.1f, 0.92f});
    vessa::GUI::DrawTexture({0, 0, w, h}, nullptr);
    vessa::GUI::SetColor(tint);
    vessa::GUIStyle title;
    title.fontSize = static_cast<int>(h / 24);
    title.alignment = vessa::TextAnchor::MiddleCenter;
    title.normal.textColor = vessa::Color::white();
    vessa::GUIStyle body = title;
    body.fontSize = static_cast<int>(h / 40);
    const int64_t framesLeft = ad->endFrame - vessa::Engine::FrameCount();
    // Adding 0.999 before the cut rounds up: at a delta of 1/60, 90 frames are 1.5 s and show 2,
    // while 60 frames show 1.
    const int seconds = static_cast<int>((framesLeft * vessa::Engine::FrameDelta()) + 0.999f);
    vessa::GUI::Label({0, h * 0.40f, w, h * 0.08f}, ad->adType == "reward" ? "Rewarded video" : "Interstitial ad", title);
    vessa::GUI::Label({0, h * 0.48f, w, h * 0.05f}, "placement " + ad->scene, body);
    vessa::GUI::Label({0, h * 0.53f, w, h * 0.05f}, std::to_string(seconds) + " s", body);
}

}  // namespace Harrowdale::App

VESSA_COMPONENT(Harrowdale::App::StandInAdOverlay, "Harrowdale.App.StandInAdOverlay")
