// Binding, version code, relays and the no-backend paths of the facade.
#include "tests/sdk/SdkFixture.h"

#include "engine/core/Application.h"
#include "engine/core/Figment.h"
#include "engine/host/FakeHost.h"
#include "engine/storage/Storage.h"
#include "sdk/core/DemoSdk.h"
#include "sdk/core/LocalHostCloudArchive.h"
#include "sdk/core/OstraTestSdk.h"

using namespace Ostra;

namespace {
// Starts the facade under a chosen channel and checks what it binds, returns, logs and calls back,
// with the test backend, the demo backend or no backend at all. The channel lives in shared
// settings and is read when the first Instance() call builds the backend, so a test sets it before
// that call and later calls reach the same facade. Results come back through captured locals, the
// captured log and the backend's dynamic type. Many checks follow a call directly, without
// stepping the engine, and so also prove that the callback ran inside that call.
struct Facade : ::testing::Test {
    sdk_test::SdkWorld w;
    // Writes the channel before asking for the instance, because the backend is chosen on the
    // first Instance() call. A second Start in the same test would hand back the facade that is
    // already bound.
    OstraSdk* Start(std::optional<AppChannel> channel) {
        SdkSettings::Get().channel = channel;
        return OstraSdk::Instance();
    }
};
}  // namespace

TEST_F(Facade, TestChannelBindsTheTestBackendWithBothListenersAndTheLocalArchive) {
    auto* sdk = Start(AppChannel::Test);
    ASSERT_NE(dynamic_cast<OstraTestSdk*>(sdk->backend()), nullptr);
    // Fatal on failure, because the next lines call through this pointer.
    ASSERT_TRUE(sdk->sdkListener());
    EXPECT_NE(dynamic_cast<OstraSdkPayResult*>(sdk->sdkListener()->payResult().get()), nullptr);
    EXPECT_NE(dynamic_cast<OstraSdkGiftResult*>(sdk->sdkListener()->giftResult().get()), nullptr);
    // Facade and backend must share one listener object, so that a result raised by the backend
    // reaches the same pay and gift handlers checked above.
    EXPECT_EQ(sdk->backend()->SdkListener, sdk->sdkListener());
    EXPECT_NE(sdk->localHostCloudArchiveServer(), nullptr);
    EXPECT_EQ(sdk->GetVersionCode(), "1.0.0.230830_t_release");
    EXPECT_TRUE(w.world.logs().Contains("[OstraSdk] Channel:Test", vessa::LogLevel::Info));
    EXPECT_TRUE(w.world.logs().Contains("[OSTRA_VESSA_TOOL] 构建sdk实例 Ostra.OstraTestSdk"));
    // OnCreate ran before anything else reached the backend
    auto lines = w.Lines("[OstraTestSdk]");
    // Guards the two index reads below: a shorter list ends the test here instead of reading past
    // its end.
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], "[OstraTestSdk] OnCreate...");
    EXPECT_EQ(lines[1], "[OstraTestSdk] OnCreate Done!");
    EXPECT_EQ(vessa::Figment::Find("OstraSdk"), &sdk->figment());
    EXPECT_EQ(OstraSdk::Instance(), sdk);  // one facade
}

TEST_F(Facade, ShippedConfigurationNamesTheGoogleStoreChannel) {
    // Clears any explicit choice, so the next read has to fall back to the built-in default.
    SdkSettings::Get().channel.reset();
    EXPECT_EQ(AppConfig::CHANNEL(), AppChannel::TarnGoogle);
    EXPECT_TRUE(SdkSettings::SetChannel("Test"));  // --channel chooses another
    EXPECT_EQ(AppConfig::CHANNEL(), AppChannel::Test);
}

TEST_F(Facade, ChannelWithoutRowRunsOnTheDemoBackendWithoutListeners) {
    auto* sdk = Start(sdk_test::kNoBackendChannel);
    // The channel reads as 0 here, and the same number turns up in the fallback message checked
    // below.
    EXPECT_EQ(static_cast<int>(AppConfig::CHANNEL()), 0);
    ASSERT_NE(dynamic_cast<DemoSdk*>(sdk->backend()), nullptr);
    EXPECT_FALSE(sdk->sdkListener());
    EXPECT_FALSE(sdk->backend()->SdkListener);
    EXPECT_TRUE(w.world.logs().Contains("未绑定SDK Class Channel:0 采用默认实现：DemoSdk", vessa::LogLevel::Error));
    EXPECT_NE(sdk->localHostCloudArchiveServer(), nullptr);
    EXPECT_EQ(sdk->GetVersionCode(), "1.0.0.230830_unknown_release");
    // initialisation and login succeed in the same call
    int done = 0;
    // Success callbacks only; no engine step separates these calls from the count, so a deferred
    // answer would leave done below 2.
    sdk->InitSdk([&] { ++done; }, nullptr);
    sdk->Login([&] { ++done; }, nullptr);
    EXPECT_EQ(done, 2);
    // a purchase on the demo backend is never delivered
    std::vector<std::string> delivered;
    // Installed before Pay, so that a delivery made inside the call would be recorded and the list
    // would not stay empty.
    PayDelivery::Install([&](const std::string& id) { delivered.push_back(id); });
    sdk->Pay(600, "coin_1", "Coins", "d");
    EXPECT_TRUE(delivered.empty());
}

