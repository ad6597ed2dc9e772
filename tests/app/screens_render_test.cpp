// The home screen, the race HUD and the result screen drawn by the GL renderer under a virtual
// display at the reference size, checked for their texts and icons where the layouts put them.
// The pictures are kept in the build folder (screen_home.png, screen_hud.png,
// screen_settlement.png, screen_settings.png, screen_settings_zh.png, screen_prop_offer.png,
// screen_get_money.png, screen_garage.png, screen_motor_info.png, screen_upgrade.png, screen_store.png,
// screen_store_spinners.png, screen_signin.png, screen_tasks.png, screen_settlement_bought.png,
// screen_network_*.png, screen_loading.png) for a look by eye.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/canvas/Canvas.h"
#include "engine/core/Screen.h"
#include "engine/json/Json.h"
#include "engine/render/gl/Renderer.h"
#include "engine/render/gl/SceneSnapshot.h"
#include "engine/render/gl/Window.h"
#include "engine/testing/Pixels.h"
#include "game/racing/data/AllCharacterDetailsSO.h"
#include "game/racing/data/AllMotoDetailsSO.h"
#include "game/screens/GarageMotorItemMediator.h"
#include "game/screens/GaragePanelMediator.h"
#include "game/screens/GetMoneyPanelMediator.h"
#include "game/screens/MainPanelMediator.h"
#include "game/screens/MainPropPanelMediator.h"
#include "game/screens/MotorUpGradePanelMediator.h"
#include "game/screens/NetworkErrorPanelMediator.h"
#include "game/screens/LoadingPanelMediator.h"
#include "game/screens/RecommendMotorItemMediator.h"
#include "game/screens/UpGradeItemMediator.h"
#include "game/screens/PropItemMediator.h"
#include "game/screens/SettingPanelMediator.h"
#include "game/screens/SettlementPanelMediator.h"
#include "game/screens/ShopPanelMediator.h"
#include "game/screens/SignInPanelMediator.h"
#include "game/screens/TaskItemMediator.h"
#include "game/screens/TaskPanelMediator.h"
#include "game/screens/UIMessage.h"
#include "game/services/AppCoreSource.h"
#include "game/services/ArchiveKit.h"
#include "BrindleLocalize/LocalizeKeys.h"
#include "tests/game/screens/ScreenTestSupport.h"

namespace {

using namespace Harrowdale;
using Harrowdale::UI::UIPanelType;

// Channels run from 0 to 255 and are held as int, so pixel bytes and colours scaled up from floats
// compare directly and differences may go negative.
struct Rgb {
    int r, g, b;
};

// Opens game screens in a test world, draws them into a hidden window and measures the result.
// Draw fills frame_ and pixels_, and the measuring helpers read both, so a test has to call Draw
// before any of the Expect helpers. After a further change on screen it has to draw again, or the
// pixel checks see the old picture.
class ScreensOnScreen : public ::testing::Test {
protected:
    // The window comes first because the renderer needs its GL context. Without a display the test
    // is skipped here and the other members stay empty, which TearDown copes with.
    void SetUp() override {
        std::string why;
        window_ = vessa::gl::Window::OpenHidden(720, 1280, why);
        if (!window_) GTEST_SKIP() << "no display: " << why;
        renderer_ = std::make_unique<vessa::gl::Renderer>();
        screens_ = std::make_unique<screentest::ScreenWorld>();
        // Uses the size the window really got, which may differ from the one asked for. It is set
        // after the screen world is built, and UseTables repeats it for the world it builds.
        vessa::Screen::SetSize(window_->drawableWidth(), window_->drawableHeight());
        UseCoreIcons();
    }
    // The core icon source, as start-up gives it to the blackboard: the screens' icons by name.
    void UseCoreIcons() {
        // The fixture keeps the shared pointer because the board gets only a reference made from
        // the raw one; the asset has to outlive the board's use of it.
        coreSource_ = vessa::Assets::LoadNow<AppCoreSource>("Assets/Project_Assets/FetchableBundleRes/AssetGroup/AppCoreSource.asset");
        ASSERT_NE(coreSource_, nullptr);
        screens_->board->CoreSource = vessa::Ref<AppCoreSource>(coreSource_.get());
    }
    // The screens again over other tables (a JSON of the tables resource).
    void UseTables(const std::string& tables) {
        // The old world is dropped before the new one is built, so two never exist side by side.
        // The window and renderer stay. The screen size and the icon source are set again, as the
        // new world comes with a new board.
        screens_.reset();
        coreSource_.reset();
        screens_ = std::make_unique<screentest::ScreenWorld>(tables);
        vessa::Screen::SetSize(window_->drawableWidth(), window_->drawableHeight());
        UseCoreIcons();
    }
    void TearDown() override {
        // The screens go before the icon source that their board refers to.
        screens_.reset();
        coreSource_.reset();
    }

