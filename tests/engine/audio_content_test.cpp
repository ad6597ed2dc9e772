// The committed sound set: one clip per key of the sound group, each loadable, the background
// tracks long enough to loop, and the whole set small enough to keep in git.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/assets/Assets.h"
#include "engine/audio/AudioClip.h"
#include "engine/testing/World.h"

using namespace vessa;

TEST(ShippedSounds, EveryClipKeyHasAClipOfSensibleLength) {
    vessa::testing::World world;
    Assets::UseCatalog(std::string(HARROWDALE_ASSET_DIR) + "/catalog.json");
    // Keys match the file names letter for letter, odd spellings included, and moto_01 and moto_1
    // are separate entries.
    const char* keys[] = {"bgm", "bgm_2", "bgm_3", "bgm_4", "bgm_5", "bgm_6", "bgm_7", "bgm_8", "bgm_9", "Button",
                          "cashget", "collision_1", "collision_2", "collision_light", "death", "defeat", "engine",
                          "moto_01", "moto_1", "moto_02", "moto_2", "moto_3", "moto_4", "MotoLaunch", "nitrogen",
                          "overtake", "Settlement", "shieldBroken", "slowdown", "upgreade", "win"};
    uintmax_t bytes = 0;
    for (const char* key : keys) {
        SCOPED_TRACE(key);
        std::string address = std::string("Assets/Audio/") + key + ".wav";
        ASSERT_TRUE(Assets::HasAddress(address));
        auto clip = Assets::LoadNow<AudioClip>(address);
        EXPECT_EQ(clip->name(), key) << "the clip is named after its key";
        // A search pinned to position 0 acts as a starts-with test: "bgm_2" gives 0 and counts as
        // a track, "Button" gives npos and is held to the short-effect limits.
        bool track = std::string(key).rfind("bgm", 0) == 0;
        if (track) {
            EXPECT_GE(clip->length(), 8.f);
            EXPECT_LE(clip->length(), 15.5f);
        } else {
            EXPECT_GT(clip->length(), 0.05f);
            EXPECT_LT(clip->length(), 3.f);
        }
        // Measured at the file's place under Audio and not through the catalog, so a clip moved
        // elsewhere makes file_size throw.
        bytes += std::filesystem::file_size(std::string(HARROWDALE_ASSET_DIR) + "/Audio/" + key + ".wav");
    }
    // The limit is 3,145,728 bytes for 31 clips, about 101 kB each on average.
    EXPECT_LT(bytes, 3u * 1024 * 1024);
    Assets::UseCatalog("");
}
