/*
 * Turns WAV and Ogg Vorbis bytes into interleaved float samples. A WAV file's chunks are checked
 * first, which gives the clip's length without touching its samples. Decode converts them at once,
 * while FromFile parks a WAV file's bytes in pending_ until data, GetData or SetData first needs
 * them. Ogg data is decoded while loading in both cases. Until ConvertPending has run, samples_
 * and channels_ are right but data_ is empty, so code that reads data_ must check pending_ first.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace vessa {
namespace {

uint32_t U32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }
uint16_t U16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }

[[noreturn]] void Damaged(const std::string& source, const std::string& why) {
    throw AssetError("audio file \"" + source + "\" is damaged or not supported: " + why);
}

// Reads one sample of one channel. Format 3 is floating point and anything else is treated as
// integer PCM; ReadWavLayout has already limited the format and bit depth to those handled here.
float SampleAt(const uint8_t* p, int format, int bits) {
    if (format == 3) {
        if (bits == 32) {
            float f;
            // Samples can start at any byte offset in the file, so the bytes are copied rather
            // than read through a cast pointer.
            std::memcpy(&f, p, 4);
            return f;
        }
        double d;
        std::memcpy(&d, p, 8);
        return float(d);
    }
    switch (bits) {
    // 8-bit WAV samples are unsigned with silence at 128: 0 gives -1, 128 gives 0 and 255 gives
    // about 0.992.
    case 8: return (float(p[0]) - 128.f) / 128.f;
    case 16: return float(int16_t(U16(p))) / 32768.f;
    case 24: {
        // The three bytes go into the top of the word so that shifting back down carries the sign
        // along: FF FF FF becomes 0xFFFFFF00, then -1, not 16777215.
        int32_t v = int32_t(uint32_t(p[0]) << 8 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 24) >> 8;
        return float(v) / 8388608.f;
    }
    default: return float(double(int32_t(U32(p))) / 2147483648.0);
    }
}

// Where a WAV file's samples lie and how they are stored; the header is checked in full.
struct WavLayout {
    int channels = 0, frequency = 0, format = 0, bits = 0;
    size_t frames = 0;
    size_t offset = 0;  // of the first sample
};

// Walks the chunks that follow the 12-byte RIFF header and returns at the first data chunk, so a
// format chunk has to come before it. Chunks of other kinds are skipped. The RIFF and WAVE tags
// are not checked here: callers use IsWav first.
WavLayout ReadWavLayout(std::span<const uint8_t> b, const std::string& source) {
    if (b.size() < 12) Damaged(source, "the RIFF header is cut short");
    size_t pos = 12;
    bool haveFmt = false;
    int format = 0, bits = 0, blockAlign = 0, channels = 0, frequency = 0;
    while (pos + 8 <= b.size()) {
        const uint8_t* h = b.data() + pos;
        uint32_t size = U32(h + 4);
        const uint8_t* body = h + 8;
        size_t avail = b.size() - pos - 8;
        if (!std::memcmp(h, "fmt ", 4)) {
            if (size < 16 || size > avail) Damaged(source, "the format chunk is cut short");
            format = U16(body);
            channels = U16(body + 2);
            // A rate above the int range turns negative here and is then refused by the range
            // check in the data branch.
            frequency = int(U32(body + 4));
            blockAlign = U16(body + 12);
            bits = U16(body + 14);
            // An extensible header holds the real format code in the first two bytes of its
            // sub-format field, at offset 24, hence the minimum of 26 bytes.
            if (format == 0xFFFE) {
                if (size < 26) Damaged(source, "the extensible format chunk is cut short");
                format = U16(body + 24);
            }
            haveFmt = true;
        } else if (!std::memcmp(h, "data", 4)) {
            if (!haveFmt) Damaged(source, "the data chunk comes before the format chunk");
            if (format != 1 && format != 3) Damaged(source, "sample format " + std::to_string(format) + " (only PCM and float)");
            bool bitsOk = format == 1 ? (bits == 8 || bits == 16 || bits == 24 || bits == 32) : (bits == 32 || bits == 64);
            if (!bitsOk) Damaged(source, std::to_string(bits) + "-bit samples");
            if (channels < 1 || channels > 8) Damaged(source, std::to_string(channels) + " channels");
            if (frequency < 1000 || frequency > 384000) Damaged(source, "sample rate " + std::to_string(frequency));
            // This also guarantees a block size above zero for the division below. Stereo 16-bit
            // must give 2 * 16 / 8 = 4.
            if (blockAlign != channels * bits / 8) Damaged(source, "block size does not match the format");
            if (size > avail) Damaged(source, "the data chunk is cut short");
            // An incomplete last frame is dropped: 10 bytes with a block size of 4 give 2 frames.
            size_t frames = size / size_t(blockAlign);
            if (frames > size_t(std::numeric_limits<int>::max())) Damaged(source, "too long");
            return WavLayout{channels, frequency, format, bits, frames, pos + 8};
        }
        // Chunks are padded to an even length and the pad byte is not counted in the size: a
        // 5-byte chunk moves the position by 8 + 5 + 1 = 14. A size reaching past the end of the
        // file ends the loop, and the error below is thrown.
        pos += 8 + size_t(size) + (size & 1);
    }
    Damaged(source, haveFmt ? "no data chunk" : "no format chunk");
}

// The size of `out` decides how many samples are read, so the caller must size it to frames *
// channels from the checked layout; nothing here checks the end of `body`.
void ConvertWav(const uint8_t* body, int format, int bits, std::vector<float>& out) {
    int bytes = bits / 8;
    for (size_t i = 0; i < out.size(); ++i) out[i] = SampleAt(body + i * size_t(bytes), format, bits);
}

bool IsWav(std::span<const uint8_t> bytes) {
    return bytes.size() >= 12 && !std::memcmp(bytes.data(), "RIFF", 4) && !std::memcmp(bytes.data() + 8, "WAVE", 4);
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int lengthSamples, int channels, int frequency) {
    if (lengthSamples < 0 || channels < 1 || frequency < 1)
        throw std::invalid_argument("AudioClip::Create: length, channels and frequency must be positive");
    auto clip = std::make_shared<AudioClip>();
    clip->SetName(std::move(name));
    clip->samples_ = lengthSamples;
    clip->channels_ = channels;
    clip->frequency_ = frequency;
    clip->data_.assign(size_t(lengthSamples) * size_t(channels), 0.f);
    return clip;
}

// Does not fill data_ with zeros as Create does, since the samples would be overwritten anyway or
// may never be needed.
std::shared_ptr<AudioClip> AudioClip::WavClip(int frames, int channels, int frequency) {
    auto clip = std::make_shared<AudioClip>();
    clip->SetName("");
    clip->samples_ = frames;
    clip->channels_ = channels;
    clip->frequency_ = frequency;
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::Decode(std::span<const uint8_t> bytes, const std::string& source) {
    if (IsWav(bytes)) {
        const WavLayout w = ReadWavLayout(bytes, source);
        auto clip = WavClip(int(w.frames), w.channels, w.frequency);
        clip->data_.resize(w.frames * size_t(w.channels));
        ConvertWav(bytes.data() + w.offset, w.format, w.bits, clip->data_);
        return clip;
    }
    if (bytes.size() >= 4 && !std::memcmp(bytes.data(), "OggS", 4)) {
        if (bytes.size() > size_t(std::numeric_limits<int>::max())) Damaged(source, "too long");
        int channels = 0, rate = 0;
        short* pcm = nullptr;
        // Returns frames per channel, with `pcm` allocated by malloc. The buffer is therefore
        // released with std::free, and before Damaged throws on the failure paths.
        int frames = stb_vorbis_decode_memory(bytes.data(), int(bytes.size()), &channels, &rate, &pcm);
        if (frames < 0 || !pcm) {
            std::free(pcm);
            Damaged(source, "the Ogg Vorbis stream cannot be decoded");
        }
        if (channels < 1 || channels > 8 || rate < 1000) {
            std::free(pcm);
            Damaged(source, "unsupported Ogg Vorbis layout");
        }
        auto clip = Create("", frames, channels, rate);
        for (size_t i = 0; i < clip->data_.size(); ++i) clip->data_[i] = float(pcm[i]) / 32768.f;
        std::free(pcm);
        return clip;
    }
    Damaged(source, "neither a WAV nor an Ogg Vorbis file");
}

std::shared_ptr<AudioClip> AudioClip::FromFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw AssetError("audio file \"" + path + "\" is missing or unreadable");
    std::vector<uint8_t> bytes;
    constexpr size_t kChunk = 1 << 16;
    // Reads 64 KiB at a time until a read comes back short. A file of 100000 bytes takes reads of
    // 65536 and 34464; one of exactly 65536 needs a second read that returns 0.
    for (std::streamsize got = kChunk; got == std::streamsize(kChunk);) {
        const size_t had = bytes.size();
        bytes.resize(had + kChunk);
        got = in.rdbuf()->sgetn(reinterpret_cast<char*>(bytes.data() + had), std::streamsize(kChunk));
        bytes.resize(had + size_t(std::max<std::streamsize>(got, 0)));
    }
    std::shared_ptr<AudioClip> clip;
    if (IsWav(bytes)) {
        const WavLayout w = ReadWavLayout(bytes, path);
        clip = WavClip(int(w.frames), w.channels, w.frequency);
        // The layout holds an offset into the file, not a pointer, so it stays valid when the
        // bytes are moved.
        clip->pending_ = std::make_unique<PendingSamples>(PendingSamples{std::move(bytes), w.offset, w.format, w.bits});
    } else {
        clip = Decode(bytes, path);
    }
    // The clip is named after the file without folder or extension: "sounds/hit.wav" gives "hit".
    clip->SetName(std::filesystem::path(path).stem().string());
    return clip;
}

// Requires pending_ to be set. Moving it into a local marks the clip as converted, so later reads
// skip this, and frees the file's bytes on return.
void AudioClip::ConvertPending() const {
    std::unique_ptr<PendingSamples> p = std::move(pending_);
    data_.resize(size_t(samples_) * size_t(channels_));
    ConvertWav(p->bytes.data() + p->offset, p->format, p->bits, data_);
}

// The offset counts frames while the span counts floats. For a stereo clip of 100 frames, offset
// 90 starts at float 180 and leaves room for 20. An offset equal to the length is valid only with
// an empty span. Nothing is copied when the range does not fit.
bool AudioClip::GetData(std::span<float> out, int offsetSamples) const {
    if (pending_) ConvertPending();
    if (offsetSamples < 0 || offsetSamples > samples_) return false;
    size_t start = size_t(offsetSamples) * size_t(channels_);
    if (out.size() > data_.size() - start) return false;
    std::copy_n(data_.begin() + std::ptrdiff_t(start), out.size(), out.begin());
    return true;
}

bool AudioClip::SetData(std::span<const float> in, int offsetSamples) {
    // Pending samples must be converted before writing, or the later conversion would overwrite
    // what was set here.
    if (pending_) ConvertPending();
    if (offsetSamples < 0 || offsetSamples > samples_) return false;
    size_t start = size_t(offsetSamples) * size_t(channels_);
    if (in.size() > data_.size() - start) return false;
    std::copy(in.begin(), in.end(), data_.begin() + std::ptrdiff_t(start));
    return true;
}

namespace {
[[maybe_unused]] const bool kAudioKindRegistered = [] {
    Assets::RegisterKind("audio", [](const std::string& file, const std::string& address) -> std::shared_ptr<Asset> {
        try {
            return AudioClip::FromFile(file);
        } catch (const AssetError& e) {
            // FromFile's message names only the path, so the address the asset was asked for is
            // added.
            throw AssetError("asset \"" + address + "\": " + e.what());
        }
    });
    return true;
}();
}  // namespace

}  // namespace vessa
