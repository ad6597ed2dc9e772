// Asset packs on the Google-store channel: delivery reports from the stand-in Android side, the
// copy of a delivered pack under "/pad_assets" by MD5, and the run-time paths.
#include "tests/backends/GoogleFixture.h"

#include <filesystem>

#include "engine/storage/Storage.h"
#include "sdk/backends/google/PlayAssetDeliveryPaths.h"

using namespace Ostra;
using google_test::GoogleWorld;
namespace fs = std::filesystem;

namespace {

// Delivers packs through a fake Android side and checks what lands in the data folder. The fixture
// writes a small pack on disk, tells the fake side where it lies, and requests it once so that the
// facade holds a callback. Each Report then plays a message from Android: code 4 makes the backend
// read the pack name, ask for the folder and copy the files that differ, after which the callback
// gets the original text. Other codes go to the callback without a copy.
struct AssetPacks : ::testing::Test {
    GoogleWorld w;
    // Declared after the world because members are initialised in order: the world has to exist
    // before the facade is built.
    OstraSdk* sdk = OstraSdk::Instance();
    vessa::testing::TempDir packs;
    std::string packFolder = packs.path() + "/level_pack";
    std::vector<std::pair<std::string, std::string>> reports;

    AssetPacks() {
        Write("assets/aa/catalog.json", "{\"v\":1}");
        Write("assets/aa/sub/level.bundle", std::string(5000, 'L'));
        Write("readme.txt", "outside the assets folder");
        // Knows a single pack; any other name gets an empty path, which the backend has to take as
        // no folder.
        w.android->activity().On("getAssetPath", [this](const vessa::HostArgs& a) {
            return vessa::HostValue(std::get<std::string>(a.at(0)) == "level_pack" ? packFolder : std::string());
        });
        for (const char* m : {"requestAssetDelivery", "removePack", "cancelPack"}) w.android->activity().OnVoid(m, nullptr);
        // One request is enough for the whole test: the callback stays registered and receives
        // every later report.
        sdk->RequestAssetDelivery("level_pack", [this](const std::string& code, const std::string& data) {
            reports.emplace_back(code, data);
        });
    }
    void Write(const std::string& rel, const std::string& text) {
        // The relative path may name nested folders, which must exist before the file can be
        // written.
        fs::create_directories(fs::path(packFolder + "/" + rel).parent_path());
        vessa::File::WriteAllText(packFolder + "/" + rel, text);
    }
    // Wraps the code and data in JSON as one message; the data itself stays plain text, from which
    // the backend picks the pack name.
    void Report(const std::string& code, const std::string& data) {
        vessa::json::Value r = {{"code", code}, {"data", data}};
        w.Reply("OnPadResult", r.dump());
    }
    std::string Root() { return PlayAssetDeliveryPaths::RuntimePathRoot(); }
};

}  // namespace

TEST_F(AssetPacks, TheOperationsGoToTheAndroidSide) {
    EXPECT_EQ(w.Args("requestAssetDelivery"), std::vector<std::string>{"level_pack"});
    EXPECT_EQ(sdk->GetAssetPath("level_pack"), packFolder);
    EXPECT_EQ(sdk->GetAssetPath("unknown"), "");
    sdk->RemovePack("level_pack");
    sdk->CancelPack("other");
    EXPECT_EQ(w.Args("removePack"), std::vector<std::string>{"level_pack"});
    EXPECT_EQ(w.Args("cancelPack"), std::vector<std::string>{"other"});
    for (const char* line : {"RequestAssetDelivery packName=level_pack", "GetAssetPath packName=level_pack",
                             "RemovePack packName=level_pack", "CancelPack packName=other"})
        EXPECT_TRUE(w.Logged(std::string("[TarnGoogleSdk] ") + line)) << line;
}

TEST_F(AssetPacks, ADeliveredPackIsCopiedAndTheCallbackHearsTheReportUnchanged) {
    // The name is followed by a space and a comma, so it must be cut out and trimmed before it can
    // match a pack.
    const std::string data = "{ status=4, packName=level_pack , totalBytes=5012 }";
    Report("4", data);
    EXPECT_EQ(vessa::File::ReadAllText(Root() + "/aa/catalog.json"), "{\"v\":1}");
    EXPECT_EQ(vessa::File::ReadAllText(Root() + "/aa/sub/level.bundle"), std::string(5000, 'L'));
    EXPECT_FALSE(vessa::File::Exists(Root() + "/readme.txt"));  // outside "/assets": maps to itself
    EXPECT_TRUE(w.Logged("[PAD][packName]level_pack"));
    // For a file outside the assets folder, target and source are the same path, so the bytes
    // match and the copy is skipped.
    EXPECT_TRUE(w.Logged("[PAD][文件一致，跳过复制]from：" + packFolder + "/readme.txt to:" + packFolder + "/readme.txt"));
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0], (std::pair<std::string, std::string>{"4", data}));
    EXPECT_EQ(vessa::Directory::GetFiles(Root(), true).size(), 2u);  // no temporary copies left
}