    // Advances the world by one frame, draws it, keeps the pixels for the checks and writes the
    // picture to the build folder.
    void Draw(const std::string& file) {
        screens_->world.Step(1);
        // The scene snapshot is built first, and the canvases are then added to the same frame, so
        // the screens lie over the 3D scene.
        vessa::gl::BuildSceneSnapshot(frame_, window_->drawableWidth(), window_->drawableHeight());
        vessa::gl::AddCanvasSnapshot(frame_);
        renderer_->Render(frame_);
        // The pixels are read before the swap, because GL leaves the contents of the back buffer
        // undefined after one.
        pixels_ = renderer_->ReadPixels(frame_.width, frame_.height);
        window_->Swap();
        auto path = std::filesystem::path(HARROWDALE_BINARY_DIR) / file;
        ASSERT_TRUE(vessa::gl::WritePng(path.string(), frame_.width, frame_.height, pixels_));
    }
    Rgb At(int x, int y) const {
        // Four bytes for each pixel, rows from the top: in a frame 720 wide, the pixel at x 10, y
        // 2 starts at byte (2 * 720 + 10) * 4 = 5800. There is no range check, so the caller has
        // to pass a point inside the frame.
        size_t i = (static_cast<size_t>(y) * frame_.width + x) * 4;
        return {pixels_[i], pixels_[i + 1], pixels_[i + 2]};
    }
    // The widget's rectangle in frame pixels (top-left origin).
    vessa::Rect ScreenRect(const vessa::Component& c) const {
        // Brings pending layout changes up to date first; otherwise the corners could still be
        // those of the previous layout.
        vessa::Canvas::ForceUpdateCanvases();
        auto* rt = dynamic_cast<vessa::RectTransform*>(&c.figment().transform());
        vessa::Canvas* canvas = c.figment().GetComponentInParent<vessa::Canvas>(true);
        auto corners = rt->GetWorldCorners();
        const vessa::Camera* cam = canvas ? canvas->eventCamera() : nullptr;
        // Two opposite corners are enough for an upright rectangle: corner 0 is the lower left and
        // corner 2 the upper right.
        vessa::Vector2 a = vessa::RectTransformUtility::WorldToScreenPoint(cam, corners[0]);
        vessa::Vector2 b = vessa::RectTransformUtility::WorldToScreenPoint(cam, corners[2]);
        // Turns screen units into frame pixels; the factors are 1 when the two sizes agree.
        float sx = static_cast<float>(frame_.width) / vessa::Screen::width();
        float sy = static_cast<float>(frame_.height) / vessa::Screen::height();
        // Screen points count upwards from the bottom and pixel rows downwards from the top, so
        // the upper corner gives y. In a frame 1280 high, an upper edge at 1200 becomes row 80.
        return {a.x * sx, frame_.height - b.y * sy, (b.x - a.x) * sx, (b.y - a.y) * sy};
    }
    // Inside the rectangle: the share of pixels close to `colour`, and whether light text pixels
    // stand on a darker ground (a drawn label).
    float ShareOf(const vessa::Rect& r, Rgb colour, int tolerance = 40) const {
        // Looks at every second pixel in both directions, about a quarter of them: a box of 100 by
        // 40 gives 50 * 20 = 1000 samples.
        int hits = 0, all = 0;
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); y += 2)
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); x += 2) {
                // Points outside the frame count neither as hits nor in the total, so a box partly
                // off screen is judged by its visible part alone.
                if (x < 0 || y < 0 || x >= frame_.width || y >= frame_.height) continue;
                Rgb p = At(x, y);
                ++all;
                // All three channels have to be close at once. The limit itself is excluded: with
                // a tolerance of 40, a channel of 200 accepts 161 to 239.
                hits += std::abs(p.r - colour.r) < tolerance && std::abs(p.g - colour.g) < tolerance &&
                        std::abs(p.b - colour.b) < tolerance;
            }
        // A box with no samples yields 0, which would satisfy a check for an upper limit.
        // ExpectIcon therefore also checks that the icon is on screen.
        return all ? static_cast<float>(hits) / static_cast<float>(all) : 0.f;
    }
    // A label is drawn where its layout puts it: its text is set and some of its pixels show the
    // label's colour.
    void ExpectLabel(const vessa::Inkline& label, const std::string& text) {
        // Adds the label's name to any failure inside the helper, which many labels share.
        SCOPED_TRACE(label.figment().name());
        EXPECT_EQ(label.text(), text);
        vessa::Rect r = ScreenRect(label);
        // One pixel of slack at the right and bottom allows for rounding in the scaled rectangle.
        EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.width <= frame_.width + 1 && r.y + r.height <= frame_.height + 1)
            << "off screen";
        // Colour channels from 0 to 1 are scaled to 255. The wide tolerance of 60 takes in the
        // blended edges of the letters, and 1 percent is enough because thin strokes fill little
        // of their box.
        vessa::Color c = label.color();
        EXPECT_GT(ShareOf(r, {int(c.r * 255), int(c.g * 255), int(c.b * 255)}, 60), 0.01f) << "no text drawn";
    }
    // An icon is drawn where its layout puts it: it shows a picture, and most of its box differs
    // from the panel below.
    void ExpectIcon(const vessa::Component& panel, const std::string& path, Rgb ground = {30, 42, 68}) {
        // The ground has to be the colour that lies behind the icon, so callers pass their own
        // where the panel differs from the default. A failed ASSERT leaves only this helper, and
        // the test goes on to its next check.
        SCOPED_TRACE(path);
        vessa::Transform* t = panel.figment().transform().Find(path);
        ASSERT_NE(t, nullptr);
        auto* icon = t->figment().GetComponent<vessa::Image>();
        ASSERT_NE(icon, nullptr);
        EXPECT_TRUE(t->figment().activeInHierarchy()) << "hidden";
        ExpectInside(*icon);
        ExpectPicture(*icon);
        // The shares near the ground and near black are added up: 0.50 ground and 0.15 outline
        // make 0.65 and pass, while an invisible picture leaves about 1.0 and fails.
        vessa::Rect r = ScreenRect(*icon);
        // A transparent picture leaves the rectangle all ground; a drawn icon, with its transparent
        // margin and dark outline, still covers a fair share of it.
        EXPECT_LT(ShareOf(r, ground, 24) + ShareOf(r, {0, 0, 0}, 12), 0.8f) << "no icon drawn";
    }
    // The image draws a picture with pixels, not the plain square of its colour that an image
    // without a sprite draws, nor the transparent stand-in of an unknown icon name.
    void ExpectPicture(const vessa::Image& icon) {
        // Has to stop here when there is no sprite, because the lines below use it.
        ASSERT_TRUE(icon.sprite()) << "no picture: a plain square";
        EXPECT_TRUE(icon.sprite()->hasPixels());
        EXPECT_NE(icon.sprite()->name(), "icon_alpha0") << "the stand-in of an unknown icon";
        // A plain square would match the image's own colour almost everywhere even at the narrow
        // tolerance of 6; a real picture must stay under 60 percent.
        vessa::Color c = icon.color();
        EXPECT_LT(ShareOf(ScreenRect(icon), {int(c.r * 255), int(c.g * 255), int(c.b * 255)}, 6), 0.6f)
            << "a plain square of the image's colour";
    }
    void ExpectInside(const vessa::Component& c) {
        // Uses the same one pixel of slack as ExpectLabel, and reports the name because the
        // callers loop over many widgets.
        vessa::Rect r = ScreenRect(c);
        EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.width <= frame_.width + 1 && r.y + r.height <= frame_.height + 1)
            << c.figment().name() << " is off screen";
    }

    // Members are destroyed from the last to the first, so the renderer is released while the
    // window with its GL context still exists.
    std::unique_ptr<vessa::gl::Window> window_;
    std::unique_ptr<vessa::gl::Renderer> renderer_;
    std::unique_ptr<screentest::ScreenWorld> screens_;
    std::shared_ptr<AppCoreSource> coreSource_;
    vessa::gl::FrameSnapshot frame_;
    std::vector<uint8_t> pixels_;
};

