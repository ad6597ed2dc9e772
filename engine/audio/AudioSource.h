#pragma once
// A component that plays clips. Its timeline advances once per frame at the end of the frame by
// the unscaled frame time times the pitch, on every device, so a non-looping clip stops playing
// after its length and one-shots end on the frame clock even headless.
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Component.h"

namespace vessa {

class AudioSource : public Behaviour {
public:
    ~AudioSource() override;

    const std::shared_ptr<AudioClip>& clip() const;
    // Changing the clip stops what the source plays.
    void SetClip(std::shared_ptr<AudioClip> clip);
    float volume() const { return volume_; }
    void SetVolume(float v);  // clamped to [0, 1]
    bool loop() const { return loop_; }
    void SetLoop(bool on);
    bool mute() const { return mute_; }
    void SetMute(bool on);
    float pitch() const { return pitch_; }
    void SetPitch(float p);  // clamped to [0, 3]
    // Plays when the source becomes active and enabled.
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool on) { playOnAwake_ = on; }

    // Plays the clip from the start (from `time` when it was set while stopped); a paused source
    // resumes instead.
    void Play();
    // Plays after `delay` unscaled seconds; <= 0 plays at once. isPlaying is true while waiting.
    void PlayDelayed(float delay);
    // Stops the clip and every one-shot; time goes back to 0.
    void Stop();
    void Pause();
    void UnPause();
    // Plays `clip` once over whatever the source plays, at volume x volumeScale.
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.f);

    // The clip or a one-shot is playing (or waiting for its delay), and the source is not paused.
    bool isPlaying() const;
    bool isPaused() const { return paused_; }
    bool isDelayed() const { return state_ == State::Delayed; }
    size_t oneShotCount() const { return oneShots_.size(); }
    // Seconds into the clip.
    float time() const;
    void SetTime(float seconds);  // clamped to the clip's length
    int timeSamples() const { return int(position_); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // ---- used by the audio module ----
    // Moves every source on by `delta` unscaled seconds (the frame hook).
    static void AdvanceAll(double delta);
    // Starts every live voice again on the current device (after a device change).
    static void ResendAll();

private:
    friend struct reflect::Fields<AudioSource>;
    enum class State { Stopped, Delayed, Playing };
    struct OneShot {
        VoiceId voice;
        std::shared_ptr<AudioClip> clip;
        double position;  // sample frames
        float scale;
    };
    void Advance(double delta);
    void StartMain(double positionFrames);
    void EndMain(bool finished);
    float Effective(float scale) const { return mute_ ? 0.f : volume_ * scale; }
    void Register();
    void Unregister();
    // Puts the source in the sounding list, or takes it out, as its state now says.
    void NoteSounding();

    AssetRef<AudioClip> clipRef_;  // serialised clip address, loaded on first use
    mutable std::shared_ptr<AudioClip> clip_;
    mutable bool clipResolved_ = false;
    float volume_ = 1, pitch_ = 1;
    bool loop_ = false, mute_ = false, playOnAwake_ = true, paused_ = false;
    State state_ = State::Stopped;
    double delay_ = 0;       // seconds left while Delayed
    double position_ = 0;    // sample frames into the clip
    VoiceId voice_ = 0;      // the clip's voice while Playing
    std::vector<OneShot> oneShots_;
    size_t slot_ = SIZE_MAX;
    bool sounding_ = false;  // in the registry's sounding list
};

}  // namespace vessa
