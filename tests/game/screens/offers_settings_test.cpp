// The prop offer, the get-money dialog and the settings panel driven headless through the UI
// driver: free and paid packs, the coins video, vibration, volume, language and privacy options.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/canvas/Canvas.h"
#include "engine/json/Json.h"
#include "game/screens/GetMoneyPanelMediator.h"
#include "game/screens/MainPanelMediator.h"
#include "game/screens/MainPropPanelMediator.h"
#include "game/screens/SettingPanelMediator.h"
#include "game/screens/UIMessage.h"
#include "game/services/ArchiveKit.h"
#include "game/services/GameMessage.h"
#include "game/services/IAPManifest.h"
#include "tests/game/racing/RacingTestSupport.h"
#include "tests/game/screens/ScreenTestSupport.h"

using namespace Harrowdale;
using Harrowdale::UI::MainPanelMediator;
using Harrowdale::UI::SettingPanelMediator;
using Harrowdale::UI::UIPanelType;
using Offer = Project_Assets::Scripts::UI::Panel::MainPropPanelMediator;

namespace {

// The shipped tables with prop-config row 0 offering `freeReward` and the nitro offer product's
// pack count replaced by `paidCount`.
std::string TablesWithOffer(const std::string& freeReward, const std::string& paidCount) {
    auto root = vessa::json::Parse(screentest::ScreenWorld::ShippedTables());
    root["propConfig"]["Data"][0]["FreeReward"] = freeReward;
    // A free count of 3 is what the grant test adds up: 4 nitro become 7, or 2 shields become 5.
    root["propConfig"]["Data"][0]["FreeRewardNum"] = 3;
    root["propConfig"]["Data"][0]["PaymentReward"] = "prop_offer_nitro";
    // The product is found by its name, so the order of the sheet does not matter. Its count is
    // kept as text, which lets a test pass an empty one.
    for (auto& row : root["product"]["Data"])
        if (row["Name"].get<std::string>() == "prop_offer_nitro") row["Arg1"] = paidCount;
    return vessa::json::Dump(root);
}

// Returns a reference, so a failed opening has to throw; gtest's ASSERT cannot be used in a
// function that returns a value.
Offer& OpenOffer(screentest::ScreenWorld& screens, int32_t tableId) {
    Offer::OpenData data;
    data.tableId = tableId;
    auto* offer = screens.Open<Offer>(UIPanelType::MainPropPanel, data);
    if (!offer) throw std::runtime_error("the prop offer did not open");
    return *offer;
}

// Each archive call adds to the saved count, so passing the target minus the current value sets
// it, whatever was left before. Call it ahead of opening a panel if the labels are to start from
// these counts.
void SetCounts(int32_t money, int32_t shields, int32_t nitro) {
    ArchiveKit::AddMoney(money - ArchiveKit::money(), true);
    ArchiveKit::AddPropShield(shields - ArchiveKit::propShield());
    ArchiveKit::AddPropSpeedUp(nitro - ArchiveKit::propSpeedUp());
}

// The "ue" events sent, as "scene action" (the action being ue_action or ue_click).
std::vector<std::string> UeEvents(const gametest::SdkScript& sdk) {
    // Keeps the order of sending, which lets tests check sequences such as a hide before a click.
    // Events under other names are skipped.
    std::vector<std::string> out;
    for (const auto& t : sdk.tracks) {
        if (t.name != "ue") continue;
        std::string action = gametest::Value(t.items, "ue_action");
        // An event carries its action under one of two keys; an empty first lookup means the other
        // one is tried.
        if (action.empty()) action = gametest::Value(t.items, "ue_click");
        out.push_back(gametest::Value(t.items, "scene") + " " + action);
    }
    return out;
}

// The object's rectangle in screen points (bottom-left origin).
vessa::Rect ScreenRectOf(const vessa::Figment& f) {
    // Layout changes may still be pending, and corners read before this could belong to the old
    // layout.
    vessa::Canvas::ForceUpdateCanvases();
    // The cast to a reference throws if the object has no rectangle transform, so a wrong object
    // fails the test instead of giving a meaningless rectangle.
    auto corners = dynamic_cast<const vessa::RectTransform&>(f.transform()).GetWorldCorners();
    const vessa::Canvas* canvas = f.GetComponentInParent<vessa::Canvas>(true);
    const vessa::Camera* cam = canvas ? canvas->eventCamera() : nullptr;
    // Corners 0 and 2 lie opposite each other, bottom left and top right, so their difference on
    // screen is the width and height. Without a canvas the camera passed on is null.
    vessa::Vector2 a = vessa::RectTransformUtility::WorldToScreenPoint(cam, corners[0]);
    vessa::Vector2 b = vessa::RectTransformUtility::WorldToScreenPoint(cam, corners[2]);
    return {a.x, a.y, b.x - a.x, b.y - a.y};
}

}  // namespace