vessa::Image* ImageOn(const vessa::Figment& f) { return f.GetComponent<vessa::Image>(); }

}  // namespace

TEST_F(ScreensOnScreen, HomeScreenShowsCountsLevelHintAndButtons) {
    // AddMoney takes a change, not a total. Subtracting the present amount lands on 1250 from any
    // start: with 1000 saved it adds 250. The other tests set coins, shields and nitro in the same
    // way.
    ArchiveKit::AddMoney(1250 - ArchiveKit::money(), true);
    auto* main = screens_->Open<UI::MainPanelMediator>(UIPanelType::MainPanel);
    ASSERT_NE(main, nullptr);
    Draw("screen_home.png");
    auto& ui = main->view();
    ExpectLabel(*ui.TxtMoney, "1250");
    ExpectLabel(*ui.TxtLevel, "Level " + std::to_string(ArchiveKit::level()));
    ExpectLabel(*ui.TxtStartGameTip, "Hold to ride");
    for (vessa::Button* b : {ui.BtnGarage.get(), ui.BtnStore.get(), ui.BtnSignIn.get(), ui.BtnTask.get(), ui.BtnSetting.get()}) {
        ExpectInside(*b);
        // Measured in frame pixels after scaling, so the minimum height applies to the button as
        // drawn.
        EXPECT_GE(ScreenRect(*b).height, 96.f) << b->figment().name() << " is too small a touch target";
    }
    for (const char* icon : {"MainUI/TopBar/CoinPill/CoinIcon", "MainUI/TopBar/NitroPill/NitroIcon",
                             "MainUI/TopBar/ShieldPill/ShieldIcon", "MainUI/BtnGarage/GarageIcon", "MainUI/BtnStore/StoreIcon",
                             "MainUI/BtnSignIn/SignInIcon", "MainUI/BtnTask/TaskIcon", "MainUI/BtnSetting/SettingIcon"})
        ExpectIcon(*main, icon);
    // A last guard against a frame that came out flat or nearly empty although the single boxes
    // passed.
    EXPECT_GT(vessa::testing::DistinctColours(pixels_, frame_.width, frame_.height), 6u);
}

TEST_F(ScreensOnScreen, RaceHudShowsPlaceSpeedProgressNitroAndShield) {
    // The change may be negative, so the counts come out right even when the record starts with
    // more.
    ArchiveKit::AddPropShield(2 - ArchiveKit::propShield());
    ArchiveKit::AddPropSpeedUp(3 - ArchiveKit::propSpeedUp());
    auto* main = screens_->Open<UI::MainPanelMediator>(UIPanelType::MainPanel);
    ASSERT_NE(main, nullptr);
    // This message turns the home screen into the race HUD; the three that follow fill in its
    // figures.
    BrindleEvent::EventKit::Publish(UIMessage::GarageStartGame{});
    BrindleEvent::EventKit::Publish(UIMessage::RefreshRankUI{2});
    BrindleEvent::EventKit::Publish(UIMessage::RefreshMotoSpeedUI{96, 160});
    BrindleEvent::EventKit::Publish(UIMessage::RefreshGameProgressUI{0.4f});
    // Lets the change from the home part to the HUD run its course, so the picture does not catch
    // it half way.
    screens_->world.Step(70);
    Draw("screen_hud.png");
    auto& ui = main->view();
    ExpectLabel(*ui.TxtSpeed, "96");
    // The label carries markup that enlarges the number, and the ending follows the place: 2 takes
    // "nd".
    EXPECT_EQ(ui.TxtRankNum->text(), "<size=100>2</size>nd");
    ExpectInside(*ui.TxtRankNum);
    ExpectInside(*ui.ShieldPropItemShieldPropItem);
    ExpectInside(*main->propItem()->view().PropItemButton);
    // The nitro count set at the top has to reach the prop button inside the HUD.
    ExpectLabel(*main->propItem()->view().TxtPropNum, "3");
    ExpectIcon(*main->propItem(), "ImgPropIcon");
    ExpectIcon(*main, "GameUI/ShieldPropItem/BtnShield/ShieldPropIcon");
    // The progress bar's fill covers its share of the bar.
    vessa::Rect bar = ScreenRect(*ui.ImgGameProgress->figment().GetComponent<vessa::Image>());
    // The full bar is 552 units wide in a layout 720 wide. At a progress of 0.4 the fill takes
    // 220.8 / 720, about 0.307 of the frame's width, whatever the real frame size.
    EXPECT_NEAR(bar.width / frame_.width, 552.f * 0.4f / 720.f, 0.02f);
    // The home part of the same panel has to be switched off while the HUD shows.
    EXPECT_FALSE(ui.MainUI->activeSelf());
}

