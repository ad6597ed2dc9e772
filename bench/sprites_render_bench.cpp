// What pictures cost on screen: one frame of 300 UI pictures (a screenful of icons, panels and
// buttons) from the shipped UI atlas, drawn by the GL renderer at 720x1280, beside the same 300
// pictures when consecutive ones come from two different textures (what one file per picture
// without an atlas costs: a draw call each). Needs a display (tools/with-xvfb.sh, Mesa's software
// rasteriser with LIBGL_ALWAYS_SOFTWARE=1).
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/assets/Assets.h"
#include "engine/canvas/Sprite.h"
#include "engine/render/gl/Renderer.h"
#include "engine/render/gl/Window.h"
#include "engine/testing/World.h"

namespace {
using namespace vessa;

struct Screenful {
    vessa::testing::World world;
    std::unique_ptr<gl::Window> window;
    std::unique_ptr<gl::Renderer> renderer;
    std::shared_ptr<Sprite> sprites[3];
    gl::FrameSnapshot frame;
    std::string why;

    explicit Screenful(bool twoTextures) {
        window = gl::Window::OpenHidden(720, 1280, why);
        if (!window) return;
        renderer = std::make_unique<gl::Renderer>();
        Assets::UseCatalog(std::string(HARROWDALE_ASSET_DIR) + "/catalog.json");
        const char* names[] = {"icon_coin", "panel_navy", "btn_primary"};
        for (int i = 0; i < 3; ++i)
            sprites[i] = Assets::LoadNow<Sprite>(std::string("Assets/Project_Assets/FetchableBundleRes/Sprites/") + names[i] + ".png");
        const Texture& page = *sprites[0]->texture;
        frame.width = 720;
        frame.height = 1280;
        frame.background = gl::Background::Gradient;
        for (int i = 0; i < 300; ++i) {
            const Sprite& s = *sprites[i % 3];
            Vector4 uv = s.outerUV();
            float x = static_cast<float>(i % 12) * 60.f, y = static_cast<float>(i / 12) * 50.f;
            auto base = static_cast<uint32_t>(frame.uiVertices.size());
            frame.uiVertices.push_back({{x, y + 48}, Color::white(), {uv.x, uv.y}});
            frame.uiVertices.push_back({{x, y}, Color::white(), {uv.x, uv.w}});
            frame.uiVertices.push_back({{x + 58, y}, Color::white(), {uv.z, uv.w}});
            frame.uiVertices.push_back({{x + 58, y + 48}, Color::white(), {uv.z, uv.y}});
            gl::UiCommand cmd;
            cmd.first = static_cast<uint32_t>(frame.uiIndices.size());
            cmd.count = 6;
            for (uint32_t k : {0u, 1u, 2u, 2u, 3u, 0u}) frame.uiIndices.push_back(base + k);
            // The same pixels under a second key stand for a second picture file.
            uint64_t key = page.textureId | (1ull << 63) | (twoTextures && i % 2 ? 1ull << 62 : 0);
            cmd.image = {key, page.width, page.height, page.pixels.get()};
            frame.uiCommands.push_back(cmd);
        }
    }
    ~Screenful() { Assets::UseCatalog(""); }
};

void Run(benchmark::State& state, bool twoTextures) {
    Screenful s(twoTextures);
    if (!s.window) {
        state.SkipWithError(("no display: " + s.why).c_str());
        return;
    }
    s.renderer->Render(s.frame);  // uploads outside the timing
    s.renderer->Finish();
    for (auto _ : state) {
        s.renderer->Render(s.frame);
        s.renderer->Finish();
        s.window->Swap();
    }
    state.counters["draw_calls"] = s.renderer->uiDrawCalls();
    state.counters["cpu_ms"] = s.renderer->lastCpuMs();
}

void BM_AtlasPictures300(benchmark::State& state) { Run(state, false); }
BENCHMARK(BM_AtlasPictures300)->Unit(benchmark::kMillisecond);

// Reference: the same pictures alternating between two textures.
void BM_TwoTexturePictures300(benchmark::State& state) { Run(state, true); }
BENCHMARK(BM_TwoTexturePictures300)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