// The free count is 3 in each case, so 4 nitro become 7 or 2 shields become 5. Both counts are
// checked every time, which also catches a reward that goes to the wrong kind.
TEST(PropOffer, FreePackAfterTheVideoGrantsItsKindAndCloses) {
    struct Case {
        const char* freeReward;
        const char* name;  // the prop name shown
        int nitro, shields;  // after the video, from 4 nitro and 2 shields
    } cases[] = {
        {"Nitrogen", "Nitro", 7, 2},
        {"Shield", "Shield", 4, 5},
        {"Money", "Nitro", 4, 2},  // another kind: the authored art, nothing granted, still closes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.freeReward);
        // Each case gets its own world, and with it an offer count that starts over: the opening
        // below must bring it to exactly 1.
        screentest::ScreenWorld screens(TablesWithOffer(c.freeReward, "5"));
        screentest::ScreenDriver finger;
        SetCounts(120, 2, 4);
        Offer& offer = OpenOffer(screens, 0);
        auto& ui = offer.view();
        EXPECT_EQ(GameConfig::GamePropTime, 1);
        EXPECT_EQ(ui.TxtMoneyNum->text(), "120");
        EXPECT_EQ(ui.TxtShieldNum->text(), "2");
        EXPECT_EQ(ui.TxtNitrogenNum->text(), "4");
        EXPECT_EQ(ui.TxtName->text(), c.name);
        EXPECT_EQ(ui.TxtFreeNumInkline->text(), "3");
        EXPECT_EQ(ui.TxtPaymentNumInkline->text(), "5");
        EXPECT_EQ(ui.TxtFree->text(), "Free");
        EXPECT_EQ(ui.TxtCloseInkline->text(), "Close");
        // The video, the grant and the closing all happen within this press; no steps are run
        // before the checks.
        ASSERT_TRUE(finger.Press(*ui.BtnFreeButtonScale));
        EXPECT_EQ(screens.sdk.videos, std::vector<std::string>{"MainPropPanel"});
        EXPECT_EQ(ArchiveKit::propSpeedUp(), c.nitro);
        EXPECT_EQ(ArchiveKit::propShield(), c.shields);
        EXPECT_FALSE(offer.IsVisible);
        EXPECT_TRUE(UeEvents(screens.sdk).empty());  // the offer sends no analytics
    }
}

// The refusal shows up as one toast. The offer staying open leaves the player the paid pack or
// another try.
TEST(PropOffer, NoVideoGrantsNothingAndTheOfferStaysOpen) {
    screentest::ScreenWorld screens;
    screentest::ScreenDriver finger;
    SetCounts(0, 1, 1);
    screens.sdk.hasVideo = false;
    Offer& offer = OpenOffer(screens, 0);
    ASSERT_TRUE(finger.Press(*offer.view().BtnFreeButtonScale));
    EXPECT_TRUE(screens.sdk.videos.empty());
    EXPECT_EQ(screens.sdk.toasts.size(), 1u);
    EXPECT_EQ(ArchiveKit::propSpeedUp(), 1);
    EXPECT_EQ(ArchiveKit::propShield(), 1);
    EXPECT_TRUE(offer.IsVisible);
}

