// Renders the motorcycle and rider pictures of the screens from their 3D models: each template
// named by its data asset is built alone in an empty scene, framed by a camera drawing into a
// render texture at twice the picture's size, read back, scaled down (which smooths its edges),
// given the icons' dark outline, and packed into one page with its sprite sheet.
//
//   harrowdale_portraits <assets folder> <output folder>
//
// Run under a display (tools/sprites/render_portraits.sh starts a virtual one).
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/Figment.h"
#include "engine/json/Json.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/gl/Renderer.h"
#include "engine/render/gl/SceneSnapshot.h"
#include "engine/render/gl/Window.h"
#include "engine/testing/World.h"
#include "game/racing/data/CharacterDetailsSO.h"
#include "game/racing/data/VehicleDetailsSO.h"

using namespace vessa;

namespace {

// Each picture is rendered at 512 by 384 and reduced to a 256 by 192 cell, four cells to a page
// row. The outline radius counts in finished pixels, because it is applied after the reduction.
constexpr int kCellW = 256, kCellH = 192, kColumns = 4, kSupersample = 2, kOutline = 3;

struct Portrait {
    std::string name;  // the sprite: the sheet row's ImgPath
    std::string templateAddress;
    Vector3 viewFrom;  // direction from the model towards the camera
    // Values above 1 move the camera closer than a full fit of the sphere. The sphere encloses the
    // bounding box and is usually looser than the model itself.
    float fill;        // share of the view the model's bounding sphere spans
};

// World-space bounds of every mesh under `root`.
bool Bounds(Figment& root, Vector3& lo, Vector3& hi) {
    // Starting with the limits inverted lets the first vertex set both, and leaves lo above hi
    // when no vertex is found, which the return value reports as false.
    lo = Vector3(INFINITY);
    hi = Vector3(-INFINITY);
    for (MeshFilter* mf : root.GetComponentsInChildren<MeshFilter>()) {
        if (!mf->sharedMesh) continue;
        Matrix4x4 m = mf->transform().localToWorldMatrix();
        for (const Vector3& v : mf->sharedMesh->vertices) {
            // The w of 1 makes the matrix apply translation as well as rotation and scale.
            Vector3 w = Vector3(m * Vector4(v, 1.f));
            lo = glm::min(lo, w);
            hi = glm::max(hi, w);
        }
    }
    return lo.x <= hi.x;
}

// Box filter from the supersampled picture; colour averaged by coverage so edges keep their hue.
std::vector<uint8_t> Downsample(const std::vector<uint8_t>& big, int w, int h, int k) {
    std::vector<uint8_t> out(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Colours are weighted by alpha, so see-through pixels don't darken an edge. With k =
            // 2, one opaque red pixel among three empty ones gives red 255 / 1 = 255 and alpha 1 /
            // 4 × 255, rounded to 64.
            double r = 0, g = 0, b = 0, a = 0;
            for (int dy = 0; dy < k; ++dy)
                for (int dx = 0; dx < k; ++dx) {
                    size_t i = (static_cast<size_t>(y * k + dy) * w * k + x * k + dx) * 4;
                    double al = big[i + 3] / 255.0;
                    r += big[i] * al, g += big[i + 1] * al, b += big[i + 2] * al, a += al;
                }
            size_t o = (static_cast<size_t>(y) * w + x) * 4;
            // A block with no coverage keeps the zeros it was created with, which also avoids
            // dividing by zero.
            if (a > 0) {
                out[o] = static_cast<uint8_t>(std::lround(r / a));
                out[o + 1] = static_cast<uint8_t>(std::lround(g / a));
                out[o + 2] = static_cast<uint8_t>(std::lround(b / a));
            }
            out[o + 3] = static_cast<uint8_t>(std::lround(a / (k * k) * 255.0));
        }
    return out;
}

// The icons' dark outline: the picture over its own silhouette grown by `radius` pixels.
void Outline(std::vector<uint8_t>& px, int w, int h, int radius) {
    // The grown silhouette has its own buffer and is finished before any pixel changes. Growing in
    // place would let pixels already outlined spread the outline further.
    std::vector<uint8_t> grown(static_cast<size_t>(w) * h, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int best = 0;
            for (int dy = -radius; dy <= radius; ++dy)
                for (int dx = -radius; dx <= radius; ++dx) {
                    int sx = x + dx, sy = y + dy;
                    // Skips neighbours outside the picture and keeps the brush round: at radius 3
                    // the offset (2, 2) counts, as 8 is at most 9, while (3, 1) with 10 does not.
                    if (sx < 0 || sy < 0 || sx >= w || sy >= h || dx * dx + dy * dy > radius * radius) continue;
                    // Taking the highest alpha instead of a yes or no test carries soft edges into
                    // the outline.
                    best = std::max<int>(best, px[(static_cast<size_t>(sy) * w + sx) * 4 + 3]);
                }
            grown[static_cast<size_t>(y) * w + x] = static_cast<uint8_t>(best);
        }
    const double dark[3] = {14, 18, 32};
    for (size_t i = 0; i < grown.size(); ++i) {
        double a = px[i * 4 + 3] / 255.0, under = grown[i] / 255.0;
        // Places the picture over the dark silhouette. An opaque pixel stays unchanged because the
        // silhouette's weight is 0, and an empty pixel beside a solid one becomes the plain dark
        // colour. The colour is divided by the combined alpha, so a zero must be skipped first.
        double out = a + under * (1 - a);
        if (out <= 0) continue;
        for (int c = 0; c < 3; ++c) px[i * 4 + c] = static_cast<uint8_t>(std::lround((px[i * 4 + c] * a + dark[c] * under * (1 - a)) / out));
        px[i * 4 + 3] = static_cast<uint8_t>(std::lround(out * 255));
    }
}

}  // namespace

