// The committed art on screen: scenes built from the art templates, drawn by the GL renderer under
// a virtual display, checked by the colours of the places where the camera must see each model.
// The pictures are kept in the build folder (art_race.png, art_lineup.png) for a look by eye.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/assets/Assets.h"
#include "engine/core/Figment.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/gl/Renderer.h"
#include "engine/render/gl/SceneSnapshot.h"
#include "engine/render/gl/Window.h"
#include "engine/spline/SplineComputer.h"
#include "engine/spline/SplineMesh.h"
#include "engine/testing/Pixels.h"
#include "engine/testing/World.h"

using namespace vessa;
using namespace vessa::gl;

namespace {

// Channels run 0 to 255 but are held as int, so the colour tests below can double or subtract them
// without wrapping.
struct Rgb {
    int r, g, b;
};

// Each test builds a scene with Place and Road, adds the camera, then calls Draw. Draw fills
// frame_ and pixels_, which At, Project and CountIn read, so those three have no use before it.
class ArtScene : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        window_ = Window::OpenHidden(360, 640, why);
        // The skip returns from SetUp with renderer_ and world_ still null. The test body is then
        // not run, but TearDown is.
        if (!window_) GTEST_SKIP() << "no display: " << why;
        renderer_ = std::make_unique<gl::Renderer>();
        world_ = std::make_unique<vessa::testing::World>();
        Assets::UseCatalog(std::string(HARROWDALE_ASSET_DIR) + "/catalog.json");
        // The fixed thresholds in Reddish, Bluish, Yellowish and Asphalt are compared with lit
        // pixels, so a change to this ambient or to the sun below can shift their counts.
        RenderSettings::SetAmbientLight(Color{0.55f, 0.58f, 0.65f, 1});
        RenderSettings::SetAmbientIntensity(1.f);
        auto& sun = world_->Spawn("Sun").AddComponent<Light>();
        sun.type = LightType::Directional;
        sun.intensity = 0.75f;
        sun.transform().SetEulerAngles({50, -30, 0});
    }
    void TearDown() override {
        // world_ is null when SetUp skipped, and in that case UseCatalog was not reached there
        // either.
        if (world_) Assets::UseCatalog("");
        world_.reset();
    }

    // `name` carries neither folder nor extension, and `yaw` is the turn about y. The caller gets
    // a plain pointer and does not delete it.
    Figment* Place(const std::string& name, const Vector3& at, float yaw = 0) {
        Figment* f = Instantiate(*Assets::LoadNow<Template>("Assets/Art/Prefabs/" + name + ".prefab"));
        f->transform().SetPosition(at);
        f->transform().SetEulerAngles({0, yaw, 0});
        return f;
    }
    // A straight road along z from its spline, and grass under everything.
    void Road(float from, float to) {
        Figment& road = world_->Spawn("Road");
        auto& spline = road.AddComponent<SplineComputer>();
        spline.type = Spline::Type::Linear;
        // The middle point lies halfway: Road(-20, 120) gives z = -20, 50 and 120. The height of
        // 0.02 keeps the road off the ground plane at y = 0, where the two surfaces would
        // otherwise fight for depth.
        spline.SetPoints(std::vector<Vector3>{{0, 0.02f, from}, {0, 0.02f, (from + to) / 2}, {0, 0.02f, to}});
        spline.RebuildImmediate();
        auto& gen = road.AddComponent<SplineMesh>();
        MeshDefinition tile;
        tile.scale = {10, 1, 5};
        gen.AddChannel("road").AddMesh(tile);
        gen.RebuildImmediate();
        road.AddComponent<MeshRenderer>().sharedMaterials = {Assets::LoadNow<Material>("Assets/Art/Materials/road_asphalt.mat")};

        Figment& ground = world_->Spawn("Ground");
        auto plane = std::make_shared<Mesh>();
        plane->vertices = {{-200, 0, -200}, {200, 0, -200}, {200, 0, 400}, {-200, 0, 400}};
        plane->triangles = {0, 2, 1, 0, 3, 2};
        plane->RecalculateNormals();
        // Both triangles wind the same way, so one normal speaks for the whole plane. If the
        // winding rule of RecalculateNormals makes it point down, both triangles are reversed and
        // the normals computed again, so the grass faces up and takes the sun.
        if (plane->normals[0].y < 0) plane->triangles = {0, 1, 2, 0, 2, 3}, plane->RecalculateNormals();
        ground.AddComponent<MeshFilter>().sharedMesh = plane;
        ground.AddComponent<MeshRenderer>().sharedMaterials = {Assets::LoadNow<Material>("Assets/Art/Materials/terrain_grass.mat")};
    }
    Camera& MainCamera(const Vector3& at, const Vector3& lookAt) {
        Figment& f = world_->Spawn("Main Camera");
        f.SetTag("MainCamera");
        auto& cam = f.AddComponent<Camera>();
        cam.backgroundColor = Color{0.55f, 0.75f, 0.95f, 1};
        f.transform().SetPosition(at);
        // LookAt comes after SetPosition because the direction to the target depends on where the
        // camera stands.
        f.transform().LookAt(lookAt);
        return cam;
    }
    void Draw(const std::string& png) {
        // The order matters: the world steps before the snapshot is taken, and the pixels are read
        // before Swap, since a back buffer's contents are undefined after a swap.
        world_->Step();
        BuildSceneSnapshot(frame_, window_->drawableWidth(), window_->drawableHeight());
        renderer_->Render(frame_);
        pixels_ = renderer_->ReadPixels(frame_.width, frame_.height);
        window_->Swap();
        auto file = std::filesystem::path(HARROWDALE_BINARY_DIR) / png;
        // A failed ASSERT leaves only Draw, not the test that called it. pixels_ is already filled
        // by then, so the colour checks still run on this picture.
        ASSERT_TRUE(WritePng(file.string(), frame_.width, frame_.height, pixels_));
    }
    Rgb At(int x, int y) const {
        // Four bytes per pixel, rows from the top: in a frame 360 wide, x = 10, y = 2 starts at
        // (720 + 10) * 4 = 2920. Nothing checks the range, so callers must keep x and y inside the
        // frame.
        size_t i = (static_cast<size_t>(y) * frame_.width + x) * 4;
        return {pixels_[i], pixels_[i + 1], pixels_[i + 2]};
    }
    // Pixel position of a world point (top-left origin).
    Vector2 Project(const Vector3& p) const {
        // Dividing by w gives -1 to 1 across the view, and y is flipped because rows count
        // downward. The view's centre lands at half the width and height; its bottom edge gives
        // frame_.height, one past the last row. Points must lie in front of the camera, as a
        // negative w mirrors the result.
        glm::vec4 c = frame_.projection * frame_.view * glm::vec4(p, 1);
        return {(c.x / c.w * 0.5f + 0.5f) * frame_.width, (0.5f - c.y / c.w * 0.5f) * frame_.height};
    }
    // Screen box around the vertices of a placed model that carry `paint`, and how many pixels in
    // it match `is`.
    template <class Pred> int CountIn(const Figment& model, const Color& paint, Pred is, int* boxPixels = nullptr) const {
        const Mesh& m = *model.GetComponent<MeshFilter>()->sharedMesh;
        // The box starts inside out. If no vertex carries `paint` it stays so, the loops below do
        // not run and the count is 0, which fails the callers' minimums.
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (size_t i = 0; i < m.vertices.size(); ++i) {
            // This compares the model's own vertex colours, before any lighting, so `paint` must
            // be given in 0 to 1 and match within 0.02, about 5 steps of 255. Alpha is ignored.
            if (glm::length(glm::vec4(m.colors[i].r - paint.r, m.colors[i].g - paint.g, m.colors[i].b - paint.b, 0)) > 0.02f)
                continue;
            Vector2 s = Project(model.transform().TransformPoint(m.vertices[i]));
            x0 = std::min(x0, s.x), y0 = std::min(y0, s.y), x1 = std::max(x1, s.x), y1 = std::max(y1, s.y);
        }
        int n = 0, all = 0;
        // The box is cut to the frame, so At stays in range and `all` counts only pixels on
        // screen. Anything else drawn inside the box is tested by `is` as well.
        for (int y = std::max(0, int(y0)); y <= std::min(frame_.height - 1, int(y1)); ++y)
            for (int x = std::max(0, int(x0)); x <= std::min(frame_.width - 1, int(x1)); ++x, ++all) n += is(At(x, y));
        if (boxPixels) *boxPixels = all;
        return n;
    }

    // Members are destroyed in reverse order, so the renderer goes before the window it draws to.
    std::unique_ptr<Window> window_;
    std::unique_ptr<gl::Renderer> renderer_;
    std::unique_ptr<vessa::testing::World> world_;
    FrameSnapshot frame_;
    std::vector<uint8_t> pixels_;
};

