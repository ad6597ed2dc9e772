#pragma once
// A particle effect switched on and off by game code. Headless it keeps its play state and clock
// (and stops by itself after `duration` when not looping); the renderer draws from the same state.
#include "engine/core/Component.h"

namespace vessa {

class ParticleSystem : public Behaviour {
public:
    struct EmissionModule {
        bool enabled = true;
        float rateOverTime = 10.f;
    };

    float duration = 5.f;  // seconds
    bool loop = true;
    bool playOnAwake = true;
    EmissionModule emission;

    // Play, Stop, Pause and Clear reach the particle systems below this object too unless told not to.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);
    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return paused_; }
    bool isStopped() const { return !playing_ && !paused_; }
    // Playing with emission on.
    bool isEmitting() const { return isPlaying() && emission.enabled; }
    float time() const { return time_; }
    int playCount() const { return plays_; }

    ParticleSystem();
    ~ParticleSystem() override;
    void Start() override;
    // Advances every playing system on an active object (the render pass calls it each frame).
    static void AdvanceAll(float dt);
    // Advances the clock (the render hook calls it each frame for every active system).
    void Advance(float dt);

private:
    template <class F> void ForEach(bool withChildren, F&& f);
    bool playing_ = false;
    bool paused_ = false;
    float time_ = 0.f;
    int plays_ = 0;
};

}  // namespace vessa
