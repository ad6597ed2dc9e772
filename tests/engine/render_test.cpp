/*
 * Checks the render layer through its data, with no GPU at work: which virtual camera drives the
 * main camera, screen projection, render settings, lights, particles, frame timings, meshes and
 * materials. A test builds a World, spawns figments with components, sets their fields and reads
 * results back, calling world.Step() first where a result is worked out during a frame. The
 * virtual camera tests start from the rig that MakeRig builds and then choose targets and
 * priorities themselves. Render settings are static, so one test runs two Worlds in a row to see
 * that the second starts from defaults.
 */
#include <gtest/gtest.h>

#include <array>

#include "engine/core/Figment.h"
#include "engine/core/Screen.h"
#include "engine/json/Json.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameTiming.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/VirtualCamera.h"
#include "engine/testing/World.h"

using namespace vessa;

namespace {
// Compares by component, so a failure tells which axis is off. It is reported at these lines and
// not at the caller's.
void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// Plain pointers into objects that the World owns; they are good for as long as that World lives.
struct CameraRig {
    Camera* main;
    Transform* racer;
    Transform* podium;
    VirtualCamera* ride;
    VirtualCamera* win;
};
// Racer and podium stand far apart, at z = 100 and x = 50, so the main camera's position shows
// which virtual camera drives it. Targets and priorities are left to the test.
CameraRig MakeRig(vessa::testing::World& world) {
    Figment& cam = world.Spawn("Main Camera");
    // Camera::main() goes by this tag; a camera without it is not found.
    cam.SetTag("MainCamera");
    auto& main = cam.AddComponent<Camera>();
    Figment& racer = world.Spawn("Racer");
    racer.transform().SetPosition({0, 0, 100});
    Figment& podium = world.Spawn("Podium");
    podium.transform().SetPosition({50, 0, 0});
    // Zero damping puts a camera on its goal within one frame, which lets the tests compare exact
    // positions after a single Step.
    auto make = [&](const char* name, Vector3 offset) -> VirtualCamera& {
        auto& v = world.Spawn(name).AddComponent<VirtualCamera>();
        v.followOffset = offset;
        v.positionDamping = {0, 0, 0};
        v.rotationDamping = 0;
        return v;
    };
    // Offsets in the target's space: RideCam sits 3 up and 8 behind, WinCam 2 up and 6 in front.
    // WinCam is made second, and with equal priorities the later one is chosen, so the order of
    // these two lines counts.
    auto& ride = make("RideCam", {0, 3, -8});
    auto& win = make("WinCam", {0, 2, 6});
    return {&main, &racer.transform(), &podium.transform(), &ride, &win};
}
}  // namespace

TEST(VirtualCamera, HighestPriorityDrivesTheMainCameraAndTiesGoToTheLastRaised) {
    vessa::testing::World world;
    CameraRig r = MakeRig(world);
    r.ride->SetFollow(r.racer);
    r.ride->SetLookAt(r.racer);
    r.ride->SetPriority(10);
    r.win->SetFollow(r.podium);
    r.win->SetLookAt(r.podium);
    r.win->SetPriority(0);
    world.Step();
    EXPECT_EQ(CameraBrain::ActiveVirtualCamera(), r.ride);
    // The racer at {0, 0, 100} plus the offset {0, 3, -8}; the racer is not rotated, so the offset
    // applies unturned.
    ExpectNear(r.main->transform().position(), {0, 3, 92});
    // Looking at the racer: the racer is at the screen's centre.
    Vector3 onScreen = r.main->WorldToScreenPoint(r.racer->position());
    EXPECT_NEAR(onScreen.x, Screen::width() / 2.f, 0.5f);
    EXPECT_NEAR(onScreen.y, Screen::height() / 2.f, 0.5f);

    // The finish: the winning camera takes over.
    r.ride->SetFollow(nullptr);
    r.ride->SetLookAt(nullptr);
    // Drops RideCam below the other before WinCam is raised, so there is no tie at this stage.
    r.ride->SetPriority(-1);
    r.win->SetPriority(10);
    world.Step();
    EXPECT_EQ(CameraBrain::ActiveVirtualCamera(), r.win);
    // The podium at {50, 0, 0} plus {0, 2, 6}.
    ExpectNear(r.main->transform().position(), {50, 2, 6});

    // Equal priorities: the one raised last wins, by priority or by being enabled.
    r.ride->SetPriority(10);
    world.Step();
    EXPECT_EQ(CameraBrain::ActiveVirtualCamera(), r.ride);
    // WinCam has had priority 10 since the finish. Setting the same value again still counts as
    // raising it, and that alone takes the lead back from RideCam.
    r.win->SetPriority(10);
    world.Step();
    EXPECT_EQ(CameraBrain::ActiveVirtualCamera(), r.win);
    // Off and on again with no frame in between: enabling makes RideCam the latest, with its
    // priority unchanged.
    r.ride->SetEnabled(false);
    r.ride->SetEnabled(true);
    world.Step();
    EXPECT_EQ(CameraBrain::ActiveVirtualCamera(), r.ride);
    // Switching off the whole figment, not the component, also takes the camera out of the choice.
    r.ride->figment().SetActive(false);
    world.Step();
    EXPECT_EQ(CameraBrain::ActiveVirtualCamera(), r.win);
}

