/*
 * Checks what the game's tracking and ad calls hand to the SDK backend. Each test builds an
 * SdkWorld, calls the game-side function and then reads the recorded events, scenes or toasts from
 * the script. The key lists are compared as ordered vectors, so the order of the items counts as
 * well as their presence. The ad switch is a global flag, which the fixture turns off again when a
 * test ends.
 */
#include <gtest/gtest.h>

#include "engine/testing/World.h"
#include "game/racing/racers/BaseCharacterController.h"
#include "game/racing/LevelManager.h"
#include "game/racing/racers/MainCharacterController.h"
#include "game/services/AdManager.h"
#include "game/services/ArchiveKit.h"
#include "game/services/GameConfig.h"
#include "game/services/MossgateEvents.h"
#include "game/services/TrackEventManager.h"
#include "tests/game/GameTestSupport.h"
#include "tests/game/ScriptedSdk.h"

using namespace Harrowdale;
using UI::UIPanelType;

namespace {
// Bundles the engine world with a fresh script. The world is declared first, so it exists before
// the tables are loaded and the backend is bound.
struct SdkWorld {
    vessa::testing::World world;
    gametest::SdkScript& sdk;
    // The comma expression loads the tables first, then binds the reference to the script that
    // UseScriptedSdk returns.
    SdkWorld() : sdk((gametest::LoadTables(), gametest::UseScriptedSdk())) {}
    ~SdkWorld() {
        // The flag is static and would otherwise carry over into the next test, including when an
        // assertion leaves a test early.
        GameConfig::IsCloseAd = false;
        Ostra::SdkSettings::Reset();
    }
};
}  // namespace

TEST(Analytics, UeShowSendsSceneAndActionOnly) {
    SdkWorld w;
    TrackEventManager::UeShow(ShuShuUeScene::panel_shop);
    // This must stop the test on failure, since the next line indexes the vector.
    ASSERT_EQ(w.sdk.tracks.size(), 1u);
    auto& t = w.sdk.tracks[0];
    EXPECT_EQ(t.name, "ue");
    EXPECT_EQ(t.level, Ostra::EventLevel::Level_10);
    EXPECT_EQ(gametest::Keys(t.items), (std::vector<std::string>{"scene", "ue_action"}));
    EXPECT_EQ(gametest::Value(t.items, "scene"), "panel_shop");
    EXPECT_EQ(gametest::Value(t.items, "ue_action"), "show");

    // The overload with an origin sends open_from even when the origin is Unknown.
    TrackEventManager::UeShow(ShuShuUeScene::panel_main, ShuShuOpenSceneName::Unknown);
    EXPECT_EQ(gametest::Value(w.sdk.tracks[1].items, "open_from"), "Unknown");
    TrackEventManager::UeClose(ShuShuUeScene::panel_task);
    EXPECT_EQ(gametest::Value(w.sdk.tracks[2].items, "ue_action"), "hide");
    // The given field name takes the place of ue_action as the second key, so the bag holds scene
    // and ue_click only.
    TrackEventManager::UeAction(ShuShuUeScene::panel_sign, ShuShuFieldName::ue_click, ShuShuUeActionName::click_sign_get);
    EXPECT_EQ(gametest::Keys(w.sdk.tracks[3].items), (std::vector<std::string>{"scene", "ue_click"}));
    EXPECT_EQ(gametest::Value(w.sdk.tracks[3].items, "ue_click"), "click_sign_get");
}

TEST(Analytics, LevelEventCarriesLevelIdAndPlace) {
    SdkWorld w;
    gametest::OpenArchive();
    ArchiveKit::SetCurrentLevelId(7);
    auto& manager = w.world.Spawn("LevelManager").AddComponent<LevelManager>();
    auto& player = w.world.Spawn("Player").AddComponent<MainCharacterController>();
    // The event takes its place number from the player that the manager refers to, so a rank of 3
    // is reported as level_num "3".
    manager.mainCharacterController = vessa::Ref<MainCharacterController>(&player);
    player.currentRank = 3;
    Mossgate::LevelEvent::Send(Mossgate::LevelEvent::ConditionType::die);
    ASSERT_EQ(w.sdk.tracks.size(), 1u);
    auto& t = w.sdk.tracks[0];
    EXPECT_EQ(t.name, "level");
    EXPECT_EQ(t.level, Ostra::EventLevel::Level_0);
    EXPECT_EQ(gametest::Keys(t.items), (std::vector<std::string>{"level_status", "level_id", "level_num"}));
    EXPECT_EQ(gametest::Value(t.items, "level_status"), "die");
    EXPECT_EQ(gametest::Value(t.items, "level_id"), "7");
    EXPECT_EQ(gametest::Value(t.items, "level_num"), "3");
}

TEST(Ads, InterstitialNeedsTheSwitchAndAReadyAd) {
    SdkWorld w;
    // Each of the first two calls has one condition failing: no ad ready, then the switch on. Only
    // the third call, with both in order, reaches the backend.
    w.sdk.hasInters = false;
    AdManager::ShowInter(UIPanelType::SettlementPanel);
    EXPECT_TRUE(w.sdk.inters.empty());
    w.sdk.hasInters = true;
    GameConfig::IsCloseAd = true;
    AdManager::ShowInter(UIPanelType::SettlementPanel);
    EXPECT_TRUE(w.sdk.inters.empty());
    GameConfig::IsCloseAd = false;
    AdManager::ShowInter(UIPanelType::SettlementPanel);
    EXPECT_EQ(w.sdk.inters, std::vector<std::string>{"SettlementPanel"});
}

