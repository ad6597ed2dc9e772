/*
 * Checks the sound service against a small group of silent clips built in memory, so lengths and
 * loops can be timed exactly. Each test creates a World first, then takes the shared Sounds
 * instance and hands it the group with an effects volume. From there sources are looked up by clip
 * name, or as "normal" for the shared source whose clip is swapped. Time moves only through
 * world.Step, at 60 frames a second, so delays and clip ends are counted in frames.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/testing/World.h"
#include "framework/event/EventKit.h"
#include "game/services/GameMessage.h"
#include "game/services/Sounds.h"

using namespace Harrowdale;

namespace {

// A group of silent clips: bgm_4 (10 s), Button (0.5 s), moto_01 (2 s), moto_02 (3 s).
std::shared_ptr<BrindleAssetsGroup::AudioClipGrouping> Group() {
    auto group = std::make_shared<BrindleAssetsGroup::AudioClipGrouping>();
    auto clip = [](const char* name, float seconds) {
        // At 1000 samples a second the sample count is the length times 1000, so the 0.5 s Button
        // clip gets 500 samples.
        return vessa::AssetRef<vessa::Asset>::Of(vessa::AudioClip::Create(name, int(seconds * 1000), 1, 1000));
    };
    group->m_Objects = {clip("bgm_4", 10), clip("Button", 0.5f), clip("moto_01", 2), clip("moto_02", 3)};
    // Paths pair with m_Objects by index, so a clip added to one list needs its name at the same
    // place in the other.
    group->m_Paths = {"bgm_4", "Button", "moto_01", "moto_02"};
    return group;
}

}  // namespace

TEST(Sounds, SourcesTakeTheEffectsVolumeAndBackgroundTracksLoopAtHalf) {
    vessa::testing::World world;
    auto& sounds = Sounds::Instance();
    sounds.Initialize(*Group(), 0.3f);
    ASSERT_NE(sounds.Source("normal"), nullptr);
    // Four clips give four sources, and the "normal" source makes the fifth.
    EXPECT_EQ(sounds.SourceMap.size(), 5u);
    EXPECT_TRUE(sounds.Source("bgm_4")->loop());
    // The 0.3 passed to Initialize does not reach a background track, which starts at a fixed 0.5.
    EXPECT_FLOAT_EQ(sounds.Source("bgm_4")->volume(), 0.5f);
    EXPECT_FALSE(sounds.Source("Button")->loop());
    EXPECT_FLOAT_EQ(sounds.Source("Button")->volume(), 0.3f);
    EXPECT_FALSE(sounds.Source("Button")->playOnAwake());

    BrindleEvent::EventKit::Publish(GameMessage::ChangeSfxVolume{0.8f});
    // A later volume change makes no such exception: bgm_4 goes from 0.5 to 0.8 along with the
    // effects and "normal", and keeps its loop flag.
    for (auto& [key, source] : sounds.SourceMap) EXPECT_FLOAT_EQ(source->volume(), 0.8f) << key;
    EXPECT_TRUE(sounds.Source("bgm_4")->loop());
}

TEST(Sounds, PlayWithAndWithoutDelay) {
    vessa::testing::World world;
    auto& sounds = Sounds::Instance();
    sounds.Initialize(*Group(), 1.f);
    sounds.Play(SoundName::Button, 0.2f);
    EXPECT_TRUE(sounds.Source("Button")->isDelayed());
    EXPECT_TRUE(world.logs().Contains("播放音频片段：Button"));
    world.Step(15);  // 0.25 s
    EXPECT_FALSE(sounds.Source("Button")->isDelayed());
    EXPECT_TRUE(sounds.Source("Button")->isPlaying());
    // The click starts at about 0.2 s and ends near 0.7 s; 15 + 40 frames reach 0.92 s.
    world.Step(40);  // the half-second click is over
    EXPECT_FALSE(sounds.Source("Button")->isPlaying());
    // Zero and negative delays both mean at once, and the second pass also plays a source that is
    // already playing.
    for (float delay : {0.f, -1.f}) {
        sounds.Play(SoundName::Button, delay);
        EXPECT_TRUE(sounds.Source("Button")->isPlaying());
        EXPECT_FALSE(sounds.Source("Button")->isDelayed());
    }
    sounds.StopSound(SoundName::Button);
    EXPECT_FALSE(sounds.Source("Button")->isPlaying());
    sounds.Play(SoundName::win, 0.f);  // no clip in the group: nothing
    sounds.StopSound(SoundName::win);
}

TEST(Sounds, NormalSourceSwapsClipsForTheEngineLoop) {
    vessa::testing::World world;
    auto& sounds = Sounds::Instance();
    sounds.Initialize(*Group(), 1.f);
    sounds.PlayNormalSound(SoundName::moto_01, false);
    auto* normal = sounds.Source("normal");
    EXPECT_EQ(normal->clip()->name(), "moto_01");
    EXPECT_FALSE(normal->loop());
    // Half a second into a 2 s clip, so the next call swaps the clip while the source is still
    // busy.
    world.Step(30);
    sounds.PlayNormalSound(SoundName::moto_02, true);
    EXPECT_EQ(normal->clip()->name(), "moto_02");
    EXPECT_TRUE(normal->loop());
    // 300 frames are 5 s against a clip of 3 s, so without the loop flag the source would have
    // stopped.
    world.Step(60 * 5);  // longer than the clip: it loops
    EXPECT_TRUE(normal->isPlaying());
    EXPECT_TRUE(world.logs().Contains("PlayNormalSound======1：moto_02  moto_02"));
    sounds.StopNormalSound();
    EXPECT_FALSE(normal->isPlaying());
    sounds.PlayNormalSound(SoundName::slowdown, false);  // absent: unchanged
    EXPECT_EQ(normal->clip()->name(), "moto_02");
}

TEST(Sounds, LengthsComeFromTheGroup) {
    vessa::testing::World world;
    auto& sounds = Sounds::Instance();
    sounds.Initialize(*Group(), 1.f);
    EXPECT_FLOAT_EQ(sounds.GetSoundLength(SoundName::moto_01), 2.f);
    // A sound without a clip has length 0 instead of failing.
    EXPECT_FLOAT_EQ(sounds.GetSoundLength(SoundName::death), 0.f);
}

TEST(Sounds, BeforeInitializeNothingPlaysAndASecondInitializeFails) {
    vessa::testing::World world;
    auto& sounds = Sounds::Instance();
    // With no sources yet, playing and stopping must return quietly.
    sounds.Play(SoundName::Button, 0);
    sounds.StopSound(SoundName::Button);
    sounds.Initialize(*Group(), 1.f);
    EXPECT_THROW(sounds.Initialize(*Group(), 1.f), std::invalid_argument);
}