TEST(PropOffer, PaidPackAsksToBuyAndClosesWhenTheGoodsArrive) {
    screentest::ScreenWorld screens;
    screentest::ScreenDriver finger;
    SetCounts(50, 0, 0);
    Offer& offer = OpenOffer(screens, 0);
    auto& ui = offer.view();
    const auto& product = *offer.row().__PaymentReward();
    Ostra::ProductInfo info;
    // The expected price is read from the same manifest, so the test does not depend on a
    // particular price.
    ASSERT_TRUE(IAPManifest::Instance().TryGetProductInfo(product.IapProduct, info));
    EXPECT_EQ(ui.TxtPaymentInkline->text(), info.price);
    EXPECT_TRUE(ui.BtnPaymentButtonScale->interactable());
    EXPECT_FALSE(ui.LoadingPriceRotaLocalZ->figment().activeSelf());

    // The button only publishes a request naming the product. Nothing is granted here, which is
    // why the offer must still be open after the press and no purchase event may have been sent.
    racingtest::Listen<UIMessage::ClickProductBtnBuy> buys;
    ASSERT_TRUE(finger.Press(*ui.BtnPaymentButtonScale));
    ASSERT_EQ(buys.got.size(), 1u);
    EXPECT_EQ(buys.got[0].ProductName, product.Name);
    EXPECT_TRUE(offer.IsVisible);  // waits for the delivery
    for (const auto& t : screens.sdk.tracks) EXPECT_NE(t.name, "purchases");

    // The delivered pack raises nitro: the label follows and the offer closes.
    ArchiveKit::AddPropSpeedUp(std::stoi(product.Arg1));
    // Nitro started at 0, so after the delivery the label equals the pack's own count text.
    EXPECT_EQ(ui.TxtNitrogenNum->text(), product.Arg1);
    EXPECT_FALSE(offer.IsVisible);
    // A change while it is hidden does nothing visible; the next opening counts again.
    ArchiveKit::AddMoney(10, true);
    EXPECT_FALSE(offer.IsVisible);
    OpenOffer(screens, 1);
    // The first opening counted 1 and this one makes 2, so the money change while the offer was
    // hidden added nothing. The view reference taken earlier still shows the new row, as the same
    // panel is used again.
    EXPECT_EQ(GameConfig::GamePropTime, 2);
    EXPECT_EQ(ui.TxtName->text(), "Shield");
}

// An empty count in the product sheet must give an empty label, with no "0" and no failure from
// reading it as a number.
TEST(PropOffer, PaidPackWithoutCountShowsNone) {
    screentest::ScreenWorld screens(TablesWithOffer("Nitrogen", ""));
    Offer& offer = OpenOffer(screens, 0);
    EXPECT_EQ(offer.view().TxtPaymentNumInkline->text(), "");
}

TEST(PropOffer, StorePriceSpinsUntilTheProductListArrives) {
    screentest::ScreenWorld screens;
    // This replaces the scripted SDK after the world is built, so the test works with the returned
    // `sdk` and not with `screens.sdk`.
    auto& sdk = gametest::UseScriptedSdk(Ostra::AppChannel::TarnGoogle);
    screentest::ScreenDriver finger;
    Offer& offer = OpenOffer(screens, 0);
    auto& ui = offer.view();
    EXPECT_EQ(sdk.productQueries, 1);
    EXPECT_FALSE(ui.BtnPaymentButtonScale->interactable());
    EXPECT_TRUE(ui.LoadingPriceRotaLocalZ->figment().activeSelf());
    EXPECT_TRUE(ui.LoadingPriceRotaLocalZ->IsOn);
    // The price label is hidden by its alpha while the spinner takes its place; both must switch
    // back together once the answer is in.
    EXPECT_FLOAT_EQ(ui.TxtPaymentCanvasGroup->alpha(), 0.f);
    racingtest::Listen<UIMessage::ClickProductBtnBuy> buys;
    // A raw tap at the button's centre, because the button is expected not to react; the check is
    // that no purchase request comes out of it.
    finger.ui.TapAt(finger.ui.CenterOf(ui.BtnPaymentButtonScale->figment()));
    EXPECT_TRUE(buys.got.empty());  // not interactable while the price is missing

    Ostra::ProductInfo p;
    // The id must equal the product of the offered row, since the answer is a list and the offer
    // has to find its own price in it.
    p.id = offer.row().__PaymentReward()->IapProduct;
    p.price = "$1.99";
    // The script holds the query's callback, so calling it here decides when the store answers.
    // Until then the checks above see the waiting state.
    sdk.pendingQuery(true, {p});
    EXPECT_TRUE(ui.BtnPaymentButtonScale->interactable());
    EXPECT_FALSE(ui.LoadingPriceRotaLocalZ->figment().activeSelf());
    EXPECT_FALSE(ui.LoadingPriceRotaLocalZ->IsOn);
    EXPECT_FLOAT_EQ(ui.TxtPaymentCanvasGroup->alpha(), 1.f);
    EXPECT_TRUE(ui.TxtPaymentCanvasGroup->blocksRaycasts());
    EXPECT_EQ(ui.TxtPaymentInkline->text(), "$1.99");
    // The channel was changed for the whole process, so it is put back for later tests. The checks
    // above are non-fatal, so a failed one does not skip this line.
    Ostra::SdkSettings::Reset();
}