TEST(Ads, RewardedVideo) {
    SdkWorld w;
    int rewards = 0;
    GameConfig::IsCloseAd = true;
    // With the switch on, this overload stops silently: no video is requested and no toast is
    // shown. The reward count of 1 after the next call shows that this one paid nothing.
    AdManager::ShowVideo(UIPanelType::GetMoneyPanel, [&] { ++rewards; }, nullptr);
    EXPECT_TRUE(w.sdk.videos.empty());
    EXPECT_TRUE(w.sdk.toasts.empty());
    AdManager::ShowVideo(UIPanelType::GetMoneyPanel, true, [&] { ++rewards; }, nullptr);  // a video box ignores the switch
    EXPECT_EQ(rewards, 1);
    GameConfig::IsCloseAd = false;

    w.sdk.hasVideo = false;
    // With the switch off but no video ready, the player gets a toast, and the reward count stays
    // at 1.
    AdManager::ShowVideo(UIPanelType::SignInPanel, [&] { ++rewards; }, nullptr);
    EXPECT_EQ(w.sdk.toasts, std::vector<std::string>{"No video available right now"});
    EXPECT_EQ(rewards, 1);
    w.sdk.hasVideo = true;
    AdManager::ShowVideo(UIPanelType::SignInPanel, [&] { ++rewards; }, nullptr);
    // Only the two calls that got through are listed; the blocked one and the one without a ready
    // video left no entry.
    EXPECT_EQ(w.sdk.videos, (std::vector<std::string>{"GetMoneyPanel", "SignInPanel"}));
    EXPECT_EQ(rewards, 2);

    AdManager::ShowBanner();
    EXPECT_EQ(w.sdk.banners, 1);
}

TEST(Analytics, UnsentEventRecordsReportOnlyTheirSetMembersAtLevelZero) {
    SdkWorld w;
    Mossgate::FirstFrameEvent first;
    // Nothing is set yet, so the event still goes out, but with an empty bag.
    first.Send();
    first.frame = 1;
    first.has_network = false;
    first.Send();
    Mossgate::EndFrameEvent end;
    end.frame = 1;
    // The expected row for this event lists only frame, although loadingTime is set as well.
    end.loadingTime = 3.5f;
    end.Send();
    Mossgate::GooglepadEvent pad;
    pad.pad_name = "maps";
    pad.pad_retry_times = 2;
    pad.Send();
    Mossgate::GooglepadEvent again;  // the shared map starts empty for each send
    // pad_retry_times is not set on this record, yet it is reported as "0", unlike pad_name, which
    // is left out.
    again.pad_action = "fetch";
    again.Send();
    Mossgate::CdnEvent cdn;
    cdn.cdn_name = "main";
    cdn.has_network = "true";
    cdn.Send();
    Mossgate::ConsumeEvent consume;
    consume.name = "coin";
    consume.typename_ = "money";
    // An empty string counts as set, so up_lv appears among the expected keys.
    consume.up_lv = "";
    consume.Send();
    Mossgate::PurchasesEvent purchase;
    // This record is sent under the event name "ue", not under a name of its own.
    purchase.purchases_click = "coins_small";
    purchase.Send();

    struct Expect {
        const char* name;
        std::vector<std::string> keys;
    };
    // The rows follow the order of the Send calls above; a new send needs its row at the same
    // position.
    const Expect expected[] = {
        {"first_frame", {}},
        {"first_frame", {"frame", "has_network"}},
        {"end_frame", {"frame"}},
        {"pad", {"pad_name", "pad_retry_times"}},
        {"pad", {"pad_action", "pad_retry_times"}},
        {"cdn", {"cdn_name", "has_network"}},
        {"consume", {"name", "typename", "up_lv"}},
        {"ue", {"purchases_click"}},
    };
    // The loop below indexes both lists with one counter, so differing lengths have to end the
    // test here.
    ASSERT_EQ(w.sdk.tracks.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(w.sdk.tracks[i].name, expected[i].name) << i;
        EXPECT_EQ(w.sdk.tracks[i].level, Ostra::EventLevel::Level_0) << i;
        EXPECT_EQ(gametest::Keys(w.sdk.tracks[i].items), expected[i].keys) << i;
    }
    EXPECT_EQ(gametest::Value(w.sdk.tracks[1].items, "frame"), "1");
    EXPECT_EQ(gametest::Value(w.sdk.tracks[4].items, "pad_retry_times"), "0");
    EXPECT_EQ(gametest::Value(w.sdk.tracks[6].items, "typename"), "money");
    // The static map still holds the last bag after the send, so it is not emptied when a send
    // finishes.
    EXPECT_EQ(gametest::Keys(Mossgate::PurchasesEvent::item), (std::vector<std::string>{"purchases_click"}));
}
