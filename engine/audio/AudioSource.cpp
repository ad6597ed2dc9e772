/*
 * Plays clips on a timeline moved by the engine's end-of-frame hook rather than by the device. A
 * source has one main sound, which is stopped, delayed or playing, and a list of one-shots, each
 * with its own voice id. The control methods change this state and pass the change to
 * Audio::device; AdvanceAll then calls Advance on the sounding sources and updates the device. Two
 * shared lists hold the registered sources and the sounding ones among them, so code that changes
 * state_ or oneShots_ must call NoteSounding afterwards.
 */
#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistration.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Figment.h"
#include "engine/core/Time.h"

namespace vessa {
namespace {

constexpr double kEndTolerance = 1e-3;  // sample frames: float frame times must not leave a clip a hair short
// In seconds: a delay with no more than this left counts as over.
constexpr double kDelayTolerance = 1e-6;

struct Registry {
    std::vector<AudioSource*> sources;
    // The registered sources that are playing, waiting to play or have one-shots, in creation
    // order: the frame hook moves these on and steps over the silent rest.
    std::vector<AudioSource*> sounding;
};
Registry& R() {
    static Registry* r = new Registry;  // never destroyed: sources may outlive static destruction
    return *r;
}

[[maybe_unused]] const bool kFrameHook = [] {
    Engine::AddHook(Hook::EndOfFrame, [] { AudioSource::AdvanceAll(double(Time::unscaledDeltaTime())); });
    return true;
}();

}  // namespace

AudioSource::~AudioSource() { Unregister(); }

// Brings this source's place in the sounding list in line with its state, and does nothing if it
// already is. An unregistered source is kept out even while it plays.
void AudioSource::NoteSounding() {
    const bool on = slot_ != SIZE_MAX && (state_ != State::Stopped || !oneShots_.empty());
    if (on == sounding_) return;
    sounding_ = on;
    auto& v = R().sounding;
    if (on) {
        auto later = [](size_t slot, const AudioSource* s) { return slot < s->slot_; };
        // Slots follow creation order, so inserting by slot keeps the list sorted: with slots 1, 4
        // and 7 present, slot 5 goes in before 7.
        v.insert(std::upper_bound(v.begin(), v.end(), slot_, later), this);
    } else {
        v.erase(std::find(v.begin(), v.end(), this));
    }
}

void AudioSource::Register() {
    if (slot_ != SIZE_MAX) return;
    slot_ = R().sources.size();
    R().sources.push_back(this);
    // Picks up a source that began to sound before it was registered.
    NoteSounding();
}

// Can be called twice, as happens when OnDestroy is followed by the destructor.
void AudioSource::Unregister() {
    if (slot_ == SIZE_MAX) return;
    if (sounding_) {
        auto& s = R().sounding;
        s.erase(std::find(s.begin(), s.end(), this));
        sounding_ = false;
    }
    auto& v = R().sources;
    // Keep creation order: the frame hook walks sources in the order they were made.
    v.erase(v.begin() + std::ptrdiff_t(slot_));
    // slot_ must equal the index in `sources`. Removing slot 2 of five turns slots 3 and 4 into 2
    // and 3, which leaves the order of the sounding list intact.
    for (size_t i = slot_; i < v.size(); ++i) v[i]->slot_ = i;
    slot_ = SIZE_MAX;
}

void AudioSource::Awake() {
    // The field list at the end binds these members directly, past the setters and their limits,
    // so the limits are applied here.
    volume_ = std::clamp(volume_, 0.f, 1.f);
    pitch_ = std::clamp(pitch_, 0.f, 3.f);
    Register();
}

void AudioSource::OnEnable() {
    if (playOnAwake_ && clip()) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() {
    Stop();
    Unregister();
}

const std::shared_ptr<AudioClip>& AudioSource::clip() const {
    if (!clipResolved_) {
        // Set before loading, so a clip that fails to load is reported once and then stays null
        // instead of being tried on each call.
        clipResolved_ = true;
        if (!clipRef_.empty()) {
            try {
                clip_ = Assets::LoadNow<AudioClip>(clipRef_.address());
            } catch (const std::exception& e) {
                Debug::LogError("audio source \"" + name() + "\": " + e.what());
            }
        }
    }
    return clip_;
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> c) {
    // Keeps clip() from later loading the referenced asset over the clip given here.
    clipResolved_ = true;
    if (c == clip_) return;
    if (state_ != State::Stopped) EndMain(false);
    // A stopped source may hold a start position from SetTime, which was meant for the old clip.
    position_ = 0;
    clip_ = std::move(c);
    clipRef_.Set(clip_ ? clip_->address() : "");
}

void AudioSource::SetVolume(float v) {
    // std::clamp lets NaN through, so it is turned into silence first.
    volume_ = std::clamp(std::isnan(v) ? 0.f : v, 0.f, 1.f);
    auto& d = Audio::device();
    // A delayed sound has no voice yet; StartMain reads the volume when it begins.
    if (state_ == State::Playing) d.SetVolume(voice_, Effective(1));
    for (auto& s : oneShots_) d.SetVolume(s.voice, Effective(s.scale));
}

void AudioSource::SetMute(bool on) {
    if (mute_ == on) return;
    mute_ = on;
    // The volume itself is unchanged; the call makes every active voice receive its new effective
    // volume.
    SetVolume(volume_);
}

void AudioSource::SetPitch(float p) {
    p = std::clamp(std::isnan(p) ? 1.f : p, 0.f, 3.f);
    if (p == pitch_) return;
    pitch_ = p;
    if (state_ == State::Playing) {  // the device renders the new rate from where the clip is
        Audio::device().Stop(voice_);
        StartMain(position_);
    }
}

void AudioSource::SetLoop(bool on) {
    if (loop_ == on) return;
    loop_ = on;
    if (state_ == State::Playing) {
        // Clip frames played per second of real time. With 48000 Hz, pitch 2 and 48000 frames
        // left, the pass ends in 48000 / 96000 = 0.5 s. The lower bound on pitch avoids a division
        // by zero at pitch 0.
        double rate = double(clip_->frequency()) * std::max(pitch_, 1e-3f);
        Audio::device().SetLoop(voice_, on, (double(clip_->samples()) - position_) / rate);
    }
}

// A source waiting out its delay counts as playing.
bool AudioSource::isPlaying() const { return !paused_ && (state_ != State::Stopped || !oneShots_.empty()); }

// Uses clip_ rather than clip(), so asking for the time does not load the clip; it reads 0 until
// then.
float AudioSource::time() const {
    return clip_ && clip_->frequency() > 0 ? float(position_ / clip_->frequency()) : 0.f;
}

void AudioSource::SetTime(float seconds) {
    if (!clip()) return;
    double pos = std::clamp(double(std::isnan(seconds) ? 0.f : seconds) * clip_->frequency(), 0.0, double(clip_->samples()));
    // On a stopped source this is where the next Play starts; on a delayed one it is where the
    // sound will begin.
    position_ = pos;
    if (state_ == State::Playing) {
        Audio::device().Stop(voice_);
        StartMain(position_);
    }
}

// Starts the main sound under a new voice id. clip_ must be loaded, and a voice still running on
// the current device must be stopped by the caller first, because its id is overwritten here.
void AudioSource::StartMain(double positionFrames) {
    voice_ = Audio::NewVoiceId();
    state_ = State::Playing;
    position_ = positionFrames;
    VoiceParams p{positionFrames / clip_->frequency(), loop_, Effective(1), pitch_};
    auto& d = Audio::device();
    d.Start(voice_, clip_, p);
    // Start begins an unpaused voice, so a paused source has to pause it again after a change of
    // pitch, time or device.
    if (paused_) d.SetPaused(voice_, true);
    NoteSounding();
}

// `finished` means the clip reached its end, which lets the device play out its last samples;
// otherwise the voice is cut. The position goes back to 0, so a later Play starts from the
// beginning.
void AudioSource::EndMain(bool finished) {
    if (state_ == State::Playing) {
        if (finished) Audio::device().Finish(voice_);
        else Audio::device().Stop(voice_);
    }
    state_ = State::Stopped;
    delay_ = 0;
    position_ = 0;
    voice_ = 0;
    NoteSounding();
}

void AudioSource::Play() {
    if (!clip()) return;
    if (!isActiveAndEnabled()) {
        Debug::LogWarning("Can not play a disabled audio source");
        return;
    }
    // A paused main sound just resumes. If only one-shots were paused, they resume and the main
    // sound is started as well.
    if (paused_) {
        UnPause();
        if (state_ != State::Stopped) return;
    }
    // A stopped source starts at the position SetTime may have left; one that is playing or
    // delayed starts over from 0.
    double from = state_ == State::Stopped ? position_ : 0.0;
    if (state_ == State::Playing) Audio::device().Stop(voice_);
    StartMain(from);
}

void AudioSource::PlayDelayed(float delay) {
    // Written this way so that NaN, like zero and negative delays, plays at once.
    if (!(delay > 0)) {
        Play();
        return;
    }
    if (!clip()) return;
    if (!isActiveAndEnabled()) {
        Debug::LogWarning("Can not play a disabled audio source");
        return;
    }
    if (paused_) UnPause();
    double from = state_ == State::Stopped ? position_ : 0.0;
    if (state_ == State::Playing) Audio::device().Stop(voice_);
    // No voice exists while waiting. position_ holds the starting point until Advance passes it to
    // StartMain.
    state_ = State::Delayed;
    voice_ = 0;
    position_ = from;
    delay_ = delay;
    NoteSounding();
}

void AudioSource::Stop() {
    EndMain(false);
    auto& d = Audio::device();
    for (auto& s : oneShots_) d.Stop(s.voice);
    oneShots_.clear();
    // Left set, the pause would make a later PlayOneShot start silent.
    paused_ = false;
    NoteSounding();
}

void AudioSource::Pause() {
    // A silent source cannot be paused, so the flag does not linger to hold back sounds started
    // later.
    if (paused_ || (state_ == State::Stopped && oneShots_.empty())) return;
    paused_ = true;
    auto& d = Audio::device();
    if (state_ == State::Playing) d.SetPaused(voice_, true);
    for (auto& s : oneShots_) d.SetPaused(s.voice, true);
}

void AudioSource::UnPause() {
    if (!paused_) return;
    paused_ = false;
    auto& d = Audio::device();
    if (state_ == State::Playing) d.SetPaused(voice_, false);
    for (auto& s : oneShots_) d.SetPaused(s.voice, false);
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> c, float volumeScale) {
    if (!c) {
        Debug::LogError("PlayOneShot was called with a null AudioClip.");
        return;
    }
    if (!isActiveAndEnabled()) {
        Debug::LogWarning("Can not play a disabled audio source");
        return;
    }
    // Negative and NaN scales become silence; there is no upper limit here.
    float scale = std::max(0.f, std::isnan(volumeScale) ? 0.f : volumeScale);
    OneShot s{Audio::NewVoiceId(), std::move(c), 0.0, scale};
    auto& d = Audio::device();
    d.Start(s.voice, s.clip, VoiceParams{0.0, false, Effective(scale), pitch_});
    if (paused_) d.SetPaused(s.voice, true);
    oneShots_.push_back(std::move(s));
    NoteSounding();
}

void AudioSource::Advance(double delta) {
    if (paused_ || delta <= 0) return;
    if (state_ == State::Delayed) {
        delay_ -= delta;
        if (delay_ > kDelayTolerance) return;
        // With 0.010 s of delay left and a frame of 0.016 s, 0.006 s remain, so a 48000 Hz clip at
        // pitch 1 is already 288 frames in when the frame ends. A delay ended by the tolerance
        // leaves 0.
        double over = std::max(0.0, -delay_);
        delay_ = 0;
        StartMain(position_);
        delta = over;  // the part of the frame after the delay ran out
    }
    if (state_ == State::Playing) {
        double len = clip_->samples();
        position_ += delta * clip_->frequency() * pitch_;
        if (position_ >= len - kEndTolerance) {
            // Wraps by the overshoot, even over several passes: position 2300 in a clip of 1000
            // frames becomes 300. A position just short of the end, accepted by the tolerance,
            // becomes 0. An empty clip ends even when looping, since fmod by 0 gives NaN.
            if (loop_ && len > 0) position_ = std::fmod(std::max(0.0, position_ - len), len);
            else EndMain(true);
        }
    }
    for (size_t i = 0; i < oneShots_.size();) {
        auto& s = oneShots_[i];
        s.position += delta * s.clip->frequency() * pitch_;
        if (s.position >= double(s.clip->samples()) - kEndTolerance) {
            // Must come before the erase, which invalidates `s`. The index then stays put because
            // the next one-shot has moved into its place.
            Audio::device().Finish(s.voice);
            oneShots_.erase(oneShots_.begin() + std::ptrdiff_t(i));
        } else {
            ++i;
        }
    }
    NoteSounding();
}

void AudioSource::AdvanceAll(double delta) {
    // A stopped source without one-shots has nothing to move on: only the sounding ones move.
    // One that falls silent leaves the list at its place.
    auto& v = R().sounding;
    for (size_t i = 0; i < v.size();) {
        AudioSource* src = v[i];
        src->Advance(delta);
        // Advance can take the source out of this list. If B of A, B, C falls silent, C moves to
        // index 1, and stepping on would skip it for this frame.
        if (i < v.size() && v[i] == src) ++i;
    }
    Audio::device().Update();
}

// Expects a fresh device that knows none of the voices, so nothing is stopped first and new ids
// are used. Delayed sources need nothing: they start on whatever device is current when their
// delay ends. Walking `sources` rather than `sounding` keeps the loop clear of StartMain's call to
// NoteSounding.
void AudioSource::ResendAll() {
    auto& d = Audio::device();
    for (AudioSource* src : R().sources) {
        if (src->state_ == State::Playing) src->StartMain(src->position_);
        for (auto& s : src->oneShots_) {
            s.voice = Audio::NewVoiceId();
            d.Start(s.voice, s.clip, VoiceParams{s.position / s.clip->frequency(), false, src->Effective(s.scale), src->pitch_});
            if (src->paused_) d.SetPaused(s.voice, true);
        }
    }
}

}  // namespace vessa

template <> struct vessa::reflect::Fields<vessa::AudioSource> {
    static constexpr bool described = true;
    static auto list() {
        using vessa::AudioSource;
        using vessa::reflect::MakeField;
        // The clip is listed by its reference, not as a loaded clip; clip() loads it from the
        // address when first needed.
        return std::make_tuple(MakeField("clip", &AudioSource::clipRef_), MakeField("volume", &AudioSource::volume_),
                               MakeField("pitch", &AudioSource::pitch_), MakeField("loop", &AudioSource::loop_),
                               MakeField("mute", &AudioSource::mute_), MakeField("playOnAwake", &AudioSource::playOnAwake_));
    }
};
VESSA_DETAIL_COMPONENT_REGISTER(vessa::AudioSource, "vessa.AudioSource")
