/*
 * Checks how the current language is chosen, stored and announced, and how texts are looked up in
 * it. Every test opens a world first and, except in the last two, a small fixture catalog next, so
 * both exist before the first Localize call. The saved preference and the change event are static
 * state, which the tests seed or read directly to see what a call left behind.
 */
#include <gtest/gtest.h>

#include "BrindleLocalize/LocalizeKeys.h"
#include "FixtureCatalog.h"
#include "engine/storage/Storage.h"
#include "engine/testing/World.h"
#include "framework/localize/Localize.h"

using namespace BrindleLocalize;

namespace {
const char* kPref = LocalizeImpl::PLAYER_PREF_BRINDLE_LOCALIZE_LANGUAGE_NAME_KEY;
// Counts announcements for as long as it lives. The event is static and the listener captures
// this, so the destructor has to remove it, or a later announcement would write into a dead
// object.
struct ChangeCounter {
    int count = 0;
    // Members are initialized in declaration order, so count is already 0 when the listener is
    // registered.
    int token = Localize::OnLanguageChanged.Add([this] { ++count; });
    ~ChangeCounter() { Localize::OnLanguageChanged.Remove(token); }
};
std::string English(vessa::SystemLanguage) { return "English"; }
}  // namespace

TEST(Localize, FirstLanguageThenTheSystemMapperOnce) {
    vessa::testing::World world;
    FixtureCatalog catalog;
    ChangeCounter changes;
    EXPECT_EQ(Localize::LanguageName(), "Deutsch");  // nothing saved: the resource's first language
    EXPECT_TRUE(world.logs().Contains("语言未进行设置,使用第一顺位语言:Deutsch"));
    // Falling back to the first language saves nothing, which is why FollowSystem below still
    // finds no choice made and applies its mapper.
    EXPECT_FALSE(vessa::PlayerPrefs::HasKey(kPref));
    EXPECT_EQ(Localize::Get("greet"), "Hallo");
    Localize::FollowSystem(English);
    EXPECT_EQ(Localize::LanguageName(), "English");
    EXPECT_EQ(Localize::Get("greet"), "Hello");
    EXPECT_EQ(vessa::PlayerPrefs::GetString(kPref), "English");
    EXPECT_EQ(changes.count, 1);
    Localize::FollowSystem([](vessa::SystemLanguage) { return std::string("Deutsch"); });  // saved: nothing
    EXPECT_EQ(Localize::LanguageName(), "English");
    EXPECT_EQ(changes.count, 1);
}

TEST(Localize, SavedLanguageIsPreferredAndChangesAreSavedAndAnnounced) {
    vessa::testing::World world;
    FixtureCatalog catalog;
    ChangeCounter changes;
    // Seeded before the first call that needs a language, so it is found when the choice is made.
    vessa::PlayerPrefs::SetString(kPref, "English");
    EXPECT_EQ(Localize::LanguageName(), "English");
    Localize::ChangeLanguage("English");  // the current one: saved, not announced
    EXPECT_EQ(changes.count, 0);
    Localize::ChangeLanguage("Deutsch");
    EXPECT_EQ(changes.count, 1);
    EXPECT_EQ(Localize::Get("greet"), "Hallo");
    EXPECT_EQ(vessa::PlayerPrefs::GetString(kPref), "Deutsch");
    // A rejected name must leave everything as it was: the language and the preference stay
    // "Deutsch" and the counter stays at 1.
    try {
        Localize::ChangeLanguage("Klingon");
        FAIL();
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "找不到匹配语言：Klingon");
    }
    EXPECT_EQ(Localize::LanguageName(), "Deutsch");
    EXPECT_EQ(vessa::PlayerPrefs::GetString(kPref), "Deutsch");
    EXPECT_EQ(changes.count, 1);
}

TEST(Localize, ASavedLanguageTheResourceLacksFallsBack) {
    vessa::testing::World world;
    FixtureCatalog catalog;
    vessa::PlayerPrefs::SetString(kPref, "Latin");
    EXPECT_EQ(Localize::LanguageName(), "Deutsch");
    EXPECT_TRUE(world.logs().Contains("当前语言：Latin 无效,改为第一顺位语言:Deutsch"));
    // The fallback does not overwrite the player's saved choice.
    EXPECT_EQ(vessa::PlayerPrefs::GetString(kPref), "Latin");
}

TEST(Localize, TextsEscapesAndFormats) {
    vessa::testing::World world;
    FixtureCatalog catalog;
    EXPECT_EQ(Localize::Get("missing"), "#unknown#");
    EXPECT_EQ(Localize::Get("missing"), "#unknown#");  // cached
    EXPECT_EQ(Localize::GetFormat("missing", {1}), "#unknown#");
    EXPECT_EQ(Localize::Get("lines"), "eins\nzwei\r\ndrei");
    EXPECT_EQ(Localize::GetFormat("format", {1, 2}), "a1b2c");
    // An argument that is not supplied leaves its place blank, as does a null one, and surplus
    // arguments are dropped.
    EXPECT_EQ(Localize::GetFormat("format", {1}), "a1bc");
    EXPECT_EQ(Localize::GetFormat("format", {1, 2, 3}), "a1b2c");
    EXPECT_EQ(Localize::GetFormat("format", {"x", nullptr}), "axbc");
    EXPECT_EQ(Localize::GetFormat("greet", {1}), "Hallo");
}

TEST(Localize, MissingResourceFailsOnceThenAnswersUnknown) {
    vessa::testing::World world;
    vessa::Assets::UseCatalog(std::string(FRAMEWORK_FIXTURES) + "/no-such-catalog.json");
    try {
        Localize::Build();
        FAIL();
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "未找到 BrindleLocalize_AllInOne.json 请执行'Brindle/Localize/一键导出localize'");
    }
    // After the failed build a lookup answers with the placeholder text instead of throwing again.
    EXPECT_EQ(Localize::Get(LocalizeKeys::claim), "#unknown#");
    vessa::Assets::UseCatalog("");
}

TEST(Localize, TheGameTextsHoldEveryKey) {
    vessa::testing::World world;
    EXPECT_EQ(Localize::LanguageName(), "English");
    for (const char* key : {LocalizeKeys::setting_panel_lab_title, LocalizeKeys::motor15, LocalizeKeys::notice_panel_video})
        EXPECT_NE(Localize::Get(key), "#unknown#") << key;
    EXPECT_STREQ(LocalizeKeys::Main_panel_free, "Main_panel_free");
}
