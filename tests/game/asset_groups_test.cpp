// The shipped core icon source and sound group: every icon name the screens and sheets use has a
// picture, and the sound player starts from the authored group.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "engine/audio/AudioClip.h"
#include "engine/testing/World.h"
#include "game/services/AppCoreSource.h"
#include "engine/audio/AudioSource.h"
#include "game/services/Sounds.h"

using namespace Harrowdale;

namespace {
const std::string kCore = "Assets/Project_Assets/FetchableBundleRes/AssetGroup/AppCoreSource.asset";
const std::string kSounds = "Assets/GameData/AssetGroup/SoundGroup/SoundGroup.asset";

// The world is a member, so it exists before the catalog is chosen and is still alive when the
// destructor body changes the catalog again.
struct Shipped {
    vessa::testing::World world;
    Shipped() { vessa::Assets::UseCatalog(std::string(HARROWDALE_ASSET_DIR) + "/catalog.json"); }
    ~Shipped() { vessa::Assets::UseCatalog(""); }
};

// The non-empty values of one column of a sheet.
std::vector<std::string> Column(const std::string& sheet, const std::string& column) {
    std::ifstream in(std::string(HARROWDALE_ASSET_DIR) + "/tables/" + sheet + ".csv");
    std::string line;
    std::getline(in, line);
    auto split = [](const std::string& l) {
        std::vector<std::string> cells;
        std::stringstream ss(l);
        // Splits at each comma with no regard for quotes, so cells must not contain commas. An
        // empty cell at the end of a row is dropped, which is why the index is checked against the
        // size of each row.
        for (std::string cell; std::getline(ss, cell, ',');) cells.push_back(cell);
        return cells;
    };
    std::vector<std::string> header = split(line), out;
    auto at = std::find(header.begin(), header.end(), column);
    // A missing sheet also ends up here, as its header is empty. The caller treats an empty result
    // as a failure, so a misspelt sheet or column does not pass unnoticed.
    if (at == header.end()) return out;
    size_t index = static_cast<size_t>(at - header.begin());
    while (std::getline(in, line)) {
        auto cells = split(line);
        if (index < cells.size() && !cells[index].empty()) out.push_back(cells[index]);
    }
    return out;
}
}  // namespace

TEST(CoreIconSource, HoldsAPictureForEveryIconTheScreensAndSheetsName) {
    Shipped s;
    auto core = vessa::Assets::LoadNow<AppCoreSource>(kCore);
    BrindleAssetsGroup::SpriteGrouping* main = core->MainIcons.get();
    BrindleAssetsGroup::SpriteGrouping* common = core->CommonIcons.get();
    ASSERT_NE(main, nullptr);
    ASSERT_NE(common, nullptr);
    // Names from the screens are listed by hand and need an entry when a screen uses a new icon.
    // The set merges names that several sheets share.
    std::set<std::string> names = {"icon_alpha0",    "img_Nitrogen01",   "img_Nitrogen02", "img_rank01",   "img_rank02",
                                   "img_rank03",     "img_MaxSpeed",     "img_Acceleration", "img_Handling", "img_SpeedShow",
                                   "img_ShieldShow", "icon_N2",          "icon_Shield"};
    const std::pair<const char*, const char*> columns[] = {{"Motorcycle", "ImgPath"}, {"Driver", "ImgPath"},
                                                           {"product", "Icon"},       {"product", "BgIcon"},
                                                           {"signReward", "Icon"},    {"Task", "RewardIcon"}};
    for (auto [sheet, column] : columns) {
        auto values = Column(sheet, column);
        EXPECT_FALSE(values.empty()) << sheet << "." << column;
        names.insert(values.begin(), values.end());
    }
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        vessa::Sprite* sprite = main->Has(name) ? main->Get(name) : common->GetOrDefault(name);
        ASSERT_NE(sprite, nullptr) << "neither icon group holds it";
        EXPECT_TRUE(sprite->hasPixels());
        // The common group answers an unknown name with its fallback picture, so a non-null sprite
        // proves little; comparing names exposes the substitute.
        EXPECT_EQ(sprite->name(), name);
    }
    EXPECT_TRUE(common->Has("icon_alpha0")) << "the look-up's fallback lives in the common group";
    // The main group is asked first, so a key held by both would hide the common picture.
    for (const auto& [key, asset] : main->AssetsMap()) EXPECT_FALSE(common->Has(key)) << key << " in both groups";
}

TEST(CoreIconSource, SoundPlayerStartsFromTheAuthoredGroup) {
    Shipped s;
    auto group = vessa::Assets::LoadNow<BrindleAssetsGroup::AudioClipGrouping>(kSounds);
    auto& sounds = Sounds::Instance();
    sounds.Initialize(*group, 0.3f);
    // Goes through the enum itself, so a newly added sound fails here until the group holds a clip
    // under exactly its name.
    for (SoundName sound : vessa::reflect::EnumValues<SoundName>()) {
        const std::string key = vessa::reflect::EnumName(sound);
        SCOPED_TRACE(key);
        ASSERT_TRUE(group->Has(key));
        vessa::AudioSource* source = sounds.Source(key);
        ASSERT_NE(source, nullptr);
        ASSERT_TRUE(source->clip());
        EXPECT_GT(sounds.GetSoundLength(sound), 0.f);
        // Looping follows from the name: a key containing "bgm" must repeat, and the others must
        // play once.
        EXPECT_EQ(source->loop(), key.find("bgm") != std::string::npos);
    }
    // Drops the test's own hold on the group before a length is asked for again, so the player
    // cannot be relying on the caller to keep it loaded.
    group.reset();
    EXPECT_GT(sounds.GetSoundLength(SoundName::Button), 0.f) << "the clips outlive the group's load";
}