// Returns 2 for wrong arguments, 1 for a missing display, a failed picture or an unwritable page,
// and 0 on success. Output is written only after the last picture is done, so a failed picture
// ends the run before the output folder is touched.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: harrowdale_portraits <assets folder> <output folder>\n");
        return 2;
    }
    const std::string assets = argv[1], out = argv[2];
    std::string why;
    // The window is opened before the renderer is created, since OpenGL calls need a current
    // context. It stays hidden because the pictures are drawn into textures.
    auto window = gl::Window::OpenHidden(kCellW, kCellH, why);
    if (!window) {
        std::fprintf(stderr, "harrowdale_portraits: no display: %s\n", why.c_str());
        return 1;
    }
    vessa::testing::World world(false);
    // The catalogue has to be set before the address lookups and loads below.
    Assets::UseCatalog(assets + "/catalog.json");
    gl::Renderer renderer;

    std::vector<Portrait> portraits;
    const std::string data = "Assets/Project_Assets/FetchableBundleRes/ScriptObjectAssets/";
    // Ids start at 1 and the scan ends at the first missing address, so the assets must be
    // numbered without gaps. Numbers below 10 get a leading zero, as in Moto_01.
    for (int id = 1; Assets::HasAddress(data + "Vehicle/Moto_" + (id < 10 ? "0" : "") + std::to_string(id) + ".asset"); ++id) {
        auto moto = Assets::LoadNow<VehicleDetailsSO>(data + "Vehicle/Moto_" + (id < 10 ? "0" : "") + std::to_string(id) + ".asset");
        char name[32];
        // The sprite name comes from the id stored in the asset, not from the file number. It is
        // the key in the sheet, so ids must be distinct.
        std::snprintf(name, sizeof name, "moto_icon_%02d", moto->vehicleId);
        // The direction is normalised so that multiplying it by the camera distance gives exactly
        // that distance.
        portraits.push_back({name, moto->vehicleModelPrefab.address(), glm::normalize(Vector3(1.f, 0.32f, 0.55f)), 1.3f});
    }
    for (int id = 1; Assets::HasAddress(data + "Characters/Rider_" + (id < 10 ? "0" : "") + std::to_string(id) + ".asset"); ++id) {
        auto rider = Assets::LoadNow<Ferno::Harrowdale::CharacterDetailsSO>(data + "Characters/Rider_" + (id < 10 ? "0" : "") +
                                                                            std::to_string(id) + ".asset");
        char name[32];
        std::snprintf(name, sizeof name, "driver_icon_%02d", rider->characterId);
        // Riders are seen mainly along z and motorcycles mainly along x, and the lower fill leaves
        // riders more margin.
        portraits.push_back({name, rider->characterPrefab.address(), glm::normalize(Vector3(0.75f, 0.25f, 1.f)), 1.05f});
    }

    RenderSettings::SetAmbientLight(Color{0.62f, 0.64f, 0.7f, 1});
    RenderSettings::SetAmbientIntensity(1.f);
    auto& sun = world.Spawn("Sun").AddComponent<Light>();
    sun.type = LightType::Directional;
    sun.intensity = 0.8f;
    sun.transform().SetEulerAngles({40, -50, 0});
    // The window's own camera sees nothing; each picture comes from the render texture.
    Figment& windowCam = world.Spawn("Main Camera");
    windowCam.SetTag("MainCamera");
    windowCam.transform().SetPosition({0, -1000, 0});
    windowCam.AddComponent<Camera>();

    // Rounds up so that a partly filled last row gets its space: 9 pictures need (9 + 3) / 4 = 3
    // rows.
    const int rows = (static_cast<int>(portraits.size()) + kColumns - 1) / kColumns;
    const int pageW = kCellW * kColumns, pageH = kCellH * rows;
    std::vector<uint8_t> page(static_cast<size_t>(pageW) * pageH * 4, 0);
    json::Value sprites = json::Value::object();
    for (size_t n = 0; n < portraits.size(); ++n) {
        const Portrait& p = portraits[n];
        Figment* model = Instantiate(*Assets::LoadNow<Template>(p.templateAddress));
        Vector3 lo, hi;
        // Without any vertex the limits are infinite and no camera position could be derived, so
        // the run stops here. The bounds are measured before the world steps, in the pose the
        // template was instantiated with.
        if (!Bounds(*model, lo, hi)) {
            std::fprintf(stderr, "harrowdale_portraits: %s has no mesh\n", p.templateAddress.c_str());
            return 1;
        }
        Vector3 centre = (lo + hi) * 0.5f;
        float radius = glm::length(hi - lo) * 0.5f;
        Figment& camFig = world.Spawn("Portrait Camera");
        auto& cam = camFig.AddComponent<Camera>();
        cam.fieldOfView = 30.f;
        cam.clearFlags = CameraClearFlags::Depth;  // the target starts see-through
        cam.nearClipPlane = 0.05f;
        cam.farClipPlane = 200.f;
        auto target = std::make_shared<RenderTexture>(kCellW * kSupersample, kCellH * kSupersample, 24);
        cam.targetTexture = target;
        // Distance at which a sphere touches the edges of the view cone, divided by the fill. A 2
        // by 1 by 2 box has a diagonal of 3 and a radius of 1.5; 1.5 / sin 15° is 5.80, and a fill
        // of 1.3 brings the camera in to 4.46.
        float distance = radius / std::sin(glm::radians(cam.fieldOfView * 0.5f)) / p.fill;
        camFig.transform().SetPosition(centre + p.viewFrom * distance);
        camFig.transform().LookAt(centre);

        gl::FrameSnapshot frame;
        // The order matters: the world steps with model and camera in place, then the snapshot is
        // built from it, rendered and read back.
        world.Step(1);
        gl::BuildSceneSnapshot(frame, kCellW, kCellH);
        renderer.Render(frame);
        std::vector<uint8_t> big = renderer.ReadTargetPixels(target->textureId);
        window->Swap();
        if (big.empty()) {
            std::fprintf(stderr, "harrowdale_portraits: %s was not drawn\n", p.name.c_str());
            return 1;
        }
        std::vector<uint8_t> cell = Downsample(big, kCellW, kCellH, kSupersample);
        Outline(cell, kCellW, kCellH, kOutline);
        // Pictures fill the page row by row from the top. Number 5 goes to column 1, row 1, so cx
        // = 256 and cy = 192; on a page of two rows its sheet rectangle then starts at y = 384 -
        // 192 - 192 = 0.
        int cx = static_cast<int>(n % kColumns) * kCellW, cy = static_cast<int>(n / kColumns) * kCellH;
        // Copied one line at a time because a page row is four cells wide, so a cell's lines are
        // not adjacent in the page.
        for (int y = 0; y < kCellH; ++y)
            std::copy_n(cell.data() + static_cast<size_t>(y) * kCellW * 4, kCellW * 4,
                        page.data() + (static_cast<size_t>(cy + y) * pageW + cx) * 4);
        // Sheet rectangles count from the page's bottom-left corner.
        sprites[p.name] = {{"page", 0}, {"rect", {cx, pageH - cy - kCellH, kCellW, kCellH}}};
        // Model and camera go before the next round, or they would still be in the scene when the
        // next picture is drawn.
        Object::DestroyImmediate(model);
        Object::DestroyImmediate(&camFig);
    }
    std::filesystem::create_directories(out);
    if (!gl::WritePng(out + "/Portraits_0.png", pageW, pageH, page)) {
        std::fprintf(stderr, "harrowdale_portraits: cannot write %s/Portraits_0.png\n", out.c_str());
        return 1;
    }
    // The single entry in the page list is what the index 0 stored with each sprite refers to.
    json::Value sheet = {{"pages", {"Portraits_0.png"}}, {"sprites", sprites}};
    std::ofstream(out + "/Portraits.sheet.json") << sheet.dump(1) << "\n";
    std::printf("%zu pictures in %s/Portraits_0.png\n", portraits.size(), out.c_str());
    return 0;
}