// The dialog shows 200 and the video pays 400: 30 becomes 430. From 2147483500 the sum would be
// 2147483900, beyond a signed 32-bit integer, so it must stop at 2147483647 and not wrap to a
// negative balance.
TEST(GetMoney, VideoPaysTwiceTheAmountOnlyAfterTheVideo) {
    struct Case {
        bool hasVideo;
        int32_t before, after;
        bool open;
    } cases[] = {
        {true, 30, 430, false},
        {false, 30, 30, true},
        {true, 2147483500, 2147483647, false},  // capped at the largest count
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.before) + (c.hasVideo ? " with video" : " without video"));
        screentest::ScreenWorld screens;
        screentest::ScreenDriver finger;
        ArchiveKit::AddMoney(c.before - ArchiveKit::money(), true);
        screens.sdk.hasVideo = c.hasVideo;
        auto* dialog = screens.Open<GetMoneyPanelMediator>(UIPanelType::GetMoneyPanel);
        ASSERT_NE(dialog, nullptr);
        auto& ui = dialog->view();
        EXPECT_EQ(ui.TxtMoney->text(), "+ 200");
        EXPECT_EQ(ui.TxtTitle->text(), "Get Coins");
        EXPECT_EQ(ui.TxtDouble->text(), "Claim");
        ASSERT_TRUE(finger.Press(*ui.BtnVideo));
        EXPECT_EQ(ArchiveKit::money(), c.after);
        EXPECT_EQ(dialog->IsVisible, c.open);
        std::vector<std::string> expected{"panel_get_money show", "panel_get_money click_get_money_ad"};
        // With a video the order is show, hide, click: the reward closes the dialog before the
        // click event is sent. Without one there is no hide, and the click is still reported.
        if (!c.open) expected.insert(expected.begin() + 1, "panel_get_money hide");  // the reward closes it at once
        EXPECT_EQ(UeEvents(screens.sdk), expected);
    }
}

TEST(GetMoney, CloseGrantsNothing) {
    screentest::ScreenWorld screens;
    screentest::ScreenDriver finger;
    ArchiveKit::AddMoney(10 - ArchiveKit::money(), true);
    auto* dialog = screens.Open<GetMoneyPanelMediator>(UIPanelType::GetMoneyPanel);
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(finger.Press(*dialog->view().BtnClose));
    EXPECT_FALSE(dialog->IsVisible);
    EXPECT_EQ(ArchiveKit::money(), 10);
    EXPECT_TRUE(screens.sdk.videos.empty());
    // The full list is compared, so a stray click event on closing would fail as well.
    EXPECT_EQ(UeEvents(screens.sdk), (std::vector<std::string>{"panel_get_money show", "panel_get_money hide"}));
    // Shown again, the amount still reads the same.
    screens.Open<GetMoneyPanelMediator>(UIPanelType::GetMoneyPanel);
    EXPECT_EQ(dialog->view().TxtMoney->text(), "+ 200");
}