TEST_F(Facade, AbsentBackendClassRaisesTheConfigurationErrorOnceAndLeavesNoBackend) {
    SdkSettings::Get().channel = AppChannel::TarnGoogle;
    try {
        // The first call throws while building the backend. The message has to carry the full
        // class name, which tells a maintainer which type the channel was looking for.
        OstraSdk::Instance();
        FAIL() << "expected a configuration error";
    } catch (const ConfigurationError& e) {
        EXPECT_NE(std::string(e.what()).find("Ostra.TarnGoogleSdk"), std::string::npos);
    }
    EXPECT_TRUE(w.world.logs().Contains("[OSTRA_VESSA_TOOL] 构建sdk实例 "));
    // The failed start still leaves a facade behind. This call must neither throw nor retry the
    // build, and the rest of the test runs on that facade with a null backend.
    auto* sdk = OstraSdk::Instance();  // later reads return the same facade, no second start
    EXPECT_EQ(sdk->backend(), nullptr);
    EXPECT_EQ(sdk->localHostCloudArchiveServer(), nullptr);  // the channel keeps its own archive
    EXPECT_EQ(sdk->GetVersionCode(), "1.0.0.230830_g2_release");
    // operations take their no-backend paths instead of failing
    EXPECT_EQ(sdk->GetNetworkType(), NetworkType::UnKnown);
    EXPECT_EQ(sdk->GetDeviceInfo().GAID, "device-0001");
    EXPECT_EQ(sdk->GetChannelName(), ChannelName::Unknown);
    EXPECT_FALSE(sdk->GetIntersFlag());
    EXPECT_FALSE(sdk->HasVideo());
    // Answers true without a backend, unlike the flag queries above, which answer false.
    EXPECT_TRUE(sdk->StopRecord());
    EXPECT_EQ(sdk->GetNetWorkCountryIso(), "");
    // With nobody logged in through a backend, the user ID is the same value as the device's GAID
    // read above.
    EXPECT_EQ(sdk->GetSDKUserID(), "device-0001");
    bool got = false, failed = false;
    // The flag needs both a success and an empty list, so a failure report or an invented product
    // would leave it false.
    sdk->RequestProductInfo([&](bool ok, const std::vector<ProductInfo>& v) { got = ok && v.empty(); });
    // An empty string is the answer that stands for no configuration. It is checked right after
    // the call, so the limit of 5 must not be waited out.
    sdk->RequestRemoteConfig([&](const std::string& s) { failed = s.empty(); }, 5);
    EXPECT_TRUE(got);
    EXPECT_TRUE(failed);
    std::string why;
    // The success callback is null and must not be needed: this path goes straight to the failure
    // callback with its reason.
    sdk->GetSubsidyInfo(nullptr, [&](const std::string& e) { why = e; });
    EXPECT_EQ(why, "not support");
    sdk->OpenWifiSettings();
    sdk->OpenPhoneSettings();
    EXPECT_EQ(sdk->GetAssetPath("p"), "");
    int fails = 0;
    sdk->GetFeatureWhitelist(nullptr, [&] { ++fails; });
    sdk->OpenCustomerService(nullptr, [&] { ++fails; });
    EXPECT_EQ(fails, 2);
    EXPECT_EQ(sdk->ShowToast("hello", false, 1.5f), 1);
    sdk->ShowVideo("main", [] {}, [] {});  // stores the callbacks without a backend
    int relayed = 0;
    // Replaces the pair stored by the call before. The weights show which callback ran: one
    // failure gives 10, both callbacks would give 11, and a failure run twice would give 20.
    sdk->ShowVideo("main", [&] { relayed += 1; }, [&] { relayed += 10; });
    sdk->OnRewardVideoCallBack(false);
    EXPECT_EQ(relayed, 10);
}

