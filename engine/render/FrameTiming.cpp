/*
 * Holds two independent process-wide states: a ring of the last eight captured frame timings, and
 * the render buffers' scale factors. SetMeasuredTimings stores figures that later captures copy
 * until they are set again or reset, so it must run before the capture it is meant for.
 */
#include "engine/render/FrameTiming.h"

#include <algorithm>
#include <array>

#include "engine/core/Time.h"

namespace vessa {

namespace {
struct Timings {
    std::array<FrameTiming, FrameTimingManager::kHistory> ring{};
    int count = 0;  // captures so far
    double cpu = 0, gpu = 0;
};
Timings& T() {
    static Timings t;
    return t;
}
struct Buffers {
    float width = 1.f, height = 1.f;
    int resizes = 0;
};
Buffers& B() {
    static Buffers b;
    return b;
}
}  // namespace

void FrameTimingManager::CaptureFrameTimings() {
    auto& t = T();
    FrameTiming f;
    f.cpuFrameTime = t.cpu;
    f.gpuFrameTime = t.gpu;
    f.frameIndex = static_cast<uint64_t>(Time::frameCount());
    t.ring[t.count % kHistory] = f;
    t.count++;
}

uint32_t FrameTimingManager::GetLatestTimings(uint32_t numFrames, std::span<FrameTiming> out) {
    auto& t = T();
    // Bounding by both the count and the ring size keeps indices non-negative and stops a slot
    // from being returned twice.
    uint32_t n = std::min<uint32_t>({numFrames, static_cast<uint32_t>(out.size()),
                                     static_cast<uint32_t>(std::min(t.count, kHistory))});
    // After 10 captures the newest sits in slot 9 % 8 = 1 and the eighth newest in slot 2.
    for (uint32_t i = 0; i < n; ++i) out[i] = t.ring[(t.count - 1 - static_cast<int>(i)) % kHistory];
    return n;
}

void FrameTimingManager::SetMeasuredTimings(double cpuMs, double gpuMs) {
    T().cpu = cpuMs;
    T().gpu = gpuMs;
}
int FrameTimingManager::captureCount() { return T().count; }
void FrameTimingManager::Reset() { T() = Timings{}; }

void ScalableBufferManager::ResizeBuffers(float w, float h) {
    // std::clamp would return NaN unchanged, hence the test before it.
    auto clamp = [](float v) { return v == v ? std::clamp(v, 0.05f, 1.f) : 1.f; };  // NaN: full size
    B().width = clamp(w);
    B().height = clamp(h);
    B().resizes++;
}
float ScalableBufferManager::widthScaleFactor() { return B().width; }
float ScalableBufferManager::heightScaleFactor() { return B().height; }
int ScalableBufferManager::resizeCount() { return B().resizes; }
void ScalableBufferManager::Reset() { B() = Buffers{}; }

}  // namespace vessa