TEST_F(AssetPacks, ALaterReportCopiesOnlyWhatDiffers) {
    Report("4", "packName=level_pack");
    // Clears the first report's messages, so the copy and skip lines below belong to the second
    // one.
    w.world.logs().Clear();
    // The same length as the right text, so size alone would not reveal the difference; the
    // contents have to be compared.
    vessa::File::WriteAllText(Root() + "/aa/catalog.json", "{\"v\":0}");  // stale at the target
    Report("4", "packName=level_pack");
    EXPECT_EQ(vessa::File::ReadAllText(Root() + "/aa/catalog.json"), "{\"v\":1}");
    EXPECT_TRUE(w.Logged("[PAD][复制文件]从 " + packFolder + "/assets/aa/catalog.json 到 " + Root() + "/aa/catalog.json"));
    EXPECT_TRUE(w.Logged("[PAD][文件一致，跳过复制]from：" + packFolder + "/assets/aa/sub/level.bundle"));
    EXPECT_EQ(reports.size(), 2u);
}

TEST_F(AssetPacks, OtherCodesAndMissingPacksCopyNothingButReachTheCallback) {
    Report("2", "packName=level_pack");
    Report("4", "packName=missing_pack");  // the Android side has no folder for it
    // The target folder itself must not appear, which shows that no copy was even begun.
    EXPECT_FALSE(vessa::Directory::Exists(Root()));
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].first, "2");
}

TEST_F(AssetPacks, ADeliveredReportWithoutAPackNameIsDropped) {
    // Code 4 needs a pack name, and this data has none. The error is logged and the callback is
    // not run, unlike the reports for other codes or unknown packs.
    Report("4", "{status=4, size=10}");
    EXPECT_TRUE(reports.empty());
    EXPECT_TRUE(w.Logged("OnPadResult error: "));
    EXPECT_FALSE(vessa::Directory::Exists(Root()));
}

TEST_F(AssetPacks, ThePackPrefixIsReplacedOnceAtTheStartOnly) {
    // A folder inside the pack that repeats the pack's own path (and its "/assets" part).
    std::string nested = packFolder.substr(1) + "/assets";
    // The pack's path appears twice in this file's full name. Replacing every occurrence would
    // also remove the inner folders and put the file elsewhere.
    Write("assets/" + nested + "/deep.txt", "deep");
    // Matching the bare letters "assets" would turn this path into the target root followed by
    // "2/near.txt", which the last check rules out.
    Write("assets2/near.txt", "near");  // shares the prefix's letters, not its folder
    Report("4", "packName=level_pack");
    EXPECT_EQ(vessa::File::ReadAllText(Root() + "/" + nested + "/deep.txt"), "deep");
    EXPECT_FALSE(vessa::File::Exists(Root() + "2/near.txt"));
}

TEST_F(AssetPacks, FilesMatchByTheirBytes) {
    std::string a = packs.path() + "/a", b = packs.path() + "/b";
    vessa::File::WriteAllText(a, "same");
    // A missing target counts as different, so a first delivery gets copied.
    EXPECT_FALSE(TarnGoogleSdk::PadFileIsMatch(a, b));  // no second file
    vessa::File::WriteAllText(b, "same");
    EXPECT_TRUE(TarnGoogleSdk::PadFileIsMatch(a, b));
    // Again four bytes, so the mismatch must come from the contents.
    vessa::File::WriteAllText(b, "diff");
    EXPECT_FALSE(TarnGoogleSdk::PadFileIsMatch(a, b));
}

TEST(AssetPackPaths, TheRuntimePathPointsIntoTheCopiedPacksOnlyOnTheGoogleStoreChannel) {
    {
        GoogleWorld w;
        // The path is cached after the first read, so the cache has to be cleared whenever the
        // channel or data folder changes.
        PlayAssetDeliveryPaths::ResetCache();
        EXPECT_EQ(PlayAssetDeliveryPaths::RuntimePath(), w.world.dataDir() + "/pad_assets/aa");
        EXPECT_EQ(PlayAssetDeliveryPaths::BuildPath(), "");
    }
    vessa::testing::World world;
    SdkSettings::Get().channel = AppChannel::Test;
    PlayAssetDeliveryPaths::ResetCache();
    EXPECT_EQ(PlayAssetDeliveryPaths::RuntimePath(), "");  // the asset system's default: none here
    // Puts the shared settings and the cached path back, so that later tests work them out afresh.
    SdkSettings::Reset();
    PlayAssetDeliveryPaths::ResetCache();
}