TEST_F(ScreensOnScreen, ResultScreenShowsPlaceRewardButtonsAndCards) {
    ArchiveKit::AddMoney(300 - ArchiveKit::money(), true);
    UI::SettlementPanelMediator::OpenModel model;
    model.rank = 1;
    // The reward shown and the coins owned are separate figures: the panel shows 150 as the reward
    // while the counter still reads 300.
    model.moneyReward = 150;
    auto* panel = screens_->Open<UI::SettlementPanelMediator>(UIPanelType::SettlementPanel, model);
    ASSERT_NE(panel, nullptr);
    screens_->world.Step(2);
    Draw("screen_settlement.png");
    auto& ui = panel->view();
    ExpectLabel(*ui.TxtRank, "1");
    ExpectLabel(*ui.TxtMoneyReward, "150");
    ExpectLabel(*ui.TxtMoney, "300");
    ExpectLabel(*ui.TxtNextLevel, "Next Level");
    ExpectInside(*ui.BtnNextLevel);
    ExpectInside(*ui.BtnVideoMoneyReward);
    ExpectInside(*ImageOn(ui.ImgRecommendBg->figment()));
    EXPECT_GE(ScreenRect(*ui.BtnNextLevel).height, 96.f);
    // This screen's ground is darker than the helper's default, so its colour is passed along.
    for (const char* icon : {"MiddleArea/ImgRankLeft", "MiddleArea/ImgRankRight", "MiddleArea/RewardIcon", "MiddleArea/Flag"})
        ExpectIcon(*panel, icon, {11, 16, 32});
    // The light behind the place reaches past the screen's top by design: a picture, not a square.
    ExpectPicture(*ImageOn(ui.ImgLight->figment()));
    // Checks whichever cards are there without asking for a number; the test of the bought
    // motorcycle requires at least one.
    for (auto* card : ui.RecommendContainer->GetComponentsInChildren<RecommendMotorItemMediator>(false))
        ExpectIcon(*card, "ImgCard", {43, 59, 94});
}

TEST_F(ScreensOnScreen, MotorcycleBoughtOnTheResultScreenShowsTheBoughtMark) {
    // Leaves enough coins for the purchase on the first card to go through.
    ArchiveKit::AddMoney(5000 - ArchiveKit::money(), true);
    UI::SettlementPanelMediator::OpenModel model;
    model.rank = 2;
    auto* panel = screens_->Open<UI::SettlementPanelMediator>(UIPanelType::SettlementPanel, model);
    ASSERT_NE(panel, nullptr);
    screens_->world.Step(2);
    auto cards = panel->view().RecommendContainer->GetComponentsInChildren<RecommendMotorItemMediator>(false);
    ASSERT_FALSE(cards.empty());
    screentest::ScreenDriver finger;
    // The purchase goes through a press on the button and not through a direct call, so the button
    // must really be reachable.
    ASSERT_TRUE(finger.Press(*cards[0]->view().BtnBuy));
    screens_->world.Step(2);
    Draw("screen_settlement_bought.png");
    ExpectIcon(*cards[0], "ImgBuied", {43, 59, 94});
    // The round mark keeps its shape in the card's wide box: the box's ends show the card.
    vessa::Rect mark = ScreenRect(*cards[0]->view().ImgBuied);
    // Takes the card's colour from the picture itself, 4 pixels left of the mark and half way
    // down, so no fixed colour is needed.
    Rgb card = At(static_cast<int>(mark.x) - 4, static_cast<int>(mark.y + mark.height / 2));
    // Looks at the left fifth of the mark's box: 40 pixels of a box 200 wide. A round mark that
    // keeps its shape leaves this strip to the card, while a stretched one would fill it.
    EXPECT_GT(ShareOf({mark.x, mark.y, mark.width * 0.2f, mark.height}, card, 12), 0.8f) << "the mark is stretched";
}

// The network dialog's three states, each with its Wi-Fi mark and its text.
TEST_F(ScreensOnScreen, NetworkDialogShowsAWifiMarkForEachState) {
    auto* dialog = screens_->Open<NetworkErrorPanelMediator>(UIPanelType::NetworkErrorPanel);
    ASSERT_NE(dialog, nullptr);
    auto& ui = dialog->view();
    // Pairs a state's method with the mark and text it must show, so one loop can run the same
    // checks for the three states. The text is a localisation key, looked up only when compared.
    struct Case {
        const char* name;
        void (NetworkErrorPanelMediator::*show)();
        vessa::Image* mark;
        const char* text;
    };
    const Case cases[] = {
        {"fail", &NetworkErrorPanelMediator::ShowConnectFail, ui.ImgConnectFail.get(), BrindleLocalize::LocalizeKeys::network_panel_connect_problem},
        {"connecting", &NetworkErrorPanelMediator::ShowConnecting, ui.ImgConnecting.get(), BrindleLocalize::LocalizeKeys::network_panel_connecting},
        {"success", &NetworkErrorPanelMediator::ShowConnecSuccess, ui.ImgConnectSuccess.get(),
         BrindleLocalize::LocalizeKeys::network_panel_connect_successful},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        (dialog->*c.show)();
        // The states are shown one after another on the same dialog, so it has to be drawn again
        // after each change.
        Draw(std::string("screen_network_") + c.name + ".png");
        ExpectLabel(*ui.TxtTitle, BrindleLocalize::Localize::Get(BrindleLocalize::LocalizeKeys::network_panel_lab_title));
        ExpectLabel(*ui.TxtConnectResult, BrindleLocalize::Localize::Get(c.text));
        ExpectIcon(*dialog, "Dialog/" + c.mark->figment().name());
        // Only the mark of the current state may be on; this also catches one left over from the
        // state before.
        for (vessa::Image* other : {ui.ImgConnectFail.get(), ui.ImgConnecting.get(), ui.ImgConnectSuccess.get()}) {
            if (other == c.mark) continue;
            EXPECT_FALSE(other->figment().activeSelf()) << other->figment().name();
        }
    }
    // Three different pictures, not one tinted three ways.
    EXPECT_NE(ui.ImgConnectFail->sprite(), ui.ImgConnecting->sprite());
    EXPECT_NE(ui.ImgConnectSuccess->sprite(), ui.ImgConnecting->sprite());
}

