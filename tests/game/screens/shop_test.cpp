// The store headless through the UI driver: sections built from a small product sheet, prices
// replacing spinners, buying, the gift pack's bought state and the counters.
#include <gtest/gtest.h>

#include "engine/json/Json.h"
#include "game/screens/ShopPanelMediator.h"
#include "game/screens/UIMessage.h"
#include "game/services/ArchiveKit.h"
#include "game/services/GameMessage.h"
#include "game/services/IAPManifest.h"
#include "tests/game/racing/RacingTestSupport.h"
#include "tests/game/screens/ScreenTestSupport.h"

using namespace Harrowdale;
using Harrowdale::UI::UIPanelType;
using Project_Assets::Scripts::UI::Panel::ShopPanelMediator;

namespace {

// One row of the product sheet. A row may stop after arg1, and the remaining arguments are then
// empty strings and not missing keys in the JSON.
struct Product {
    std::string name, iap, tab, arg1, arg2 = "", arg3 = "", arg4 = "";
};

// The shipped tables with the product sheet replaced by `products`.
std::string TablesWithProducts(const std::vector<Product>& products) {
    // Starts from the shipped tables and swaps one sheet, so whatever else the screens look up
    // still finds its usual rows.
    auto root = vessa::json::Parse(screentest::ScreenWorld::ShippedTables());
    vessa::json::Value rows = vessa::json::Value::array();
    vessa::json::Value names = vessa::json::Value::object();
    for (size_t i = 0; i < products.size(); ++i) {
        const Product& p = products[i];
        // The pay type and icon are the same for every row; only the fields that decide section,
        // price and amount vary.
        rows.push_back({{"Name", p.name}, {"PayType", "ByIAP"}, {"IapProduct", p.iap}, {"Tab", p.tab}, {"Icon", "icon_coin"},
                        {"Arg1", p.arg1}, {"Arg2", p.arg2}, {"Arg3", p.arg3}, {"Arg4", p.arg4}});
        // Maps a name to its row index, here "gift" to 0 and "nitro_a" to 4. Names must be unique,
        // because a repeated one would overwrite the earlier index.
        names[p.name] = static_cast<int>(i);
    }
    root["product"] = {{"Data", rows}, {"IntKeys", vessa::json::Value::object()}, {"StringKeys", {{"name", names}}}};
    return vessa::json::Dump(root);
}

// Store ids the shipped product manifest prices on the table channel.
const std::vector<Product> kSmallSheet = {
    {"gift", "com.harrowdale.gift.starter", "SpecialGift", "2", "500", "3", "4"},
    {"coins_a", "com.harrowdale.coins.small", "Money", "0500"},
    {"other", "com.harrowdale.prop.nitro", "Other", "5"},
    {"coins_b", "com.harrowdale.coins.medium", "Money", "6500"},
    {"nitro_a", "com.harrowdale.nitro.small", "Nitro", "3"},
};

// Also used to reopen the store. The tests then ignore the result and go on with their first
// reference, as the panel object outlives a closing.
ShopPanelMediator& OpenStore(screentest::ScreenWorld& screens) {
    auto* panel = screens.Open<ShopPanelMediator>(UIPanelType::ShopPanel);
    if (!panel) throw std::runtime_error("the store did not open");
    screens.world.Step(2);  // layout settles
    return *panel;
}

void CloseStore(screentest::ScreenWorld& screens) {
    BrindleUI::UIManger::ClosePanel<ShopPanelMediator>();
    screens.world.Step(2);
}

// Works for any card whose view has the amount label. Comparing text and not numbers is deliberate
// in effect: "0500" and "500" are different results here.
template <class Card> std::vector<std::string> Counts(const std::vector<Card*>& cards) {
    std::vector<std::string> out;
    for (auto* c : cards) out.push_back(c->view().TxtNumInkline->text());
    return out;
}

// Price shown and buy enabled, or spinner turning and buy disabled.
template <class View> void ExpectPriced(const View& ui, bool priced, const std::string& price = "") {
    // A template, because the gift pack and the cards have different view types that share these
    // member names. All the signs have to agree, so a card with a price and a spinner still
    // turning fails.
    EXPECT_EQ(ui.BtnBuyButtonScale->interactable(), priced);
    EXPECT_EQ(ui.LoadingPriceRotaLocalZ->figment().activeSelf(), !priced);
    EXPECT_EQ(ui.LoadingPriceRotaLocalZ->IsOn, !priced);
    EXPECT_FLOAT_EQ(ui.TxtPriceCanvasGroup->alpha(), priced ? 1.f : 0.f);
    // Without a price the label is only transparent, so whatever text it still holds is not
    // compared.
    if (priced) {
        EXPECT_EQ(ui.TxtPriceInkline->text(), price);
    }
}

}  // namespace

