#pragma once
// Where sources are heard. The audio sources keep their own timeline on the engine's frame clock
// (unscaled), so playback state is the same whatever the device; the device is told when a voice
// starts, pauses, changes or stops, and renders it if it can. The null device (the headless
// default) renders nothing; the SDL2_mixer device mixes voices on mixer channels.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace vessa {

class AudioClip;

using VoiceId = uint64_t;

struct VoiceParams {
    double offset = 0;  // seconds into the clip
    bool loop = false;
    float volume = 1;   // effective: source volume x one-shot scale, 0 when muted
    float pitch = 1;
};

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual std::string name() const = 0;
    // `clip` stays alive until the voice ends (the source holds it).
    virtual void Start(VoiceId id, const std::shared_ptr<const AudioClip>& clip, const VoiceParams& params) = 0;
    // Cuts the voice at once.
    virtual void Stop(VoiceId id) = 0;
    // The voice has reached its end on the frame clock; the device may let its last samples play out.
    virtual void Finish(VoiceId id) { Stop(id); }
    virtual void SetPaused(VoiceId id, bool paused) = 0;
    virtual void SetVolume(VoiceId id, float volume) = 0;
    // `remaining`: seconds left in the current pass of the clip, for a device that must end it there.
    virtual void SetLoop(VoiceId id, bool loop, double remaining) = 0;
    // Once per frame, after the sources have advanced.
    virtual void Update() {}
    // Whether the device is rendering the voice (paused voices count).
    virtual bool HasVoice(VoiceId id) const = 0;
    virtual size_t VoiceCount() const = 0;
};

// Renders nothing, keeps what it was told (tests read it).
class NullAudioDevice : public AudioDevice {
public:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        VoiceParams params;
        bool paused = false;
    };
    std::string name() const override { return "null"; }
    void Start(VoiceId id, const std::shared_ptr<const AudioClip>& clip, const VoiceParams& params) override;
    void Stop(VoiceId id) override { voices_.erase(id); }
    void SetPaused(VoiceId id, bool paused) override;
    void SetVolume(VoiceId id, float volume) override;
    void SetLoop(VoiceId id, bool loop, double remaining) override;
    bool HasVoice(VoiceId id) const override { return voices_.count(id) > 0; }
    size_t VoiceCount() const override { return voices_.size(); }
    const Voice* Find(VoiceId id) const;
    const std::map<VoiceId, Voice>& voices() const { return voices_; }

private:
    std::map<VoiceId, Voice> voices_;
};

// The device every source plays through.
class Audio {
public:
    // The current device: the one set with UseDevice, else the null device when the application
    // is headless, else the SDL2_mixer device (the null device, with a warning, when it cannot open).
    static AudioDevice& device();
    // Replaces the device; voices already playing restart on the new one. nullptr: back to the default.
    static void UseDevice(std::unique_ptr<AudioDevice> device);
    // Opens the SDL2_mixer device on the given driver ("" = SDL's choice) and uses it; throws
    // std::runtime_error with SDL's reason when it cannot open.
    static void UseSdlDevice(const std::string& driver = "");
    static VoiceId NewVoiceId();
};

}  // namespace vessa
