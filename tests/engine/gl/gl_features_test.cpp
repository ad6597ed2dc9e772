/*
 * Draws small scenes through the OpenGL renderer into a hidden window and checks the colours that
 * come back. A test spawns cameras, quads or canvas elements into the world; Draw then steps the
 * world, snapshots the scene and the canvases into one frame, renders it and copies the pixels out
 * for At and Near to probe. Probes count rows downwards from the top-left corner while canvas
 * offsets have y up, so the signs differ between the two. Materials and cameras are changed in
 * place between draws, and the next Draw picks the change up.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/assets/Assets.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Inkline.h"
#include "engine/canvas/RawImage.h"
#include "engine/canvas/testing/UIDriver.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameTiming.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/gl/Renderer.h"
#include "engine/render/gl/SceneSnapshot.h"
#include "engine/render/gl/Window.h"
#include "engine/testing/World.h"

using namespace vessa;
using namespace vessa::gl;

namespace {

// Channels are int so that a failure message prints them as numbers; a uint8_t would stream as a
// character.
struct Rgb {
    int r, g, b;
};

// A hidden window, a renderer and a fresh world; the scene is drawn the way the game's loop
// draws it (scene, then canvases).
class GlScene : public ::testing::Test {
protected:
    // A skip here keeps the test body from running, but TearDown still runs, so TearDown must not
    // rely on the window or the renderer.
    void SetUp() override {
        std::string why;
        window_ = Window::OpenHidden(240, 320, why);
        if (!window_) GTEST_SKIP() << "no display: " << why;
        renderer_ = std::make_unique<gl::Renderer>();
        // Takes the drawable size rather than the 240 x 320 asked for, so that the snapshot, the
        // canvas layout and the probes all agree on one size.
        w_ = window_->drawableWidth();
        h_ = window_->drawableHeight();
        Screen::SetSize(w_, h_);
    }
    void TearDown() override { Assets::UseCatalog(""); }

    // The order matters: the step lets components update before the snapshot reads them, and the
    // canvases are added to a frame that already holds the scene.
    void Draw() {
        world_.Step(1);
        BuildSceneSnapshot(frame_, w_, h_);
        AddCanvasSnapshot(frame_);
        renderer_->Render(frame_);
        // Read before the swap, because OpenGL leaves the back buffer's contents undefined after
        // one.
        pixels_ = renderer_->ReadPixels(w_, h_);
        window_->Swap();
        // Set the variable to a directory to keep the pictures. The file is named after the
        // running test, so a test that draws several times writes to the same path each time.
        if (const char* keep = std::getenv("VESSA_KEEP_SCREENSHOTS"))
            WritePng(std::string(keep) + "/" + ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".png", w_,
                     h_, pixels_);
    }
    // Top-left origin.
    Rgb At(int x, int y) const {
        // Four bytes a pixel, row after row: with a width of 240, pixel (5, 2) starts at byte (2 *
        // 240 + 5) * 4 = 1940. There is no bounds check, so x and y must lie inside the window.
        size_t i = (static_cast<size_t>(y) * w_ + x) * 4;
        return {pixels_[i], pixels_[i + 1], pixels_[i + 2]};
    }
    // Compares each channel on its own, limits included: against pure red with the default
    // tolerance, 231,24,24 passes and 230,0,0 does not. The result carries both colours, so
    // EXPECT_TRUE prints them on failure.
    static ::testing::AssertionResult Near(Rgb p, Rgb want, int tolerance = 24) {
        if (std::abs(p.r - want.r) <= tolerance && std::abs(p.g - want.g) <= tolerance && std::abs(p.b - want.b) <= tolerance)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "pixel " << p.r << "," << p.g << "," << p.b << ", wanted " << want.r << ","
                                             << want.g << "," << want.b;
    }

    // A camera at `position` looking along +z.
    Camera& AddCamera(const Vector3& position, bool main = true) {
        // Sets no rotation, so the view direction is that of a freshly spawned figment. The tag
        // sets the main camera apart when a test has two.
        Figment& f = world_.Spawn(main ? "Main Camera" : "Camera");
        if (main) f.SetTag("MainCamera");
        f.transform().SetPosition(position);
        return f.AddComponent<Camera>();
    }
    // A 4 x 4 square facing the camera (-z), uv (0,0) at its bottom-left as the camera sees it.
    MeshRenderer& AddQuad(const Vector3& centre, std::shared_ptr<Material> material) {
        auto mesh = std::make_shared<Mesh>();
        mesh->vertices = {{-2, -2, 0}, {2, -2, 0}, {2, 2, 0}, {-2, 2, 0}};
        mesh->uv = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        mesh->normals = std::vector<Vector3>(4, Vector3(0, 0, -1));
        // The two triangles share the diagonal from corner 0 to corner 2 and are wound the same
        // way, so they face the same side.
        mesh->triangles = {0, 1, 2, 0, 2, 3};
        Figment& f = world_.Spawn("Quad");
        f.transform().SetPosition(centre);
        f.AddComponent<MeshFilter>().sharedMesh = mesh;
        auto& r = f.AddComponent<MeshRenderer>();
        // The material is shared, not private to the quad: a test that keeps its own pointer can
        // edit it between draws.
        r.SetSharedMaterial(std::move(material));
        return r;
    }
    // A catalog with one "texture" at `address`: RGBA pixels, top row first.
    void UsePicture(const std::string& address, int width, int height, const std::vector<uint8_t>& rgba) {
        // File names are fixed, so a second call in one test replaces the first picture and its
        // catalog.
        std::string file = dir_.path() + "/picture.png";
        // A fatal failure leaves just this helper; the calling test carries on without the new
        // catalog.
        ASSERT_TRUE(WritePng(file, width, height, rgba));
        // The stream is a temporary, closed at the end of this statement, so the JSON is complete
        // on disk before UseCatalog is given its path. The address goes in unescaped and must not
        // contain quotes or backslashes.
        std::ofstream(dir_.path() + "/catalog.json")
            << R"({"addresses": {")" << address << R"(": {"file": "picture.png", "kind": "texture"}}})";
        Assets::UseCatalog(dir_.path() + "/catalog.json");
    }

    vessa::testing::World world_;
    vessa::testing::TempDir dir_;
    // Declared before the renderer, so the renderer is destroyed first, while its window still
    // exists.
    std::unique_ptr<Window> window_;
    std::unique_ptr<gl::Renderer> renderer_;
    int w_ = 0, h_ = 0;
    FrameSnapshot frame_;
    std::vector<uint8_t> pixels_;
};

const Rgb kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kWhite{255, 255, 255};

}  // namespace

TEST_F(GlScene, TexturedMaterialShowsItsPictureWithScaleAndOffset) {
    // Red | green on the top row, blue | white below.
    UsePicture("Tex/quarters.png", 2, 2, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255});
    struct Case {
        Vector2 scale, offset;
        Rgb topLeft, topRight, bottomLeft, bottomRight;
    };
    // The expected colours follow from uv * scale + offset, wrapped into 0..1, with v upwards. The
    // top-left probe has uv (0.25, 0.75): offset 0.5 in u gives 0.75, the green column; offset 0.5
    // in v gives 1.25, wrapped to 0.25, the blue row; scale -1 gives u = -0.25, wrapped to 0.75,
    // green again.
    const Case cases[] = {
        {{1, 1}, {0, 0}, kRed, kGreen, kBlue, kWhite},
        {{1, 1}, {0.5f, 0}, kGreen, kRed, kWhite, kBlue},     // shifted half a picture sideways
        {{1, 1}, {0, 0.5f}, kBlue, kWhite, kRed, kGreen},     // and upwards
        {{-1, 1}, {0, 0}, kGreen, kRed, kWhite, kBlue},       // mirrored (repeating)
    };
    AddCamera({0, 0, -5}).clearFlags = CameraClearFlags::SolidColor;
    auto material = std::make_shared<Material>();
    material->shader = "Unlit/Texture";
    material->mainTexture = "Tex/quarters.png";
    AddQuad({0, 0, 0}, material);
    for (const Case& c : cases) {
        material->mainTextureScale = c.scale;
        material->mainTextureOffset = c.offset;
        Draw();
        // The same frame object serves each Draw, so a count of one also shows that the meshes of
        // earlier draws do not pile up.
        ASSERT_EQ(frame_.meshes.size(), 1u);
        ASSERT_TRUE(frame_.meshes[0].image.valid()) << "the material's texture is loaded";
        // The quad spans the middle of the view; probe the centre of each quarter.
        int cx = w_ / 2, cy = h_ / 2, dx = 55, dy = 55;  // the quad is about 220 pixels wide
        SCOPED_TRACE(::testing::Message() << "offset " << c.offset.x << "," << c.offset.y << " scale " << c.scale.x);
        EXPECT_TRUE(Near(At(cx - dx, cy - dy), c.topLeft));
        EXPECT_TRUE(Near(At(cx + dx, cy - dy), c.topRight));
        EXPECT_TRUE(Near(At(cx - dx, cy + dy), c.bottomLeft));
        EXPECT_TRUE(Near(At(cx + dx, cy + dy), c.bottomRight));
    }
    // A texture address that names nothing draws the plain colour and warns once.
    material->mainTexture = "Tex/missing.png";
    // Yellow is not among the picture's colours, so a texture left over from the loop could not
    // pass for it.
    material->color = {1, 1, 0, 1};
    Draw();
    Draw();
    EXPECT_TRUE(Near(At(w_ / 2, h_ / 2), {255, 255, 0}));
    // The second Draw is there for this count: it would be two if the warning came with each
    // frame. The count covers the whole test, so the loaded picture must not have warned either.
    EXPECT_EQ(world_.logs().Count(LogLevel::Warning), 1u);
}

TEST_F(GlScene, SkyboxMaterialFillsTheBackgroundTopToBottom) {
    // A panorama: its upper half blue, its lower half orange.
    std::vector<uint8_t> panorama;
    // One pixel wide, since just the vertical split matters: rows 0 to 3 are blue and rows 4 to 7
    // orange.
    for (int y = 0; y < 8; ++y) {
        std::vector<uint8_t> px = y < 4 ? std::vector<uint8_t>{0, 0, 255, 255} : std::vector<uint8_t>{255, 128, 0, 255};
        panorama.insert(panorama.end(), px.begin(), px.end());
    }
    UsePicture("Sky/panorama.png", 1, 8, panorama);
    Camera& cam = AddCamera({0, 0, 0});
    cam.backgroundColor = {0.2f, 0.3f, 0.4f, 1};
    // The background colour in bytes: 0.2 * 255 = 51, 0.3 * 255 = 76.5, rounded to 77, and 0.4 *
    // 255 = 102.
    const Rgb background{51, 77, 102};
    auto colours = std::make_shared<Material>();
    colours->shader = "Skybox/Procedural";
    colours->SetColor("_SkyTint", {1, 0, 0, 1});
    colours->SetColor("_GroundColor", {0, 1, 0, 1});
    auto pictured = std::make_shared<Material>();
    pictured->shader = "Skybox/Panoramic";
    pictured->mainTexture = "Sky/panorama.png";
    struct Case {
        const char* what;
        std::shared_ptr<Material> skybox;
        CameraClearFlags clear;
        Rgb top, bottom;
    };
    // The last case keeps a skybox set but clears to a solid colour, which shows that the camera's
    // clear flags decide whether the skybox is drawn.
    const Case cases[] = {
        {"sky and ground colours", colours, CameraClearFlags::Skybox, kRed, kGreen},
        {"a panorama", pictured, CameraClearFlags::Skybox, kBlue, {255, 128, 0}},
        {"a flat background", colours, CameraClearFlags::SolidColor, background, background},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RenderSettings::SetSkybox(c.skybox);
        cam.clearFlags = c.clear;
        Draw();
        // Rows 4 and h_ - 5 are equally far from their edges, well away from the horizon in the
        // middle.
        EXPECT_TRUE(Near(At(w_ / 2, 4), c.top));
        EXPECT_TRUE(Near(At(w_ / 2, h_ - 5), c.bottom));
    }
    // Without a skybox, or with one that has neither colours nor a picture, the background
    // gradient stays: the background colour at the bottom, a different shade at the top.
    cam.clearFlags = CameraClearFlags::Skybox;
    // Its picture cannot be found and no colours are set, so it has to end up like the null skybox
    // before it in the loop.
    auto bare = std::make_shared<Material>();
    bare->mainTexture = "Sky/missing.png";
    for (const auto& skybox : {std::shared_ptr<Material>(), bare}) {
        RenderSettings::SetSkybox(skybox);
        Draw();
        EXPECT_TRUE(Near(At(w_ / 2, h_ - 1), background, 8));
        Rgb top = At(w_ / 2, 0);
        // The test fixes no colour for the top, just that red and blue together differ by more
        // than 10; a flat background would differ by nothing.
        EXPECT_GT(std::abs(top.r - background.r) + std::abs(top.b - background.b), 10);
    }
}

TEST_F(GlScene, CameraRendersIntoATextureShownByARawImage) {
    Camera& window = AddCamera({0, 0, -5});
    window.clearFlags = CameraClearFlags::SolidColor;
    window.backgroundColor = {0, 0, 1, 1};
    // Far to the side, out of the window camera's view: a green square before a red background.
    Camera& preview = AddCamera({100, 0, -5}, false);
    preview.clearFlags = CameraClearFlags::SolidColor;
    preview.backgroundColor = {1, 0, 0, 1};
    auto target = std::make_shared<RenderTexture>(64, 64, 24);
    preview.targetTexture = target;
    // A camera with a target takes its size from the texture: 64 / 64 gives an aspect of 1, where
    // a 240 x 320 window would give 0.75.
    EXPECT_EQ(preview.pixelWidth(), 64);
    EXPECT_FLOAT_EQ(preview.aspect(), 1.f);
    auto green = std::make_shared<Material>();
    green->shader = "Unlit/Color";
    green->color = {0, 1, 0, 1};
    AddQuad({100, 0, 0}, green);

    Canvas& canvas = vessa::testing::CreateCanvas("Canvas");
    Figment& shown = vessa::testing::CreateUIObject("Preview", canvas.transform(), {160, 160}, {0, 0});
    shown.AddComponent<RawImage>().SetTexture(target);
    Draw();
    ASSERT_EQ(frame_.offscreen.size(), 1u);
    EXPECT_EQ(frame_.offscreen[0].width, 64);
    EXPECT_TRUE(Near(At(w_ / 2, h_ / 2), kGreen)) << "the preview camera's square in the middle of the image";
    EXPECT_TRUE(Near(At(w_ / 2 - 75, h_ / 2 - 75), kRed)) << "its background in the image's corner";
    EXPECT_TRUE(Near(At(5, 5), kBlue)) << "the window camera's background around the image";
    // The image reaches 80 pixels from the centre, so the probe at 75 above is just inside its
    // corner and this one at 90 is below its edge.
    EXPECT_TRUE(Near(At(w_ / 2, h_ / 2 + 90), kBlue));

    // The target follows the texture's size; a texture no camera draws shows as transparent.
    preview.targetTexture = nullptr;
    shown.GetComponent<RawImage>()->SetTexture(std::make_shared<RenderTexture>(32, 32));
    Draw();
    EXPECT_TRUE(frame_.offscreen.empty());
    EXPECT_TRUE(Near(At(w_ / 2, h_ / 2), kBlue));
}

TEST_F(GlScene, ScaledSceneBufferStillFillsTheWindowUnderAFullSizeCanvas) {
    Camera& cam = AddCamera({0, 0, -5});
    cam.clearFlags = CameraClearFlags::SolidColor;
    cam.backgroundColor = {0, 0, 1, 1};
    auto red = std::make_shared<Material>();
    red->shader = "Unlit/Color";
    red->color = {1, 0, 0, 1};
    AddQuad({0, 0, 0}, red);
    Canvas& canvas = vessa::testing::CreateCanvas("Canvas");
    // A 41-pixel white panel whose right and top edges fall inside the scaled buffer's pixels.
    vessa::testing::CreateUIObject("Panel", canvas.transform(), {41, 41}, {0.5f, 0.5f}).AddComponent<Image>().SetColor({1, 1, 1, 1});

    // Only the scene's buffer shrinks, to 120 x 160 for a 240 x 320 window; the canvas is drawn
    // afterwards at the window's own size.
    ScalableBufferManager::ResizeBuffers(0.5f, 0.5f);
    Draw();
    EXPECT_EQ(renderer_->sceneBufferWidth(), w_ / 2);
    EXPECT_EQ(renderer_->sceneBufferHeight(), h_ / 2);
    // The corners catch a scene that is drawn small but not stretched, which would leave some of
    // them without the background. The leading std::pair gives the list its element type.
    for (auto [x, y] : {std::pair{1, 1}, {w_ - 2, 1}, {1, h_ - 2}, {w_ - 2, h_ - 2}})
        EXPECT_TRUE(Near(At(x, y), kBlue)) << "corner " << x << "," << y;
    EXPECT_TRUE(Near(At(w_ / 2, h_ / 2 - 40), kRed)) << "the square stretched back to its size";
    EXPECT_TRUE(Near(At(w_ / 2, h_ / 2 + 40), kRed));
    // The panel is drawn at full size: sharp edges.
    int left = w_ / 2 - 20, top = h_ / 2 - 21;
    // Steps of 8 hit both ends, 0 and 40. The tolerance of 2 leaves no room for the blended edge
    // that a half-size panel would show.
    for (int i = 0; i < 41; i += 8) {
        EXPECT_TRUE(Near(At(left, top + i), kWhite, 2));
        EXPECT_TRUE(Near(At(left - 1, top + i), kRed, 2));
        EXPECT_TRUE(Near(At(left + 40, top + i), kWhite, 2));
        EXPECT_TRUE(Near(At(left + 41, top + i), kRed, 2));
        EXPECT_TRUE(Near(At(left + i, top), kWhite, 2));
        EXPECT_TRUE(Near(At(left + i, top - 1), kRed, 2));
    }

    // Returning to full scale with the same renderer shows that the buffer also grows again.
    ScalableBufferManager::ResizeBuffers(1, 1);
    Draw();
    EXPECT_EQ(renderer_->sceneBufferWidth(), w_);
    EXPECT_EQ(renderer_->sceneBufferHeight(), h_);
}

TEST_F(GlScene, MeasuresGpuAndCpuTimeAndFeedsTheFrameTimings) {
    AddCamera({0, 0, -5});
    auto grey = std::make_shared<Material>();
    AddQuad({0, 0, 0}, grey);
    // Several frames, because OpenGL timer results become available some time after the commands
    // they measure.
    for (int i = 0; i < 6; ++i) Draw();
    EXPECT_GT(renderer_->lastGpuMs(), 0.0);
    EXPECT_GT(renderer_->lastCpuMs(), 0.0);
    FrameTimingManager::CaptureFrameTimings();
    FrameTiming latest[1];
    ASSERT_EQ(FrameTimingManager::GetLatestTimings(1, latest), 1u);
    // Compared exactly: the timings should hold the renderer's own figures, not a second
    // measurement.
    EXPECT_EQ(latest[0].gpuFrameTime, renderer_->lastGpuMs());
    EXPECT_EQ(latest[0].cpuFrameTime, renderer_->lastCpuMs());
}

TEST_F(GlScene, CanvasDrawsPanelButtonAndCoinFromTheUiAtlas) {
    // Uses the project's own asset catalog in place of a picture written by the test; TearDown
    // replaces it afterwards.
    Assets::UseCatalog(std::string(HARROWDALE_ASSET_DIR) + "/catalog.json");
    Camera& cam = AddCamera({0, 0, -5});
    cam.clearFlags = CameraClearFlags::SolidColor;
    cam.backgroundColor = {0, 0, 1, 1};
    Canvas& canvas = vessa::testing::CreateCanvas("Canvas");
    // Each placed by its centre's offset from the window's centre (y up).
    auto image = [&](const char* name, const char* sprite, Vector2 size, Vector2 offset, Image::Type type) {
        auto& img = vessa::testing::CreateUIObject(name, canvas.transform(), size, offset).AddComponent<Image>();
        img.SetSprite(Assets::LoadNow<Sprite>(std::string("Assets/Project_Assets/FetchableBundleRes/Sprites/") + sprite));
        img.SetType(type);
    };
    // Creation order is drawing order here: the coin comes after the panel so that it lies on top
    // of it.
    image("Panel", "panel_navy.png", {200, 120}, {0, 40}, Image::Type::Sliced);
    image("Coin", "icon_coin.png", {96, 96}, {0, 40}, Image::Type::Simple);
    image("Button", "btn_primary.png", {180, 96}, {0, -90}, Image::Type::Sliced);
    Draw();
    // Takes offsets with y up, as the layout does, and flips them for At: dy = -110 reads 110 rows
    // below the centre.
    auto at = [&](int dx, int dy) { return At(w_ / 2 + dx, h_ / 2 - dy); };
    // The panel: navy at 90 % over the blue background, its rounded corner see-through.
    EXPECT_TRUE(Near(at(-80, 40 + 45), {27, 38, 87}, 10)) << "panel body";
    // The 200 x 120 panel reaches 100 by 60 from its centre, so this point is one pixel inside its
    // rectangle and shows blue only if the corner is cut away.
    EXPECT_TRUE(Near(at(-99, 40 + 59), kBlue, 10)) << "outside the panel's rounded corner";
    // The coin over the panel: gold face right of its star, a dark outline at its edge.
    Rgb face = at(21, 40);
    EXPECT_GT(face.r, 200);
    EXPECT_GT(face.g, 140);
    EXPECT_LT(face.b, 130);
    // The picture is 96 pixels for 128 units, 0.75 a unit: the face ends at 39 pixels and the
    // outline at 43.5, so 41 falls on the outline.
    Rgb edge = at(41, 40);  // 52 of 128 design units is the face's radius, the outline 6 beyond it
    EXPECT_LT(edge.r + edge.g + edge.b, 100) << "dark outline " << edge.r << "," << edge.g << "," << edge.b;
    // The button: bright orange on top, a darker lower edge, its rounded corners kept when stretched.
    Rgb upper = at(0, -90 + 20), lower = at(0, -90 - 42);
    EXPECT_GT(upper.r, 200);
    EXPECT_LT(upper.b, 120);
    EXPECT_LT(lower.r + lower.g, upper.r + upper.g - 80) << "the lower edge is darker";
    EXPECT_TRUE(Near(at(-89, -90 + 47), kBlue, 30)) << "outside the button's rounded corner";
    EXPECT_EQ(renderer_->uiDrawCalls(), 1) << "three pictures of one atlas page: one draw call";
}

TEST_F(GlScene, TextDrawsCjkBoldAndAnOutlineOverTheScene) {
    Camera& cam = AddCamera({0, 0, -5});
    cam.clearFlags = CameraClearFlags::SolidColor;
    cam.backgroundColor = {0, 0, 1, 1};
    Canvas& canvas = vessa::testing::CreateCanvas("Canvas");
    // Each label is as large as the band counted for it, 220 x 50, and the labels are 70 apart, so
    // no band picks up a neighbour's glyphs.
    auto label = [&](const char* text, float y, FontStyle style, float outline) -> Inkline& {
        auto& t = vessa::testing::CreateUIObject(text, canvas.transform(), {220, 50}, {0, y}).AddComponent<Inkline>();
        t.SetText(text);
        t.SetFontSize(36);
        t.SetColor({1, 1, 1, 1});
        t.SetAlignment(TextAnchor::MiddleCenter);
        t.SetFontStyle(style);
        t.SetOutline(outline, {0, 0, 0, 1});
        return t;
    };
    label("速度", 100, FontStyle::Normal, 0);
    label("Speed", 30, FontStyle::Normal, 0);
    label("Speed", -40, FontStyle::Bold, 0);
    label("速度", -110, FontStyle::Bold, 3);
    Draw();
    // Pixels of a 220 x 50 band centred `y` above the window's centre: white ones and black ones.
    auto count = [&](float y, int& white, int& black) {
        white = black = 0;
        // For y = 100 in a 320-pixel-high window this covers rows 35 to 84.
        for (int py = h_ / 2 - static_cast<int>(y) - 25; py < h_ / 2 - static_cast<int>(y) + 25; ++py)
            for (int px = w_ / 2 - 110; px < w_ / 2 + 110; ++px) {
                Rgb p = At(px, py);
                // Each comparison adds 0 or 1. The blue background and half-covered glyph edges
                // count as neither white nor black.
                white += p.r > 200 && p.g > 200 && p.b > 200;
                black += p.r < 40 && p.g < 40 && p.b < 40;
            }
    };
    int cjkWhite, cjkBlack, speedWhite, speedBlack, boldWhite, boldBlack, outlinedWhite, outlinedBlack;
    count(100, cjkWhite, cjkBlack);
    count(30, speedWhite, speedBlack);
    count(-40, boldWhite, boldBlack);
    count(-110, outlinedWhite, outlinedBlack);
    EXPECT_GT(cjkWhite, 150) << "the CJK face draws the ideographs";
    // White blended over blue keeps its blue channel high, so without an outline no pixel can
    // count as black.
    EXPECT_EQ(cjkBlack, 0);
    // Whole-number arithmetic for 30 % more: 200 white pixels in the plain word ask for over 260
    // in the bold one.
    EXPECT_GT(boldWhite, speedWhite * 13 / 10) << "bold strokes cover more: " << boldWhite << " vs " << speedWhite;
    EXPECT_GT(outlinedWhite, 150);
    EXPECT_GT(outlinedBlack, 150) << "a dark outline rings the emboldened ideographs";
}
