// The screen toolkit: icon lookup without an icon source, the value tweens, the currency fly
// effect and the scaling button.
#include <gtest/gtest.h>

#include "engine/canvas/testing/UIDriver.h"
#include "game/screens/ButtonScale.h"
#include "game/screens/CanvasGroupExtension.h"
#include "game/screens/CurrencyFlyAction.h"
#include "game/screens/TweenInt.h"
#include "game/screens/UIKit.h"
#include "game/services/ArchiveKit.h"
#include "tests/game/screens/ScreenTestSupport.h"

using namespace Harrowdale;

// Checks the small screen helpers one by one, mostly by setting a value, stepping the test world
// and reading what the label, icon parent or transform then shows. Time passes only through Step,
// so what is read before a step is the immediate effect and what is read after it is the animated
// one. The currency tests use a rig that is never called directly: it reacts to balance changes
// made through the archive. Balances are therefore set to a known amount before a rig is built, or
// the rig would react to that change too.
TEST(UIKitIcons, WithoutAnIconSourceScreensGetNoSprite) {
    screentest::ScreenWorld screens;  // the blackboard holds no core icon source
    EXPECT_EQ(UIKit::MainIcons(), nullptr);
    EXPECT_EQ(UIKit::GetIcon("img_rank01"), nullptr);
    EXPECT_EQ(UIKit::GetAlphaIcon(), nullptr);
}

TEST(TweenIntText, PlainOrCurrencyStyle) {
    screentest::ScreenWorld screens;
    auto& label = screens.world.Spawn("Label").AddComponent<vessa::Inkline>();
    // Currency style puts a comma before each group of three digits, so 999 has none and 1000 is
    // the first number with one. Plain style shows the digits as they are.
    struct Case {
        int value;
        bool currency;
        const char* shown;
    } cases[] = {{999, true, "999"}, {1000, true, "1,000"}, {1234567, true, "1,234,567"}, {1234567, false, "1234567"}};
    for (const Case& c : cases) {
        TweenInt tween(&label, c.currency);
        // Shows the value at once; no step is needed before the label is read.
        tween.ResetValue(c.value);
        EXPECT_EQ(label.text(), c.shown);
    }
    TweenInt counting(&label, false);
    counting.ResetValue(0);
    counting.TweenTo(100, 0.5f);
    // These steps end inside the 0.5 s tween. The test asks only for a value between the ends, so
    // it does not depend on the exact curve.
    screens.world.Step(15);
    int midway = std::stoi(label.text());
    EXPECT_GT(midway, 0);
    EXPECT_LT(midway, 100);
    counting.TweenTo(10, 0.5f);  // restarts from where it stands
    // Enough steps for the second tween to finish, so the exact end value can be checked, also
    // when counting down.
    screens.world.Step(40);
    EXPECT_EQ(label.text(), "10");
}

namespace {
// A coin counter with its fly effect on a canvas: icons fly from `Start` to `Target`.
struct FlyRig {
    explicit FlyRig(vessa::testing::World& world, CurrencyFlyAction::AnimationType type) {
        vessa::Canvas& canvas = vessa::testing::CreateCanvas();
        parent = &vessa::testing::CreateUIObject("Icons", canvas.transform());
        // The target lies away from the icon parent, which is also the start point, so the icons
        // have a distance to fly.
        target = &vessa::testing::CreateUIObject("Target", canvas.transform(), {64, 64}, {200, 400});
        counter = &vessa::testing::CreateUIObject("Counter", canvas.transform()).AddComponent<vessa::Inkline>();
        counter->SetText("0");
        auto& f = world.Spawn("Fly");
        fly = &f.AddComponent<CurrencyFlyAction>();
        fly->flyIconPrefab = vessa::AssetRef<vessa::Template>("Assets/Project_Assets/FetchableBundleRes/UI/MainPanel/PropItem.prefab");
        fly->flyIconParent = &parent->transform();
        fly->flyStartPostionTransform = &parent->transform();
        fly->flyTarget = &target->transform();
        fly->txtCurrency = counter;
        fly->animationType = type;
        // The number tween has its own reference to the label, set separately from txtCurrency.
        fly->currencyNumTween()->Text = counter;
    }
    // Works as a count of icons in flight because the parent is created empty and holds nothing
    // else.
    int Flying() const { return parent->transform().childCount(); }
    vessa::Figment* parent;
    vessa::Figment* target;
    vessa::Inkline* counter;
    CurrencyFlyAction* fly;
};
}  // namespace