TEST(VirtualCamera, DampedFollowSettlesOnTheOffsetInTheTargetsSpace) {
    vessa::testing::World world;
    CameraRig r = MakeRig(world);
    r.racer->SetRotation(Euler(0, 90, 0));  // facing +x: "behind" is -x
    r.ride->positionDamping = {1, 1, 1};
    r.ride->SetFollow(r.racer);
    r.win->SetPriority(0);  // both start at 10, where the later-made one would win
    world.Step();  // becoming live is a cut
    // Turned by 90 degrees, the offset's 8 units behind point along -x, giving x = 0 - 8 while
    // height and z stay as they were. The damping of 1 has no say in the first live frame.
    ExpectNear(r.ride->transform().position(), {-8, 3, 100});
    r.racer->SetPosition({10, 0, 100});
    world.Step();
    // The goal has moved from x = -8 to 10 - 8 = 2, and one damped frame covers part of that way.
    float x = r.main->transform().position().x;
    EXPECT_GT(x, -8.f);
    EXPECT_LT(x, 2.f);  // moving toward 2, not there yet
    // A damping changed on the way counts from the next frame: none puts the camera on its goal.
    r.ride->positionDamping = {0, 0, 0};
    // Goal 11 - 8 = 3, to be reached in this one frame now that the damping is zero.
    r.racer->SetPosition({11, 0, 100});
    world.Step();
    ExpectNear(r.main->transform().position(), {3, 3, 100}, 1e-4f);
    r.ride->positionDamping = {1, 1, 1};
    r.racer->SetPosition({10, 0, 100});
    world.Step();
    EXPECT_GT(r.main->transform().position().x, 2.f);  // damped again: on its way back from 3
    // Three seconds of frames, enough for the damped camera to come within 0.01 of x = 2.
    world.Step(60 * 3);
    ExpectNear(r.main->transform().position(), {2, 3, 100}, 1e-2f);
    // Looking at a point ahead of the racer, in its space: along +x, at the camera's height.
    r.ride->SetLookAt(r.racer);
    r.ride->rotationDamping = 0;
    // In the racer's space this is 20 ahead and 3 up, in the world {30, 3, 100}. The camera stands
    // at {2, 3, 100}, so the line of sight is purely +x.
    r.ride->lookAtOffset = {0, 3, 20};
    world.Step();
    ExpectNear(r.main->transform().forward(), {1, 0, 0}, 1e-3f);
}

