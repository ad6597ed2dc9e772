// A race on screen: the shipped level drawn by the GL renderer under a virtual display in the
// middle of a race the bot rides, checked by the colours where the camera must see the road, the
// player's motorcycle and a computer rider. The picture is kept in the build folder
// (race_midway.png) for a look by eye.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>

#include "app/RaceHarness.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/gl/Renderer.h"
#include "engine/render/gl/SceneSnapshot.h"
#include "engine/render/gl/Window.h"
#include "engine/spline/SplineComputer.h"
#include "engine/testing/Pixels.h"
#include "engine/testing/World.h"
#include "game/racing/racers/AICharacterController.h"
#include "game/racing/LevelManager.h"
#include "game/racing/racers/MainCharacterController.h"
#include "game/racing/racers/Vehicle.h"

namespace {

using Harrowdale::App::HarnessOptions;
using Harrowdale::App::RaceHarness;

struct Rgb {
    int r, g, b;
};

// Sets up a hidden window, a renderer and a booted race harness for each test. Draw fills frame_
// and pixels_, which the helpers below read, so it must run before At or PaintPixels; Project
// needs only a current frame_.
class RaceOnScreen : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        window_ = vessa::gl::Window::OpenHidden(360, 640, why);
        // The skip leaves SetUp and keeps the test body from running. TearDown still runs, and
        // resetting the empty pointers does nothing.
        if (!window_) GTEST_SKIP() << "no display: " << why;
        renderer_ = std::make_unique<vessa::gl::Renderer>();
        world_ = std::make_unique<vessa::testing::World>();
        data_ = std::make_unique<vessa::testing::TempDir>();
        HarnessOptions o;
        o.assetDir = HARROWDALE_ASSET_DIR;
        o.dataDir = data_->path();
        o.headless = false;
        harness_ = std::make_unique<RaceHarness>(o);
        harness_->Boot();
    }
    void TearDown() override {
        // The harness goes before the world it was booted in, the reverse of the order in SetUp.
        harness_.reset();
        world_.reset();
    }

    void Draw() {
        vessa::gl::BuildSceneSnapshot(frame_, window_->drawableWidth(), window_->drawableHeight());
        renderer_->Render(frame_);
        // Read before the swap, which may leave the back buffer's contents undefined.
        pixels_ = renderer_->ReadPixels(frame_.width, frame_.height);
        window_->Swap();
    }
    Rgb At(int x, int y) const {
        // Four bytes per pixel, row by row: at width 360, the pixel (10, 2) starts at byte 2920.
        // There is no range check, so callers must stay inside the frame.
        size_t i = (static_cast<size_t>(y) * frame_.width + x) * 4;
        return {pixels_[i], pixels_[i + 1], pixels_[i + 2]};
    }
    // Pixel position of a world point (top-left origin); z < 0 behind the camera.
    vessa::Vector3 Project(const vessa::Vector3& p) const {
        // Dividing by w gives -1 to 1 on both axes, with y pointing up, hence the flipped sign for
        // y. In a 360 by 640 frame, 0.5 on both axes lands at (270, 160).
        glm::vec4 c = frame_.projection * frame_.view * glm::vec4(p, 1);
        return {(c.x / c.w * 0.5f + 0.5f) * frame_.width, (0.5f - c.y / c.w * 0.5f) * frame_.height, c.w};
    }
    bool OnScreen(const vessa::Vector3& p) const {
        vessa::Vector3 s = Project(p);
        return s.z > 0 && s.x > 0.1f * frame_.width && s.x < 0.9f * frame_.width && s.y > 0.05f * frame_.height &&
               s.y < 0.95f * frame_.height;
    }

    // Pixels showing a racer's motorcycle: its most used bright paint, looked for (by hue, as light
    // and fog change the brightness) inside the screen box of the vertices carrying it.
    int PaintPixels(const Vehicle& vehicle, int* boxPixels) const {
        std::map<std::tuple<int, int, int>, int> uses;
        auto meshes = vehicle.figment().GetComponentsInChildren<vessa::MeshFilter>();
        for (vessa::MeshFilter* mf : meshes)
            if (mf->sharedMesh)
                for (const auto& c : mf->sharedMesh->colors) {
                    float hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
                    // Drops greys, black and white, whose channels lie close together: (0.8, 0.2,
                    // 0.1) has a spread of 0.7 and counts, (0.5, 0.5, 0.4) doesn't.
                    if (hi - lo > 0.35f) ++uses[{int(c.r * 255), int(c.g * 255), int(c.b * 255)}];
                }
        if (uses.empty()) return 0;
        auto paint = std::max_element(uses.begin(), uses.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
        // Starts inside out, so that the first matching vertex sets all four edges.
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (vessa::MeshFilter* mf : meshes) {
            if (!mf->sharedMesh) continue;
            const vessa::Mesh& m = *mf->sharedMesh;
            for (size_t i = 0; i < m.vertices.size() && i < m.colors.size(); ++i) {
                // Uses the same truncation to whole numbers as the count above, so an exact
                // comparison works.
                if (std::tuple{int(m.colors[i].r * 255), int(m.colors[i].g * 255), int(m.colors[i].b * 255)} != paint) continue;
                vessa::Vector3 s = Project(mf->transform().TransformPoint(m.vertices[i]));
                x0 = std::min(x0, s.x), y0 = std::min(y0, s.y), x1 = std::max(x1, s.x), y1 = std::max(y1, s.y);
            }
        }
        auto [pr, pg, pb] = paint;
        auto hue = [](float r, float g, float b) {
            // Each channel's share of the sum cancels brightness: (200, 100, 100) and (100, 50,
            // 50) both give (0.5, 0.25, 0.25). The lower bound of 1 avoids dividing by zero on
            // black.
            float sum = std::max(1.f, r + g + b);
            return vessa::Vector3{r / sum, g / sum, b / sum};
        };
        vessa::Vector3 want = hue(float(pr), float(pg), float(pb));
        int n = 0, all = 0;
        for (int y = std::max(0, int(y0)); y <= std::min(frame_.height - 1, int(y1)); ++y)
            for (int x = std::max(0, int(x0)); x <= std::min(frame_.width - 1, int(x1)); ++x, ++all) {
                Rgb p = At(x, y);
                // Near-black pixels are left out because a change of one or two steps there shifts
                // the shares widely.
                if (p.r + p.g + p.b > 60 && glm::length(hue(float(p.r), float(p.g), float(p.b)) - want) < 0.06f) ++n;
            }
        *boxPixels = all;
        return n;
    }

    // Members are destroyed in reverse order, so the renderer goes before the window it was
    // created after.
    std::unique_ptr<vessa::gl::Window> window_;
    std::unique_ptr<vessa::gl::Renderer> renderer_;
    std::unique_ptr<vessa::testing::World> world_;
    std::unique_ptr<vessa::testing::TempDir> data_;
    std::unique_ptr<RaceHarness> harness_;
    vessa::gl::FrameSnapshot frame_;
    std::vector<uint8_t> pixels_;
};

