// The shipped race content and the test pack satisfy what the race flow and the computer riders
// rely on, and the checker finds what would stop a race from being built.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/json/Json.h"
#include "engine/storage/Storage.h"
#include "engine/testing/World.h"

namespace fs = std::filesystem;

namespace {

const std::string kSource = std::string(HARROWDALE_ASSET_DIR) + "/..";
const std::string kPack = std::string(HARROWDALE_FIXTURE_DIR) + "/racing/tracks";

int RunChecker(const std::string& args, std::string& output) {
    std::string out = std::string(HARROWDALE_BINARY_DIR) + "/race_check_" + std::to_string(::getpid()) + ".txt";
    int rc = std::system(("python3 " + kSource + "/tools/check_race_content.py --assets " + HARROWDALE_ASSET_DIR +
                          " " + args + " > " + out + " 2>&1").c_str());
    output = vessa::File::ReadAllText(out);
    fs::remove(out);
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

}  // namespace

TEST(RaceContent, TheCheckerPassesTheShippedContentAndThePack) {
    std::string out;
    EXPECT_EQ(RunChecker("", out), 0) << out;
    EXPECT_EQ(RunChecker("--pack " + kPack, out), 0) << out;
}

TEST(RaceContent, TheCheckerFindsMissingMissionsShortRostersAndUncoveredGrades) {
    vessa::testing::TempDir tmp;
    fs::copy(kPack, tmp.path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    const std::string so = tmp.path() + "/Project_Assets/FetchableBundleRes/ScriptObjectAssets/";
    auto edit = [&](const std::string& rel, auto fn) {
        auto doc = vessa::json::Parse(vessa::File::ReadAllText(so + rel));
        fn(doc);
        vessa::File::WriteAllText(so + rel, vessa::json::Dump(doc));
    };
    // Level 1 plays mission 2: gone from the list.
    edit("Missions/MissionList.asset.json", [](vessa::json::Value& d) { d["missionDetails"].erase(0); });
    // Level 2 plays mission 3: three riders (one of grade B) from a roster of two, and no rewards
    // for second place.
    edit("Missions/Mission_003.asset.json", [](vessa::json::Value& d) {
        d["MissionAiCarConfigs"][0]["aiCarValue"] = 2;
        d["MissionAiCarConfigs"].push_back(vessa::json::Value{{"aiCarDegree", 3}, {"aiCarValue", 1}});
        d["SecondReward"] = vessa::json::Value::array();
    });
    // The second roster entry rides only the first motorcycle (grade C) and has no start points.
    edit("AICharacters/AIRoster_02.asset.json", [](vessa::json::Value& d) {
        auto first = d["vehicleDetailsSoList"][0];
        d["vehicleDetailsSoList"] = vessa::json::Value::array({first});
        d["bornPositionArray"] = vessa::json::Value::array();
    });
    std::string out;
    EXPECT_EQ(RunChecker("--pack " + tmp.path(), out), 1) << out;
    for (const char* fault : {"level 1 has no mission 2", "mission 3 asks for 3 computer riders; the roster holds 2",
                              "mission 3 has no SecondReward", "AIRoster_02.asset has no start points",
                              "AIRoster_02.asset has no motorcycle of grade B, which a mission asks for"})
        EXPECT_NE(out.find(fault), std::string::npos) << fault << "\n" << out;
    EXPECT_EQ(out.find("AIRoster_01.asset has no motorcycle"), std::string::npos) << "the first entry rides every grade\n" << out;
}
