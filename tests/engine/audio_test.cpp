#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/assets/Assets.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SdlAudioDevice.h"
#include "engine/core/Time.h"
#include "engine/testing/World.h"

namespace {
// The disk driver waits this long between buffers (about 5 ms of sound each): fast enough for the
// tests, and bounded, so a slow or loaded run cannot fill the disk with output while it waits.
constexpr const char* kDiskDelayMs = "2";

using vessa::AudioClip;
using vessa::AudioSource;

const std::string kDir = std::string(HARROWDALE_FIXTURE_DIR) + "/audio";

// The headless world with the audio fixtures' catalog.
struct AudioWorld {
    vessa::testing::World world;
    AudioWorld() { vessa::Assets::UseCatalog(kDir + "/catalog.json"); }
    ~AudioWorld() { vessa::Assets::UseCatalog(""); }
    std::shared_ptr<AudioClip> Clip(const char* address) { return vessa::Assets::LoadNow<AudioClip>(address); }
    AudioSource& Source(std::shared_ptr<AudioClip> clip) {
        auto& s = world.Spawn("speaker").AddComponent<AudioSource>();
        s.SetPlayOnAwake(false);
        s.SetClip(std::move(clip));
        return s;
    }
    vessa::NullAudioDevice& device() { return dynamic_cast<vessa::NullAudioDevice&>(vessa::Audio::device()); }
};

float Peak(const AudioClip& c) {
    float p = 0;
    for (float s : c.data()) p = std::max(p, std::abs(s));
    return p;
}

TEST(AudioClip, LengthAndFormatComeFromTheFile) {
    AudioWorld w;
    struct Case {
        const char* address;
        const char* name;
        int channels, frequency;
        float seconds, peakTolerance;
    } cases[] = {
        {"Sounds/beep", "beep", 1, 8000, 0.25f, 0.02f},            // 16-bit mono
        {"Sounds/sweep", "sweep_stereo", 2, 11025, 0.1f, 0.02f},   // 8-bit stereo
        {"Sounds/beep_ogg", "beep", 1, 8000, 0.25f, 0.1f},         // the beep as Ogg Vorbis (lossy)
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.address);
        auto clip = w.Clip(c.address);
        EXPECT_EQ(clip->name(), c.name);
        EXPECT_EQ(clip->channels(), c.channels);
        EXPECT_EQ(clip->frequency(), c.frequency);
        EXPECT_NEAR(clip->length(), c.seconds, 1.0 / c.frequency);
        EXPECT_EQ(clip->data().size(), size_t(clip->samples()) * size_t(c.channels));
        EXPECT_NEAR(Peak(*clip), 0.5f, c.peakTolerance);  // the tool writes at half scale
    }
}