namespace {

SettingPanelMediator& OpenSettings(screentest::ScreenWorld& screens) {
    auto* panel = screens.Open<SettingPanelMediator>(UIPanelType::SettingPanel);
    if (!panel) throw std::runtime_error("the settings panel did not open");
    return *panel;
}

// Panels hear of language changes as start-up arranges it; the language is put back for the
// suites after this one.
struct LanguageChanges {
    // The id returned by Add is needed to take this listener off again in the destructor.
    int id = BrindleLocalize::Localize::OnLanguageChanged.Add([] { BrindleUI::UIManger::NoticeLanguageChanged(); });
    // Being a destructor, this also runs when a failed ASSERT leaves the test early. The listener
    // goes first, so that changing back to English does not notify panels of a test that is over.
    ~LanguageChanges() {
        BrindleLocalize::Localize::OnLanguageChanged.Remove(id);
        if (BrindleLocalize::LocalizeInPlaying::HasInstance() && BrindleLocalize::Localize::LanguageName() != "English")
            BrindleLocalize::Localize::ChangeLanguage("English");
    }
};

}  // namespace

// Turning the switch on vibrates once as a sample and turning it off does not, so the running
// total goes 1, 1, 2.
TEST(Settings, VibrationSwitchSavesVibratesWhenOnAndMovesTheMarker) {
    screentest::ScreenWorld screens;
    screentest::ScreenDriver finger;
    // Saved before the panel opens, because the first checks expect the marker to show the stored
    // "off".
    ArchiveKit::UpdateVibrationSwitch(false, true);
    SettingPanelMediator& panel = OpenSettings(screens);
    auto& ui = panel.view();
    struct Step {
        bool on;
        size_t vibrations;
    } steps[] = {{true, 1}, {false, 1}, {true, 2}};
    EXPECT_FALSE(ui.ImgSelectOn->figment().activeSelf());
    EXPECT_TRUE(ui.ImgSelectClose->figment().activeSelf());
    for (const Step& s : steps) {
        SCOPED_TRACE(s.on ? "switched on" : "switched off");
        ASSERT_TRUE(finger.Press(*ui.BtnVibrationSwitch));
        EXPECT_EQ(ArchiveKit::vibrationSwitch(), s.on);
        // Saves may still be waiting to be written; without the flush the stored copy could lag
        // behind the value in memory.
        gametest::FlushWrites();
        EXPECT_EQ(gametest::ReadStored().vibrationSwitch, s.on);
        EXPECT_EQ(screens.sdk.vibrations.size(), s.vibrations);
        EXPECT_EQ(screens.sdk.vibrations.back(), "500");
        EXPECT_EQ(ui.ImgSelectOn->figment().activeSelf(), s.on);
        EXPECT_EQ(ui.ImgSelectClose->figment().activeSelf(), !s.on);
        // The chosen option's label is black and the other one white, so the two colours must swap
        // together with the marker.
        EXPECT_EQ(ui.TxtOn->color(), s.on ? vessa::Color::black() : vessa::Color::white());
        EXPECT_EQ(ui.TxtClose->color(), s.on ? vessa::Color::white() : vessa::Color::black());
    }
    EXPECT_TRUE(screens.world.logs().Contains("震动开关"));
}

TEST(Settings, SliderShowsTheSavedVolumeAndEveryChangeSavesAndPublishes) {
    screentest::ScreenWorld screens;
    screentest::ScreenDriver finger;
    ArchiveKit::SetSfxVolume(0.25f, true);
    // Listening starts after the volume is set but before the panel opens, so any message heard up
    // to the drag would come from the opening itself.
    racingtest::Listen<GameMessage::ChangeSfxVolume> volumes;
    SettingPanelMediator& panel = OpenSettings(screens);
    vessa::Slider& slider = *panel.view().SliderSfxVolume;
    // Opening shows the saved volume and changes nothing.
    EXPECT_FLOAT_EQ(slider.value(), 0.25f);
    EXPECT_TRUE(volumes.got.empty());
    EXPECT_FLOAT_EQ(ArchiveKit::SfxVolume(), 0.25f);

    // A drag from the left end to the right end: one message per change, each with the new value.
    vessa::Rect track = ScreenRectOf(slider.figment());
    ASSERT_TRUE(finger.Reachable(slider.figment()));
    // Starts one point inside the left edge at mid height and travels 40 points more than the
    // track's width, so the slider is pushed past its end and must clamp at 1.
    finger.ui.DragFrom({track.x + 1, track.y + track.height / 2}, {track.width + 40, 0}, 8);
    ASSERT_GE(volumes.got.size(), 3u);
    // Starting below 0 lets the first message, with volume 0, pass the strict comparison. Being
    // strict, it also fails on a repeated value, so a move that changes nothing must stay silent.
    float last = -1;
    for (const auto& m : volumes.got) {
        EXPECT_GT(m.Volume, last);
        last = m.Volume;
    }
    // Pressing near the left end jumps from the saved 0.25 to 0 before the drag moves on.
    EXPECT_FLOAT_EQ(volumes.got.front().Volume, 0.f);
    EXPECT_FLOAT_EQ(last, 1.f);
    EXPECT_FLOAT_EQ(slider.value(), 1.f);
    gametest::FlushWrites();
    EXPECT_FLOAT_EQ(gametest::ReadStored().SfxVolume, 1.f);

    // Closed and reopened after the volume changed elsewhere: the slider follows without a message.
    BrindleUI::UIManger::ClosePanel<SettingPanelMediator>();
    ArchiveKit::SetSfxVolume(0.6f, true);
    // Counted after the outside change, so only messages caused by reopening the panel could make
    // a difference.
    size_t before = volumes.got.size();
    OpenSettings(screens);
    EXPECT_FLOAT_EQ(slider.value(), 0.6f);
    EXPECT_EQ(volumes.got.size(), before);
}