TEST_F(ScreensOnScreen, LoadingPanelShowsItsSpinnerBarAndText) {
    auto* loading = screens_->Open<UI::LoadingPanelMediator>(UIPanelType::LoadingPanel);
    ASSERT_NE(loading, nullptr);
    screens_->world.Step(10);
    Draw("screen_loading.png");
    // The label is compared with its own text, so only the position and the drawn pixels are
    // really tested here. The next line makes sure that the text is not empty.
    ExpectLabel(*loading->view().TxtLoading, loading->view().TxtLoading->text());
    EXPECT_FALSE(loading->view().TxtLoading->text().empty());
    ExpectIcon(*loading, "spine", {16, 26, 48});
}

TEST_F(ScreensOnScreen, SettingsShowVolumeVibrationLanguageAndContinue) {
    // Volume, vibration and the privacy button are set before the panel opens, so it has to show
    // them from its first frame.
    ArchiveKit::SetSfxVolume(0.5f, true);
    ArchiveKit::UpdateVibrationSwitch(true, true);
    screens_->sdk.privacyButton = true;
    auto* panel = screens_->Open<UI::SettingPanelMediator>(UIPanelType::SettingPanel);
    ASSERT_NE(panel, nullptr);
    Draw("screen_settings.png");
    auto& ui = panel->view();
    ExpectLabel(*ui.TxtTitle, "Settings");
    ExpectLabel(*ui.TxtOn, "On");  // black on the lit marker
    ExpectLabel(*ui.TxtClose, "Off");
    ExpectLabel(*ui.TxtPrivacyPolicy, "Privacy Policy");
    ExpectLabel(*ui.TxtContinue, "Continue");
    ExpectLabel(*ui.DropdownLanguage->captionText(), "English");
    // The widgets have different types, so the list names their common base; a bare braced list
    // could not settle on one element type.
    for (const vessa::Component* c : std::initializer_list<const vessa::Component*>{ui.ImgSfxIcon.get(), ui.SliderSfxVolume.get(), ui.ImgVibrationIcon.get(),
                                                                                  ui.ImgLanguageIcon.get(), ui.ImgPolicyIcon.get()})
        ExpectInside(*c);
    // The icons sit left of their controls, one row each, top to bottom.
    EXPECT_LT(ScreenRect(*ui.ImgSfxIcon).x + ScreenRect(*ui.ImgSfxIcon).width, ScreenRect(*ui.SliderSfxVolume).x);
    EXPECT_LT(ScreenRect(*ui.ImgSfxIcon).y, ScreenRect(*ui.ImgVibrationIcon).y);
    EXPECT_LT(ScreenRect(*ui.ImgVibrationIcon).y, ScreenRect(*ui.ImgLanguageIcon).y);
    EXPECT_LT(ScreenRect(*ui.ImgLanguageIcon).y, ScreenRect(*ui.ImgPolicyIcon).y);
    // The slider's fill reaches halfway along its track for the saved half volume.
    vessa::Rect track = ScreenRect(*ui.SliderSfxVolume);
    vessa::Rect fill = ScreenRect(*ui.SliderSfxVolume->fillRect());
    // Measures where the fill ends along the track: with a track at x 200 that is 300 wide, a fill
    // ending at 350 gives 0.5. The slack of 0.08 allows for margins at the ends of the track.
    EXPECT_NEAR((fill.x + fill.width - track.x) / track.width, 0.5f, 0.08f);
    // The lit marker is on the "On" side.
    EXPECT_GT(ScreenRect(*ui.ImgSelectOn).x, ScreenRect(*ui.TxtClose).x);
    // The buttons of this panel are held to a height of 80 pixels, less than the 96 asked for on
    // most other screens.
    for (const vessa::Button* b : {ui.BtnVibrationSwitch.get(), ui.BtnPrivacyPolicy.get(), ui.BtnClose.get()})
        EXPECT_GE(ScreenRect(*b).height, 80.f) << b->figment().name() << " is too small a touch target";
}