// A medium grey with a little more room for blue: (90, 95, 110) passes, while a green such as (80,
// 130, 60) fails on the gap between red and green.
bool Asphalt(Rgb p) { return p.r > 30 && p.r < 170 && std::abs(p.r - p.g) < 20 && std::abs(p.b - p.g) < 28; }

}  // namespace

TEST_F(RaceOnScreen, MidRaceShowsTheRoadThePlayersMotorcycleAndAComputerRider) {
    harness_->PrepareFirst(1);
    harness_->StartRace();
    LevelManager& manager = *LevelManager::Instance();
    MainCharacterController& player = *manager.mainCharacterController;
    // Ride until a computer rider is on screen ahead of the player, at least two seconds in.
    AICharacterController* rival = nullptr;
    // Gives up after 2400 steps, or earlier once the harness has settled.
    for (int frame = 0; frame < 60 * 40 && !rival && !harness_->Settled(); ++frame) {
        vessa::Engine::Step(1);
        // The first look is at frame 120, then at every tenth frame, which saves building a
        // snapshot for each step.
        if (frame < 120 || frame % 10) continue;
        vessa::gl::BuildSceneSnapshot(frame_, window_->drawableWidth(), window_->drawableHeight());
        for (const auto& ref : manager.aiCharacterControllerArray) {
            AICharacterController* ai = ref.get();
            // An empty reference gives -1, which fails the test for being ahead.
            double ahead = ai ? ai->GetSplineDistance() - player.GetSplineDistance() : -1;
            if (ai && ai->activeVehicle && ahead > 4 && ahead < 30 && OnScreen(ai->transform().position())) rival = ai;
        }
    }
    ASSERT_NE(rival, nullptr) << "no computer rider came into view\n" << harness_->Dump();
    // The search built snapshots without rendering, so the pixels are first filled here, from the
    // state in which the rival was found.
    Draw();
    auto file = std::filesystem::path(HARROWDALE_BINARY_DIR) / "race_midway.png";
    ASSERT_TRUE(vessa::gl::WritePng(file.string(), frame_.width, frame_.height, pixels_));

    ASSERT_NE(player.activeVehicle.get(), nullptr);
    int box = 0;
    int mine = PaintPixels(*player.activeVehicle, &box);
    EXPECT_GT(mine, 200) << "the player's motorcycle in front of the camera (" << box << " pixels in its box)";
    int theirs = PaintPixels(*rival->activeVehicle, &box);
    // A far lower bar than for the player, as the rival is up to 30 units further along and covers
    // less of the screen.
    EXPECT_GT(theirs, 15) << "the computer rider " << rival->name() << " ahead (" << box << " pixels in its box)";

    // Asphalt along the route between the player and the rival.
    const vessa::SplineComputer& route = *player.activeCurvex;
    int road = 0, probes = 0;
    // Six distances, 3 to 10.5, with two sides each, make at most 12 probes.
    for (double d = 3; d < 12; d += 1.5) {
        double percent = std::min(1.0, (player.GetSplineDistance() + d) / player.totalRouteLength);
        vessa::SplineSample s = route.Evaluate(percent);
        for (float across : {-2.5f, 2.5f}) {
            vessa::Vector3 p = Project(s.position + s.right * across + vessa::Vector3{0, 0.05f, 0});
            // Must come before At, which would otherwise read outside the pixels.
            if (p.z <= 0 || p.x < 0 || p.y < 0 || p.x >= frame_.width || p.y >= frame_.height) continue;
            ++probes;
            road += Asphalt(At(int(p.x), int(p.y)));
        }
    }
    EXPECT_GT(probes, 6);
    // Whole-number division: of 12 probes at least 7 must show asphalt, of 7 at least 4. The check
    // above keeps this from passing on a mere handful of probes.
    EXPECT_GT(road, probes / 2) << "asphalt on the road ahead";

    EXPECT_GT(vessa::testing::DistinctColours(pixels_, frame_.width, frame_.height), 60u) << "not a blank or flat frame";
}