TEST(Settings, LanguageSwitchClosesAllChangesTheLanguageAndReopensMainAndSettings) {
    screentest::ScreenWorld screens;
    // Declared after the world, so it is destroyed before it: the language is restored while the
    // world still exists.
    LanguageChanges languages;
    screentest::ScreenDriver finger;
    auto* main = screens.Open<MainPanelMediator>(UIPanelType::MainPanel);
    ASSERT_NE(main, nullptr);
    auto* dialog = screens.Open<GetMoneyPanelMediator>(UIPanelType::GetMoneyPanel);
    ASSERT_NE(dialog, nullptr);
    // Opened and closed again so that there is a known but hidden panel; the reopening after the
    // switch must not bring it back.
    BrindleUI::UIManger::ClosePanel<GetMoneyPanelMediator>();
    SettingPanelMediator& panel = OpenSettings(screens);
    auto& ui = panel.view();
    EXPECT_EQ(ui.TxtTitle->text(), "Settings");
    EXPECT_EQ(ui.DropdownLanguage->captionText()->text(), "English");
    // The arrow turns by flipping the sign of its vertical scale: positive while the list is
    // closed, negative while it is open.
    float arrowDown = ui.ImgArrow->localScale().y;
    EXPECT_GT(arrowDown, 0.f);

    // Open the list: the arrow turns; pick the language in use: only the shown value changes.
    ASSERT_TRUE(finger.Press(*ui.DropdownLanguage));
    screens.world.Step(1);
    EXPECT_LT(ui.ImgArrow->localScale().y, 0.f);
    ASSERT_NE(ui.DropdownLanguage->list(), nullptr);
    // The first entry is English, already in use. Choosing it must close the list without touching
    // the panels, or every idle look at the list would rebuild the screens.
    ASSERT_TRUE(finger.Press(ui.DropdownLanguage->list()->transform().GetChild(0)->figment()));
    screens.world.Step(1);
    EXPECT_GT(ui.ImgArrow->localScale().y, 0.f);
    EXPECT_TRUE(panel.IsVisible);
    EXPECT_EQ(BrindleLocalize::Localize::LanguageName(), "English");
    // Taken before the real switch, so the later check sees just the openings it causes. Clearing
    // the tracks does the same for the analytics events.
    size_t mainOpenings = screens.OpenedOf(UIPanelType::MainPanel).size();
    screens.sdk.tracks.clear();

    // Pick Simplified Chinese.
    ASSERT_TRUE(finger.Press(*ui.DropdownLanguage));
    ASSERT_NE(ui.DropdownLanguage->list(), nullptr);
    ASSERT_TRUE(finger.Press(ui.DropdownLanguage->list()->transform().GetChild(1)->figment()));
    EXPECT_EQ(BrindleLocalize::Localize::LanguageName(), "简体中文");
    EXPECT_EQ(screens.OpenedOf(UIPanelType::MainPanel).size(), mainOpenings + 1);
    // The first opening came from the test and the second from the language switch.
    EXPECT_EQ(screens.OpenedOf(UIPanelType::SettingPanel).size(), 2u);
    // Reopening was requested within the press, but the panels need further steps before they are
    // shown; checking visibility right away could be too early.
    screens.StepUntilShown<MainPanelMediator>();
    screens.StepUntilShown<SettingPanelMediator>();
    EXPECT_TRUE(main->IsVisible);
    EXPECT_TRUE(panel.IsVisible);
    EXPECT_FALSE(dialog->IsVisible);
    EXPECT_EQ(ui.TxtTitle->text(), "设置");
    EXPECT_EQ(ui.TxtContinue->text(), "继续");
    EXPECT_EQ(ui.DropdownLanguage->captionText()->text(), "简体中文");
    auto events = UeEvents(screens.sdk);
    // The search for "show" begins at the "hide" that was found, so it passes only if the panel
    // was closed first and opened afterwards.
    auto hide = std::find(events.begin(), events.end(), "panel_setting hide");
    ASSERT_NE(hide, events.end());
    EXPECT_NE(std::find(hide, events.end(), "panel_setting show"), events.end());
    // The choice is kept by the localization service.
    EXPECT_EQ(vessa::PlayerPrefs::GetString(BrindleLocalize::LocalizeImpl::PLAYER_PREF_BRINDLE_LOCALIZE_LANGUAGE_NAME_KEY), "简体中文");
}