TEST_F(Facade, RelaysRunTheLatestStoredCallbacksAndTheRewardEvent) {
    auto* sdk = Start(sdk_test::kNoBackendChannel);
    std::vector<std::string> seen;
    // The event is static and outlives this test, while the handler refers to a local list. The
    // returned number is kept so that the handler can be removed before the list goes away.
    int sub = OstraSdk::OnVideoRewardSuccessEvent.Subscribe([&] { seen.push_back("event"); });
    sdk->ShowVideo("main", [&] { seen.push_back("success"); }, [&] { seen.push_back("fail"); });
    EXPECT_EQ(seen, std::vector<std::string>{"fail"});  // the demo backend fails at once
    // The stored pair survives the immediate failure, so a later relay can still run the success
    // callback; the shared event comes after it.
    sdk->OnRewardVideoCallBack(true);
    EXPECT_EQ(seen, (std::vector<std::string>{"fail", "success", "event"}));
    OstraSdk::OnVideoRewardSuccessEvent.Unsubscribe(sub);
    seen.clear();
    // The demo backend runs show and close during the call. The relay below then runs the stored
    // close callback again, which accounts for the second "close" in the expected list.
    sdk->ShowInterstitial("p", [&] { seen.push_back("show"); }, [&] { seen.push_back("close"); });
    sdk->OnExtraCallBack(CallBackCode::IntersOnClose, "");
    EXPECT_EQ(seen, (std::vector<std::string>{"show", "close", "close"}));
}

TEST_F(Facade, ObsoleteAdQueriesAlwaysWriteTheirEngineLine) {
    // Switched off before the start, so the messages below, including the start-up line, are shown
    // not to depend on the log switch.
    OstraSdk::LOG_MODE = false;
    auto* sdk = Start(sdk_test::kNoBackendChannel);
    EXPECT_FALSE(sdk->HasVideo());
    EXPECT_FALSE(sdk->HasInters());
    EXPECT_FALSE(sdk->HasBigNative());
    EXPECT_TRUE(w.world.logs().Contains("[SDK调用成功] HasVideo 已过时 请改用 GetVideoFlag"));
    EXPECT_TRUE(w.world.logs().Contains("[SDK调用成功] HasInters 已过时 请改用 GetIntersFlag"));
    EXPECT_TRUE(w.world.logs().Contains("[SDK调用成功] HasBigNative 已过时,请改用GetBigNativeFlag"));
    EXPECT_TRUE(w.world.logs().Contains("[OstraSdk] Channel:0"));
}

TEST_F(Facade, ObjectsToKvItemsPairsElementsAndDropsALoneLast) {
    // Five elements make the pairs a=1 and b=true; the fifth, "c", has no partner and is left out,
    // which gives a count of 2.
    KVItems bag = OstraSdk::ObjectsToKvItems({std::string("a"), int32_t{1}, std::string("b"), true, std::string("c")});
    EXPECT_EQ(bag.Count(), 2u);
    EXPECT_EQ(OstraSdk::ObjectsToKvItems({}).Count(), 0u);
    // The written form also shows that the pairs keep their order and that the number and the
    // boolean keep their types.
    EXPECT_EQ(vessa::json::Write(bag).dump(), "{\"a\":1,\"b\":true}");
}

TEST_F(Facade, CustomAdPivotsAndTheOutOfRangeError) {
    auto* sdk = Start(sdk_test::kNoBackendChannel);
    // The value 9 is cast in to reach the branch for unhandled pivots. This check proves that the
    // call throws; the try block below repeats it just to read the message, so it needs no failure
    // branch.
    EXPECT_THROW(sdk->ShowCustomAdPos("s", static_cast<PivotType>(9), 1, 2), std::invalid_argument);
    try {
        sdk->ShowCustomAdPos("s", static_cast<PivotType>(9), 1, 2);
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "未处理的类型:9");
    }
    // Empties the log so that the count of two below covers just the next two calls.
    w.world.logs().Clear();
    sdk->ShowCustomAdPos("s", PivotType::BottomRight, 3, 4);
    sdk->ShowCustomAdPos("s", PivotType::MiddleCenter, 3, 4);
    auto lines = w.Lines("[OSTRA_VESSA] [BaseSdk] ShowCustomAdPos");
    ASSERT_EQ(lines.size(), 2u);
    // The pivot becomes fractions of width and height, with y growing downwards: bottom right is 1
    // and 1, the centre is 0.5 and 0.5. The offsets 3 and 4 pass through unchanged.
    EXPECT_NE(lines[0].find("pivot：1 pivotY:1 x:3 y:4"), std::string::npos);
    EXPECT_NE(lines[1].find("pivot：0.5 pivotY:0.5"), std::string::npos);
}

