// The shipped economy sheets: coherent among themselves and with the English texts.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Application.h"
#include "engine/testing/World.h"
#include "framework/table/TableHelper.h"
#include "tests/game/GameTestSupport.h"

using namespace Brindle::Excel2Json::Export;

namespace {
// The parsed "Keys" array goes into a set, so each later lookup is a cheap count and a repeated
// key does no harm.
std::set<std::string> EnglishKeys() {
    auto root = vessa::json::Parse(
        vessa::File::ReadAllText(vessa::Application::generatedPath() + "/BrindleLocalize_AllInOne.json"));
    std::set<std::string> keys;
    for (auto& k : root["Keys"]) keys.insert(k.get<std::string>());
    return keys;
}
}  // namespace

TEST(Content, SignInRowRunsSevenDaysEndingWithAMotorcycle) {
    vessa::testing::World world;
    const auto& t = BrindleTableTool::TableHelper::AllTables();
    // This has to stop the test on failure, because the loop below and the final check index rows
    // 0 to 6 directly.
    ASSERT_EQ(t.sign->Data.size(), 7u);
    for (size_t i = 0; i < 7; ++i) {
        // Days count from one in sheet order: row 0 must be day 1 and row 6 day 7, so swapped rows
        // fail as well as missing ones.
        EXPECT_EQ(t.sign->Data[i].Day, int(i) + 1);
        ASSERT_NE(t.sign->Data[i].__SignReward(), nullptr);
        EXPECT_GT(t.sign->Data[i].RewardNum, 0);
    }
    EXPECT_EQ(t.sign->Data[6].__SignReward()->__RewardType()->__Enum(), EnumRewardType::Motorcycle);
}

TEST(Content, OneDailyTaskPerKindOfEvent) {
    vessa::testing::World world;
    const auto& t = BrindleTableTool::TableHelper::AllTables();
    std::set<int> kinds;
    for (const auto& row : t.Task->Data) {
        ASSERT_NE(row.__TaskType(), nullptr) << row.Name;
        ASSERT_NE(row.__RewardType(), nullptr) << row.Name;
        EXPECT_GT(row.CompleteNum, 0) << row.Name;
        kinds.insert(row.__TaskType()->Id);
    }
    // Comparing whole sets fails both when a kind has no task and when a row brings in a kind
    // outside 0 to 5.
    EXPECT_EQ(kinds, (std::set<int>{0, 1, 2, 3, 4, 5}));
}

TEST(Content, StoreHasCoinNitroShieldAndOneGiftPack) {
    vessa::testing::World world;
    const auto& t = BrindleTableTool::TableHelper::AllTables();
    std::map<EnumProductSubType, int> bySubType;
    for (const auto& row : t.product->Data) {
        ASSERT_NE(row.__SubType(), nullptr) << row.Name;
        ASSERT_NE(row.__IapProduct(), nullptr) << row.Name;
        ASSERT_NE(row.__Behaviour(), nullptr) << row.Name;
        EXPECT_GT(row.__IapProduct()->Price, 0) << row.Name;
        // A subtype seen for the first time starts at zero here, and one with no rows at all reads
        // as zero in the checks below.
        bySubType[row.__SubType()->__Enum()]++;
    }
    EXPECT_EQ(bySubType[EnumProductSubType::SpecialGift], 1);
    EXPECT_GE(bySubType[EnumProductSubType::Money], 3);
    EXPECT_GE(bySubType[EnumProductSubType::NitroProp], 2);
    EXPECT_GE(bySubType[EnumProductSubType::ShieldProp], 2);
    // Bigger coin packs give more coins per unit of price.
    double lastRate = 0;
    // Each Money row is compared with the Money row before it, so these rows must stand in the
    // sheet from the poorest rate to the best. A pack of 6500 coins at price 18 gives about 361
    // per unit, and the next one must beat that.
    for (const auto& row : t.product->Data)
        if (row.__SubType()->__Enum() == EnumProductSubType::Money) {
            // The amount is kept as text in the sheet; std::stod throws on text that doesn't start
            // with a number, which fails the test.
            double rate = std::stod(row.Arg1) / row.__IapProduct()->Price;
            EXPECT_GT(rate, lastRate) << row.Name;
            lastRate = rate;
        }
    for (const auto& offer : t.propConfig->Data) {
        // A lookup that throws is caught and reported with the offer's id, so the remaining offers
        // are still checked.
        EXPECT_NO_THROW(t.FindTableProductByName(offer.PaymentReward)) << offer.Id;
        EXPECT_NE(offer.__FreeReward(), nullptr) << offer.Id;
    }
}

TEST(Content, EveryTextKeyOfTheSheetsHasAnEnglishText) {
    vessa::testing::World world;
    const auto& t = BrindleTableTool::TableHelper::AllTables();
    const auto keys = EnglishKeys();
    std::vector<std::string> used;
    for (const auto& r : t.Task->Data) used.push_back(r.Dec);
    for (const auto& r : t.productTab->Data) used.push_back(r.LocalizeID);
    for (const auto& r : t.productSubType->Data) used.push_back(r.LocalizeID);
    for (const auto& r : t.signReward->Data) {
        used.push_back(r.Localize);
        used.push_back(r.Title);
    }
    // A missing key is reported without stopping the loop, so one run lists all of them.
    for (const auto& key : used) EXPECT_TRUE(keys.count(key)) << key;
}
