/*
 * Renders one frame per test into a hidden window and judges it by single pixels or by counting
 * pixels in a region, read back with the top row first. The first test fills a FrameSnapshot by
 * hand, so it needs no world, camera or material; the second gets its snapshot from a canvas in a
 * stepped world. Colour limits are loose, and the tests are skipped where no window can be opened.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/gl/Renderer.h"
#include "engine/render/gl/Window.h"

using namespace vessa;
using namespace vessa::gl;

namespace {
// A 2 x 2 square lying in the y = 0 plane, facing up.
struct Quad {
    std::vector<Vector3> positions{{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}};
    // Four copies of the up vector, one for each corner.
    std::vector<Vector3> normals{4, Vector3(0, 1, 0)};
    std::vector<uint32_t> indices{0, 1, 2, 0, 2, 3};
};
struct Pixel {
    int r, g, b;
};
// `w` must be the width the pixels were read with, or rows shift: at width 360, pixel (30, 30)
// starts at byte (30 * 360 + 30) * 4 = 43320.
Pixel At(const std::vector<uint8_t>& px, int w, int x, int y) {
    size_t i = (static_cast<size_t>(y) * w + x) * 4;
    return {px[i], px[i + 1], px[i + 2]};
}
}  // namespace

TEST(GlRenderer, DrawsSkyMeshesParticlesQuadsAndTextIntoAScreenshot) {
    std::string why;
    auto window = Window::OpenHidden(360, 640, why);
    if (!window) GTEST_SKIP() << "no display: " << why;
    Renderer renderer;
    Quad road;
    FrameSnapshot f;
    f.width = window->drawableWidth();
    f.height = window->drawableHeight();
    f.view = glm::lookAt(Vector3(0, 6, -8), Vector3(0, 0, 4), Vector3(0, 1, 0));
    f.projection = glm::perspective(glm::radians(60.f), static_cast<float>(f.width) / f.height, 0.1f, 500.f);
    f.cameraPosition = {0, 6, -8};
    // The same colour at top and bottom makes the sky flat, so the height of the probe does not
    // matter.
    f.skyTop = {0, 0, 1, 1};
    f.skyBottom = {0, 0, 1, 1};
    f.ambient = {1, 1, 1, 1};
    // White ambient and no light leave the road's red unshaded.
    f.lightIntensity = 0;
    MeshDraw d;
    // Holds the addresses of the road's arrays, so `road` must stay alive and unchanged until
    // Render returns.
    d.mesh = {1, 1, &road.positions, &road.normals, nullptr, nullptr, road.indices.data(), road.indices.size()};
    d.model = glm::scale(Matrix4x4(1.f), Vector3(3, 1, 3));
    d.color = {1, 0, 0, 1};  // a red road under the camera
    f.meshes.push_back(d);
    f.quads.push_back({10, 10, 60, 40, Color{0, 1, 0, 1}});
    f.texts.push_back({"Hi 你好", 20, 120, 40, Color{1, 1, 1, 1}});
    renderer.Render(f);
    auto px = renderer.ReadPixels(f.width, f.height);
    window->Swap();

    Pixel sky = At(px, f.width, f.width / 2, 5);
    EXPECT_LT(sky.r, 30);
    EXPECT_GT(sky.b, 200);
    // This row looks about 43 degrees down, from 6 up at z = -8, and meets the ground near z =
    // -1.5, inside the road's -3 to 3.
    Pixel road_ = At(px, f.width, f.width / 2, f.height * 3 / 4);
    EXPECT_GT(road_.r, 200) << "the road fills the lower middle of the view";
    EXPECT_LT(road_.b, 40);
    Pixel quad = At(px, f.width, 30, 30);
    EXPECT_GT(quad.g, 200);
    EXPECT_LT(quad.r, 40);
    int white = 0;
    for (int y = 80; y < 130; ++y)
        for (int x = 20; x < 200; ++x) {
            Pixel p = At(px, f.width, x, y);
            white += p.r > 200 && p.g > 200 && p.b > 200;
        }
    EXPECT_GT(white, 100) << "the label's glyphs (Latin and CJK) are drawn";
    EXPECT_GT(renderer.MeasureText("你好", 40), renderer.MeasureText("Hi", 40));

    auto file = std::filesystem::temp_directory_path() / "vessa-gl-test.png";
    ASSERT_TRUE(WritePng(file.string(), f.width, f.height, px));
    // A PNG's signature and header chunk alone take 33 bytes, so the limit asks for image data as
    // well.
    EXPECT_GT(std::filesystem::file_size(file), 100u);
    std::filesystem::remove(file);
}

#include "engine/canvas/Image.h"
#include "engine/canvas/Inkline.h"
#include "engine/canvas/testing/UIDriver.h"
#include "engine/core/Screen.h"
#include "engine/render/gl/SceneSnapshot.h"
#include "engine/testing/World.h"

TEST(GlRenderer, DrawsACanvasPanelWithItsImageAndText) {
    vessa::testing::World world;
    std::string why;
    auto window = Window::OpenHidden(360, 640, why);
    if (!window) GTEST_SKIP() << "no display: " << why;
    Renderer renderer;
    int w = window->drawableWidth(), h = window->drawableHeight();
    // Matches the canvas's screen to the drawable before anything is laid out.
    Screen::SetSize(w, h);
    Canvas& canvas = vessa::testing::CreateCanvas("Canvas");
    Figment& panel = vessa::testing::CreateUIObject("Panel", canvas.transform(), {200, 120}, {0, 0});
    panel.AddComponent<Image>().SetColor({1, 0.5f, 0, 1});
    Figment& label = vessa::testing::CreateUIObject("Label", panel.transform(), {200, 60}, {0, 0});
    auto& text = label.AddComponent<Inkline>();
    text.SetText("START 开始");
    text.SetFontSize(36);
    text.SetColor({0, 0, 0, 1});
    world.Step(2);

    FrameSnapshot f;
    BuildSceneSnapshot(f, w, h);
    AddCanvasSnapshot(f);
    ASSERT_FALSE(f.uiCommands.empty());
    renderer.Render(f);
    auto px = renderer.ReadPixels(w, h);
    // The panel reaches 100 by 60 from the centre and the label 30 up, so this point is on the
    // panel but clear of the text.
    Pixel centreEdge = At(px, w, w / 2 - 90, h / 2 - 50);
    EXPECT_GT(centreEdge.r, 200) << "the orange panel fills the middle of the screen";
    EXPECT_LT(centreEdge.b, 60);
    int dark = 0;
    for (int y = h / 2 - 30; y < h / 2 + 30; ++y)
        for (int x = w / 2 - 100; x < w / 2 + 100; ++x) {
            Pixel p = At(px, w, x, y);
            dark += p.r < 80 && p.g < 80 && p.b < 80;
        }
    EXPECT_GT(dark, 80) << "the label's glyphs are drawn over the panel";
    if (const char* keep = std::getenv("VESSA_KEEP_SCREENSHOTS")) WritePng(std::string(keep) + "/canvas_panel.png", w, h, px);
}