TEST_F(ScreensOnScreen, PropOfferShowsCountsPropPacksAndButtons) {
    ArchiveKit::AddMoney(640 - ArchiveKit::money(), true);
    ArchiveKit::AddPropShield(2 - ArchiveKit::propShield());
    ArchiveKit::AddPropSpeedUp(3 - ArchiveKit::propSpeedUp());
    Project_Assets::Scripts::UI::Panel::MainPropPanelMediator::OpenData data;
    // Chooses the table row the offer shows; the checks below read the same row back through
    // row().
    data.tableId = 0;
    auto* offer = screens_->Open<Project_Assets::Scripts::UI::Panel::MainPropPanelMediator>(UIPanelType::MainPropPanel, data);
    ASSERT_NE(offer, nullptr);
    Draw("screen_prop_offer.png");
    auto& ui = offer->view();
    ExpectLabel(*ui.TxtMoneyNum, "640");
    ExpectLabel(*ui.TxtShieldNum, "2");
    ExpectLabel(*ui.TxtNitrogenNum, "3");
    ExpectLabel(*ui.TxtName, "Nitro");
    // The expected amounts come from the offer's own row, so the test follows a change in the
    // table. The paid amount is already stored as text.
    ExpectLabel(*ui.TxtFreeNumInkline, std::to_string(offer->row().FreeRewardNum));
    ExpectLabel(*ui.TxtPaymentNumInkline, offer->row().__PaymentReward()->Arg1);
    ExpectLabel(*ui.TxtFree, "Free");
    ExpectLabel(*ui.TxtCloseInkline, "Close");
    // The wording of the price is left open; it only has to be there and lie on the screen.
    EXPECT_FALSE(ui.TxtPaymentInkline->text().empty());
    ExpectInside(*ui.TxtPaymentInkline);
    for (const vessa::Image* img : {ui.ImgPropImage.get(), ui.ImgFree.get(), ui.ImgPaymentImage.get()}) ExpectInside(*img);
    // The free pack is on the left, the paid one on the right, each above its button.
    EXPECT_LT(ScreenRect(*ui.BtnFreeButtonScale).x, ScreenRect(*ui.BtnPaymentButtonScale).x);
    // Rows count downwards, so a smaller y means higher up: the top edge of a pack's picture must
    // lie above that of its button.
    EXPECT_LT(ScreenRect(*ui.ImgFree).y, ScreenRect(*ui.BtnFreeButtonScale).y);
    EXPECT_LT(ScreenRect(*ui.ImgPaymentImage).y, ScreenRect(*ui.BtnPaymentButtonScale).y);
    // Here the bottom edge is compared, so the large picture has to end completely above the free
    // pack.
    EXPECT_LT(ScreenRect(*ui.ImgPropImage).y + ScreenRect(*ui.ImgPropImage).height, ScreenRect(*ui.ImgFree).y);
    for (const vessa::Button* b : std::initializer_list<const vessa::Button*>{ui.BtnFreeButtonScale.get(), ui.BtnPaymentButtonScale.get(),
                                                                           ui.BtnCloseButton.get()})
        EXPECT_GE(ScreenRect(*b).height, 96.f) << b->figment().name() << " is too small a touch target";
    EXPECT_GT(vessa::testing::DistinctColours(pixels_, frame_.width, frame_.height), 6u);
}

TEST_F(ScreensOnScreen, SettingsDrawSimplifiedChinese) {
    // The language is switched before the panel opens, so its labels take the Chinese texts from
    // the start.
    BrindleLocalize::Localize::ChangeLanguage("简体中文");
    auto* panel = screens_->Open<UI::SettingPanelMediator>(UIPanelType::SettingPanel);
    ASSERT_NE(panel, nullptr);
    Draw("screen_settings_zh.png");
    auto& ui = panel->view();
    ExpectLabel(*ui.TxtTitle, "设置");
    ExpectLabel(*ui.TxtOn, "开");
    ExpectLabel(*ui.TxtClose, "关");
    ExpectLabel(*ui.TxtContinue, "继续");
    // The language list shows the name of a language in that language, so the caption changes as
    // well.
    ExpectLabel(*ui.DropdownLanguage->captionText(), "简体中文");
    // The language is shared by the whole program; without switching back, later tests would meet
    // Chinese texts.
    BrindleLocalize::Localize::ChangeLanguage("English");
}

TEST_F(ScreensOnScreen, GetMoneyShowsTheAmountAndTheVideoButton) {
    auto* dialog = screens_->Open<GetMoneyPanelMediator>(UIPanelType::GetMoneyPanel);
    ASSERT_NE(dialog, nullptr);
    Draw("screen_get_money.png");
    auto& ui = dialog->view();
    ExpectLabel(*ui.TxtTitle, "Get Coins");
    // The dialog was opened without a model, so this is the amount it offers by default.
    ExpectLabel(*ui.TxtMoney, "+ 200");
    ExpectLabel(*ui.TxtDouble, "Claim");
    ExpectInside(*ui.BtnClose);
    ExpectInside(*ui.BtnVideo);
    EXPECT_GE(ScreenRect(*ui.BtnVideo).height, 96.f);
    EXPECT_LT(ScreenRect(*ui.TxtMoney).y, ScreenRect(*ui.BtnVideo).y);
}

namespace {
// The motorcycle and rider lists the garage's preview builds its models from.
void UseShippedModels(Blackboard& board) {
    // Both lists are loaded on the first call and kept until the program ends, so the raw pointers
    // handed to the boards of several tests stay valid.
    static auto motos = vessa::Assets::LoadNow<AllMotoDetailsSO>(
        "Assets/Project_Assets/FetchableBundleRes/ScriptObjectAssets/Vehicle/AllMotoDetails.asset");
    static auto riders = vessa::Assets::LoadNow<AllCharacterDetailsSO>(
        "Assets/Project_Assets/FetchableBundleRes/ScriptObjectAssets/Characters/AllCharacterDetails.asset");
    board.motoDetails = motos.get();
    board.characterDetails = riders.get();
}
}  // namespace

