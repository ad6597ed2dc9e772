/*
 * Ties rendering to the engine loop: static initialisation registers one hook that runs
 * RenderFrame and another that zeroes the frame count and resets the other render-side state.
 */
#include "engine/render/Graphics.h"

#include "engine/core/Engine.h"
#include "engine/core/Figment.h"
#include "engine/core/Time.h"
#include "engine/render/FrameTiming.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/VirtualCamera.h"

namespace vessa {

namespace {
int64_t g_frames = 0;

[[maybe_unused]] const bool hooksRegistered = [] {
    Engine::AddHook(Hook::Render, [] { Graphics::RenderFrame(); });
    Engine::AddHook(Hook::Reset, [] {
        g_frames = 0;
        CameraBrain::Reset();
        RenderSettings::Reset();
        DynamicGI::Reset();
        FrameTimingManager::Reset();
        ScalableBufferManager::Reset();
    });
    return true;
}();
}  // namespace

int64_t Graphics::framesRendered() { return g_frames; }
bool Graphics::headless() { return true; }

void Graphics::RenderFrame() {
    // Read once, so cameras and particles advance by the same step.
    float dt = Time::deltaTime();
    CameraBrain::Update(dt);
    ParticleSystem::AdvanceAll(dt);
    ++g_frames;
}

}  // namespace vessa
