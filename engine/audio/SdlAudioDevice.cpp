#include "engine/audio/SdlAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include "engine/audio/AudioClip.h"
#include "engine/core/Debug.h"

namespace vessa {
namespace {
bool gOpen = false;
}

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(const std::string& driver, int frequency, int channels) {
    if (gOpen) throw std::runtime_error("the SDL sound device is already open");
    // A driver asked for by name wins over SDL_AUDIODRIVER; "" leaves the choice to SDL.
    if (!driver.empty()) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver.c_str(), SDL_HINT_OVERRIDE);
    int started = SDL_InitSubSystem(SDL_INIT_AUDIO);
    if (!driver.empty()) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (started != 0)
        throw std::runtime_error("SDL audio" + (driver.empty() ? std::string() : " driver \"" + driver + "\"") +
                                 " cannot start: " + SDL_GetError());
    if (Mix_OpenAudio(frequency, AUDIO_S16SYS, channels, 1024) != 0) {
        std::string why = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        throw std::runtime_error("the SDL sound device cannot open: " + why);
    }
    std::unique_ptr<SdlAudioDevice> d(new SdlAudioDevice());
    int freq = 0, chans = 0;
    Uint16 fmt = 0;
    Mix_QuerySpec(&freq, &fmt, &chans);
    d->frequency_ = freq;
    d->channels_ = chans;
    d->format_ = fmt;
    d->frameBytes_ = chans * int(SDL_AUDIO_BITSIZE(fmt) / 8);
    const char* name = SDL_GetCurrentAudioDriver();
    d->driver_ = name ? name : "";
    d->mixerChannels_ = Mix_AllocateChannels(16);
    d->owner_.assign(size_t(d->mixerChannels_), 0);
    gOpen = true;
    return d;
}

SdlAudioDevice::~SdlAudioDevice() {
    Mix_HaltChannel(-1);
    for (auto& [id, v] : voices_) Release(v);
    voices_.clear();
    buffers_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    gOpen = false;
}

namespace {
// Clips longer than this (in source frames) are converted on a worker thread: resampling minutes
// of music would stall the frame that starts it.
constexpr int kInlineFrames = 44100;

// `src` (interleaved floats, `srcChannels` wide, at `sourceRate`) in the device's format, cut to
// whole frames; throws std::runtime_error naming `name` when SDL cannot convert it.
std::vector<uint8_t> ConvertSamples(const std::vector<float>& src, int srcChannels, int sourceRate, uint16_t format,
                                    int channels, int frequency, int frameBytes, const std::string& name) {
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_F32SYS, Uint8(srcChannels), sourceRate, format, Uint8(channels), frequency) < 0)
        throw std::runtime_error("clip \"" + name + "\" cannot be converted: " + SDL_GetError());
    size_t inBytes = src.size() * sizeof(float);
    std::vector<uint8_t> work(inBytes * size_t(std::max(cvt.len_mult, 1)) + 64);
    std::memcpy(work.data(), src.data(), inBytes);
    if (cvt.needed) {
        cvt.buf = work.data();
        cvt.len = int(inBytes);
        if (SDL_ConvertAudio(&cvt) != 0)
            throw std::runtime_error("clip \"" + name + "\" cannot be converted: " + SDL_GetError());
        work.resize(size_t(cvt.len_cvt));
    } else {
        work.resize(inBytes);
    }
    work.resize(work.size() / size_t(frameBytes) * size_t(frameBytes));
    return work;
}
}  // namespace