TEST_F(Facade, TrackShortcutsAndTheUserPropertySwitch) {
    auto* sdk = Start(sdk_test::kNoBackendChannel);
    // Drops the start-up messages, because the count below takes in every line with the shared
    // prefix.
    w.world.logs().Clear();
    // An empty value is not written as null: the item goes out as "field":1, as the first expected
    // line shows.
    sdk->Track("ev", "field", SdkValue{}, EventLevel::Level_2);
    sdk->TrackUserProperty("active_days", std::string("3"));
    // A static switch, so it takes effect on the running facade. Two calls follow it, but a single
    // skip message is expected from them, which makes three lines in all.
    OstraSdk::UserPropertyIsEnable = false;
    sdk->TrackUserProperty("user_coin_num", std::string("10"));
    sdk->SetUserProperty(ValueArray{std::string("k"), int32_t{1}});
    auto lines = w.Lines("[OSTRA_VESSA] ");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "[OSTRA_VESSA] [BaseSdk] Track  未实现！ eventName：ev items：{\"field\":1} level：Level_2");
    EXPECT_EQ(lines[1], "[OSTRA_VESSA] [BaseSdk] TrackUserProperty  未实现！  items：{\"active_days\":\"3\"}");
    EXPECT_EQ(lines[2], "[OSTRA_VESSA] [OstraSdk] 用户属性开关已关闭，略过上报");
}

