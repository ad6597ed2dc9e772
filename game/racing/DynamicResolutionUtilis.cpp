/*
 * Reads the GPU time stored by an earlier call, shrinks the render buffers if it was above 40 ms,
 * then fetches timings for the next call. The result of a resize is therefore judged one call
 * later at the earliest.
 */
#include "game/racing/DynamicResolutionUtilis.h"
#include "engine/core/ComponentRegistration.h"

#include <cmath>
#include <span>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Figment.h"

void DynamicResolutionUtilis::CheckIsDetermineResolution() {
    // The timings fetched by the previous call (zero before any).
    double gpu = frameTimings[0].gpuFrameTime;
    if (gpu > 40.0) {
        scaleHeightIncrement = static_cast<float>(std::floor(gpu / 10.0)) - 3.f;
        // The minimum is a floor: whatever the subtraction gives, the scale stays at or above it.
        m_heightScale = std::max(minResolutionHeightScale, 1.f - scaleHeightIncrement);
        m_widthScale = std::max(minResolutionWidthScale, 1.f - scaleWidthIncrement);
        vessa::ScalableBufferManager::ResizeBuffers(m_widthScale, m_heightScale);
    }
    DetermineResolution();
}

void DynamicResolutionUtilis::DetermineResolution() {
    ++m_frameCount;
    // The first two calls only count; the third is the first to capture.
    if (m_frameCount < 3) return;
    vessa::FrameTimingManager::CaptureFrameTimings();
    uint32_t got = vessa::FrameTimingManager::GetLatestTimings(
        kNumFrameTimings, std::span<vessa::FrameTiming>(frameTimings.data(), kNumFrameTimings));
    // With fewer than two timings, the two stored times keep their earlier values.
    if (got < kNumFrameTimings) {
        vessa::Debug::Log([&] { return "Skipping frame " + std::to_string(m_frameCount) + ", didn't get enough frame timings."; });
        return;
    }
    m_gpuFrameTime = frameTimings[0].gpuFrameTime;
    m_cpuFrameTime = frameTimings[0].cpuFrameTime;
}

VESSA_COMPONENT(DynamicResolutionUtilis, "DynamicResolutionUtilis",
                (maxResolutionWidthScale, maxResolutionHeightScale, minResolutionWidthScale, minResolutionHeightScale,
                 scaleWidthIncrement, scaleHeightIncrement))