TEST_F(ScreensOnScreen, GarageShowsCoinsPreviewCardsAndButtons) {
    ArchiveKit::AddMoney(1500 - ArchiveKit::money(), true);
    // The garage builds its preview from the board's lists, so they have to be in place before it
    // opens.
    UseShippedModels(*screens_->board);
    auto* garage = screens_->Open<GaragePanelMediator>(UIPanelType::GaragePanel);
    ASSERT_NE(garage, nullptr);
    // The upgrade panel comes up together with the garage without being opened here; the picture
    // waits for it.
    screens_->StepUntilShown<MotorUpGradePanelMediator>();
    screens_->world.Step(30);
    Draw("screen_garage.png");
    auto& ui = garage->view();
    ExpectLabel(*ui.TxtMoney, "1500");
    ExpectLabel(*ui.TxtStart, "Start");
    ExpectInside(*ui.BtnBack);
    ExpectInside(*ui.BtnStart);
    ExpectIcon(*garage, "BtnBack/BackIcon", {11, 16, 32});
    // The preview camera's texture reaches the screen where the raw image lies, with the models
    // drawn over the camera's background.
    vessa::Rect preview = ScreenRect(*ui.RawImgMotorAndDriverRawImage);
    vessa::Color bg = ui.CameraModel->backgroundColor;
    // The share of the camera's background colour is bounded on both sides. Below half, the
    // texture did not reach the screen; at 95 percent or more, it did but shows next to no models.
    float background = ShareOf(preview, {int(bg.r * 255), int(bg.g * 255), int(bg.b * 255)}, 12);
    EXPECT_GT(background, 0.5f) << "no preview texture drawn";
    EXPECT_LT(background, 0.95f) << "no models in the preview";
    // The picture alone cannot tell which model is missing, so the motorcycle and the rider are
    // also checked as objects under their parents.
    EXPECT_GT(ui.MotorParent->transform().childCount(), 0);
    EXPECT_GT(ui.DriverParent->transform().childCount(), 0);
    for (auto* card : ui.MotorCardContainer->GetComponentsInChildren<GarageMotorItemMediator>(false)) {
        // Only the card of the motorcycle in use carries the selection mark, so the others are
        // passed over.
        if (card->cardId() != ArchiveKit::motor()) continue;
        // The motorcycle ridden: its picture inside its card, its name and its mark.
        ExpectIcon(*card, "BtnItem/ImgCard", {43, 59, 94});
        // The picture is measured against its card and not against the screen, with no slack: all
        // four edges have to lie within the button's rectangle.
        vessa::Rect art = ScreenRect(*card->view().ImgCard), frame = ScreenRect(*card->view().BtnItem);
        EXPECT_TRUE(art.x >= frame.x && art.y >= frame.y && art.x + art.width <= frame.x + frame.width &&
                    art.y + art.height <= frame.y + frame.height)
            << "the picture spills over its card";
        // The name is found under a key made from the card's id, such as "motor1" for id 1.
        ExpectLabel(*card->view().TxtName, BrindleLocalize::Localize::Get("motor" + std::to_string(card->cardId())));
        ExpectIcon(*card, "BtnItem/ImgSelect", {43, 59, 94});
    }
}

TEST_F(ScreensOnScreen, UpgradePanelShowsAttributesAndRows) {
    ArchiveKit::AddMoney(900 - ArchiveKit::money(), true);
    UseShippedModels(*screens_->board);
    ASSERT_NE(screens_->Open<GaragePanelMediator>(UIPanelType::GaragePanel), nullptr);
    // The garage brings up this panel itself, so the test waits for it instead of opening it.
    auto* upgrade = screens_->StepUntilShown<MotorUpGradePanelMediator>();
    ASSERT_NE(upgrade, nullptr);
    screens_->world.Step(30);
    Draw("screen_motor_info.png");
    ExpectLabel(*upgrade->view().TxtMotorName, "Sparrow");
    ExpectLabel(*upgrade->view().TxtTopSpeed, "52");
    ExpectLabel(*upgrade->view().TxtUpgrade, "Upgrade");
    screentest::ScreenDriver finger;
    // The attribute rows belong to the second view of the panel, which this press brings up; they
    // are checked only after it.
    ASSERT_TRUE(finger.Press(*upgrade->view().BtnUpGrade));
    screens_->world.Step(30);
    Draw("screen_upgrade.png");
    ExpectIcon(*upgrade, "BtnBack/CloseIcon", {11, 16, 32});
    // Listed in the order of the rows, because the loop matches them by index.
    const char* names[] = {"Max Speed", "Acceleration", "Handling"};
    for (size_t i = 0; i < upgrade->upGradeItems().size(); ++i) {
        auto& row = upgrade->upGradeItems()[i]->view();
        ExpectLabel(*row.TxtAttributeName, names[i]);
        // The rows start at the same price, so one amount serves for them all.
        ExpectLabel(*row.TxtCostMoney, "120");
        ExpectInside(*row.BtnUpGrade);
        ExpectInside(*row.IconAttribute);
    }
}

TEST_F(ScreensOnScreen, StoreShowsCountersGiftPackAndPricedCards) {
    ArchiveKit::AddMoney(2500 - ArchiveKit::money(), true);
    auto* store = screens_->Open<Project_Assets::Scripts::UI::Panel::ShopPanelMediator>(UIPanelType::ShopPanel);
    ASSERT_NE(store, nullptr);
    screens_->world.Step(2);
    Draw("screen_store.png");
    auto& ui = store->view();
    // The title is looked up by its key, as the store's other titles are, so rewording a text does
    // not break the test.
    ExpectLabel(*ui.TxtStore, BrindleLocalize::Localize::Get("shop_panel_title"));
    ExpectLabel(*ui.TxtMoneyNum, "2500");
    auto& gift = store->gift().view();
    ExpectLabel(*gift.TxtxTitle, BrindleLocalize::Localize::Get("shop_panel_special_dffer"));
    // The amount is taken from the product row behind the gift pack, with the plus sign put in
    // front.
    ExpectLabel(*gift.TxtPropMoneyNum, "+" + store->gift().tableProduct()->Arg2);
    ExpectInside(*gift.BtnBuyButtonScale);
    ExpectLabel(*store->money().view().TxtxTitle, BrindleLocalize::Localize::Get("shop_panel_money"));
    for (auto* card : store->money().cards()) {
        ExpectInside(*card->view().BtnBuyButtonScale);
        // Prices come from the store's product list, so only their presence is checked and not
        // their wording.
        EXPECT_FALSE(card->view().TxtPriceInkline->text().empty());
        ExpectIcon(*card, "ImgMoney", {43, 59, 94});
    }
    for (const char* icon : {"TopBar/CoinPill/CoinIcon", "TopBar/ShieldPill/ShieldIcon", "TopBar/NitroPill/NitroIcon"})
        ExpectIcon(*store, icon, {11, 16, 32});
    ExpectInside(*store->gift().view().ImgMotoImage);
    // The motorcycle's place is checked above; this makes sure it is a real picture and not a
    // plain square.
    ExpectPicture(*store->gift().view().ImgMotoImage);
}

