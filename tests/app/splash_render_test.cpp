// The splash on screen: start-up drawn by the GL renderer under a virtual display, checked for its
// dark background picture, the logo picture, the bar's items (unlit at the start, lit cyan when
// full) and its texts. The pictures
// are kept in the build folder (splash_start.png, splash_full.png) for a look by eye.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "app/StandInAndroid.h"
#include "app/StartupFlow.h"
#include "engine/assets/Assets.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Inkline.h"
#include "engine/core/Application.h"
#include "engine/core/Screen.h"
#include "engine/render/gl/Renderer.h"
#include "engine/render/gl/SceneSnapshot.h"
#include "engine/render/gl/Window.h"
#include "engine/testing/World.h"
#include "game/startup/SplashPanelController.h"
#include "tests/support/StartupCatalog.h"

namespace {

struct Rgb {
    int r, g, b;
};

class SplashOnScreen : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        window_ = vessa::gl::Window::OpenHidden(360, 640, why);
        if (!window_) GTEST_SKIP() << "no display: " << why;
        renderer_ = std::make_unique<vessa::gl::Renderer>();
        world_ = std::make_unique<vessa::testing::World>();
        // The shipped channel talks to the Android side: here, as in the program, our stand-in.
        android_ = Harrowdale::App::InstallStandInAndroid(HARROWDALE_ASSET_DIR, world_->dataDir());
        vessa::Application::SetHeadless(false);
        vessa::Screen::SetSize(window_->drawableWidth(), window_->drawableHeight());
        vessa::Assets::UseCatalog(testsupport::WriteStartupCatalog(world_->dataDir()));
    }
    void TearDown() override {
        vessa::Assets::UseCatalog("");
        android_.reset();
        world_.reset();
    }
    void Draw(const std::string& png) {
        vessa::gl::BuildSceneSnapshot(frame_, window_->drawableWidth(), window_->drawableHeight());
        vessa::gl::AddCanvasSnapshot(frame_);
        renderer_->Render(frame_);
        pixels_ = renderer_->ReadPixels(frame_.width, frame_.height);
        vessa::gl::WritePng(std::string(HARROWDALE_BINARY_DIR) + "/" + png, frame_.width, frame_.height, pixels_);
        window_->Swap();
    }
    // The pixel at a screen point (bottom-left origin, as the UI's screen points).
    Rgb At(const vessa::Vector2& p) const {
        int x = static_cast<int>(p.x), y = frame_.height - 1 - static_cast<int>(p.y);
        size_t i = (static_cast<size_t>(y) * frame_.width + x) * 4;
        return {pixels_[i], pixels_[i + 1], pixels_[i + 2]};
    }
    // The figment's rectangle in screen pixels (an overlay canvas: world units are pixels), kept
    // inside the frame.
    std::array<vessa::Vector3, 4> ScreenCorners(const vessa::Figment& f) const {
        auto corners = f.GetComponent<vessa::RectTransform>()->GetWorldCorners();
        for (auto& c : corners) {
            c.x = std::clamp(c.x, 0.f, static_cast<float>(frame_.width - 1));
            c.y = std::clamp(c.y, 0.f, static_cast<float>(frame_.height - 1));
        }
        return corners;
    }
    float Area(const vessa::Figment& f) const {
        auto c = ScreenCorners(f);
        return (c[2].x - c[0].x) * (c[2].y - c[0].y);
    }
    // Pixels inside a figment's screen rectangle for which `keep` holds.
    template <class F> int Count(const vessa::Figment& f, F keep) const {
        auto corners = ScreenCorners(f);
        int n = 0;
        for (float x = corners[0].x; x < corners[2].x; x += 1)
            for (float y = corners[0].y; y < corners[2].y; y += 1)
                if (keep(At({x, y}))) ++n;
        return n;
    }
    int Near(const vessa::Figment& f, Rgb c, int tolerance) const {
        return Count(f, [&](Rgb p) {
            return std::abs(p.r - c.r) <= tolerance && std::abs(p.g - c.g) <= tolerance && std::abs(p.b - c.b) <= tolerance;
        });
    }
    // Dark enough for white text over it.
    int Dark(const vessa::Figment& f) const {
        return Count(f, [](Rgb p) { return 0.299f * p.r + 0.587f * p.g + 0.114f * p.b < 110.f; });
    }
    Harrowdale::SplashPanelController& Splash() const {
        auto all = vessa::FindObjectsOfType<Harrowdale::SplashPanelController>(true);
        if (all.empty()) throw std::runtime_error("no splash");
        return *all.front();
    }

    std::unique_ptr<vessa::gl::Window> window_;
    std::unique_ptr<vessa::gl::Renderer> renderer_;
    std::unique_ptr<vessa::testing::World> world_;
    std::shared_ptr<vessa::AndroidStandIn> android_;
    vessa::gl::FrameSnapshot frame_;
    std::vector<uint8_t> pixels_;
};

TEST_F(SplashOnScreen, ShowsTheBackgroundTheBarAndItsTexts) {
    Harrowdale::App::StartupFlow::Begin();
    world_->Step(2);
    ASSERT_TRUE(Harrowdale::App::StartupFlow::SplashShown());
    auto& splash = Splash();
    Draw("splash_start.png");
    const Rgb cyan{0, 210, 255}, white{255, 255, 255};
    EXPECT_EQ(splash.UI->TxtPercent->text(), "0%");
    auto items = splash.UI->ProgressItemContainer->GetComponentsInChildren<vessa::Image>();
    ASSERT_EQ(items.size(), 10u);
    for (auto* item : items) EXPECT_EQ(Near(item->figment(), cyan, 40), 0) << "an item is lit at 0 %";
    EXPECT_GT(Dark(splash.UI->Bg->figment()), Area(splash.UI->Bg->figment()) * 0.6f) << "the background is not dark";
    EXPECT_GT(Near(splash.UI->TxtPercent->figment(), white, 60), 10) << "the percentage is not drawn";
    EXPECT_GT(Near(splash.UI->TxtLoading->figment(), {204, 217, 242}, 60), 10) << "the loading text is not drawn";
    // Pictures, not flat colours: the background picture, and the game's name as the logo picture
    // (gold title, cyan subtitle) where the layout puts it.
    auto* bg = splash.UI->Bg->figment().GetComponent<vessa::Image>();
    ASSERT_TRUE(bg && bg->sprite());
    EXPECT_EQ(bg->sprite()->name(), "splash_bg");
    const vessa::Figment& logo = *splash.UI->spine;
    auto* logoImage = logo.GetComponent<vessa::Image>();
    ASSERT_TRUE(logoImage && logoImage->sprite()) << "the title is not a picture";
    EXPECT_EQ(logoImage->sprite()->name(), "splash_logo");
    EXPECT_TRUE(logo.GetComponentsInChildren<vessa::Inkline>(true).empty()) << "the title is drawn as text";
    EXPECT_GT(Near(logo, {255, 200, 61}, 50), Area(logo) * 0.04f) << "no gold title drawn";
    EXPECT_GT(Near(logo, {46, 197, 255}, 50), Area(logo) * 0.02f) << "no cyan subtitle drawn";

    ASSERT_TRUE(world_->StepUntil([&] { return splash.GetProcess() >= 1.f; }, 3000));
    Draw("splash_full.png");
    EXPECT_EQ(splash.UI->TxtPercent->text(), "100%");
    for (auto* item : items)
        EXPECT_GT(Near(item->figment(), cyan, 40), Area(item->figment()) * 0.6f) << item->figment().name() << " is not lit";
}

}  // namespace
