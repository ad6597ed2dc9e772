/*
 * Turns an audio file on disk into a clip held fully in memory. TypeOf reads the type from a URL's
 * extension, and Load picks the decoder from the type it is given, not from the path. MPEG data is
 * decoded here to float samples, while WAV bytes go to the engine; every failure on the MPEG path
 * leaves as an exception.
 */
#include "sdk/backends/h5audio/H5AudioClipDecoder.h"

#include <mpg123.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "engine/storage/Storage.h"

namespace Ostra {

namespace {

// Keeps the dot and ignores one that lies before the last separator: "a/Song.MP3" gives ".mp3",
// but "a.b/song" gives an empty string.
std::string Extension(const std::string& url) {
    auto dot = url.find_last_of('.');
    auto sep = url.find_last_of("/\\");
    if (dot == std::string::npos || (sep != std::string::npos && sep > dot)) return "";
    std::string ext = url.substr(dot);
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which
    // plain char can hold for non-ASCII bytes.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return ext;
}

// Owns the decoder handle, so each throw in DecodeMpeg still closes and frees it.
struct Mpg123 {
    mpg123_handle* h = nullptr;
    ~Mpg123() {
        if (h) {
            mpg123_close(h);
            mpg123_delete(h);
        }
    }
};

std::shared_ptr<vessa::AudioClip> DecodeMpeg(const std::string& path, const std::string& name) {
    int err = MPG123_OK;
    Mpg123 m;
    m.h = mpg123_new(nullptr, &err);
    if (!m.h) throw std::runtime_error(std::string("mpg123: ") + mpg123_plain_strerror(err));
    mpg123_param(m.h, MPG123_ADD_FLAGS, MPG123_QUIET, 0);
    // All output formats are cleared, then only 32-bit float is allowed at each supported rate.
    // The read loop depends on this, because it treats the decoded bytes as floats.
    mpg123_format_none(m.h);
    const long* rates = nullptr;
    size_t count = 0;
    mpg123_rates(&rates, &count);
    for (size_t i = 0; i < count; ++i) mpg123_format(m.h, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_FLOAT_32);
    if (mpg123_open(m.h, path.c_str()) != MPG123_OK) throw std::runtime_error(mpg123_strerror(m.h));
    long rate = 0;
    int channels = 0, encoding = 0;
    if (mpg123_getformat(m.h, &rate, &channels, &encoding) != MPG123_OK || channels < 1)
        throw std::runtime_error(std::string("not MPEG audio: ") + mpg123_strerror(m.h));
    std::vector<float> samples;
    std::vector<float> buffer(16384);
    for (;;) {
        size_t done = 0;
        // Both sizes are in bytes: the buffer offers 65536, and a done of 4096 means 1024 samples.
        int r = mpg123_read(m.h, reinterpret_cast<unsigned char*>(buffer.data()), buffer.size() * sizeof(float), &done);
        // Samples are appended before the status is checked, so data delivered along with the
        // final status is kept.
        samples.insert(samples.end(), buffer.begin(), buffer.begin() + long(done / sizeof(float)));
        if (r == MPG123_DONE) break;
        // MPG123_NEW_FORMAT only announces a format, so reading goes on.
        if (r != MPG123_OK && r != MPG123_NEW_FORMAT) throw std::runtime_error(mpg123_strerror(m.h));
    }
    // A frame holds one sample per channel: 88200 stereo samples make 44100 frames.
    int frames = int(samples.size() / size_t(channels));
    if (frames == 0) throw std::runtime_error("no MPEG audio frames");
    auto clip = vessa::AudioClip::Create(name, frames, channels, int(rate));
    clip->SetData(std::span<const float>(samples.data(), size_t(frames) * size_t(channels)), 0);
    return clip;
}

}  // namespace

H5AudioType H5AudioClipDecoder::TypeOf(const std::string& url) {
    std::string ext = Extension(url);
    if (ext == ".mp3") return H5AudioType::MPEG;
    if (ext == ".wav") return H5AudioType::WAV;
    if (ext == ".aac") return H5AudioType::AAC;
    return H5AudioType::Unknown;
}

std::shared_ptr<vessa::AudioClip> H5AudioClipDecoder::Load(const std::string& path, H5AudioType type,
                                                           const std::string& name) {
    switch (type) {
        case H5AudioType::MPEG: return DecodeMpeg(path, name);
        case H5AudioType::WAV: {
            auto bytes = vessa::File::ReadAllBytes(path);
            return vessa::AudioClip::Decode(bytes, name);
        }
        case H5AudioType::AAC: throw std::runtime_error("AAC needs the platform's audio-queue decoder, absent here");
        case H5AudioType::Unknown: break;
    }
    throw std::runtime_error("只支持格式：mp3,wav,aac");
}

}  // namespace Ostra