// A WAV file's samples are converted on their first read: whichever read comes first sees the
// samples a decode of the same bytes gives, and a write lands on them.
TEST(AudioClip, SamplesReadFromAFileMatchADecodeOfItsBytes) {
    for (const char* file : {"beep.wav", "sweep_stereo.wav"}) {
        std::ifstream in(kDir + "/" + file, std::ios::binary);
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::vector<float> decoded = AudioClip::Decode(bytes, file)->data();
        ASSERT_FALSE(decoded.empty());
        for (int first = 0; first < 3; ++first) {
            SCOPED_TRACE(std::string(file) + " first read " + std::to_string(first));
            auto clip = AudioClip::FromFile(kDir + "/" + file);
            EXPECT_EQ(clip->samples() * clip->channels(), int(decoded.size()));
            std::vector<float> got(decoded.size());
            if (first == 0) got = clip->data();
            if (first == 1) {
                EXPECT_TRUE(clip->GetData(got, 0));
            }
            if (first == 2) {
                const float one[1] = {0.75f};
                EXPECT_TRUE(clip->SetData(one, 1));
                got = clip->data();
                EXPECT_EQ(got[size_t(clip->channels())], 0.75f);
                got[size_t(clip->channels())] = decoded[size_t(clip->channels())];
            }
            EXPECT_EQ(got, decoded);
        }
    }
}
TEST(AudioClip, MissingOrDamagedFilesNameTheFile) {
    AudioWorld w;
    struct Case {
        const char* address;
        const char* mentions[2];
    } cases[] = {
        {"Sounds/missing", {"missing.wav", "missing"}},
        {"Sounds/damaged", {"damaged.wav", "cut short"}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.address);
        try {
            w.Clip(c.address);
            ADD_FAILURE() << "loaded";
        } catch (const vessa::AssetError& e) {
            for (auto* m : c.mentions) EXPECT_NE(std::string(e.what()).find(m), std::string::npos) << e.what();
        }
    }
    // Bytes that are no sound file at all, and a header whose format is nonsense.
    std::vector<uint8_t> junk(64, 0x41);
    EXPECT_THROW(AudioClip::Decode(junk, "junk.bin"), vessa::AssetError);
    std::ifstream in(kDir + "/beep.wav", std::ios::binary);
    std::vector<uint8_t> wav((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    wav[22] = 0;  // zero channels
    try {
        AudioClip::Decode(wav, "zero-channels.wav");
        ADD_FAILURE() << "decoded";
    } catch (const vessa::AssetError& e) {
        EXPECT_NE(std::string(e.what()).find("zero-channels.wav"), std::string::npos) << e.what();
    }
    vessa::testing::TempDir tmp;
    std::ofstream(tmp.path() + "/bad.ogg") << "OggS but nothing after";
    EXPECT_THROW(AudioClip::FromFile(tmp.path() + "/bad.ogg"), vessa::AssetError);
}

// The beep is 0.25 s: 15 frames of 1/60 s.
TEST(AudioSource, ClipPlaysItsLengthOnTheFrameClock) {
    AudioWorld w;
    vessa::Time::SetTimeScale(0.f);  // playback follows unscaled time
    auto& s = w.Source(w.Clip("Sounds/beep"));
    s.Play();
    EXPECT_TRUE(s.isPlaying());
    EXPECT_EQ(w.device().VoiceCount(), 1u);
    w.world.Step(6);
    EXPECT_NEAR(s.time(), 0.1f, 1e-4);
    w.world.Step(8);
    EXPECT_TRUE(s.isPlaying());
    w.world.Step(1);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(s.time(), 0.f);
    EXPECT_EQ(w.device().VoiceCount(), 0u);
    vessa::Time::SetTimeScale(1.f);
}

TEST(AudioSource, PitchScalesThePlaybackRate) {
    AudioWorld w;
    auto& s = w.Source(w.Clip("Sounds/beep"));
    s.SetPitch(2.f);  // 0.25 s at double speed: 7.5 frames
    s.Play();
    w.world.Step(7);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_NEAR(s.time(), 14.f / 60.f, 1e-3);
    w.world.Step(1);
    EXPECT_FALSE(s.isPlaying());
}

TEST(AudioSource, DelayedPlayStartsAfterTheDelay) {
    AudioWorld w;
    auto& s = w.Source(w.Clip("Sounds/beep"));
    s.PlayDelayed(0.2f);  // 12 frames
    EXPECT_TRUE(s.isPlaying());
    w.world.Step(11);
    EXPECT_TRUE(s.isDelayed());
    EXPECT_EQ(w.device().VoiceCount(), 0u);
    w.world.Step(1);
    EXPECT_FALSE(s.isDelayed());
    EXPECT_EQ(w.device().VoiceCount(), 1u);
    w.world.Step(14);
    EXPECT_TRUE(s.isPlaying());
    w.world.Step(1);
    EXPECT_FALSE(s.isPlaying());

    // No delay, or a negative one, plays at once.
    for (float d : {0.f, -1.f}) {
        s.PlayDelayed(d);
        EXPECT_FALSE(s.isDelayed());
        EXPECT_EQ(w.device().VoiceCount(), 1u);
        s.Stop();
    }
}

TEST(AudioSource, LoopWrapsAndEndsAtThePassWhereItIsCleared) {
    AudioWorld w;
    auto& s = w.Source(w.Clip("Sounds/beep"));
    s.Play();
    s.SetLoop(true);  // set after Play, as the game does for its engine sound
    w.world.Step(40);  // 2 passes and 10 frames
    EXPECT_TRUE(s.isPlaying());
    EXPECT_NEAR(s.time(), 10.f / 60.f, 1e-3);
    s.SetLoop(false);
    w.world.Step(4);
    EXPECT_TRUE(s.isPlaying());
    w.world.Step(1);
    EXPECT_FALSE(s.isPlaying());
}

TEST(AudioSource, StopPauseAndRestart) {
    AudioWorld w;
    auto& s = w.Source(w.Clip("Sounds/beep"));
    s.Play();
    w.world.Step(6);
    s.Pause();
    EXPECT_FALSE(s.isPlaying());
    w.world.Step(30);
    EXPECT_NEAR(s.time(), 0.1f, 1e-4);  // held while paused
    s.Play();                            // a paused source resumes
    EXPECT_TRUE(s.isPlaying());
    EXPECT_NEAR(s.time(), 0.1f, 1e-4);
    w.world.Step(3);
    s.Play();  // a playing source restarts
    EXPECT_EQ(s.time(), 0.f);
    s.Stop();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(s.time(), 0.f);
    EXPECT_EQ(w.device().VoiceCount(), 0u);
    // Time set while stopped is where Play starts.
    s.SetTime(0.2f);
    s.Play();
    w.world.Step(2);
    EXPECT_TRUE(s.isPlaying());
    w.world.Step(1);
    EXPECT_FALSE(s.isPlaying());
    // A new clip stops the old one.
    s.Play();
    s.SetClip(w.Clip("Sounds/sweep"));
    EXPECT_FALSE(s.isPlaying());
}

TEST(AudioSource, OneShotsPlayOverTheClipAndFinish) {
    AudioWorld w;
    auto& s = w.Source(w.Clip("Sounds/beep"));
    s.SetVolume(0.5f);
    s.SetLoop(true);
    s.Play();
    s.PlayOneShot(w.Clip("Sounds/sweep"), 0.5f);  // 0.1 s: 6 frames
    EXPECT_EQ(s.oneShotCount(), 1u);
    EXPECT_EQ(w.device().VoiceCount(), 2u);
    w.world.Step(5);
    EXPECT_EQ(s.oneShotCount(), 1u);
    w.world.Step(1);
    EXPECT_EQ(s.oneShotCount(), 0u);
    EXPECT_TRUE(s.isPlaying());  // the looping clip goes on
    s.Stop();

    // Alone, a one-shot keeps the source playing until it ends; Stop cuts it.
    s.PlayOneShot(w.Clip("Sounds/sweep"));
    EXPECT_TRUE(s.isPlaying());
    w.world.Step(6);
    EXPECT_FALSE(s.isPlaying());
    s.PlayOneShot(w.Clip("Sounds/sweep"));
    s.Stop();
    EXPECT_EQ(s.oneShotCount(), 0u);
    EXPECT_EQ(w.device().VoiceCount(), 0u);
}

TEST(AudioSource, VolumeAndMuteReachTheDevice) {
    AudioWorld w;
    auto& s = w.Source(w.Clip("Sounds/beep"));
    s.SetLoop(true);
    s.SetVolume(0.8f);
    s.Play();
    s.PlayOneShot(w.Clip("Sounds/beep"), 0.5f);
    auto volumes = [&] {
        std::vector<float> v;
        for (auto& [id, voice] : w.device().voices()) v.push_back(voice.params.volume);
        return v;
    };
    EXPECT_EQ(volumes(), (std::vector<float>{0.8f, 0.4f}));
    s.SetVolume(2.f);  // clamped
    EXPECT_EQ(volumes(), (std::vector<float>{1.f, 0.5f}));
    s.SetMute(true);
    EXPECT_EQ(volumes(), (std::vector<float>{0.f, 0.f}));
    EXPECT_TRUE(s.isPlaying());  // muted sources still play
}

TEST(AudioSource, TemplateFieldsAndPlayOnAwake) {
    AudioWorld w;
    vessa::Template t;
    t.tree = vessa::json::Parse(
        R"({"name": "Horn", "components": [{"type": "vessa.AudioSource", "clip": "Sounds/beep", "volume": 0.3, "loop": true}]})");
    vessa::Figment* f = vessa::Instantiate(t);
    auto* s = f->GetComponent<AudioSource>();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->isPlaying());  // playOnAwake is on by default
    EXPECT_TRUE(s->loop());
    EXPECT_FLOAT_EQ(s->volume(), 0.3f);
    EXPECT_EQ(s->clip()->name(), "beep");
    f->SetActive(false);  // a deactivated source stops
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(w.device().VoiceCount(), 0u);
    // A disabled source refuses to play.
    s->Play();
    EXPECT_FALSE(s->isPlaying());
}

// ---- the SDL2_mixer device, on SDL's sound-card-free drivers ----

TEST(SdlAudioDevice, PlaysThroughTheDummyDriver) {
    AudioWorld w;
    setenv("SDL_AUDIODRIVER", "disk", 1);  // the driver asked for by name wins
    auto& s = w.Source(w.Clip("Sounds/beep"));
    s.SetLoop(true);
    s.Play();  // on the null device; moves to the new device with it
    vessa::Audio::UseSdlDevice("dummy");
    unsetenv("SDL_AUDIODRIVER");
    auto& dev = dynamic_cast<vessa::SdlAudioDevice&>(vessa::Audio::device());
    EXPECT_EQ(dev.name(), "sdl:dummy");
    EXPECT_EQ(dev.VoiceCount(), 1u);
    s.PlayOneShot(w.Clip("Sounds/sweep"));
    w.world.Step();
    EXPECT_TRUE(s.isPlaying());
    EXPECT_EQ(dev.VoiceCount(), 2u);
    s.Pause();
    w.world.Step();
    EXPECT_EQ(dev.VoiceCount(), 2u);  // paused channels keep their voices
    s.Stop();
    EXPECT_EQ(dev.VoiceCount(), 0u);
    // More voices than the mixer starts with get channels of their own.
    s.UnPause();
    for (int i = 0; i < 20; ++i) s.PlayOneShot(w.Clip("Sounds/beep"));
    EXPECT_EQ(dev.VoiceCount(), 20u);
    EXPECT_GE(dev.mixerChannels(), 20);
}

// The disk driver writes what the mixer renders to a file; a playing source is heard there, a
// muted one is not.
TEST(SdlAudioDevice, MixesSourcesIntoTheOutput) {
    vessa::testing::TempDir tmp;
    for (bool muted : {false, true}) {
        SCOPED_TRACE(muted ? "muted" : "audible");
        AudioWorld w;
        std::string out = tmp.path() + (muted ? "/muted.raw" : "/audible.raw");
        setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
        setenv("SDL_DISKAUDIODELAY", kDiskDelayMs, 1);
        vessa::Audio::UseSdlDevice("disk");
        auto& s = w.Source(w.Clip("Sounds/beep"));
        s.SetLoop(true);
        s.SetMute(muted);
        s.Play();
        // Wait for the driver thread to render a few buffers, and for an audible source to reach
        // them: on a slow run the driver can write silence before the voice starts (no assertion
        // on how long it takes).
        auto rendered = [&] {
            if (!std::filesystem::exists(out) || std::filesystem::file_size(out) < 64 * 1024) return false;
            if (muted) return true;
            std::ifstream f(out, std::ios::binary);
            std::vector<char> b((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
            for (char c : b)
                if (c != 0) return true;
            return false;
        };
        for (int i = 0; i < 1000 && !rendered(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        vessa::Audio::UseDevice(nullptr);  // closes the device and its file
        std::ifstream in(out, std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ASSERT_GE(bytes.size(), 64u * 1024u);
        int peak = 0;
        for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
            int16_t v;
            std::memcpy(&v, bytes.data() + i, 2);
            peak = std::max(peak, std::abs(int(v)));
        }
        if (muted) EXPECT_EQ(peak, 0);
        else EXPECT_NEAR(peak, 16384, 1200);  // the beep's half scale, at full volume
    }
    unsetenv("SDL_DISKAUDIOFILE");
    unsetenv("SDL_DISKAUDIODELAY");
}

}  // namespace

namespace {
// Waits until the disk driver has written the given number of bytes (or five seconds have passed).
void WaitForOutput(const std::string& file, uintmax_t bytes) {
    for (int i = 0; i < 500 && (!std::filesystem::exists(file) || std::filesystem::file_size(file) < bytes); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
}
}  // namespace

// The game plays its engine sound once and only then sets it looping: the channel must keep going.
TEST(SdlAudioDevice, LoopSetAfterPlayKeepsTheChannelGoing) {
    vessa::testing::TempDir tmp;
    AudioWorld w;
    std::string out = tmp.path() + "/loop.raw";
    setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", kDiskDelayMs, 1);
    vessa::Audio::UseSdlDevice("disk");
    auto& dev = vessa::Audio::device();
    auto& s = w.Source(w.Clip("Sounds/beep"));
    s.Play();
    s.SetLoop(true);
    // Far more than one pass of the clip has been rendered (0.25 s of 16-bit stereo at 44.1 kHz).
    WaitForOutput(out, 8 * 44100 * 4 / 4);
    w.world.Step();
    EXPECT_EQ(dev.VoiceCount(), 1u);
    WaitForOutput(out, 16 * 44100 * 4 / 4);
    EXPECT_EQ(dev.VoiceCount(), 1u);
    vessa::Audio::UseDevice(nullptr);
    unsetenv("SDL_DISKAUDIOFILE");
    unsetenv("SDL_DISKAUDIODELAY");
}

// The device renders ahead of the frame clock: a one-shot can fall quiet on its channel while the
// source still counts it. Stopping it then must not cut a voice started after it.
TEST(SdlAudioDevice, StoppingAQuietVoiceLeavesOtherVoicesPlaying) {
    vessa::testing::TempDir tmp;
    AudioWorld w;
    std::string out = tmp.path() + "/quiet.raw";
    setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", kDiskDelayMs, 1);
    vessa::Audio::UseSdlDevice("disk");
    auto& dev = vessa::Audio::device();
    auto& first = w.Source(w.Clip("Sounds/beep"));
    auto& second = w.Source(w.Clip("Sounds/beep"));
    first.PlayOneShot(w.Clip("Sounds/sweep"));
    WaitForOutput(out, 8 * 44100 * 4 / 4);  // the 0.1 s one-shot is long done on the device
    EXPECT_EQ(first.oneShotCount(), 1u);    // but not on the frame clock
    second.SetLoop(true);
    second.Play();
    first.Stop();
    EXPECT_EQ(dev.VoiceCount(), 1u);
    EXPECT_TRUE(second.isPlaying());
    vessa::Audio::UseDevice(nullptr);
    unsetenv("SDL_DISKAUDIOFILE");
    unsetenv("SDL_DISKAUDIODELAY");
}

// Music minutes long is converted off the frame that starts it: the voice counts at once, is heard
// once the conversion is done, and a voice stopped before that never sounds.
TEST(SdlAudioDevice, LongClipsAreConvertedOffTheFrameThatStartsThem) {
    vessa::testing::TempDir tmp;
    AudioWorld w;
    std::string out = tmp.path() + "/long.raw";
    setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", kDiskDelayMs, 1);
    vessa::Audio::UseSdlDevice("disk");
    auto& dev = vessa::Audio::device();
    auto clip = AudioClip::Create("music", 16000 * 30, 1, 16000);
    std::vector<float> tone(size_t(clip->samples()));
    for (size_t i = 0; i < tone.size(); ++i) tone[i] = (i / 8) % 2 ? 0.5f : -0.5f;
    ASSERT_TRUE(clip->SetData(tone, 0));
    auto& dropped = w.Source(clip);
    dropped.Play();
    dropped.Stop();
    auto& music = w.Source(clip);
    music.SetLoop(true);
    music.Play();
    EXPECT_EQ(dev.VoiceCount(), 1u);
    EXPECT_TRUE(music.isPlaying());
    int peak = 0;
    for (int i = 0; i < 1000 && peak < 8000; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        w.world.Step();
        std::ifstream f(out, std::ios::binary);
        std::vector<char> b((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
        for (size_t k = 0; k + 1 < b.size(); k += 2) {
            int16_t v;
            std::memcpy(&v, b.data() + k, 2);
            peak = std::max(peak, std::abs(int(v)));
        }
    }
    EXPECT_GT(peak, 8000);  // the tone at the music's volume, not silence
    EXPECT_EQ(dev.VoiceCount(), 1u);
    vessa::Audio::UseDevice(nullptr);
    unsetenv("SDL_DISKAUDIOFILE");
    unsetenv("SDL_DISKAUDIODELAY");
}