TEST_F(Facade, TestBackendDeliversEachPurchaseInsidePayWithFreshOrderIds) {
    auto* sdk = Start(AppChannel::Test);
    std::vector<std::string> delivered;
    PayDelivery::Install([&](const std::string& id) { delivered.push_back(id); });
    // The same product is bought twice on purpose: each purchase has to be delivered, with no
    // merging of equal product names.
    sdk->Pay(600, "coin_1", "Coins", "A pack");
    sdk->Pay(600, "coin_1", "Coins", "A pack");
    EXPECT_EQ(delivered, (std::vector<std::string>{"coin_1", "coin_1"}));
    EXPECT_TRUE(w.world.logs().Contains(
        "[OstraTestSdk] Pay price:600 productId:coin_1 productName:Coins productDesc:A pack 触发支付成功！"));
    EXPECT_TRUE(w.world.logs().Contains("支付成功：coin_1"));
    std::string a = OstraTestSdk::NewGuid(), b = OstraTestSdk::NewGuid();
    EXPECT_NE(a, b);
    // The length is 32 hexadecimal digits plus 4 hyphens in groups of 8-4-4-4-12. Index 8 is
    // therefore the first hyphen, and index 14 (8+1+4+1) starts the third group, where a random
    // UUID carries its version digit 4.
    EXPECT_EQ(a.size(), 36u);
    EXPECT_EQ(a[8], '-');
    EXPECT_EQ(a[14], '4');
    // Accepts lower-case digits only; the whole identifier is printed when a character is out of
    // range.
    for (char c : a) EXPECT_TRUE(c == '-' || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')) << a;
    // rewarded video succeeds at once
    int ok = 0;
    EXPECT_TRUE(sdk->GetVideoFlag());
    sdk->ShowVideo("main", [&] { ++ok; }, nullptr);
    EXPECT_EQ(ok, 1);
}

TEST_F(Facade, GiftAndFailedPayListenersOnlyLog) {
    // The listeners are built directly, without a facade or a backend, so the messages below come
    // from the listeners alone.
    OstraSdkPayResult pay;
    pay.OnPayResult(false, "coin_1", "o", "7", "denied");
    OstraSdkGiftResult gift;
    gift.OnGiftResult(true, 3, "coins");
    gift.OnGiftResult(false, 0, "x");
    EXPECT_TRUE(w.world.logs().Contains("支付失败，productId=coin_1，failedCode=7，failedMsg=denied"));
    EXPECT_TRUE(w.world.logs().Contains("兑换成功,count=3，productName=coins"));
    EXPECT_TRUE(w.world.logs().Contains("兑换失败,count=0，productName=x"));
}

TEST_F(Facade, ChannelSettingByNameOrNumber) {
    EXPECT_TRUE(SdkSettings::SetChannel("Test"));
    EXPECT_EQ(AppConfig::CHANNEL(), AppChannel::Test);
    // Text that is a number is taken as the channel's numeric value: 11 selects the same channel
    // as its name would.
    EXPECT_TRUE(SdkSettings::SetChannel("11"));
    EXPECT_EQ(AppConfig::CHANNEL(), AppChannel::TarnGoogle);
    // An unknown name is refused and must leave the earlier choice in place, which the next line
    // confirms.
    EXPECT_FALSE(SdkSettings::SetChannel("Nowhere"));
    EXPECT_EQ(AppConfig::CHANNEL(), AppChannel::TarnGoogle);
    EXPECT_TRUE(CommonTool::IsSeaApp());
    // tokens and keys are not shipped
    EXPECT_EQ(AppConfig::BYTE_DANCE_GE_ACCESS_TOKEN(), "");
    EXPECT_EQ(AppConfig::BYTE_DANCE_GE_AES_KEY(), "");
}

TEST_F(Facade, DebugSwitchFileFourLevelsUpOrInTheDataFolderTurnsTheLogOnOnAndroidOnly) {
    // One row says where the switch file lies, what it is called, which platform runs, and whether
    // the log should come on. The last two rows each break one condition: the file name or the
    // platform.
    struct Case { std::string where; std::string name; vessa::RuntimePlatform platform; bool on; };
    for (const auto& c : {Case{"up", "ostrasdk_debug.bin", vessa::RuntimePlatform::Android, true},
                          Case{"data", "ostrasdk_debug.bin", vessa::RuntimePlatform::Android, true},
                          Case{"up", "ostrasdk_debug.txt", vessa::RuntimePlatform::Android, false},
                          Case{"data", "ostrasdk_debug.bin", vessa::RuntimePlatform::LinuxPlayer, false}}) {
        sdk_test::SdkWorld fresh(false);
        vessa::testing::TempDir root;
        // Four folders below the temporary root, so a file placed in the root lies exactly four
        // levels above the data folder.
        std::string data = root.path() + "/a/b/c/d";
        vessa::Directory::CreateDirectory(data);
        // The file is written empty: its presence under the right name is enough.
        vessa::File::WriteAllText((c.where == "up" ? root.path() : data) + "/" + c.name, "");
        vessa::Application::SetPersistentDataPath(data);
        vessa::Application::SetPlatform(c.platform);
        // Called for its start-up work alone. The data path and platform are set beforehand
        // because the switch file is looked for during this call.
        OstraSdk::Instance();
        EXPECT_EQ(OstraSdk::LOG_MODE, c.on) << c.where << " " << c.name;
        EXPECT_EQ(fresh.world.logs().Contains("发现ostrasdk_debug.bin or ostrasdk_debug.txt 开启动态调试模式"), c.on);
        vessa::Application::SetPlatform(vessa::RuntimePlatform::LinuxPlayer);
        // Drops the facade so that the next row's Instance() starts anew and searches again;
        // otherwise the first row's result would stand for all.
        OstraSdk::SetInstanceNull();
        vessa::Engine::Reset();
    }
}

TEST_F(Facade, AndroidAssetListingKeepsBundleFileNames) {
    auto host = vessa::FakeHost::Install();
    auto assets = std::make_shared<vessa::FakeHostObject>("android.content.res.AssetManager");
    // Imitates the host's listing as names joined by line breaks. Any folder other than
    // "aa/Android" gives an empty answer, so asking for the wrong one would yield no bundles.
    assets->On("list", [](const vessa::HostArgs& a) {
        return vessa::HostValue(std::get<std::string>(a.at(0)) == "aa/Android" ? std::string("x.bundle\nsettings.json\ny.bundle\nx.bundle")
                                                                               : std::string());
    });
    auto context = std::make_shared<vessa::FakeHostObject>("android.content.Context");
    // The handlers capture the shared pointers by value, which keeps each fake object alive for as
    // long as a call may return it.
    context->On("getAssets", [assets](const vessa::HostArgs&) { return vessa::HostValue(std::shared_ptr<vessa::HostObject>(assets)); });
    host->activity().On("getApplicationContext",
                        [context](const vessa::HostArgs&) { return vessa::HostValue(std::shared_ptr<vessa::HostObject>(context)); });
    auto* sdk = Start(sdk_test::kNoBackendChannel);
    EXPECT_TRUE(sdk->GetAAAndroidBundleFiles().empty());  // not Android
    // The platform changes after the facade has started, so this also shows that it is read on
    // each call. Of the four listed names, the settings file and the repeated bundle drop out,
    // leaving two.
    vessa::Application::SetPlatform(vessa::RuntimePlatform::Android);
    EXPECT_EQ(sdk->GetAAAndroidBundleFiles(), (std::vector<std::string>{"x.bundle", "y.bundle"}));
    vessa::Application::SetPlatform(vessa::RuntimePlatform::LinuxPlayer);
    // The host is installed globally, so it is taken out again before the next test.
    vessa::HostPlatform::Install(nullptr);
}
