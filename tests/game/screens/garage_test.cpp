// The garage with its card grids, unlocks, tabs, preview and the motor upgrade panel, driven
// headless through the UI driver.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "game/racing/data/AllCharacterDetailsSO.h"
#include "game/racing/data/AllMotoDetailsSO.h"
#include "game/screens/GarageDriverItemMediator.h"
#include "game/screens/GarageMotorItemMediator.h"
#include "game/screens/GaragePanelMediator.h"
#include "game/screens/MainPanelMediator.h"
#include "game/screens/MotorUpGradePanelMediator.h"
#include "game/screens/UIMessage.h"
#include "game/screens/UpGradeItemMediator.h"
#include "game/services/ArchiveKit.h"
#include "game/services/GameMessage.h"
#include "tests/game/racing/RacingTestSupport.h"
#include "tests/game/screens/ScreenTestSupport.h"

using namespace Harrowdale;
using Harrowdale::UI::UIPanelType;

namespace {

// AddMoney takes a difference, so the current balance is subtracted first: from 500, SetMoney(119)
// adds -381.
void SetMoney(int32_t money) { ArchiveKit::AddMoney(money - ArchiveKit::money(), true); }

// Opens the garage and waits for the upgrade panel that comes up with it, so tests may fetch that
// one with GetPanel straight away. A failure is thrown because gtest's ASSERT macros cannot be
// used in a function that returns a value. The panel object is kept between visits, and several
// tests rely on references from the first visit staying good.
GaragePanelMediator& OpenGarage(screentest::ScreenWorld& screens) {
    auto* panel = screens.Open<GaragePanelMediator>(UIPanelType::GaragePanel);
    if (!panel) throw std::runtime_error("the garage did not open");
    screens.StepUntilShown<MotorUpGradePanelMediator>();
    screens.world.Step(30);  // the attribute numbers and bars settle
    return *panel;
}

// Searches inactive cards too (the true argument), so a card on the hidden tab can be read; null
// when no card has the id.
template <class Card> Card* FindCard(vessa::RectTransform& container, int32_t id) {
    for (auto* card : container.GetComponentsInChildren<Card>(true))
        if (card->cardId() == id) return card;
    return nullptr;
}
// Finds a motorcycle card or throws, so a missing card ends the test with its id in the message
// rather than in a null dereference.
GarageMotorItemMediator& Motor(GaragePanelMediator& g, int32_t id) {
    auto* c = FindCard<GarageMotorItemMediator>(*g.view().MotorCardContainer, id);
    if (!c) throw std::runtime_error("no motorcycle card " + std::to_string(id));
    return *c;
}
// The rider cards lie on their own tab: reading one works at any time, but pressing it needs
// ToggleDriver pressed first.
GarageDriverItemMediator& Driver(GaragePanelMediator& g, int32_t id) {
    auto* c = FindCard<GarageDriverItemMediator>(*g.view().DriverCardContainer, id);
    if (!c) throw std::runtime_error("no rider card " + std::to_string(id));
    return *c;
}
// A null widget counts as inactive, and so does one whose own flag is on under a hidden parent.
bool Active(const vessa::Component* c) { return c && c->figment().activeInHierarchy(); }
bool Active(const vessa::Figment* f) { return f && f->activeInHierarchy(); }
// Adding 0.5 rounds to the nearest frame; a bare cast would lose one whenever the division falls
// just short of a whole number.
void StepSeconds(screentest::ScreenWorld& screens, float seconds) {
    screens.world.Step(static_cast<int>(seconds / vessa::Engine::FrameDelta() + 0.5f));
}

}  // namespace