// The texts have to be looked up before any panel is closed; in the other order an unusable choice
// would leave the player with closed screens and no new language.
TEST(Settings, AnOptionWithoutTextsChangesNothingAndClosesNothing) {
    screentest::ScreenWorld screens;
    LanguageChanges languages;
    screentest::ScreenDriver finger;
    auto* main = screens.Open<MainPanelMediator>(UIPanelType::MainPanel);
    ASSERT_NE(main, nullptr);
    SettingPanelMediator& panel = OpenSettings(screens);
    auto& ui = panel.view();
    // Added behind the two existing options, which puts it at index 2, the child pressed below.
    ui.DropdownLanguage->AddOptions(std::vector<std::string>{"Klingon"});
    ASSERT_TRUE(finger.Press(*ui.DropdownLanguage));
    ASSERT_NE(ui.DropdownLanguage->list(), nullptr);
    ASSERT_TRUE(finger.Press(ui.DropdownLanguage->list()->transform().GetChild(2)->figment()));
    screens.world.Step(2);
    EXPECT_EQ(BrindleLocalize::Localize::LanguageName(), "English");
    EXPECT_TRUE(main->IsVisible);
    EXPECT_TRUE(panel.IsVisible);
    // The dropdown had already taken the new choice, so it must be set back to 0, or it would name
    // a language that is not in use.
    EXPECT_EQ(ui.DropdownLanguage->value(), 0);
    EXPECT_EQ(ui.DropdownLanguage->captionText()->text(), "English");
    EXPECT_EQ(ui.TxtTitle->text(), "Settings");
}

TEST(Settings, PrivacyButtonOnlyWhereThePlatformOffersIt) {
    for (bool offered : {true, false}) {
        SCOPED_TRACE(offered ? "offered" : "not offered");
        screentest::ScreenWorld screens;
        screentest::ScreenDriver finger;
        // Set before the panel opens, so the layout can follow the platform's answer from the
        // start.
        screens.sdk.privacyButton = offered;
        SettingPanelMediator& panel = OpenSettings(screens);
        auto& ui = panel.view();
        EXPECT_EQ(ui.BtnPrivacyPolicy->figment().activeSelf(), offered);
        // The icon is checked through its parents too, since it must disappear along with the
        // button.
        EXPECT_EQ(ui.ImgPolicyIcon->figment().activeInHierarchy(), offered) << "a lone privacy icon";
        if (offered) {
            ASSERT_TRUE(finger.Press(*ui.BtnPrivacyPolicy));
            EXPECT_EQ(screens.sdk.privacyShown, 1);
        }
        ASSERT_TRUE(finger.Press(*ui.BtnClose));
        EXPECT_FALSE(panel.IsVisible);
        // The same two events are expected in both cases, so pressing the privacy button must not
        // add one of its own.
        EXPECT_EQ(UeEvents(screens.sdk), (std::vector<std::string>{"panel_setting show", "panel_setting hide"}));
    }
}