TEST(CurrencyFly, IconCountFollowsTheGain) {
    // One icon stands for up to 20 coins, rounded up: 20 gives 1 and 21 gives 2. For 401 that
    // would be 21, but the number stops at 20. A gain of 0 sends none.
    struct Case {
        int gain, icons;
    } cases[] = {{1, 1}, {20, 1}, {21, 2}, {401, 20}, {0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gain);
        screentest::ScreenWorld screens;
        // Empties the balance before the rig exists, so the later gain equals the final number on
        // the counter.
        ArchiveKit::AddMoney(-ArchiveKit::money(), false);
        FlyRig rig(screens.world, CurrencyFlyAction::AnimationType::Money);
        ArchiveKit::AddMoney(c.gain, false);
        // Read without a step: the icons are created during the AddMoney call itself.
        EXPECT_EQ(rig.Flying(), c.icons);
        screens.world.Step(20);
        EXPECT_EQ(rig.counter->text(), "0");  // the count starts 0.5 s after the gain
        // Together with the first 20 steps this covers the delay, the counting and the last
        // landing.
        screens.world.Step(70);
        EXPECT_EQ(rig.counter->text(), std::to_string(c.gain));
        EXPECT_EQ(rig.Flying(), 0) << "every icon landed and was removed";
    }
}

TEST(CurrencyFly, LossCountsDownWithoutIconsAndOtherCurrenciesAreIgnored) {
    screentest::ScreenWorld screens;
    ArchiveKit::AddMoney(500 - ArchiveKit::money(), false);
    FlyRig coins(screens.world, CurrencyFlyAction::AnimationType::Money);
    FlyRig shields(screens.world, CurrencyFlyAction::AnimationType::Shied);
    // The rig starts its counter at "0", so the text is set by hand to match the balance of 500.
    coins.counter->SetText("500");
    ArchiveKit::AddMoney(-200, false);
    EXPECT_EQ(coins.Flying(), 0);
    screens.world.Step(20);
    // A loss has finished counting after 20 steps, while a gain has not even started by then, so
    // the delay applies to gains only.
    EXPECT_EQ(coins.counter->text(), "300");
    EXPECT_EQ(shields.Flying(), 0);
    EXPECT_EQ(shields.counter->text(), "0");
    // A gain does make icons fly for coins, so this shows that the shield effect ignores the
    // currency and not just the loss.
    ArchiveKit::AddMoney(100, false);
    EXPECT_EQ(shields.Flying(), 0);
}

TEST(ButtonScaleTransition, ScalesOnPressOnlyWithoutATransition) {
    for (auto transition : {vessa::Selectable::Transition::None, vessa::Selectable::Transition::ColorTint}) {
        screentest::ScreenWorld screens;
        vessa::Canvas& canvas = vessa::testing::CreateCanvas("Canvas", 100);
        // Needed for the simulated finger, whose presses reach the button through the event
        // system.
        vessa::testing::CreateEventSystem();
        vessa::Figment& f = vessa::testing::CreateUIObject("Scaled", canvas.transform(), {200, 100});
        f.AddComponent<vessa::Image>();
        auto& button = f.AddComponent<ButtonScale>();
        button.transition = transition;
        screentest::ScreenDriver finger;
        finger.ui.PressDown("Scaled");
        screens.world.Step(6);
        // Read while the finger is still down, after enough steps for the scaling to finish.
        float pressed = f.transform().localScale().x;
        // The animated size is compared with a small tolerance. With a colour transition the scale
        // is never touched, so it must be exactly 1.
        if (transition == vessa::Selectable::Transition::None) EXPECT_NEAR(pressed, 1.1f, 1e-3f);
        else EXPECT_EQ(pressed, 1.f);
        finger.Release();
    }
}

TEST(CanvasGroupValid, ShowsAndHidesWithRaycasts) {
    screentest::ScreenWorld screens;
    auto& group = screens.world.Spawn("Group").AddComponent<vessa::CanvasGroup>();
    // Hides first and shows afterwards, so the second pair of checks proves that both the opacity
    // and the blocking of raycasts come back.
    CanvasGroupExtension::SetValid(group, false);
    EXPECT_EQ(group.alpha(), 0.f);
    EXPECT_FALSE(group.blocksRaycasts());
    CanvasGroupExtension::SetValid(group, true);
    EXPECT_EQ(group.alpha(), 1.f);
    EXPECT_TRUE(group.blocksRaycasts());
}