// Motorcycles 1 (coin, free, saved), 2 (coin 1200), 3 (video, 3 videos).
TEST(Garage, CardStatesFollowLockSelectionAndSavedChoice) {
    // One row per card state, with the widgets expected to show. The price or video progress shows
    // on a locked card whether selected or not, the matching button joins it only on selection,
    // and the mask and the dimmed art (0.6) belong to locked cards that are not selected. The
    // equipped column marks the saved choice, which merely selecting a card does not move.
    struct Case {
        const char* what;
        int32_t id;
        bool tap;  // select the card first
        bool buy, video, cost, progress, mask, light, equipped;
        float artAlpha;
    } cases[] = {
        {"saved unlocked card", 1, false, false, false, false, false, false, true, true, 1.f},
        {"locked coin card, not selected", 2, false, false, false, true, false, true, false, false, 0.6f},
        {"locked coin card, selected", 2, true, true, false, true, false, false, true, false, 1.f},
        {"locked video card, not selected", 3, false, false, false, false, true, true, false, false, 0.6f},
        {"locked video card, selected", 3, true, false, true, false, true, false, true, false, 1.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        screentest::ScreenWorld screens;
        screentest::ScreenDriver finger;
        GaragePanelMediator& garage = OpenGarage(screens);
        GarageMotorItemMediator& card = Motor(garage, c.id);
        if (c.tap) {
            ASSERT_TRUE(finger.Press(*card.view().BtnItem));
        }
        auto& ui = card.view();
        EXPECT_EQ(Active(ui.BtnBuy.get()), c.buy);
        EXPECT_EQ(Active(ui.BtnVideo.get()), c.video);
        EXPECT_EQ(Active(ui.CostMoney.get()), c.cost);
        EXPECT_EQ(Active(ui.WatchVideo.get()), c.progress);
        EXPECT_EQ(Active(ui.ImgMask.get()), c.mask);
        EXPECT_EQ(Active(ui.ImgSelectLight.get()), c.light);
        EXPECT_EQ(Active(ui.ImgSelectBg.get()), c.light);
        EXPECT_EQ(Active(ui.ImgSelect.get()), c.equipped);
        EXPECT_FLOAT_EQ(ui.ImgCard->color().a, c.artAlpha);
        EXPECT_EQ(ui.TxtName->text(), BrindleLocalize::Localize::Get("motor" + std::to_string(c.id)));
        if (c.cost) {
            EXPECT_EQ(ui.TxtCostMoney->text(), "1200");
        }
        if (c.progress) {
            EXPECT_EQ(ui.TxtVideoTimes->text(), "0/3");
        }
    }
}

TEST(Garage, CoinUnlockChargesOrOpensTheGetMoneyDialog) {
    struct Case {
        int32_t money;
        // Both sides of the price of 1200: the exact amount is enough, one coin less is not.
        bool unlocked;
    } cases[] = {{1200, true}, {1199, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.money);
        screentest::ScreenWorld screens;
        screentest::ScreenDriver finger;
        SetMoney(c.money);
        // Listeners come after ScreenWorld in these tests because its constructor builds the event
        // kit they register with.
        racingtest::Listen<UIMessage::ComfirmSelectMotor> confirmed;
        GaragePanelMediator& garage = OpenGarage(screens);
        GarageMotorItemMediator& card = Motor(garage, 2);
        ASSERT_TRUE(finger.Press(*card.view().BtnItem));
        ASSERT_TRUE(finger.Press(*card.view().BtnBuy));
        EXPECT_EQ(ArchiveKit::IsMotorUnlock(2), c.unlocked);
        EXPECT_EQ(ArchiveKit::money(), c.unlocked ? 0 : c.money);
        // Buying also makes the motorcycle the saved choice; the failed purchase leaves motorcycle
        // 1.
        EXPECT_EQ(ArchiveKit::motor(), c.unlocked ? 2 : 1);
        EXPECT_EQ(screens.OpenedOf(UIPanelType::GetMoneyPanel).size(), c.unlocked ? 0u : 1u);
        ASSERT_EQ(confirmed.got.size(), c.unlocked ? 1u : 0u);
        if (c.unlocked) {
            EXPECT_EQ(confirmed.got[0].motorId, 2);
            EXPECT_TRUE(Active(card.view().ImgSelect.get()));
            EXPECT_FALSE(Active(card.view().BtnBuy.get()));
            EXPECT_FALSE(Active(card.view().CostMoney.get()));
        }
    }
}

TEST(Garage, VideoUnlockCountsOverThreeViewsAndSurvivesARestart) {
    screentest::ScreenWorld screens;
    screentest::ScreenDriver finger;
    GaragePanelMediator& garage = OpenGarage(screens);
    // The press goes through a raycast, so the rider tab has to be in front before its cards can
    // be hit.
    ASSERT_TRUE(finger.Press(garage.view().ToggleDriver->figment()));
    GarageDriverItemMediator& card = Driver(garage, 3);
    ASSERT_TRUE(finger.Press(*card.view().BtnItem));
    // Two views of the three needed: the count moves on each time and the rider stays locked.
    for (const char* shown : {"1/3", "2/3"}) {
        ASSERT_TRUE(finger.Press(*card.view().BtnVideo));
        EXPECT_EQ(card.view().TxtVideoTimes->text(), shown);
    }
    EXPECT_FALSE(ArchiveKit::IsUnlockDriver(3));
    EXPECT_EQ(screens.sdk.videos, (std::vector<std::string>{"GamePanel", "GamePanel"}));
    // No video to show: nothing is counted.
    screens.sdk.hasVideo = false;
    // The result is not asserted, yet Press itself records a failure if the button cannot be
    // reached. What matters is that the count stays at 2.
    finger.Press(*card.view().BtnVideo);
    EXPECT_EQ(ArchiveKit::GetDriverWatchedVideoTimes(3), 2);
    screens.sdk.hasVideo = true;
    ASSERT_TRUE(finger.Press(*garage.view().BtnBack));
    screens.world.Step(3);

    gametest::OpenArchive();  // the game starts again from the record on disk
    OpenGarage(screens);
    ASSERT_TRUE(finger.Press(garage.view().ToggleDriver->figment()));
    // The card from the first visit is still valid, and its text shows the count kept in the
    // reopened archive.
    EXPECT_EQ(card.view().TxtVideoTimes->text(), "2/3");
    ASSERT_TRUE(finger.Press(*card.view().BtnItem));
    ASSERT_TRUE(finger.Press(*card.view().BtnVideo));
    EXPECT_TRUE(ArchiveKit::IsUnlockDriver(3));
    // The third view unlocks the rider and also saves it as the current one.
    EXPECT_EQ(ArchiveKit::driver(), 3);
    EXPECT_FALSE(Active(card.view().WatchVideo.get()));
    EXPECT_TRUE(Active(card.view().ImgSelect.get()));
}

TEST(Garage, TabsSwitchGridsAndEveryShowStartsOnMotorcycles) {
    screentest::ScreenWorld screens;
    screentest::ScreenDriver finger;
    racingtest::Listen<UIMessage::SwitchGarageTab> switched;
    GaragePanelMediator& garage = OpenGarage(screens);
    auto& ui = garage.view();
    EXPECT_TRUE(Active(ui.UIGridViewMotor.get()));
    EXPECT_FALSE(Active(ui.UIGridViewDriver.get()));
    // Opening the garage may already have sent tab messages, so the test counts from here.
    size_t before = switched.got.size();
    ASSERT_TRUE(finger.Press(ui.ToggleDriver->figment()));
    EXPECT_EQ(switched.got.size(), before + 2);  // one for each toggle that changed
    EXPECT_FALSE(Active(ui.UIGridViewMotor.get()));
    EXPECT_TRUE(Active(ui.UIGridViewDriver.get()));
    EXPECT_TRUE(Active(ui.ImgDriverLight.get()));
    EXPECT_FALSE(Active(ui.ImgMotorLight.get()));
    // Tapping a rider does not move the motorcycle selection.
    ASSERT_TRUE(finger.Press(*Driver(garage, 2).view().BtnItem));
    // This card is on the hidden tab at this point; it is found because FindCard includes inactive
    // objects.
    EXPECT_EQ(Motor(garage, 1).SelectedId(), 1);
    ASSERT_TRUE(finger.Press(*ui.BtnBack));
    screens.world.Step(3);
    OpenGarage(screens);
    EXPECT_TRUE(Active(ui.UIGridViewMotor.get()));
    EXPECT_FALSE(Active(ui.UIGridViewDriver.get()));
    EXPECT_TRUE(ui.ToggleMotor->isOn());
}

TEST(Garage, LeavingWithALockedCardKeepsAndConfirmsTheSavedChoice) {
    screentest::ScreenWorld screens;
    screentest::ScreenDriver finger;
    racingtest::Listen<UIMessage::ComfirmSelectMotor> motor;
    racingtest::Listen<UIMessage::ComfirmSelectDriver> driver;
    racingtest::Listen<UIMessage::OnGaragePanelClosed> closed;
    GaragePanelMediator& garage = OpenGarage(screens);
    ASSERT_TRUE(finger.Press(*Motor(garage, 2).view().BtnItem));  // locked
    ASSERT_TRUE(finger.Press(*garage.view().BtnStart));
    screens.world.Step(3);
    EXPECT_EQ(ArchiveKit::motor(), 1);
    // Leaving confirms the saved motorcycle, not the tapped one, and does so exactly once.
    ASSERT_EQ(motor.got.size(), 1u);
    EXPECT_EQ(motor.got[0].motorId, 1);  // the racer keeps riding the saved motorcycle
    EXPECT_TRUE(driver.got.empty());  // the rider cards lie on the hidden tab
    EXPECT_EQ(closed.got.size(), 1u);
    EXPECT_FALSE(garage.IsVisible);
    auto* upgrade = BrindleUI::UIManger::GetPanel<MotorUpGradePanelMediator>();
    ASSERT_TRUE(upgrade);
    EXPECT_FALSE(upgrade->IsVisible);
    // Next visit: the cards take the saved choice again.
    OpenGarage(screens);
    // SelectedId is the choice of the whole grid, so even the card of motorcycle 2 reports 1.
    EXPECT_EQ(Motor(garage, 2).SelectedId(), 1);
    EXPECT_TRUE(Active(Motor(garage, 2).view().ImgMask.get()));
}

TEST(Garage, PreviewKeepsOneTextureAndItsCameraSleepsWhileHidden) {
    screentest::ScreenWorld screens;
    auto motos = vessa::Assets::LoadNow<AllMotoDetailsSO>(
        "Assets/Project_Assets/FetchableBundleRes/ScriptObjectAssets/Vehicle/AllMotoDetails.asset");
    auto riders = vessa::Assets::LoadNow<AllCharacterDetailsSO>(
        "Assets/Project_Assets/FetchableBundleRes/ScriptObjectAssets/Characters/AllCharacterDetails.asset");
    // The lists are set before the garage opens, so that the preview has them for the models it
    // builds.
    screens.board->motoDetails = motos.get();
    screens.board->characterDetails = riders.get();
    screentest::ScreenDriver finger;
    GaragePanelMediator& garage = OpenGarage(screens);
    auto& ui = garage.view();
    std::shared_ptr<vessa::RenderTexture> first = garage.RenderTexture();
    ASSERT_TRUE(first);
    // The texture has the size of the image area, cut to whole pixels.
    vessa::Rect r = ui.RawImgMotorAndDriverRectTransform->rect();
    EXPECT_EQ(first->width, static_cast<int>(r.width));
    EXPECT_EQ(first->height, static_cast<int>(r.height));
    EXPECT_EQ(first->depthBits, 16);
    // Camera and image share one texture: the camera renders the models into it and the image
    // shows it.
    EXPECT_EQ(ui.RawImgMotorAndDriverRawImage->texture(), first);
    EXPECT_EQ(ui.CameraModel->targetTexture, first);
    EXPECT_TRUE(ui.CameraModel->enabled());
    EXPECT_GT(ui.MotorParent->transform().childCount(), 0);
    // The test lets go of its own reference, since holding it would itself keep the texture alive.
    // The weak pointer then tells whether the old texture was freed once the garage moved on to
    // another.
    std::weak_ptr<vessa::RenderTexture> watch = first;
    first.reset();
    ASSERT_TRUE(finger.Press(*ui.BtnBack));
    screens.world.Step(3);
    EXPECT_FALSE(ui.CameraModel->enabled());
    for (int visit = 0; visit < 3; ++visit) {
        OpenGarage(screens);
        EXPECT_TRUE(ui.CameraModel->enabled());
        EXPECT_EQ(ui.RawImgMotorAndDriverRawImage->texture(), garage.RenderTexture());
        EXPECT_EQ(ui.CameraModel->targetTexture, garage.RenderTexture());
        ASSERT_TRUE(finger.Press(*ui.BtnBack));
        screens.world.Step(3);
    }
    // No texture piles up: at most the current one is alive.
    EXPECT_TRUE(watch.expired() || watch.lock() == garage.RenderTexture());
    // Selecting another motorcycle rebuilds its model alone.
    OpenGarage(screens);
    ASSERT_TRUE(finger.Press(*Motor(garage, 2).view().BtnItem));
    // Exactly one child means the old model is gone by the end of the tap and not just covered by
    // the new one.
    EXPECT_EQ(ui.MotorParent->transform().childCount(), 1);
    EXPECT_EQ(ui.MotorParent->transform().GetChild(0)->figment().layer(), GaragePanelMediator::ModelLayer);
}

TEST(Garage, MiddleAreaReturnsWhenOpenedAfterLeavingWithTheUpgradeAreaOpen) {
    screentest::ScreenWorld screens;
    screentest::ScreenDriver finger;
    GaragePanelMediator& garage = OpenGarage(screens);
    auto* upgrade = BrindleUI::UIManger::GetPanel<MotorUpGradePanelMediator>();
    ASSERT_TRUE(upgrade);
    // Opening the upgrade area hides the garage's middle area, so leaving now must not carry that
    // state into the next visit.
    ASSERT_TRUE(finger.Press(*upgrade->view().BtnUpGrade));
    EXPECT_FALSE(Active(garage.view().MiddleArea.get()));
    EXPECT_TRUE(Active(upgrade->view().UpGradeArea.get()));
    ASSERT_TRUE(finger.Press(*garage.view().BtnBack));
    screens.world.Step(3);
    OpenGarage(screens);
    EXPECT_TRUE(Active(garage.view().MiddleArea.get()));
    EXPECT_FALSE(Active(upgrade->view().UpGradeArea.get()));
    // The ray check goes further than the active flags: it fails as well if something still lies
    // over the start button.
    EXPECT_TRUE(finger.Reachable(garage.view().BtnStart->figment()));
}

TEST(MotorUpgrade, PricesAndLevelBars) {
    // The rows fit the plain base at level 0 and base times (1.2 + 0.05 x level) above it, with
    // the fraction dropped: 150 at level 1 gives 187.5 and so 187, at level 10 it gives 255.
    struct Price {
        int32_t base, level, price;
    } prices[] = {{100, 0, 100}, {100, 1, 125}, {100, 2, 130}, {100, 3, 135}, {100, 10, 170},
                  {150, 0, 150}, {150, 1, 187}, {150, 2, 195}, {150, 3, 202}, {150, 10, 255}};
    for (const Price& p : prices)
        EXPECT_EQ(UpGradeItemMediator::GetUpgradeCost(p.base, p.level), p.price) << p.base << " at level " << p.level;
    // The bar does not run from edge to edge: 0.09 stands for empty and 0.91 for full, with the
    // level spread over the 0.82 between, so 5 of 10 gives 0.09 + 0.41 = 0.5.
    struct Fill {
        int32_t level, max;
        float fill;
    } fills[] = {{0, 10, 0.09f}, {5, 10, 0.5f}, {10, 10, 0.91f}};
    for (const Fill& f : fills) EXPECT_NEAR(UpGradeItemMediator::LevelFill(f.level, f.max), f.fill, 1e-6f);
}

TEST(MotorUpgrade, BuysLevelsUpToTheMaximum) {
    screentest::ScreenWorld screens;
    screentest::ScreenDriver finger;
    SetMoney(100000);
    OpenGarage(screens);
    auto* upgrade = BrindleUI::UIManger::GetPanel<MotorUpGradePanelMediator>();
    ASSERT_TRUE(upgrade);
    racingtest::Listen<TaskMessage::UpgradeMotor> upgraded;
    ASSERT_TRUE(finger.Press(*upgrade->view().BtnUpGrade));
    UpGradeItemMediator* row = upgrade->upGradeItems().at(0);
    ASSERT_EQ(row->attributeType(), MotorAttribute::MaxSpeed);
    EXPECT_EQ(row->view().TxtLevel->text(), "0<color=#1C86F3>/10</color>");
    EXPECT_EQ(row->view().TxtCostMoney->text(), "120");  // motorcycle 1: price base 120
    int32_t spent = 0;
    for (int level = 0; level < 10; ++level) {
        // The cost goes by the level before the purchase: 120 for the first, 150 for the second.
        spent += UpGradeItemMediator::GetUpgradeCost(120, level);
        ASSERT_TRUE(finger.Press(*row->view().BtnUpGrade)) << "level " << level;
        if (level == 9) {
            EXPECT_TRUE(Active(upgrade->view().TxtTopSpeedAdded.get()));
        }
        screens.world.Step(60);
    }
    EXPECT_EQ(ArchiveKit::GetMotorAttributeInfo(1, MotorAttribute::MaxSpeed)->level, 10);
    EXPECT_EQ(ArchiveKit::money(), 100000 - spent);
    EXPECT_EQ(upgraded.got.size(), 10u);
    EXPECT_EQ(row->view().TxtLevel->text(), "10<color=#1C86F3>/10</color>");
    EXPECT_FALSE(Active(row->view().BtnUpGrade.get()));  // the last level hides the button at once
    EXPECT_EQ(row->view().TxtCostMoney->text(), std::to_string(UpGradeItemMediator::GetUpgradeCost(120, 10)));
    EXPECT_FALSE(Active(upgrade->view().TxtTopSpeedAdded.get()));
    EXPECT_EQ(upgrade->view().TxtTopSpeed->text(), std::to_string(52 + 10 * 3));
}

TEST(MotorUpgrade, ShortOfCoinsChargesNothing) {
    screentest::ScreenWorld screens;
    screentest::ScreenDriver finger;
    // One coin below the first price of 120.
    SetMoney(119);
    OpenGarage(screens);
    auto* upgrade = BrindleUI::UIManger::GetPanel<MotorUpGradePanelMediator>();
    ASSERT_TRUE(finger.Press(*upgrade->view().BtnUpGrade));
    UpGradeItemMediator* row = upgrade->upGradeItems().at(1);
    // The button can be pressed without the money; the attempt ends in the get money dialog.
    ASSERT_TRUE(finger.Press(*row->view().BtnUpGrade));
    EXPECT_EQ(ArchiveKit::money(), 119);
    EXPECT_EQ(ArchiveKit::GetMotorAttributeInfo(1, MotorAttribute::Acceleration)->level, 0);
    EXPECT_EQ(screens.OpenedOf(UIPanelType::GetMoneyPanel).size(), 1u);
}

TEST(MotorUpgrade, LockedMotorcycleHidesTheUpgradeButtonUntilUnlocked) {
    screentest::ScreenWorld screens;
    screentest::ScreenDriver finger;
    SetMoney(1200);
    GaragePanelMediator& garage = OpenGarage(screens);
    auto* upgrade = BrindleUI::UIManger::GetPanel<MotorUpGradePanelMediator>();
    ASSERT_TRUE(finger.Press(*Motor(garage, 2).view().BtnItem));
    // The upgrade panel follows the tapped card, locked or not, and shows its name and figures
    // without a button to improve them.
    EXPECT_EQ(upgrade->selectedMotorId(), 2);
    EXPECT_FALSE(Active(upgrade->view().BtnUpGrade.get()));
    // The speed figure counts towards its value, so it is read after some frames.
    screens.world.Step(30);
    EXPECT_EQ(upgrade->view().TxtTopSpeed->text(), "56");
    EXPECT_EQ(upgrade->view().TxtMotorName->text(), BrindleLocalize::Localize::Get("motor2"));
    ASSERT_TRUE(finger.Press(*Motor(garage, 2).view().BtnBuy));
    EXPECT_TRUE(Active(upgrade->view().BtnUpGrade.get()));
}

TEST(Garage, HomeScreenGarageButtonOpensItOverTheHomeScreen) {
    screentest::ScreenWorld screens;
    screentest::ScreenDriver finger;
    auto* main = screens.Open<UI::MainPanelMediator>(UIPanelType::MainPanel);
    ASSERT_TRUE(main);
    ASSERT_TRUE(finger.Press(*main->view().BtnGarage));
    auto* garage = screens.StepUntilShown<GaragePanelMediator>();
    ASSERT_TRUE(garage);
    EXPECT_TRUE(garage->IsVisible);
    auto* upgrade = screens.StepUntilShown<MotorUpGradePanelMediator>();
    ASSERT_TRUE(upgrade);
    EXPECT_TRUE(upgrade->IsVisible);
    screens.world.Step(3);
    // Visible is not enough here: the card must also receive the ray with the home screen still
    // open beneath.
    EXPECT_TRUE(finger.Reachable(Motor(*garage, 2).view().BtnItem->figment()));
    ASSERT_TRUE(finger.Press(*garage->view().BtnBack));
    screens.world.Step(3);
    EXPECT_FALSE(garage->IsVisible);
    EXPECT_TRUE(main->IsVisible);
}

TEST(MotorUpgrade, IncreaseLabelStaysForTheLatestUpgradeOfItsAttribute) {
    screentest::ScreenWorld screens;
    screentest::ScreenDriver finger;
    SetMoney(100000);
    OpenGarage(screens);
    auto* upgrade = BrindleUI::UIManger::GetPanel<MotorUpGradePanelMediator>();
    ASSERT_TRUE(finger.Press(*upgrade->view().BtnUpGrade));
    auto& added = upgrade->view().TxtHandlingAdded->figment();
    auto& handling = upgrade->upGradeItems().at(2)->view();
    ASSERT_TRUE(finger.Press(*handling.BtnUpGrade));
    EXPECT_EQ(upgrade->view().TxtHandlingAdded->text(), "+40");
    // The first tap falls at about 0 s and the second at 0.5 s, with checks at 1 s and 1.5 s. The
    // first tap's timer runs out by 1 s and must not hide the label that the second tap has
    // renewed; by 1.5 s the second one is over too.
    StepSeconds(screens, 0.5f);
    const int shown = std::stoi(upgrade->view().TxtHandling->text());  // the first count is still running
    EXPECT_GT(shown, 200);
    ASSERT_TRUE(finger.Press(*handling.BtnUpGrade));
    StepSeconds(screens, 0.5f);  // the first label's time is over, the second's is not
    EXPECT_TRUE(added.activeSelf());
    StepSeconds(screens, 0.5f);
    EXPECT_FALSE(added.activeSelf());
    // The second count runs from the number shown when it started (the tap takes a frame), not
    // from where the first would have ended.
    EXPECT_NEAR(std::stoi(upgrade->view().TxtHandling->text()), shown + 40, 2);
}

TEST(MotorUpgrade, VideoRewardPaysTwoHundredAfterTellingTheGarage) {
    screentest::ScreenWorld screens;
    screentest::ScreenDriver finger;
    // 50 coins plus the reward of 200 give the 250 checked at the end.
    SetMoney(50);
    GaragePanelMediator& garage = OpenGarage(screens);
    auto* upgrade = BrindleUI::UIManger::GetPanel<MotorUpGradePanelMediator>();
    racingtest::Listen<UIMessage::BeforeGetUpgradePanelVideoMoneyReward> told;
    ASSERT_TRUE(finger.Press(*upgrade->view().BtnVideoReceiveMoney));
    EXPECT_EQ(screens.sdk.videos, std::vector<std::string>{"MotorUpGradePanel"});
    ASSERT_EQ(told.got.size(), 1u);
    EXPECT_EQ(told.got[0].rewardIconParent.get(), &upgrade->transform());
    // The garage takes the parent from the message, so this shows that it was told and acted on
    // it.
    EXPECT_EQ(garage.view().Money->flyIconParent.get(), &upgrade->transform());
    EXPECT_EQ(ArchiveKit::money(), 250);
}