// The sheet mixes its tabs on purpose of order: the two Money rows stand at indexes 1 and 3 with
// an Other row between them, and must still come out as coins_a, then coins_b.
TEST(Store, SectionsComeFromTheProductSheetInOrderAndAreBuiltOnce) {
    screentest::ScreenWorld screens(TablesWithProducts(kSmallSheet));
    ShopPanelMediator& store = OpenStore(screens);
    auto& content = *store.view().ContentRectTransform;
    ASSERT_EQ(content.childCount(), 4);
    // Compares addresses, so the children must be the very sections the panel hands out, in the
    // order gift, money, nitro, shield, whatever order the sheet has.
    EXPECT_EQ(&content.GetChild(0)->figment(), &store.gift().figment());
    EXPECT_EQ(&content.GetChild(1)->figment(), &store.money().figment());
    EXPECT_EQ(&content.GetChild(2)->figment(), &store.nitro().figment());
    EXPECT_EQ(&content.GetChild(3)->figment(), &store.shield().figment());
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE("opening " + std::to_string(i + 1));
        // Counts exactly as stored, in sheet order; the Other tab is shown nowhere.
        EXPECT_EQ(Counts(store.money().cards()), (std::vector<std::string>{"0500", "6500"}));
        EXPECT_EQ(Counts(store.nitro().cards()), (std::vector<std::string>{"3"}));
        // The sheet has no shield product, yet the section exists and keeps its title; it just
        // holds no cards.
        EXPECT_TRUE(store.shield().cards().empty());
        EXPECT_EQ(store.money().cards()[0]->tableProduct().Name, "coins_a");
        // Two children at the tenth pass, and not twenty, show that reopening adds no cards.
        EXPECT_EQ(store.money().view().GemCardListRectTransform->childCount(), 2);
        EXPECT_EQ(store.shield().view().TxtxTitle->text(), BrindleLocalize::Localize::Get("shop_panel_shield"));
        CloseStore(screens);
        OpenStore(screens);
    }
    // The gift's Arg2, Arg3 and Arg4 are coins, shields and nitro, so "500", "3" and "4" become
    // "+500", "+3" and "+4".
    auto& gift = store.gift().view();
    EXPECT_EQ(gift.TxtPropMoneyNum->text(), "+500");
    EXPECT_EQ(gift.TxtPropShiedNum->text(), "+3");
    EXPECT_EQ(gift.TxtPropNitrogenNum->text(), "+4");
    EXPECT_EQ(store.view().TxtStore->text(), BrindleLocalize::Localize::Get("shop_panel_title"));
}

TEST(Store, TableChannelPricesShowAtTheFirstOpening) {
    screentest::ScreenWorld screens(TablesWithProducts(kSmallSheet));
    ShopPanelMediator& store = OpenStore(screens);
    // On this channel the prices come from the manifest itself, so the store is never asked and no
    // spinner phase is seen.
    EXPECT_EQ(screens.sdk.productQueries, 0);
    Ostra::ProductInfo info;
    // The expected price is read from the manifest, so a change of price there does not break the
    // test.
    ASSERT_TRUE(IAPManifest::Instance().TryGetProductInfo("com.harrowdale.coins.small", info));
    ExpectPriced(store.money().cards()[0]->view(), true, info.price);
    ExpectPriced(store.gift().view(), true, IAPManifest::Instance().GetProductInfo("com.harrowdale.gift.starter")->price);
}

TEST(Store, SpinnersTurnIntoPricesWhenTheStoreAnswersEvenWhileClosed) {
    screentest::ScreenWorld screens(TablesWithProducts(kSmallSheet));
    // The manifest is dropped and the channel changed before the store opens, so that the new
    // instance works on a channel whose prices have to be queried.
    IAPManifest::SetInstanceNull();
    gametest::UseScriptedSdk(Ostra::AppChannel::TarnGoogle);
    ShopPanelMediator& store = OpenStore(screens);
    EXPECT_EQ(screens.sdk.productQueries, 1);
    // Held across the closing and reopening below, which also shows that the cards are kept and
    // not rebuilt.
    auto& card = store.money().cards()[0]->view();
    ExpectPriced(card, false);
    ExpectPriced(store.gift().view(), false);
    // The gift is not bought, but without a price it cannot be bought either.
    EXPECT_FALSE(store.gift().view().BtnBuyButtonScale->interactable());
    racingtest::Listen<UIMessage::ClickProductBtnBuy> buys;
    screentest::ScreenDriver finger;
    // The press itself succeeds on a disabled button, so the proof is the empty message list and
    // not the return value.
    ASSERT_TRUE(finger.Press(*card.BtnBuyButtonScale));
    EXPECT_TRUE(buys.got.empty());

    CloseStore(screens);
    // The answer names only two products. The second coin card, coins.medium, is left out and has
    // to keep its spinner.
    Ostra::ProductInfo coins, gift;
    coins.id = "com.harrowdale.coins.small";
    coins.price = "$0.99";
    gift.id = "com.harrowdale.gift.starter";
    gift.price = "$4.99";
    // Runs the callback kept from the query, playing the store's answer while the panel is closed.
    screens.sdk.pendingQuery(true, {coins, gift});
    ExpectPriced(card, true, "$0.99");
    ExpectPriced(store.gift().view(), true, "$4.99");
    ExpectPriced(store.money().cards()[1]->view(), false);  // the store does not sell it
    OpenStore(screens);
    // Still the one query from the first opening: reopening uses the prices already received.
    EXPECT_EQ(screens.sdk.productQueries, 1);
    ExpectPriced(card, true, "$0.99");
    // The settings are shared by the whole program and outlive this test's world, so they are put
    // back for the tests that follow.
    Ostra::SdkSettings::Reset();
}