TEST(Camera, MainCameraAndScreenConversions) {
    vessa::testing::World world;
    world.Spawn("Untagged").AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), nullptr);
    Figment& f = world.Spawn("Main");
    f.SetTag("MainCamera");
    auto& cam = f.AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), &cam);
    // A pose off the origin, with pitch and yaw, so a mixed-up axis or sign cannot cancel out.
    f.transform().SetPosition({1, 2, 3});
    f.transform().SetRotation(Euler(10, 30, 0));
    // x and y are pixels and z is the distance in front of the camera. A corner, the centre and an
    // arbitrary point go to the world and back.
    for (Vector3 screen : {Vector3(0, 0, 5), Vector3(540, 960, 12), Vector3(1000, 100, 40)}) {
        Vector3 world3 = cam.ScreenToWorldPoint(screen);
        ExpectNear(cam.WorldToScreenPoint(world3), screen, 1e-2f);
        Ray ray = cam.ScreenPointToRay(screen);
        // Walking the ray by the distance from its origin to the point must end at that point,
        // which holds only if the ray's direction has unit length.
        Vector3 along = ray.GetPoint(glm::length(world3 - ray.origin));
        ExpectNear(along, world3, 1e-2f);
    }
    // A point 10 units straight ahead falls on the middle of the screen, {540, 960}, with its
    // distance as z.
    Vector3 ahead = f.transform().position() + f.transform().forward() * 10.f;
    ExpectNear(cam.WorldToScreenPoint(ahead), {540, 960, 10}, 1e-2f);
    // Still tagged, but a disabled camera no longer counts as the main one.
    cam.SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST(RenderData, SettingsLightsAndEnvironmentAreRecordedAndReset) {
    {
        // Lives in its own block so that it is gone before the second World is made; the checks at
        // the end depend on that.
        vessa::testing::World world;
        auto sky = std::make_shared<Material>();
        sky->mainTexture = "Assets/Art/Sky/sunset.png";
        RenderSettings::SetSkybox(sky);
        RenderSettings::SetFog(true);
        RenderSettings::SetFogMode(FogMode::Linear);
        RenderSettings::SetFogStartDistance(20);
        RenderSettings::SetFogEndDistance(400);
        RenderSettings::SetAmbientSkyColor({0.1f, 0.2f, 0.3f, 1});
        RenderSettings::SetAmbientLight({0.4f, 0.5f, 0.6f, 1});  // one setting under two names
        RenderSettings::SetHaloStrength(0.25f);
        RenderSettings::SetFlareStrength(0.75f);
        RenderSettings::SetFlareFadeSpeed(2);
        SphericalHarmonicsL2 sh;
        // Channel 2 and coefficient 8 are the last of the three channels and nine coefficients, so
        // a table that was too small would lose this value.
        sh.Set(2, 8, 0.5f);
        RenderSettings::SetAmbientProbe(sh);
        DynamicGI::UpdateEnvironment();
        EXPECT_EQ(RenderSettings::skybox()->mainTexture, "Assets/Art/Sky/sunset.png");
        EXPECT_TRUE(RenderSettings::fog());
        EXPECT_EQ(RenderSettings::fogMode(), FogMode::Linear);
        EXPECT_EQ(RenderSettings::fogEndDistance(), 400);
        // The value given to SetAmbientLight, the later of the two writes.
        EXPECT_EQ(RenderSettings::ambientSkyColor(), Color(0.4f, 0.5f, 0.6f, 1));
        EXPECT_EQ(RenderSettings::ambientProbe().Get(2, 8), 0.5f);
        EXPECT_EQ(RenderSettings::flareFadeSpeed(), 2);
        EXPECT_EQ(DynamicGI::updateEnvironmentCount(), 1);

        // A light read from authored JSON, every stored field kept.
        auto& light = world.Spawn("Sun").AddComponent<Light>();
        // Through the type registry, as templates set component fields.
        json::Value authored = json::Parse(R"({"type": 1, "color": [1, 0.9, 0.8, 1], "intensity": 1.3, "shadows": 2,
            "shadowStrength": 0.6, "shadowResolution": 3, "shadowBias": 0.1, "shadowNormalBias": 0.2,
            "shadowNearPlane": 0.3, "cookieSize": 12, "renderMode": 1, "cullingMask": 247})");
        // The enums are authored as numbers: type 1 reads as Directional, shadows 2 as Soft,
        // shadowResolution 3 as VeryHigh, renderMode 1 as ForcePixel. Renumbering one of these
        // enums would change the meaning of authored content.
        reflect::Registry::Get().Find("vessa.Light")->readJson(&light, &authored, nullptr);
        EXPECT_EQ(light.type, LightType::Directional);
        EXPECT_EQ(light.shadows, LightShadows::Soft);
        EXPECT_EQ(light.shadowResolution, LightShadowResolution::VeryHigh);
        EXPECT_EQ(light.renderMode, LightRenderMode::ForcePixel);
        EXPECT_EQ(light.cullingMask, 247);
        EXPECT_FLOAT_EQ(light.color.g, 0.9f);
        EXPECT_FLOAT_EQ(light.cookieSize, 12);
    }
    vessa::testing::World world;
    EXPECT_FALSE(RenderSettings::fog());
    EXPECT_EQ(RenderSettings::skybox(), nullptr);
    EXPECT_EQ(DynamicGI::updateEnvironmentCount(), 0);
}

TEST(RenderData, ParticleSystemsPlayStopAndEmit) {
    vessa::testing::World world;
    Figment& fx = world.Spawn("SpeedLines");
    auto& root = fx.AddComponent<ParticleSystem>();
    // Set before the first frame, as that is when playing on awake would start the system.
    root.playOnAwake = false;
    Figment& child = world.Spawn("Sparks");
    // Play() on the root reaches the sparks through this parent link.
    child.transform().SetParent(&fx.transform());
    auto& sparks = child.AddComponent<ParticleSystem>();
    sparks.playOnAwake = false;
    sparks.loop = false;
    sparks.duration = 0.5f;
    world.Step();
    EXPECT_TRUE(root.isStopped());
    root.Play();
    EXPECT_TRUE(root.isPlaying());
    EXPECT_TRUE(sparks.isPlaying());  // children too
    root.emission.enabled = false;
    // Playing and emitting are separate states: with emission off the root stops emitting yet
    // still counts as playing, as the check after 60 frames confirms.
    EXPECT_FALSE(root.isEmitting());
    world.Step(60);
    EXPECT_TRUE(root.isPlaying());
    EXPECT_FALSE(sparks.isPlaying());  // not looping: done after its duration
    root.Stop(false);
    EXPECT_FALSE(root.isPlaying());
    // Play on awake starts at the first frame.
    auto& auto_ = world.Spawn("Dust").AddComponent<ParticleSystem>();
    world.Step();
    EXPECT_TRUE(auto_.isPlaying());
}

