#pragma once
// Frame timing figures and the scale of the dynamically resizable render buffers.
#include <cstdint>
#include <span>

namespace vessa {

struct FrameTiming {
    double cpuFrameTime = 0;  // milliseconds
    double gpuFrameTime = 0;  // milliseconds
    uint64_t frameIndex = 0;
};

class FrameTimingManager {
public:
    static constexpr int kHistory = 8;
    // Records the timing of the frame just finished (headless: the measured figures, zero unless set).
    static void CaptureFrameTimings();
    // Writes up to out.size() of the newest captured timings, newest first; returns how many.
    static uint32_t GetLatestTimings(uint32_t numFrames, std::span<FrameTiming> out);
    // The figures the next captures report (the GL renderer measures them; tests set them).
    static void SetMeasuredTimings(double cpuMs, double gpuMs);
    static int captureCount();
    static void Reset();
};

class ScalableBufferManager {
public:
    // Scales the render buffers' width and height; each factor is kept within [0.05, 1].
    static void ResizeBuffers(float widthScale, float heightScale);
    static float widthScaleFactor();
    static float heightScaleFactor();
    static int resizeCount();
    static void Reset();
};

}  // namespace vessa