// Ratios make this a test of hue more than brightness: (200, 60, 60) passes, while brownish (100,
// 60, 40) fails because 100 is not above 2 * 60.
bool Reddish(Rgb p) { return p.r > 90 && p.r > 2 * p.g && p.r > 2 * p.b; }
bool Bluish(Rgb p) { return p.b > 90 && p.b > p.r + 40 && p.b > p.g + 10; }
bool Yellowish(Rgb p) { return p.r > 120 && p.g > 100 && p.b < p.g / 2; }
// Asphalt is a near grey of middling brightness: (80, 82, 90) passes, while a sky pixel like (140,
// 191, 242) fails on the gap of 51 between red and green.
bool Asphalt(Rgb p) { return p.r > 35 && p.r < 150 && std::abs(p.r - p.g) < 16 && std::abs(p.b - p.g) < 24; }

}  // namespace

TEST_F(ArtScene, RaceFromBehindShowsRoadPlayersBikeAndRiderAndARivalAhead) {
    Road(-20, 120);
    Figment* bike = Place("bike_01", {0, 0, 0});
    Figment* rider = Place("rider_01", {0, 0, 0});
    Figment* rivalBike = Place("bike_05", {2.6f, 0, 9});
    Place("rider_02", {2.6f, 0, 9});
    Place("gate_start", {0, 0, 4});
    Place("belt_01", {-2.5f, 0.02f, 16});
    Place("ramp_01", {2.5f, 0.02f, 26});
    Place("trap_barrier", {-2.5f, 0.02f, 34});
    for (int i = 0; i < 6; ++i) {
        Place(i % 2 ? "tree_pine" : "tree_round", {-9.f - (i % 3), 0, 6.f + i * 9});
        Place(i % 2 ? "tree_round" : "rock_02", {9.f + (i % 2), 0, 10.f + i * 9});
    }
    Place("building_house", {-16, 0, 40}, 20);
    Place("hill_01", {30, 0, 90});
    MainCamera({0, 2.4f, -4.8f}, {0, 1.0f, 4});
    Draw("art_race.png");

    auto red = Color{0xe3 / 255.f, 0x26 / 255.f, 0x2d / 255.f, 1};
    int box = 0;
    int reds = CountIn(*bike, red, Reddish, &box);
    EXPECT_GT(reds, 1000) << "the player's red motorcycle in front of the camera (" << box << " pixels in its box)";
    EXPECT_GT(CountIn(*rider, Color{1, 0xd4 / 255.f, 0, 1}, Yellowish), 300) << "the rider's yellow helmet";
    EXPECT_GT(CountIn(*rivalBike, Color{0x1f / 255.f, 0x6f / 255.f, 0xd1 / 255.f, 1}, Bluish), 100)
        << "the rival's blue tourer ahead";
    // The road under and around the bike, between the rear wheel and the lower screen edge.
    Vector2 under = Project({0, 0, -1.6f});
    int road = 0;
    // 21 samples across 60 pixels, of which at least 16 must be asphalt. The row is clamped
    // because a point this near the camera may project below the picture.
    for (int dx = -30; dx <= 30; dx += 3) road += Asphalt(At(int(under.x) + dx, std::min(frame_.height - 1, int(under.y))));
    EXPECT_GT(road, 15) << "asphalt below the motorcycle";
    EXPECT_GT(vessa::testing::DistinctColours(pixels_, frame_.width, frame_.height), 60u) << "not a blank or flat frame";
}