TEST(Store, BuyingPublishesTheProductNameOnceAndReportsIt) {
    screentest::ScreenWorld screens(TablesWithProducts(kSmallSheet));
    ShopPanelMediator& store = OpenStore(screens);
    screentest::ScreenDriver finger;
    struct Case {
        const char* name;
        // Raw pointers taken from the panel's views. They stay valid because the one store stays
        // open through all the cases.
        ButtonScale* button;
    } cases[] = {{"coins_b", store.money().cards()[1]->view().BtnBuyButtonScale.get()},
                 {"nitro_a", store.nitro().cards()[0]->view().BtnBuyButtonScale.get()},
                 {"gift", store.gift().view().BtnBuyButtonScale.get()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        racingtest::Listen<UIMessage::ClickProductBtnBuy> buys;
        // Reports pile up in the world shared by the cases, so the list is emptied before each
        // press; the listener is made anew for the same reason.
        screens.sdk.tracks.clear();
        ASSERT_TRUE(finger.Press(*c.button));
        ASSERT_EQ(buys.got.size(), 1u);
        EXPECT_EQ(buys.got[0].ProductName, c.name);
        int reported = 0;
        // Other events may be reported as well, so only the purchase ones are counted, and exactly
        // one is expected per press.
        for (const auto& t : screens.sdk.tracks)
            if (t.name == "purchases") {
                ++reported;
                // The report carries the sheet name, such as "coins_b", and not the store id.
                EXPECT_EQ(gametest::Value(t.items, "purchases_click"), c.name);
            }
        EXPECT_EQ(reported, 1);
    }
}

TEST(Store, BoughtGiftPackStaysDisabledAtOnceAndAtLaterOpenings) {
    screentest::ScreenWorld screens(TablesWithProducts(kSmallSheet));
    ShopPanelMediator& store = OpenStore(screens);
    auto& gift = store.gift().view();
    EXPECT_TRUE(gift.BtnBuyButtonScale->interactable());
    // The two looks lie over each other and differ by alpha: one is at 1 while the other is at 0.
    EXPECT_FLOAT_EQ(gift.ImgClickCanvasGroup->alpha(), 1.f);
    EXPECT_FLOAT_EQ(gift.ImgNotClickCanvasGroup->alpha(), 0.f);
    // The flag has to be saved before the message goes out, since the message carries no data and
    // the card can only learn the state from the save.
    ArchiveKit::SetReceiveShopGift(true);
    BrindleEvent::EventKit::Publish(GameMessage::BuyShopGift{});
    // The first pass checks the open store right after the message, without a frame step; the
    // second checks it after a closing and reopening.
    for (int opening = 0; opening < 2; ++opening) {
        EXPECT_FALSE(gift.BtnBuyButtonScale->interactable());
        EXPECT_FLOAT_EQ(gift.ImgClickCanvasGroup->alpha(), 0.f);
        EXPECT_FLOAT_EQ(gift.ImgNotClickCanvasGroup->alpha(), 1.f);
        CloseStore(screens);
        OpenStore(screens);
    }
}

TEST(Store, CountersShowSavedAmountsAndFollowChangesWhileOpen) {
    screentest::ScreenWorld screens(TablesWithProducts(kSmallSheet));
    // A seven-digit balance shows that the label prints plain digits, with no separators or
    // shortening.
    ArchiveKit::AddMoney(1234567 - ArchiveKit::money(), true);
    ShopPanelMediator& store = OpenStore(screens);
    auto& ui = store.view();
    EXPECT_EQ(ui.TxtMoneyNum->text(), "1234567");
    EXPECT_EQ(ui.TxtShieldNum->text(), std::to_string(ArchiveKit::propShield()));
    EXPECT_EQ(ui.TxtNitrogenNum->text(), std::to_string(ArchiveKit::propSpeedUp()));
    // A pack delivered while the store is open.
    ArchiveKit::AddMoney(100, true);
    ArchiveKit::AddPropShield(2);
    ArchiveKit::AddPropSpeedUp(3);
    EXPECT_EQ(ui.TxtMoneyNum->text(), "1234667");
    // The amounts a save starts with are not fixed here, so the labels are compared with the save.
    // No frame is stepped, so they must change within the Add calls.
    EXPECT_EQ(ui.TxtShieldNum->text(), std::to_string(ArchiveKit::propShield()));
    EXPECT_EQ(ui.TxtNitrogenNum->text(), std::to_string(ArchiveKit::propSpeedUp()));
}
