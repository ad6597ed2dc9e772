#pragma once
// Decoded sound: interleaved float samples in [-1, 1] with their rate and channel count, so the
// length is known without a sound device. Loaded from WAV (PCM 8/16/24/32-bit, float) or Ogg
// Vorbis files through the asset kind "audio".
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"

namespace vessa {

class AudioClip : public Asset {
public:
    // A silent clip of `lengthSamples` sample frames.
    static std::shared_ptr<AudioClip> Create(std::string name, int lengthSamples, int channels, int frequency);
    // Decodes a WAV or Ogg Vorbis file in memory; `source` names it in errors.
    static std::shared_ptr<AudioClip> Decode(std::span<const uint8_t> bytes, const std::string& source);
    // Reads and decodes a file; throws AssetError naming the file.
    static std::shared_ptr<AudioClip> FromFile(const std::string& path);

    float length() const { return frequency_ > 0 ? float(double(samples_) / frequency_) : 0.f; }
    double lengthAsDouble() const { return frequency_ > 0 ? double(samples_) / frequency_ : 0.0; }
    int samples() const { return samples_; }  // sample frames per channel
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }
    // Interleaved samples, channels() per frame.
    const std::vector<float>& data() const {
        if (pending_) ConvertPending();
        return data_;
    }
    // Copies samples from frame `offsetSamples` on into `out` (interleaved); false when out of range.
    bool GetData(std::span<float> out, int offsetSamples) const;
    bool SetData(std::span<const float> in, int offsetSamples);

private:
    // WAV samples of a file, converted to floats on their first read: a headless run loads every
    // sound but plays none, and the length is known from the header alone.
    struct PendingSamples {
        std::vector<uint8_t> bytes;
        size_t offset = 0;
        int format = 0, bits = 0;
    };
    void ConvertPending() const;
    // A clip of a WAV file's layout, without its samples: the caller converts them or keeps the
    // file's bytes for later.
    static std::shared_ptr<AudioClip> WavClip(int frames, int channels, int frequency);

    int samples_ = 0, channels_ = 1, frequency_ = 44100;
    mutable std::vector<float> data_;
    mutable std::unique_ptr<PendingSamples> pending_;
};

}  // namespace vessa