TEST_F(ArtScene, LineUpShowsEveryBikeInItsOwnPaint) {
    Road(-10, 40);
    struct Entry {
        const char* bike;
        const char* rider;
        // Held as 0 to 255 here, unlike the other colours in these tests; the checking loop
        // divides by 255 before use.
        Color paint;
    };
    const Entry entries[] = {
        {"bike_01", "rider_01", {0xe3, 0x26, 0x2d}}, {"bike_02", "rider_02", {0x1f, 0x2a, 0x44}},
        {"bike_03", "rider_03", {0xff, 0x7a, 0x00}}, {"bike_04", "rider_04", {0x6f, 0xd6, 0xb5}},
        {"bike_05", "rider_05", {0x1f, 0x6f, 0xd1}}, {"bike_06", "rider_06", {0x7b, 0x2f, 0xbe}},
        {"bike_07", "rider_01", {0x1c, 0x7a, 0x43}}, {"bike_08", "rider_02", {0xf5, 0xf7, 0xfa}},
    };
    std::vector<Figment*> bikes;
    for (int i = 0; i < 8; ++i) {
        // Two columns and four rows, with i / 2 as the row: i = 5 stands at x = 1.6, z = 2 + 2 *
        // 3.2 = 8.4. The columns are turned by opposite yaws.
        Vector3 at{(i % 2 ? 1.6f : -1.6f), 0, 2.f + (i / 2) * 3.2f};
        bikes.push_back(Place(entries[i].bike, at, i % 2 ? -60.f : 60.f));
        // Only i = 0 and i = 4 get a rider, at the same point and yaw as the bike.
        if (i % 4 == 0) Place(entries[i].rider, at, i % 2 ? -60.f : 60.f);
    }
    Place("trap_spikes", {0, 0.02f, 16});
    Place("trap_barrels", {-3, 0, 19});
    Place("breakable_crates", {3, 0, 19});
    Place("breakable_hay", {0, 0, 22});
    Place("gate_end", {0, 0, 24});
    Place("fence_01", {-5.5f, 0, 8});
    Place("rock_01", {5.5f, 0, 8});
    Place("building_tower", {14, 0, 34});
    MainCamera({0, 4.5f, -4}, {0, 0.5f, 9});
    Draw("art_lineup.png");

    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(entries[i].bike);
        Color paint{entries[i].paint.r / 255.f, entries[i].paint.g / 255.f, entries[i].paint.b / 255.f, 1};
        // The paint under the light and the ambient: same hue, any brightness.
        auto like = [&](Rgb p) {
            // Both colours are divided by their brightest channel, which removes brightness. Paint
            // (31, 111, 209) becomes about (0.15, 0.53, 1), and a shaded pixel (20, 70, 130)
            // becomes (0.15, 0.54, 1), a match. The 1 in the list prevents division by zero on a
            // black pixel.
            float m = std::max({p.r, p.g, p.b, 1}) / 255.f, pm = std::max({paint.r, paint.g, paint.b});
            float dr = p.r / 255.f / m - paint.r / pm, dg = p.g / 255.f / m - paint.g / pm, db = p.b / 255.f / m - paint.b / pm;
            // The brightest channel must reach 31, since ratios of very dark pixels mean little.
            // The limit of 0.03 is a squared distance, about 0.17 unsquared.
            return m > 0.12f && dr * dr + dg * dg + db * db < 0.03f;
        };
        EXPECT_GT(CountIn(*bikes[i], paint, like), 100);
    }
}

