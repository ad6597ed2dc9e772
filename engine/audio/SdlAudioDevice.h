#pragma once
// The SDL2_mixer device: each voice (a source's clip, each one-shot) gets a mixer channel that
// plays the clip converted to the device's format, at the voice's volume; looping voices loop on
// their channel; pitch is rendered by resampling; long clips are converted on a worker thread and their voices
// start once it is done. Only one can be open at a time.
#include <future>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"

struct Mix_Chunk;

namespace vessa {

class SdlAudioDevice : public AudioDevice {
public:
    // Opens the sound output through SDL's `driver` ("" = SDL_AUDIODRIVER or SDL's choice);
    // throws std::runtime_error with SDL's reason.
    static std::unique_ptr<SdlAudioDevice> Open(const std::string& driver, int frequency = 44100, int channels = 2);
    ~SdlAudioDevice() override;

    std::string name() const override { return "sdl:" + driver_; }
    void Start(VoiceId id, const std::shared_ptr<const AudioClip>& clip, const VoiceParams& params) override;
    void Stop(VoiceId id) override;
    void Finish(VoiceId id) override;
    void SetPaused(VoiceId id, bool paused) override;
    void SetVolume(VoiceId id, float volume) override;
    void SetLoop(VoiceId id, bool loop, double remaining) override;
    void Update() override;
    bool HasVoice(VoiceId id) const override;
    size_t VoiceCount() const override;

    int frequency() const { return frequency_; }
    int outputChannels() const { return channels_; }
    const std::string& driver() const { return driver_; }
    int mixerChannels() const { return mixerChannels_; }

private:
    SdlAudioDevice() = default;
    struct Buffer {
        std::weak_ptr<const AudioClip> clip;
        std::vector<uint8_t> bytes;  // the clip in the device's format
        std::future<std::vector<uint8_t>> job;  // a long clip's conversion on a worker thread
        // Whether `bytes` is final; takes over a finished worker's result.
        bool Ready();
    };
    struct Voice {
        int channel = -1;
        std::shared_ptr<Buffer> buffer;
        Mix_Chunk* chunk = nullptr;  // what the channel plays (a view into buffer)
        Mix_Chunk* full = nullptr;   // the whole clip, for loops after a start past 0
        bool loop = false;
        bool finishing = false;      // ended on the frame clock; freed when the channel falls silent
        bool paused = false;
        bool pending = false;        // waits for its buffer's conversion
        double startFrame = 0;       // where it starts, in device frames
        float volume = 1;
    };
    std::shared_ptr<Buffer> Convert(const std::shared_ptr<const AudioClip>& clip, int sourceRate);
    // Starts `chunk` on `channel` (-1: a free one) at `volume`; the channel, or -1.
    int Play(VoiceId id, Mix_Chunk* chunk, int loops, float volume, int channel = -1);
    void Release(Voice& v);
    // Starts the channel of `v`, whose buffer is converted.
    void Begin(VoiceId id, Voice& v);

    std::string driver_;
    int frequency_ = 0, channels_ = 0, frameBytes_ = 0, mixerChannels_ = 0;
    uint16_t format_ = 0;
    std::map<VoiceId, Voice> voices_;
    std::vector<VoiceId> owner_;  // per mixer channel: the voice holding it, 0 when free
    std::map<std::pair<const AudioClip*, int>, std::shared_ptr<Buffer>> buffers_;
};

}  // namespace vessa