TEST(RenderData, FrameTimingsAndBufferScale) {
    vessa::testing::World world;
    std::array<FrameTiming, 2> out{};
    // The return value is how many entries were filled, here none, whatever number was asked for.
    EXPECT_EQ(FrameTimingManager::GetLatestTimings(2, out), 0u);
    FrameTimingManager::CaptureFrameTimings();
    EXPECT_EQ(FrameTimingManager::GetLatestTimings(2, out), 1u);
    EXPECT_EQ(out[0].gpuFrameTime, 0);  // headless
    FrameTimingManager::SetMeasuredTimings(12, 45);
    // Measured times show up in the next capture, and the entry captured before keeps its zero.
    FrameTimingManager::CaptureFrameTimings();
    ASSERT_EQ(FrameTimingManager::GetLatestTimings(2, out), 2u);
    EXPECT_EQ(out[0].gpuFrameTime, 45);  // newest first
    EXPECT_EQ(out[0].cpuFrameTime, 12);
    EXPECT_EQ(out[1].gpuFrameTime, 0);
    // 22 captures by now, more than the history keeps, so a request for 20 is cut down to
    // kHistory.
    for (int i = 0; i < 20; ++i) FrameTimingManager::CaptureFrameTimings();
    std::array<FrameTiming, 20> many{};
    EXPECT_EQ(FrameTimingManager::GetLatestTimings(20, many), static_cast<uint32_t>(FrameTimingManager::kHistory));

    EXPECT_EQ(ScalableBufferManager::widthScaleFactor(), 1.f);
    ScalableBufferManager::ResizeBuffers(0.9f, 0.5f);
    EXPECT_FLOAT_EQ(ScalableBufferManager::widthScaleFactor(), 0.9f);
    EXPECT_FLOAT_EQ(ScalableBufferManager::heightScaleFactor(), 0.5f);
    // Scales are held between 0.05 and 1: -3 becomes 0.05 and 7 becomes 1.
    ScalableBufferManager::ResizeBuffers(-3, 7);
    EXPECT_FLOAT_EQ(ScalableBufferManager::widthScaleFactor(), 0.05f);
    EXPECT_FLOAT_EQ(ScalableBufferManager::heightScaleFactor(), 1.f);
}

TEST(RenderData, MeshesAndMaterials) {
    vessa::testing::World world;
    auto quad = std::make_shared<Mesh>();
    // A unit square in the plane y = 0. The edges {0, 0, 1} and {1, 0, 1} of its first triangle
    // have the cross product {0, 1, 0}, so this winding makes the computed normals point up.
    quad->vertices = {{0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0}};
    quad->uv = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    quad->triangles = {0, 1, 2, 0, 2, 3};
    quad->RecalculateNormals();
    EXPECT_EQ(quad->Validate(), "");
    for (auto& n : quad->normals) ExpectNear(n, {0, 1, 0});
    // Index 9 lies beyond the four vertices, and seven indices do not make whole triangles.
    // Validate() answers with a text that is empty when the mesh is consistent.
    quad->triangles.push_back(9);
    EXPECT_NE(quad->Validate(), "");
    // Back to six indices, since the filter below uses the same quad.
    quad->triangles.resize(6);

    Figment& road = world.Spawn("Road");
    auto& filter = road.AddComponent<MeshFilter>();
    filter.sharedMesh = quad;
    auto& renderer = road.AddComponent<MeshRenderer>();
    auto asphalt = std::make_shared<Material>();
    asphalt->mainTexture = "Assets/Art/Road/asphalt.png";
    renderer.SetSharedMaterial(asphalt);
    renderer.material().color = {1, 0, 0, 1};  // a copy: the shared material stays white
    EXPECT_EQ(asphalt->color, Color::white());
    EXPECT_EQ(renderer.sharedMaterial()->mainTexture, "Assets/Art/Road/asphalt.png");
    filter.mesh().vertices[0].y = 1;  // likewise for the mesh
    EXPECT_EQ(quad->vertices[0].y, 0.f);
    EXPECT_TRUE(renderer.isVisible());
    // The renderer itself stays enabled; its inactive object is enough to hide it.
    road.SetActive(false);
    EXPECT_FALSE(renderer.isVisible());
}