// Before the store answers with its prices every card turns a spinner; a bought gift pack shows
// its bought mark.
TEST_F(ScreensOnScreen, StoreShowsSpinnersBeforePricesAndTheGiftsBoughtMark) {
    // Store ids the product list does not price: as before the store has answered.
    auto tables = vessa::json::Parse(screentest::ScreenWorld::ShippedTables());
    // The product's name is part of the replaced id, so the rows keep different ids while none of
    // them finds a price.
    for (auto& row : tables["product"]["Data"]) row["IapProduct"] = "com.harrowdale.unpriced." + row["Name"].get<std::string>();
    UseTables(vessa::json::Dump(tables));
    // Set on the rebuilt world and before the store opens, so the gift pack shows as bought from
    // its first frame.
    ArchiveKit::SetReceiveShopGift(true);
    auto* store = screens_->Open<Project_Assets::Scripts::UI::Panel::ShopPanelMediator>(UIPanelType::ShopPanel);
    ASSERT_NE(store, nullptr);
    screens_->world.Step(2);
    Draw("screen_store_spinners.png");
    // Mark and spinner lie on buttons and not on the cards, so the ground passed is the colour of
    // the button behind: grey for the bought gift, orange for a card that still waits for its
    // price.
    ExpectIcon(store->gift(), "BtnBuy/ImgNotClick/BoughtMark", {107, 118, 144});
    for (auto* card : store->money().cards()) {
        ASSERT_TRUE(card->view().LoadingPriceRotaLocalZ->figment().activeInHierarchy());
        ExpectIcon(*card, "BtnBuy/LoadingPrice", {255, 138, 31});
    }
}

TEST_F(ScreensOnScreen, SignInShowsTheDaysThePrizeAndTheClaimButtons) {
    // The record is written directly to reach the second day with the first already claimed. This
    // has to happen before the panel opens and reads it.
    auto& db = ArchiveKit::database();
    db.signDay = 2;
    db.receiveSignDay = {1};
    auto* panel = screens_->Open<Project_Assets::Scripts::UI::Panel::SignInPanelMediator>(UIPanelType::SignInPanel);
    ASSERT_NE(panel, nullptr);
    screens_->world.Step(2);
    Draw("screen_signin.png");
    auto& ui = panel->view();
    ExpectLabel(*ui.TxtTitle, BrindleLocalize::Localize::Get("sign_panel_title"));
    ExpectLabel(*ui.TxtGet, BrindleLocalize::Localize::Get("sign_panel_get"));
    ExpectInside(*ui.BtnGetButtonScale);
    ExpectInside(*ui.BtnGetDoubleButtonScale);
    EXPECT_GE(ScreenRect(*ui.BtnGetButtonScale).height, 96.f);
    for (auto* item : panel->items()) {
        ExpectInside(*item->view().ImgMoneyImage);
        ExpectIcon(*item, "ImgMoney", {43, 59, 94});
    }
    ExpectIcon(*panel, "Frame/CoinPill/CoinIcon", {11, 16, 32});
    // Day 1 is claimed: its mark shows over the reward.
    auto* day1 = panel->items().front();
    // The mark is shown and hidden through the opacity of its group, so full opacity is checked as
    // well as the drawn picture.
    EXPECT_FLOAT_EQ(day1->view().ImgCollectedCanvasGroup->alpha(), 1.f);
    ExpectIcon(*day1, "ImgCollected", {43, 59, 94});
}

TEST_F(ScreensOnScreen, TasksShowTheListWithProgressAndButtons) {
    // Starts from a fresh list, so that the tasks changed below exist and the rest are untouched.
    ArchiveKit::CreateNewTaskList();
    // The four tasks checked cover different cases: 1 is under way, 2 can be claimed, 3 has been
    // claimed and 4 is as new.
    ArchiveKit::GetTaskInfoById(1)->completeNum = 2;
    ArchiveKit::GetTaskInfoById(2)->completeNum = 1;
    ArchiveKit::GetTaskInfoById(2)->state = TaskState::CanReceive;
    ArchiveKit::GetTaskInfoById(3)->state = TaskState::Complete;
    auto* panel = screens_->Open<TaskPanelMediator>(UIPanelType::TaskPanel);
    ASSERT_NE(panel, nullptr);
    screens_->world.Step(2);
    Draw("screen_tasks.png");
    ExpectLabel(*panel->view().TxtTitle, BrindleLocalize::Localize::Get("task_panel_title"));
    auto cells = panel->view().UIScrollRect_Vertical->GetComponentsInChildren<TaskItemMediator>(false);
    ASSERT_GE(cells.size(), 4u);
    for (auto* cell : cells) {
        // Only the four tasks whose state is known from above are checked; later ones may lie
        // outside the visible part of the list.
        if (cell->tableTask().Id > 4) continue;
        SCOPED_TRACE("task " + std::to_string(cell->tableTask().Id));
        ExpectLabel(*cell->view().TxtTaskName, TaskItemMediator::TaskName(cell->tableTask()));
        ExpectInside(*cell->view().ImgReward);
        ExpectIcon(*cell, "ImgReward", {43, 59, 94});
        if (cell->tableTask().Id == 3) {
            ExpectIcon(*cell, "ImgComplete", {43, 59, 94});  // claimed: the mark in the buttons' place
            // A claimed task shows its mark where the buttons would be, so there is no button
            // height to measure.
            continue;
        }
        // Task 2 can be claimed and shows its claim button; tasks 1 and 4 show the one that leads
        // to the task. Half a pixel below 96 is allowed for rounding.
        EXPECT_GE(ScreenRect(cell->tableTask().Id == 2 ? *cell->view().BtnGet : *cell->view().BtnGo).height, 95.5f);
    }
}
