/*
 * Runs canvas controls in small scenes built from code and checks both the state they end in and
 * the events they report. Input goes mostly through UIDriver, which taps, drags and types at named
 * objects or raw screen points, while some steps call the components directly. Each test makes its
 * own Screenful, so no scene is shared between tests. A world step comes before the checks that
 * concern the next frame, such as list removal, the scrollbar following its content and the button
 * tint after a group change.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/assets/Assets.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/Dropdown.h"
#include "engine/canvas/InputField.h"
#include "engine/canvas/ScrollRect.h"
#include "engine/canvas/Slider.h"
#include "engine/canvas/Toggle.h"
#include "engine/canvas/ToggleGroup.h"
#include "engine/canvas/testing/UIDriver.h"
#include "engine/testing/World.h"

using namespace vessa;
using vessa::testing::CreateCanvas;
using vessa::testing::CreateUIObject;
using vessa::testing::UIDriver;

namespace {
// At 800 by 600, an object placed on the canvas without an offset is centred on pixel (400, 300);
// the raw points given to TapAt and DragFrom depend on that. The world is the first member, so it
// exists before the driver and the canvas are made and is destroyed after the driver.
struct Screenful {
    vessa::testing::World world;
    UIDriver ui;
    Canvas* canvas;
    Screenful() {
        Screen::SetResolution(800, 600);
        vessa::testing::CreateEventSystem();
        canvas = &CreateCanvas();
    }
};

Inkline& Label(const std::string& name, Transform& parent, const std::string& text) {
    auto& f = CreateUIObject(name, parent, {160, 40});
    auto& t = f.AddComponent<Inkline>();
    t.SetText(text);
    // With raycasts off, a label lying over its control is passed over when a tap is resolved, so
    // the press lands on the control's own Image.
    t.SetRaycastTarget(false);
    return t;
}
}  // namespace

TEST(CanvasWidgets, ToggleGroupReportsTheOneTurningOffFirst) {
    Screenful s;
    auto& groupFig = CreateUIObject("Tabs", s.canvas->transform(), {400, 100});
    auto& group = groupFig.AddComponent<ToggleGroup>();
    std::vector<std::string> log;
    std::vector<Toggle*> toggles;
    for (const char* name : {"ToggleMotor", "ToggleDriver", "ToggleExtra"}) {
        // The running count places the toggles at x -120, 0 and 120; at 100 wide they leave gaps
        // of 20, so a tap on one cannot land on another.
        float x = -120.f + 120.f * static_cast<float>(toggles.size());
        auto& f = CreateUIObject(name, groupFig.transform(), {100, 100}, {x, 0});
        f.AddComponent<Image>();
        auto& t = f.AddComponent<Toggle>();
        // Just the first toggle starts on. It is set before the listener is added, so this leaves
        // the log empty.
        t.SetIsOnWithoutNotify(toggles.empty());
        t.SetGroup(&group);
        std::string n = name;
        // n is captured by value because it dies at the end of each pass; log lives for the whole
        // test and can be captured by reference.
        t.onValueChanged.AddListener([&log, n](bool on) { log.push_back(n + (on ? " on" : " off")); });
        toggles.push_back(&t);
    }
    s.world.Step();
    EXPECT_TRUE(toggles[0]->isOn());
    s.ui.Tap("ToggleDriver");
    std::vector<std::string> want{"ToggleMotor off", "ToggleDriver on"};
    EXPECT_EQ(log, want);
    EXPECT_FALSE(toggles[0]->isOn());
    EXPECT_TRUE(toggles[1]->isOn());
    // Tapping the one that is on cannot switch the group off; it reports itself on again.
    log.clear();
    s.ui.Tap("ToggleDriver");
    EXPECT_TRUE(toggles[1]->isOn());
    want = {"ToggleDriver on"};
    EXPECT_EQ(log, want);
    // From code, without notifying: nobody hears.
    log.clear();
    toggles[2]->SetIsOnWithoutNotify(true);
    EXPECT_TRUE(log.empty());
    // The group rule holds even without notifying: ToggleDriver went off silently when ToggleExtra
    // came on.
    EXPECT_EQ(group.ActiveToggles(), std::vector<Toggle*>{toggles[2]});
    // Allowed to switch off: the last one goes off.
    group.allowSwitchOff = true;
    s.ui.Tap("ToggleExtra");
    EXPECT_FALSE(group.AnyTogglesOn());
}

TEST(CanvasWidgets, DropdownOpensListAndReportsTheChoice) {
    Screenful s;
    auto& f = CreateUIObject("DropdownLanguage", s.canvas->transform(), {160, 40}, {0, 100});
    f.AddComponent<Image>();
    auto& dd = f.AddComponent<Dropdown>();
    Inkline& caption = Label("Label", f.transform(), "");
    dd.SetCaptionText(&caption);
    dd.AddOptions({"English", "Español", "简体中文"});
    std::vector<int> changes;
    dd.onValueChanged.AddListener([&](int v) { changes.push_back(v); });
    // The caption already shows option 0, though no value has been set.
    EXPECT_EQ(s.ui.Text("Label"), "English");
    EXPECT_FALSE(dd.IsExpanded());

    s.ui.Tap("DropdownLanguage");
    ASSERT_TRUE(dd.IsExpanded());
    // Items are named by zero-based index and option text, so the third option is item 2 and
    // choosing it reports 2.
    EXPECT_TRUE(s.ui.IsActive("Item 2: 简体中文"));
    s.ui.Tap("Item 2: 简体中文");
    EXPECT_FALSE(dd.IsExpanded());
    EXPECT_EQ(changes, std::vector<int>{2});
    EXPECT_EQ(dd.value(), 2);
    EXPECT_EQ(s.ui.Text("Label"), "简体中文");

    // Tapping outside the open list closes it without a change.
    s.ui.Tap("DropdownLanguage");
    ASSERT_TRUE(dd.IsExpanded());
    s.ui.TapAt({50, 50});
    EXPECT_FALSE(dd.IsExpanded());
    EXPECT_EQ(changes.size(), 1u);
    // Setting the same value reports nothing; a new one reports once; out of range is clamped.
    dd.SetValue(2);
    // With three options, 7 is clamped to 2, which is already the value, so neither call adds to
    // changes.
    dd.SetValue(7);
    EXPECT_EQ(changes.size(), 1u);
    dd.SetValue(0);
    EXPECT_EQ(changes, (std::vector<int>{2, 0}));
    s.world.Step();
    EXPECT_THROW(s.ui.Find("Item 0: English"), vessa::testing::UIDriverError) << "the list is gone";
}

TEST(CanvasWidgets, InputFieldChecksContentTypeAndReportsEndOfEdit) {
    Screenful s;
    auto& f = CreateUIObject("InputFieldInk", s.canvas->transform(), {200, 40});
    f.AddComponent<Image>();
    auto& field = f.AddComponent<InputField>();
    Inkline& shown = Label("Text", f.transform(), "");
    Inkline& placeholder = Label("Placeholder", f.transform(), "Enter a number");
    field.SetTextComponent(&shown);
    field.SetPlaceholder(&placeholder);
    field.SetContentType(InputField::ContentType::IntegerNumber);
    std::vector<std::string> changes, ends;
    field.onValueChanged.AddListener([&](const std::string& t) { changes.push_back(t); });
    field.onEndEdit.AddListener([&](const std::string& t) { ends.push_back(t); });
    EXPECT_TRUE(placeholder.enabled());

    // Characters are checked one by one: the a and the point are dropped, leaving -1235, and the
    // first change holds just the minus sign. Type also ends the edit, hence the one entry in ends
    // and the lost focus.
    s.ui.Type("InputFieldInk", "-12a3.5");
    EXPECT_EQ(field.text(), "-1235");
    EXPECT_EQ(ends, std::vector<std::string>{"-1235"});
    EXPECT_EQ(changes.front(), "-");
    EXPECT_EQ(changes.back(), "-1235");
    EXPECT_EQ(s.ui.Text("Text"), "-1235");
    EXPECT_FALSE(placeholder.enabled());
    EXPECT_FALSE(field.isFocused());

    // Tapping elsewhere ends the edit too, once.
    s.ui.Tap("InputFieldInk");
    EXPECT_TRUE(field.isFocused());
    // TypeText, unlike Type, leaves the edit open. The 9 goes on the end of the kept text, and the
    // tap outside then adds the one new entry to ends.
    field.TypeText("9");
    s.ui.TapAt({10, 10});
    EXPECT_EQ(ends, (std::vector<std::string>{"-1235", "-12359"}));
    EXPECT_FALSE(field.isFocused());

    // Password: the label shows stars; Enter submits a single-line field.
    field.SetContentType(InputField::ContentType::Password);
    field.SetCharacterLimit(4);
    std::vector<std::string> submits;
    field.onSubmit.AddListener([&](const std::string& t) { submits.push_back(t); });
    s.ui.Tap("InputFieldInk");
    // Selecting everything makes the typing replace -12359. The limit of 4 then drops e and f, and
    // the newline is not stored but submits abcd and ends the edit.
    field.SelectAll();
    field.TypeText("abcdef\n");
    EXPECT_EQ(field.text(), "abcd");
    // The field's text keeps the real characters; just the label is masked, with one star for
    // each.
    EXPECT_EQ(shown.text(), "****");
    EXPECT_EQ(submits, std::vector<std::string>{"abcd"});
    EXPECT_EQ(ends.back(), "abcd");
    EXPECT_FALSE(field.isFocused());

    struct Case {
        InputField::ContentType type;
        const char* typed;
        const char* result;
    };
    // What each type drops or changes: DecimalNumber loses the second point and the x;
    // Alphanumeric loses the underscore, the space and the accented é; Pin loses even the minus
    // sign; Name drops the doubled space and capitalises the first letter of each word, but not
    // the n after the apostrophe; EmailAddress drops the second of two adjacent dots and the
    // second @; Standard keeps everything.
    const Case cases[] = {
        {InputField::ContentType::DecimalNumber, "-1.5.2x", "-1.52"},
        {InputField::ContentType::Alphanumeric, "ab_1 2é", "ab12"},
        {InputField::ContentType::Pin, "-12a", "12"},
        {InputField::ContentType::Name, "ann  o'neil", "Ann O'neil"},
        {InputField::ContentType::EmailAddress, "a..b@@c.d", "a.b@c.d"},
        {InputField::ContentType::Standard, "Åsa 名前", "Åsa 名前"},
    };
    // Zero lifts the limit; the 4 set above would cut "Ann O'neil" after its space.
    field.SetCharacterLimit(0);
    for (const Case& c : cases) {
        field.SetContentType(c.type);
        // The cases share one field, so it is emptied first; otherwise the typing would meet the
        // previous case's result.
        field.SetText("");
        field.ActivateInputField();
        field.TypeText(c.typed);
        field.DeactivateInputField();
        EXPECT_EQ(field.text(), c.result) << c.typed;
    }
}

TEST(CanvasWidgets, SliderFollowsPressAndDrag) {
    Screenful s;
    auto& f = CreateUIObject("SfxSlider", s.canvas->transform(), {200, 20});
    auto& slider = f.AddComponent<Slider>();
    auto& area = CreateUIObject("Fill Area", f.transform());
    auto& art = RectTransform::Ensure(area);
    // Anchors at opposite corners with a zero size delta make the area match the slider's rect, so
    // the fill's anchors are fractions of the whole track.
    art.SetAnchorMin({0, 0});
    art.SetAnchorMax({1, 1});
    art.SetSizeDelta({0, 0});
    auto& fill = CreateUIObject("Fill", area.transform(), {0, 0});
    fill.AddComponent<Image>();
    f.AddComponent<Image>();
    slider.SetFillRect(&RectTransform::Ensure(fill));
    std::vector<float> values;
    slider.onValueChanged.AddListener([&](float v) { values.push_back(v); });
    s.ui.TapAt({400 + 50, 300});  // three quarters along the 200 track
    EXPECT_NEAR(slider.value(), 0.75f, 1e-4f);
    EXPECT_NEAR(RectTransform::Ensure(fill).anchorMax().x, 0.75f, 1e-4f);
    // The track runs from x 300 to 500 and the drag ends at 350, so the value is (350 - 300) / 200
    // = 0.25.
    s.ui.DragFrom({450, 300}, {-100, 0}, 4);
    EXPECT_NEAR(slider.value(), 0.25f, 1e-4f);
    EXPECT_NEAR(values.back(), 0.25f, 1e-4f);
    slider.SetWholeNumbers(true);
    // Whole numbers turn 0.25 into 0. Raising the maximum then keeps the value, not its share of
    // the range, which would have been 2.5 out of 10.
    slider.SetMaxValue(10);
    EXPECT_EQ(slider.value(), 0.f);
}

TEST(CanvasWidgets, CopiesKeepDropdownOptionsCaptionAndSliderParts) {
    // Templates are written and read the same way: what a copy loses, an authored screen loses.
    Screenful s;
    auto& root = CreateUIObject("Settings", s.canvas->transform(), {400, 300});
    auto& df = CreateUIObject("DropdownLanguage", root.transform(), {160, 40}, {0, 100});
    df.AddComponent<Image>();
    auto& dd = df.AddComponent<Dropdown>();
    dd.SetCaptionText(&Label("Caption", df.transform(), ""));
    dd.AddOptions(std::vector<std::string>{"English", "简体中文"});
    dd.SetValueWithoutNotify(1);
    auto& sf = CreateUIObject("SfxSlider", root.transform(), {200, 20});
    sf.AddComponent<Image>();
    auto& slider = sf.AddComponent<Slider>();
    auto& fill = CreateUIObject("Fill", sf.transform(), {0, 0});
    fill.AddComponent<Image>();
    auto& handle = CreateUIObject("Handle", sf.transform(), {20, 0});
    slider.SetFillRect(&RectTransform::Ensure(fill));
    slider.SetHandleRect(&RectTransform::Ensure(handle));
    slider.SetValueWithoutNotify(0.4f);

    // The original stays alive beside the copy, so a reference still pointing into the original
    // would be non-null too; the IsChildOf checks below tell the two apart.
    Figment* copy = Instantiate(root, &s.canvas->transform());
    // The search starts from the copy's transform because both trees now hold objects with the
    // same names.
    auto* cd = copy->transform().Find("DropdownLanguage")->figment().GetComponent<Dropdown>();
    ASSERT_NE(cd, nullptr);
    ASSERT_EQ(cd->options().size(), 2u);
    EXPECT_EQ(cd->options()[1].text, "简体中文");
    EXPECT_EQ(cd->value(), 1);
    ASSERT_NE(cd->captionText(), nullptr);
    EXPECT_TRUE(cd->captionText()->transform().IsChildOf(copy->transform())) << "the caption is the copy's own";
    EXPECT_EQ(cd->captionText()->text(), "简体中文");
    auto* cs = copy->transform().Find("SfxSlider")->figment().GetComponent<Slider>();
    ASSERT_NE(cs, nullptr);
    ASSERT_NE(cs->fillRect(), nullptr);
    ASSERT_NE(cs->handleRect(), nullptr);
    EXPECT_TRUE(cs->fillRect()->IsChildOf(copy->transform()));
    EXPECT_TRUE(cs->handleRect()->IsChildOf(copy->transform()));
    // Moving the copy's slider shows that its fill and handle really follow it, while the original
    // must still read 0.4 afterwards.
    cs->SetValue(0.8f);
    EXPECT_NEAR(cs->fillRect()->anchorMax().x, 0.8f, 1e-4f);
    EXPECT_NEAR(cs->handleRect()->anchorMin().x, 0.8f, 1e-4f);
    EXPECT_NEAR(slider.value(), 0.4f, 1e-4f);
}

namespace {
// Scales on press the way the game's scaling button does, over the engine's own transition.
class ScalingButton : public Button {
public:
    std::vector<SelectionState> seen;
    void DoStateTransition(SelectionState state, bool instant) override {
        // The base call does the tinting and sprite swapping that the test checks, so an override
        // that left it out would only scale.
        Button::DoStateTransition(state, instant);
        seen.push_back(state);
        transform().SetLocalScale(state == SelectionState::Pressed ? Vector3(1.1f) : Vector3(1.f));
    }
};
}  // namespace

TEST(CanvasWidgets, ButtonStatesAndOverriddenTransition) {
    Screenful s;
    auto& f = CreateUIObject("BtnBuy", s.canvas->transform(), {100, 100});
    auto& img = f.AddComponent<Image>();
    auto& b = f.AddComponent<ScalingButton>();
    // Without a fade the tint is final at once, so it can be compared right after the press with
    // no frames in between.
    b.colors.fadeDuration = 0;
    s.ui.PressDown("BtnBuy");
    EXPECT_EQ(b.currentSelectionState(), Selectable::SelectionState::Pressed);
    EXPECT_EQ(f.transform().localScale(), Vector3(1.1f));
    EXPECT_EQ(img.tintColor(), b.colors.pressedColor);
    s.ui.Release();
    // The press made the button the selected object, so releasing it leads to Selected, not back
    // to Normal.
    EXPECT_EQ(b.currentSelectionState(), Selectable::SelectionState::Selected);
    EXPECT_EQ(f.transform().localScale(), Vector3(1.f));
    b.SetInteractable(false);
    EXPECT_EQ(b.seen.back(), Selectable::SelectionState::Disabled);
    EXPECT_EQ(img.tintColor(), b.colors.disabledColor);
    // The press selects the button before it shows as pressed.
    std::vector<Selectable::SelectionState> want{Selectable::SelectionState::Normal, Selectable::SelectionState::Highlighted,
                                                 Selectable::SelectionState::Selected, Selectable::SelectionState::Pressed, Selectable::SelectionState::Selected,
                                                 Selectable::SelectionState::Disabled};
    // The whole history is compared, so an extra, missing or repeated transition fails as well as
    // a wrong order. Here Highlighted comes from the pointer arriving, and the last Selected from
    // the release.
    EXPECT_EQ(b.seen, want);
    // Sprite swap.
    b.SetInteractable(true);
    b.transition = Selectable::Transition::SpriteSwap;
    auto normal = Sprite::Create("btn", 10, 10), pressed = Sprite::Create("btn_down", 10, 10);
    img.SetSprite(normal);
    b.spriteState.pressedSprite = pressed;
    s.ui.PressDown("BtnBuy");
    EXPECT_EQ(img.sprite(), pressed);
    s.ui.Release();
    // Just pressedSprite was given, so after the release the image shows its own sprite again.
    EXPECT_EQ(img.sprite(), normal);
}

TEST(CanvasWidgets, ScrollbarDrivesTheScrollRectAndFollowsIt) {
    Screenful s;
    auto& view = CreateUIObject("View", s.canvas->transform(), {200, 200});
    view.AddComponent<Image>();
    auto& sr = view.AddComponent<ScrollRect>();
    sr.horizontal = false;
    auto& content = CreateUIObject("Content", view.transform(), {200, 600});
    auto& crt = RectTransform::Ensure(content);
    // Anchored to the view's top edge with its pivot at its own top, the content has y 0 when
    // scrolled to the top, and y grows as it scrolls down.
    crt.SetAnchorMin({0, 1});
    crt.SetAnchorMax({1, 1});
    crt.SetPivot({0.5f, 1});
    crt.SetSizeDelta({0, 600});
    sr.SetContent(&crt);
    auto& barFig = CreateUIObject("Scrollbar", s.canvas->transform(), {20, 200}, {120, 0});
    barFig.AddComponent<Image>();
    auto& bar = barFig.AddComponent<Scrollbar>();
    bar.SetDirection(Scrollbar::Direction::BottomToTop);
    auto& handle = CreateUIObject("Handle", barFig.transform(), {0, 0});
    handle.AddComponent<Image>();
    bar.SetHandleRect(&RectTransform::Ensure(handle));
    sr.SetVerticalScrollbar(&bar);
    s.world.Step();
    // The handle size is the visible share of the content: 200 / 600.
    EXPECT_NEAR(bar.size(), 1.f / 3.f, 1e-3f);
    EXPECT_NEAR(bar.value(), 1.f, 1e-3f) << "at the top";
    bar.SetValue(0);
    // The scroll range is 600 - 200 = 400, and bar value 0 means all of it. The content moves
    // inside SetValue, so no step is needed in this direction.
    EXPECT_NEAR(crt.anchoredPosition().y, 400.f, 1e-2f) << "the bottom of the content in view";
    crt.SetAnchoredPosition({0, 200});
    // Moving the content directly does not go through the bar, which is read after a frame: 1 -
    // 200 / 400 = 0.5.
    s.world.Step();
    EXPECT_NEAR(bar.value(), 0.5f, 1e-3f);
}

// A button keeps the verdict of the canvas groups above it while neither the groups' flags nor
// the rect tree change; each change below must reach the next question and the next frame.
TEST(CanvasWidgets, AButtonSeesEveryChangeOfTheGroupsAboveIt) {
    struct Scene {
        Canvas* canvas;
        Figment *holder, *locked;  // plain objects: a holder for the canvas, and one with a closed group
        CanvasGroup *outer, *inner;
        Figment *innerPanel, *closedPanel;
        Button* button;
    };
    struct Case {
        const char* change;
        std::function<void(Scene&)> prepare;  // before the first verdict
        std::function<void(Scene&)> make;
        bool interactable;
    };
    auto none = [](Scene&) {};
    auto innerClosed = [](Scene& x) { x.inner->SetInteractable(false); };
    // Cases that end interactable start from a closed inner group, and the others start open, so
    // the verdict has to turn each time. Between them they cover group flags, the enabled state,
    // adding and destroying a group, and moves at different heights of the tree.
    const Case cases[] = {
        {"the outer group closed", none, [](Scene& x) { x.outer->SetInteractable(false); }, false},
        {"the inner group closed", none, innerClosed, false},
        {"the inner group opened", innerClosed, [](Scene& x) { x.inner->SetInteractable(true); }, true},
        {"the inner group no longer ignoring its parents",
         [](Scene& x) {
             // While the inner group ignores its parents, the closed outer group does not reach
             // the button, so the first verdict is still open.
             x.outer->SetInteractable(false);
             x.inner->SetIgnoreParentGroups(true);
         },
         [](Scene& x) { x.inner->SetIgnoreParentGroups(false); }, false},
        {"the closed group disabled", innerClosed, [](Scene& x) { x.inner->SetEnabled(false); }, true},
        {"the closed group destroyed", innerClosed, [](Scene& x) { Object::DestroyImmediate(x.inner); }, true},
        {"a closed group added on the button",
         none, [](Scene& x) { x.button->figment().AddComponent<CanvasGroup>().SetInteractable(false); }, false},
        {"the button moved under a closed panel",
         none, [](Scene& x) { x.button->transform().SetParent(&x.closedPanel->transform(), false); }, false},
        {"its panel moved under a closed panel",
         none, [](Scene& x) { x.innerPanel->transform().SetParent(&x.closedPanel->transform(), false); }, false},
        {"the canvas's plain holder moved under a plain object with a closed group",
         [](Scene& x) { x.canvas->transform().SetParent(&x.holder->transform(), false); },
         [](Scene& x) { x.holder->transform().SetParent(&x.locked->transform(), false); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        Screenful s;
        // Everything is rebuilt for each case, because the changes destroy groups and move objects
        // about.
        Scene x{};
        x.canvas = s.canvas;
        x.holder = &s.world.Spawn("Holder");
        // Neither plain object is under the canvas. In the last case the canvas already hangs
        // under the holder when the holder moves, so the change happens above the canvas and its
        // own parent stays the same.
        x.locked = &s.world.Spawn("Locked");
        x.locked->AddComponent<CanvasGroup>().SetInteractable(false);
        auto& outerPanel = CreateUIObject("Outer", s.canvas->transform(), {400, 400});
        x.outer = &outerPanel.AddComponent<CanvasGroup>();
        x.innerPanel = &CreateUIObject("Inner", outerPanel.transform(), {300, 300});
        x.inner = &x.innerPanel->AddComponent<CanvasGroup>();
        x.closedPanel = &CreateUIObject("Closed", s.canvas->transform(), {300, 300});
        x.closedPanel->AddComponent<CanvasGroup>().SetInteractable(false);
        auto& f = CreateUIObject("BtnGrouped", x.innerPanel->transform(), {100, 100});
        f.AddComponent<Image>();
        x.button = &f.AddComponent<Button>();
        x.button->colors.fadeDuration = 0;
        c.prepare(x);
        s.world.Step();
        // Asking once before the change gives the button a verdict to keep; otherwise a stale one
        // could not show up below.
        const bool before = x.button->IsInteractable();
        c.make(x);
        // Asked with no step in between, so the answer has to be right straight after the change.
        EXPECT_EQ(x.button->IsInteractable(), c.interactable);
        s.world.Step();
        // The shown state and tint are checked separately, after a frame, since they could lag
        // behind a correct answer from IsInteractable.
        EXPECT_EQ(x.button->currentSelectionState(),
                  c.interactable ? Selectable::SelectionState::Normal : Selectable::SelectionState::Disabled);
        EXPECT_EQ(x.button->targetGraphic()->tintColor(),
                  c.interactable ? x.button->colors.normalColor : x.button->colors.disabledColor);
        // Guards the table itself: if prepare already gave the final verdict, the checks above
        // could pass without the change being noticed.
        EXPECT_NE(before, c.interactable) << "the change turns the verdict";
    }
}
