#pragma once
// Lowers the render-buffer scale when frames take too long on the graphics processor; checked
// once each time a route has been generated.
#include <array>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/render/FrameTiming.h"

class DynamicResolutionUtilis : public vessa::Behaviour {
public:
    static constexpr uint32_t kNumFrameTimings = 2;

    std::array<vessa::FrameTiming, 3> frameTimings{};
    float maxResolutionWidthScale = 1, maxResolutionHeightScale = 1;
    float minResolutionWidthScale = 0.5f, minResolutionHeightScale = 0.5f;
    float scaleWidthIncrement = 0.1f, scaleHeightIncrement = 0.1f;
    float m_widthScale = 1, m_heightScale = 1;
    uint32_t m_frameCount = 0;
    double m_gpuFrameTime = 0, m_cpuFrameTime = 0;  // milliseconds

    void CheckIsDetermineResolution();
    void DetermineResolution();
};
