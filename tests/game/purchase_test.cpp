/*
 * Follows a purchase from the buy tap or the SDK's pay report to the goods in the archive, and
 * checks how product information is loaded. A payment takes one of three paths depending on
 * start-up progress: a temporary list before the archive opens, the archive's pending record until
 * the world runs, and direct delivery after that. The tests therefore call OpenArchiveAndGate
 * before StartWorld and place payments before, between or after them. A scripted SDK stands in for
 * the store, so each test decides when and how it answers.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/testing/World.h"
#include "framework/event/EventKit.h"
#include "game/screens/UIMessage.h"
#include "game/services/ArchiveKit.h"
#include "game/services/BuyProductSystem.h"
#include "game/services/GameMessage.h"
#include "game/services/IAPManifest.h"
#include "game/services/IAPShipping.h"
#include "game/services/ShippingSystem.h"
#include "tests/game/GameTestSupport.h"
#include "tests/game/ScriptedSdk.h"

using namespace Harrowdale;
using Project_Assets::Scripts::System::BuyProductSystem;
using Project_Assets::Scripts::System::ShippingSystem;

namespace {

// Holds just the two systems a purchase needs: one turns a buy tap into a payment, the other
// delivers what was paid for.
class ShopWorld : public BrindleEntitySystem::World {
public:
    std::vector<std::unique_ptr<BrindleEntitySystem::ISystem>> InjectSystems() override {
        std::vector<std::unique_ptr<BrindleEntitySystem::ISystem>> systems;
        systems.push_back(std::make_unique<ShippingSystem>());
        systems.push_back(std::make_unique<BuyProductSystem>());
        return systems;
    }
};

// What start-up does: open the archive and the gate to it, then start the world and deliver.
void OpenArchiveAndGate() {
    // The archive must be open before the gate changes, because that change moves payments held in
    // TempProducts into the archive's pending record.
    gametest::OpenArchive();
    ArchiveKit::Save();
    IAPShipping::Instance().ChangeToArchiveLoaded();
}
void StartWorld() {
    // The world comes first so that its systems exist when the last call hands them the pending
    // purchases.
    BrindleEntitySystem::ESContext::CreateWorld<ShopWorld>(true);
    IAPShipping::Instance().ChangeToCanShipping();
    IAPShipping::Instance().TryFixIAPShipping();
}

// A payment reported by the SDK's pay listener.
void Paid(const std::string& productId) {
    // The counter is static, so order ids keep rising across all tests of one process: order-1,
    // order-2 and so on, with no id used twice.
    static int order = 0;
    gametest::SdkScript::Get().listener->InvokeOnPayResult(true, productId, "order-" + std::to_string(++order), "", "");
}

// Member order matters: the world is built before the SDK reference, whose initialiser loads the
// tables and then installs the scripted SDK. The destructor body runs before the members are
// destroyed, so the SDK settings are reset while the world still exists.
struct PurchaseWorld {
    vessa::testing::World world;
    gametest::SdkScript& sdk;
    PurchaseWorld() : sdk((gametest::LoadTables(), gametest::UseScriptedSdk())) {}
    ~PurchaseWorld() { Ostra::SdkSettings::Reset(); }
};

}  // namespace

TEST(Purchase, PaymentBeforeTheArchiveOpensIsDeliveredWhenTheWorldStarts) {
    PurchaseWorld w;
    Paid("com.harrowdale.coins.small");
    EXPECT_EQ(IAPShipping::Instance().TempProducts, std::vector<std::string>{"com.harrowdale.coins.small"});
    EXPECT_TRUE(w.world.logs().Contains("暂时无法发货，临时缓存：com.harrowdale.coins.small"));
    OpenArchiveAndGate();
    EXPECT_TRUE(IAPShipping::Instance().TempProducts.empty());
    EXPECT_EQ(*ArchiveKit::database().UnShippingIAP, std::vector<std::string>{"com.harrowdale.coins.small"});
    // Opening the archive only records the purchase; no coins are credited until the world runs.
    EXPECT_EQ(ArchiveKit::money(), 0);
    StartWorld();
    EXPECT_EQ(ArchiveKit::money(), 2000);
    EXPECT_FALSE(ArchiveKit::HasUnShippingIAP());
}

TEST(Purchase, PaymentWhileTheArchiveIsOpenButTheWorldIsNotLandsInTheRecord) {
    PurchaseWorld w;
    OpenArchiveAndGate();
    Paid("com.harrowdale.shield.small");
    EXPECT_TRUE(w.world.logs().Contains("暂时无法发货，写入存档缓存：com.harrowdale.shield.small"));
    EXPECT_EQ(ArchiveKit::propShield(), 0);
    // Saved with the record: it survives a restart before the world runs.
    gametest::FlushWrites();
    // The check reads the stored copy and not the one in memory, which is why the writes are
    // flushed first.
    EXPECT_EQ(*gametest::ReadStored().UnShippingIAP, std::vector<std::string>{"com.harrowdale.shield.small"});
    StartWorld();
    EXPECT_EQ(ArchiveKit::propShield(), 3);
}

TEST(Purchase, PaymentWhileTheWorldRunsIsDeliveredAtOnce) {
    PurchaseWorld w;
    OpenArchiveAndGate();
    StartWorld();
    int changes = 0;
    auto op = BrindleEvent::EventKit::NewOperation(
        {BrindleEvent::Proxy<ArchiveMessage::OnPropSpeedUpChanged>([&](const auto& m) { changes += m.changedNum; })});
    Paid("com.harrowdale.nitro.large");
    EXPECT_EQ(ArchiveKit::propSpeedUp(), 10);
    // The message carries the difference and not the new total; a second delivery would bring the
    // sum to 20.
    EXPECT_EQ(changes, 10);
    EXPECT_FALSE(ArchiveKit::HasUnShippingIAP());
    op.Release();
}

TEST(Purchase, PendingPurchasesSurviveARestartAndAreDeliveredOldestFirstOnce) {
    PurchaseWorld w;
    OpenArchiveAndGate();
    Paid("com.harrowdale.coins.small");
    Paid("com.harrowdale.gift.starter");
    Paid("com.harrowdale.nitro.small");
    gametest::FlushWrites();

    vessa::Engine::Reset();  // the game is closed and started again
    // The reset also drops the tables and the SDK set up by PurchaseWorld, so both are put in
    // place again before the archive opens.
    gametest::LoadTables();
    gametest::UseScriptedSdk();
    std::vector<int> moneySteps;
    OpenArchiveAndGate();
    // The listeners are registered before StartWorld because the pending purchases are delivered
    // inside that call; later ones would hear nothing.
    auto op = BrindleEvent::EventKit::NewOperation(
        {BrindleEvent::Proxy<ArchiveMessage::OnMoneyChanged>([&](const auto& m) { moneySteps.push_back(m.changedNum); })});
    int gifts = 0;
    auto giftOp = BrindleEvent::EventKit::NewOperation(
        {BrindleEvent::Proxy<GameMessage::BuyShopGift>([&](const auto&) { ++gifts; })});
    StartWorld();
    // The small coin pack was paid first and gives 2000, then the gift gives 10000. The nitro pack
    // changes no money, so two steps in this order show that the oldest purchase goes first.
    EXPECT_EQ(moneySteps, (std::vector<int>{2000, 10000}));
    EXPECT_EQ(ArchiveKit::money(), 12000);
    // Five come from the gift and three from the small nitro pack.
    EXPECT_EQ(ArchiveKit::propSpeedUp(), 5 + 3);
    EXPECT_EQ(ArchiveKit::propShield(), 5);
    EXPECT_TRUE(ArchiveKit::IsMotorUnlock(6));
    EXPECT_TRUE(ArchiveKit::isReceiveShopGift());
    EXPECT_EQ(gifts, 1);
    EXPECT_FALSE(ArchiveKit::HasUnShippingIAP());
    gametest::FlushWrites();

    vessa::Engine::Reset();  // and once more: nothing is delivered twice
    gametest::LoadTables();
    gametest::UseScriptedSdk();
    OpenArchiveAndGate();
    StartWorld();
    // The total is the one saved in the previous run; delivering the three purchases again would
    // make it 24000.
    EXPECT_EQ(ArchiveKit::money(), 12000);
    EXPECT_EQ(ArchiveKit::propSpeedUp(), 8);
    op.Release();
    giftOp.Release();
}

TEST(Purchase, UndeliverableIdsStayPendingAndDoNotBlockTheOthers) {
    PurchaseWorld w;
    // A product whose sheet row has a broken argument, and an id no row references.
    auto root = vessa::json::Parse(
        vessa::File::ReadAllText(vessa::Application::generatedPath() + "/TableTool/allInOne.json"));
    // Only the third argument is spoiled, so the row's other arguments still look usable. This
    // shows that a gift is checked as a whole before any part of it is applied.
    for (auto& row : root["product"]["Data"])
        if (row["Name"] == "gift_starter") row["Arg3"] = "five";
    // Replaces the tables that PurchaseWorld loaded with the edited ones; it has to happen before
    // delivery starts.
    BrindleTableTool::TableHelper::CreateAllTable(vessa::json::Dump(root), false);

    OpenArchiveAndGate();
    // The deliverable product is last on purpose: it is reached only if the two failures before it
    // don't end the run.
    ArchiveKit::AddUnShippingIAP({"com.harrowdale.gift.starter", "com.unknown.product", "com.harrowdale.coins.small"});
    StartWorld();
    // The good one is delivered; the bad ones applied nothing and are still pending, in order.
    EXPECT_EQ(ArchiveKit::money(), 2000);
    // The motorcycle and the received mark belong to the gift, so neither may appear while its row
    // can't be read in full.
    EXPECT_FALSE(ArchiveKit::IsMotorUnlock(6));
    EXPECT_FALSE(ArchiveKit::isReceiveShopGift());
    EXPECT_EQ(*ArchiveKit::database().UnShippingIAP,
              (std::vector<std::string>{"com.harrowdale.gift.starter", "com.unknown.product"}));
    EXPECT_TRUE(w.world.logs().Contains("Arg3=\"five\"", vessa::LogLevel::Error));
    EXPECT_TRUE(w.world.logs().Contains("com.unknown.product", vessa::LogLevel::Error));

    // The same at the next start: nothing is applied twice, nothing is lost.
    IAPShipping::Instance().FixIAPShipping();
    EXPECT_EQ(ArchiveKit::money(), 2000);
    // Both failures stay on record after another attempt, without being added a second time.
    EXPECT_EQ(ArchiveKit::database().UnShippingIAP->size(), 2u);

    // A payment of an unknown id while the world runs is kept too.
    Paid("com.unknown.other");
    // A newly failed payment joins the end of the record, behind the two that were already
    // waiting.
    EXPECT_EQ(ArchiveKit::database().UnShippingIAP->back(), "com.unknown.other");
}

TEST(Purchase, BuyTapPaysTheIapRowOfTheProduct) {
    PurchaseWorld w;
    OpenArchiveAndGate();
    StartWorld();
    // The message carries the product row's name, not the store id; the checks below show that the
    // price, id and texts come from the IAP row it refers to.
    BrindleEvent::EventKit::Publish(UIMessage::ClickProductBtnBuy{"coins_medium"});
    ASSERT_EQ(w.sdk.pays.size(), 1u);
    EXPECT_EQ(w.sdk.pays[0].price, 18);
    EXPECT_EQ(w.sdk.pays[0].id, "com.harrowdale.coins.medium");
    EXPECT_EQ(w.sdk.pays[0].name, "Bag of Coins");
    EXPECT_EQ(w.sdk.pays[0].desc, "6,500 coins");
    EXPECT_EQ(ArchiveKit::money(), 0);  // only when the payment reports success

    // From here the scripted SDK reports success inside the pay call, so the goods can be checked
    // right after publishing.
    w.sdk.payAnswersAtOnce = true;
    BrindleEvent::EventKit::Publish(UIMessage::ClickProductBtnBuy{"prop_offer_shield"});
    EXPECT_EQ(ArchiveKit::propShield(), 5);
}

TEST(Purchase, EveryProductOfTheSheetsCanBeBoughtAndDelivered) {
    PurchaseWorld w;
    w.sdk.payAnswersAtOnce = true;
    OpenArchiveAndGate();
    StartWorld();
    const auto& tables = BrindleTableTool::TableHelper::AllTables();
    // With an empty sheet the loop would run zero times and the error check would pass without
    // testing a single product.
    ASSERT_FALSE(tables.product->Data.empty());
    for (const auto& row : tables.product->Data) {
        // The log is cleared for each row, so an error is counted against the product that caused
        // it.
        w.world.logs().Clear();
        BrindleEvent::EventKit::Publish(UIMessage::ClickProductBtnBuy{row.Name});
        EXPECT_EQ(w.world.logs().Count(vessa::LogLevel::Error), 0u) << row.Name;
    }
    EXPECT_FALSE(ArchiveKit::HasUnShippingIAP());
    // The gift's 10000 and the four coin packs add up to 73500; a product delivered twice or not
    // at all changes the sum.
    EXPECT_EQ(ArchiveKit::money(), 10000 + 2000 + 6500 + 15000 + 40000);
    EXPECT_EQ(ArchiveKit::propSpeedUp(), 5 + 3 + 10 + 5);
    EXPECT_EQ(ArchiveKit::propShield(), 5 + 3 + 10 + 5);
}

TEST(Manifest, TableChannelAnswersAtOnceWithTablePrices) {
    PurchaseWorld w;
    int ok = 0, published = 0;
    auto op = BrindleEvent::EventKit::NewOperation(
        {BrindleEvent::Proxy<GameMessage::OnIAPInfoLoadSuccess>([&](const auto&) { ++published; })});
    IAPManifest::Instance().LoadInfoAsync([&] { ++ok; }, nullptr);
    EXPECT_EQ(ok, 1);
    // An answer taken from the tables calls the caller back directly but publishes no message,
    // unlike the store query in the next test.
    EXPECT_EQ(published, 0);
    EXPECT_EQ(w.sdk.productQueries, 0);
    Ostra::ProductInfo info;
    // Stops on failure, because the lines below read what this call fills in.
    ASSERT_TRUE(IAPManifest::Instance().TryGetProductInfo("com.harrowdale.coins.huge", info));
    EXPECT_EQ(info.price, "￥98");
    EXPECT_EQ(info.priceCurrencyCode, "CNY");
    EXPECT_EQ(info.type, 1);
    // This id is the beginning of the coin ids but not one itself, so the lookup must match whole
    // ids.
    EXPECT_FALSE(IAPManifest::Instance().TryGetProductInfo("com.harrowdale.coins", info));
    op.Release();
}

TEST(Manifest, StoreChannelMakesOneQueryForWaitingCallers) {
    vessa::testing::World world;
    gametest::LoadTables();
    auto& sdk = gametest::UseScriptedSdk(Ostra::AppChannel::TarnGoogle);
    auto& manifest = IAPManifest::Instance();
    EXPECT_EQ(manifest.CurrentState, IAPManifest::State::None);
    EXPECT_TRUE(manifest.ProductInfos.empty());
    std::vector<std::string> calls;
    int published = 0;
    auto op = BrindleEvent::EventKit::NewOperation(
        {BrindleEvent::Proxy<GameMessage::OnIAPInfoLoadSuccess>([&](const auto&) {
            calls.push_back("message");
            ++published;
        })});
    manifest.LoadInfoAsync([&] { calls.push_back("a"); }, nullptr);
    // The second caller arrives while the first query is still open and joins it, so the count
    // stays at one.
    manifest.LoadInfoAsync([&] { calls.push_back("b"); }, nullptr);
    EXPECT_EQ(sdk.productQueries, 1);
    Ostra::ProductInfo p;
    p.id = "store.coins";
    p.price = "$0.99";
    sdk.pendingQuery(true, {p});
    // Waiting callers are answered in the order they asked, and the message goes out after the
    // last of them.
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "message"}));
    EXPECT_EQ(manifest.CurrentState, IAPManifest::State::Success);
    EXPECT_TRUE(manifest.ContainsProduct("store.coins"));
    // These 1500 steps run well past the time-out, which the next test places between 1140 and
    // 1260 steps.
    world.Step(60 * 25);  // the cancelled time-out never fires
    EXPECT_EQ(published, 1);
    op.Release();
    // This test doesn't use PurchaseWorld, so it has to reset the SDK settings itself to keep the
    // store channel out of later tests.
    Ostra::SdkSettings::Reset();
}

TEST(Manifest, LateStoreAnswerAfterTheTimeOutIsIgnoredAndTheNextCallAsksAgain) {
    vessa::testing::World world;
    gametest::LoadTables();
    auto& sdk = gametest::UseScriptedSdk(Ostra::AppChannel::TarnGoogle);
    auto& manifest = IAPManifest::Instance();
    int failed = 0, ok = 0;
    manifest.LoadInfoAsync([&] { ++ok; }, [&] { ++failed; });
    // A copy is kept because the second load below puts its own callback into pendingQuery, and
    // the first one must still be callable after the time-out.
    auto late = sdk.pendingQuery;
    world.Step(60 * 19);
    EXPECT_EQ(failed, 0);
    // Together with the steps above this makes 1260, which is past the time-out; at 1140 the load
    // was still waiting.
    world.Step(60 * 2);
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(manifest.CurrentState, IAPManifest::State::Fail);
    Ostra::ProductInfo p;
    p.id = "late";
    late(true, {p});
    // The late success neither calls back nor stores its product, since the load it belonged to
    // has already been reported as failed.
    EXPECT_EQ(ok, 0);
    EXPECT_FALSE(manifest.ContainsProduct("late"));
    manifest.LoadInfoAsync([&] { ++ok; }, [&] { ++failed; });
    EXPECT_EQ(sdk.productQueries, 2);
    sdk.pendingQuery(false, {});
    // A refusal from the store takes the same failure path as a time-out, bringing the count from
    // one to two.
    EXPECT_EQ(failed, 2);
    Ostra::SdkSettings::Reset();
}