// The shipped track pieces as a level places them: the drawn ground of the first level reaching
// well past the road's sides, the start piece, a trap and a row of trees beside the road.
TEST_F(ArtScene, ShippedTrackPiecesStandOnTheirDrawnGround) {
    // Unlike Place, this takes the full address and leaves the transform alone, so the ground
    // piece stays where its template puts it.
    auto load = [](const std::string& address) { return Instantiate(*Assets::LoadNow<Template>(address)); };
    load("Assets/Art/Map/Track_01/Ground_01.prefab");
    load("Assets/Art/Map/Shared/MapCore/StartAndEnd/Start_01.prefab")->transform().SetPosition({0, 0, 20});
    Figment* trap = load("Assets/Art/Map/Shared/TrackObjects/Trap_Barrier_01.prefab");
    trap->transform().SetPosition({0, 0, 34});
    load("Assets/Art/Map/Shared/Scenery/TreeRow_01.prefab")->transform().SetPosition({-14, 0, 24});
    MainCamera({0, 2.4f, 10}, {0, 1.0f, 20});
    Draw("art_track.png");

    auto grassy = [](Rgb p) { return p.g > 60 && p.g > p.r + 15 && p.g > p.b + 20; };
    int ground = 0, samples = 0;
    // Samples a 16-pixel grid over the bottom quarter, upward from the lower edge. At 360 by 640
    // that is 23 columns by 10 rows, 230 samples, and more than 172 must be grassy.
    for (int x = 4; x < frame_.width; x += 16)
        for (int y = frame_.height - 4; y > frame_.height * 3 / 4; y -= 16, ++samples) ground += grassy(At(x, y));
    EXPECT_GT(ground, samples * 3 / 4) << "the ground fills the lower screen, beside the track too";
    // Far off to the side (well past the collider's 9 units) the drawn ground still shows.
    Vector2 side = Project({-25, 0, 90});
    // At does not check its range, so the test stops here if the point falls off the left edge.
    ASSERT_GT(side.x, 0);
    EXPECT_TRUE(grassy(At(int(side.x) + 2, int(side.y) + 2)));

    // Counts reds in a window of 81 by 41 pixels around a point 0.75 above the trap's position.
    // The window may overlap the frame's edge, hence the bounds test before each At.
    Vector2 at = Project({0, 0.75f, 34});
    int reds = 0;
    for (int y = int(at.y) - 20; y <= int(at.y) + 20; ++y)
        for (int x = int(at.x) - 40; x <= int(at.x) + 40; ++x)
            if (x >= 0 && y >= 0 && x < frame_.width && y < frame_.height) reds += Reddish(At(x, y));
    EXPECT_GT(reds, 40) << "the barrier's red stripes";
}

