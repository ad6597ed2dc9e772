/*
 * Checks how the typed preference classes map enum keys and values onto the plain key-value store
 * of PlayerPrefs. The tests write through one side and read through the other, so the exact key
 * text and the stored form are pinned, not just a round trip. A fresh World in each test keeps
 * stored values from leaking between them.
 */
#include <gtest/gtest.h>

#include "engine/testing/World.h"
#include "game/services/PrefBinding.h"

TEST(PlayerPrefBindings, LoginCounterIsStoredUnderItsKeyAndFlushed) {
    vessa::testing::World world;
    EXPECT_EQ(IntPlayerPref::Get(IntPrefKey::user_lifenum), 0);
    EXPECT_EQ(IntPlayerPref::Modify(IntPrefKey::user_lifenum, 1), 1);
    // Reading by the literal key pins the stored format: changing the prefix, type name or enum
    // name would leave values already saved unreachable.
    EXPECT_EQ(vessa::PlayerPrefs::GetInt("#key_Int32__user_lifenum"), 1);
    vessa::Engine::Reset();  // what is in memory is gone; the flushed value is read again
    EXPECT_EQ(IntPlayerPref::Get(IntPrefKey::user_lifenum), 1);
}

TEST(PlayerPrefBindings, KeysNameTheValueType) {
    vessa::testing::World world;
    // The type part of the key is the .NET name, so a float is stored under Single and an int
    // under Int32.
    EXPECT_EQ(FloatPlayerPref::Instance().GetKeyName(FloatPrefKey::DynamicObstacleCountWeight),
              "#key_Single__DynamicObstacleCountWeight");
    EXPECT_EQ(StringPlayerPref::Instance().GetKeyName(StringPrefKey::last_login_day), "#key_String__last_login_day");
    FloatPlayerPref::Set(FloatPrefKey::DynamicObstacleDoubleSideWeight, 0.25f, false);
    StringPlayerPref::Set(StringPrefKey::is_shake, "yes", false);
    // 0.25 has an exact binary form, so comparing for plain equality is sound here.
    EXPECT_EQ(vessa::PlayerPrefs::GetFloat("#key_Single__DynamicObstacleDoubleSideWeight"), 0.25f);
    EXPECT_EQ(StringPlayerPref::Get(StringPrefKey::is_shake), "yes");
    EXPECT_EQ(StringPlayerPref::Get(StringPrefKey::firebaseData), "");
}

TEST(PlayerPrefBindings, BoolReadsOnlyOneAsTrue) {
    vessa::testing::World world;
    auto& b = BoolPlayerPref::Instance();
    // The value 2 is the telling case: a test for non-zero would read it as true, while the
    // binding accepts 1 alone.
    for (auto [stored, expected] : {std::pair{1, true}, std::pair{2, false}, std::pair{0, false}}) {
        vessa::PlayerPrefs::SetInt("#key_Boolean__flag", stored);
        EXPECT_EQ(b.HowToGet("#key_Boolean__flag"), expected) << stored;
    }
    b.HowToSet("#key_Boolean__flag", true);
    EXPECT_EQ(vessa::PlayerPrefs::GetInt("#key_Boolean__flag"), 1);
}

TEST(PlayerPrefBindings, DefaultsAndDelete) {
    vessa::testing::World world;
    IntPlayerPref::Instance().AddDefault(IntPrefKey::max_level, 5);
    EXPECT_EQ(IntPlayerPref::GetDefault(IntPrefKey::max_level), 5);
    EXPECT_EQ(IntPlayerPref::GetDefault(IntPrefKey::PopUpReview), 0);
    // Defaults live apart from stored values: after AddDefault gives 5, a plain Get of the unset
    // key still returns 0.
    EXPECT_EQ(IntPlayerPref::Get(IntPrefKey::max_level), 0);
    IntPlayerPref::Set(IntPrefKey::max_level, 9, false);
    EXPECT_TRUE(IntPlayerPref::Has(IntPrefKey::max_level));
    IntPlayerPref::Delete(IntPrefKey::max_level, false);
    EXPECT_FALSE(IntPlayerPref::Has(IntPrefKey::max_level));
}