bool SdlAudioDevice::Buffer::Ready() {
    if (!job.valid()) return true;
    if (job.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
    try {
        bytes = job.get();
    } catch (const std::exception& e) {
        Debug::LogError(e.what());  // the voice stays silent
        bytes.clear();
    }
    return true;
}

std::shared_ptr<SdlAudioDevice::Buffer> SdlAudioDevice::Convert(const std::shared_ptr<const AudioClip>& clip, int sourceRate) {
    auto key = std::make_pair(clip.get(), sourceRate);
    if (auto it = buffers_.find(key); it != buffers_.end()) {
        if (it->second->clip.lock() == clip) return it->second;
        buffers_.erase(it);  // a new clip at the address of a freed one
    }
    // SDL converts mono and stereo (and 4/6/8 channels); other layouts are mixed down to mono first.
    std::vector<float> mono;
    const std::vector<float>* src = &clip->data();
    int srcChannels = clip->channels();
    if (srcChannels == 3 || srcChannels == 5 || srcChannels == 7) {
        mono.resize(size_t(clip->samples()));
        for (size_t i = 0; i < mono.size(); ++i) {
            float s = 0;
            for (int c = 0; c < srcChannels; ++c) s += clip->data()[i * size_t(srcChannels) + size_t(c)];
            mono[i] = s / float(srcChannels);
        }
        src = &mono;
        srcChannels = 1;
    }
    auto buf = std::make_shared<Buffer>();
    buf->clip = clip;
    if (clip->samples() > kInlineFrames) {
        // The worker converts its own copy: the clip may change while it runs.
        buf->job = std::async(std::launch::async, [src = *src, srcChannels, sourceRate, format = format_,
                                                   channels = channels_, frequency = frequency_,
                                                   frameBytes = frameBytes_, name = clip->name()] {
            return ConvertSamples(src, srcChannels, sourceRate, format, channels, frequency, frameBytes, name);
        });
    } else {
        buf->bytes = ConvertSamples(*src, srcChannels, sourceRate, format_, channels_, frequency_, frameBytes_, clip->name());
    }
    buffers_[key] = buf;
    return buf;
}

int SdlAudioDevice::Play(VoiceId id, Mix_Chunk* chunk, int loops, float volume, int channel) {
    // A channel belongs to one voice until the voice is released, so a voice that has gone quiet
    // on its own never has its channel taken (and later halted) under another.
    if (channel < 0) {
        auto free = std::find(owner_.begin(), owner_.end(), VoiceId(0));
        if (free == owner_.end()) {
            mixerChannels_ = Mix_AllocateChannels(mixerChannels_ * 2);
            owner_.resize(size_t(mixerChannels_), 0);
            free = std::find(owner_.begin(), owner_.end(), VoiceId(0));
            if (free == owner_.end()) return -1;
        }
        channel = int(free - owner_.begin());
    }
    // The volume goes first: the mixer thread may render the channel as soon as it starts.
    Mix_Volume(channel, int(std::lround(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME)));
    if (Mix_PlayChannel(channel, chunk, loops) < 0) return -1;
    owner_[size_t(channel)] = id;
    return channel;
}

void SdlAudioDevice::Start(VoiceId id, const std::shared_ptr<const AudioClip>& clip, const VoiceParams& params) {
    Stop(id);
    Voice v;
    v.loop = params.loop;
    v.volume = params.volume;
    if (!clip || clip->samples() == 0 || clip->frequency() <= 0 || params.pitch < 0.01f) {
        voices_[id] = std::move(v);  // silent: nothing to render
        return;
    }
    int rate = std::max(1, int(std::lround(double(clip->frequency()) * params.pitch)));
    v.buffer = Convert(clip, rate);
    v.startFrame = std::max(0.0, params.offset * clip->frequency() * double(frequency_) / rate);
    Voice& placed = voices_[id] = std::move(v);
    if (placed.buffer->Ready()) Begin(id, placed);
    else placed.pending = true;  // Update starts it once its conversion is done
}

void SdlAudioDevice::Begin(VoiceId id, Voice& v) {
    v.pending = false;
    auto& bytes = v.buffer->bytes;
    if (bytes.empty()) return;
    size_t off = std::min(bytes.size(), size_t(v.startFrame) * size_t(frameBytes_));
    v.full = Mix_QuickLoad_RAW(bytes.data(), Uint32(bytes.size()));
    if (off == 0) {
        v.chunk = v.full;
    } else if (off < bytes.size()) {
        v.chunk = Mix_QuickLoad_RAW(bytes.data() + off, Uint32(bytes.size() - off));
    }
    if (v.chunk) {
        v.channel = Play(id, v.chunk, v.loop && v.chunk == v.full ? -1 : 0, v.volume);
        if (v.channel >= 0 && v.paused) Mix_Pause(v.channel);
    }
}

void SdlAudioDevice::Release(Voice& v) {
    if (v.channel >= 0) {
        Mix_HaltChannel(v.channel);
        owner_[size_t(v.channel)] = 0;
    }
    v.channel = -1;
    if (v.chunk && v.chunk != v.full) Mix_FreeChunk(v.chunk);  // views: frees the header only
    if (v.full) Mix_FreeChunk(v.full);
    v.chunk = v.full = nullptr;
    v.buffer.reset();
}

void SdlAudioDevice::Stop(VoiceId id) {
    auto it = voices_.find(id);
    if (it == voices_.end()) return;
    Release(it->second);
    voices_.erase(it);
}

void SdlAudioDevice::Finish(VoiceId id) {
    auto it = voices_.find(id);
    if (it == voices_.end()) return;
    it->second.finishing = true;
    it->second.loop = false;
}

void SdlAudioDevice::SetPaused(VoiceId id, bool paused) {
    auto it = voices_.find(id);
    if (it == voices_.end()) return;
    it->second.paused = paused;
    if (it->second.channel < 0) return;
    if (paused) Mix_Pause(it->second.channel);
    else Mix_Resume(it->second.channel);
}

void SdlAudioDevice::SetVolume(VoiceId id, float volume) {
    auto it = voices_.find(id);
    if (it == voices_.end()) return;
    it->second.volume = volume;
    if (it->second.channel >= 0)
        Mix_Volume(it->second.channel, int(std::lround(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME)));
}

void SdlAudioDevice::SetLoop(VoiceId id, bool loop, double remaining) {
    auto it = voices_.find(id);
    if (it == voices_.end()) return;
    Voice& v = it->second;
    v.loop = loop;
    if (v.channel < 0) return;
    // A channel already looping ends where the clip's current pass ends; a channel playing once is
    // restarted looping by Update when it ends.
    if (!loop) Mix_ExpireChannel(v.channel, std::max(1, int(std::lround(remaining * 1000.0))));
    else Mix_ExpireChannel(v.channel, 0);
}

void SdlAudioDevice::Update() {
    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& v = it->second;
        if (v.pending) {
            if (v.finishing) {
                it = voices_.erase(it);
                continue;
            }
            if (!v.buffer->Ready()) {
                ++it;
                continue;
            }
            Begin(it->first, v);
        }
        bool sounding = v.channel >= 0 && Mix_Playing(v.channel);
        if (!sounding && v.loop && v.full && !v.paused) {
            // The first pass (from an offset, or before the loop was set) ended: loop the whole clip.
            if (v.chunk && v.chunk != v.full) Mix_FreeChunk(v.chunk);
            v.chunk = v.full;
            int ch = v.channel;
            if (ch >= 0) owner_[size_t(ch)] = 0;
            v.channel = Play(it->first, v.full, -1, v.volume, ch);
        } else if (!sounding && v.finishing) {
            Release(v);
            it = voices_.erase(it);
            continue;
        }
        ++it;
    }
    // Drop conversions of clips that are gone and that no voice plays.
    std::erase_if(buffers_, [](auto& e) { return e.second.use_count() == 1 && e.second->clip.expired(); });
}

bool SdlAudioDevice::HasVoice(VoiceId id) const {
    auto it = voices_.find(id);
    return it != voices_.end() && (it->second.pending || (it->second.channel >= 0 && Mix_Playing(it->second.channel)));
}

size_t SdlAudioDevice::VoiceCount() const {
    size_t n = 0;
    for (auto& [id, v] : voices_)
        if (v.pending || (v.channel >= 0 && Mix_Playing(v.channel))) ++n;
    return n;
}

}  // namespace vessa
