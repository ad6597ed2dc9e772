/*
 * Builds the data tables from a fixture, from inline text and from the shipped content, then
 * checks lookups, links between sheets, value conversion and failures. TableHelper holds one
 * shared set of tables: reading it builds the set if there is none, CreateAllTable builds it from
 * given text, and Clear drops it. The load mode and file type in Config are static too, so a test
 * that changes them restores them on exit.
 */
#include <gtest/gtest.h>

#include "FixtureCatalog.h"
#include "engine/testing/World.h"
#include "framework/common/Base64.h"
#include "framework/table/TableHelper.h"

using namespace Brindle::Excel2Json::Export;
using BrindleTableTool::Config;
using BrindleTableTool::JsonFileType;
using BrindleTableTool::LoadMode;
using BrindleTableTool::TableHelper;

namespace {
// Puts the static settings back when the test's scope ends, also when an ASSERT returns early, so
// that later tests do not load in the wrong mode.
struct ConfigScope {
    ~ConfigScope() {
        Config::LoadMode = LoadMode::Resource;
        Config::FileType = JsonFileType::Json;
    }
};
// Turns a failure into its message, so that it can be compared as a string. If nothing is thrown,
// the marker text is returned and shows up in the failed comparison. Exceptions not derived from
// std::exception pass through.
std::string What(const std::function<void()>& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "(no failure)";
}
}  // namespace

TEST(Tables, BuiltOnFirstReadFromTheResource) {
    vessa::testing::World world;
    FixtureCatalog catalog;
    EXPECT_FALSE(TableHelper::IsBuilt());
    AllTables& all = TableHelper::AllTables();
    // The second read gives the same object, so references into the tables stay usable across
    // reads.
    EXPECT_EQ(&all, &TableHelper::AllTables());
    ASSERT_EQ(all.Database.size(), 24u);
    EXPECT_EQ(all.Database.front().first, "Task");
    EXPECT_EQ(all.Database.back().first, "JumpPlatform");

    // Int keys, rows in sheet order whatever the ids.
    ASSERT_EQ(all.Motorcycle->Data.size(), 2u);
    // The first row has id 3, so a row's position says nothing about its id, and a lookup has to
    // go through the key index.
    EXPECT_EQ(all.Motorcycle->Data[0].Id, 3);
    const TableMotorcycle& m1 = all.FindTableMotorcycleById(1);
    EXPECT_EQ(m1.Unlock, "Coin");
    EXPECT_EQ(m1.AccelerationNitrogen, 0.f);  // blank cell: zero
    EXPECT_FLOAT_EQ(all.FindTableMotorcycleById(3).AccelerationNitrogen, 1.25f);
    EXPECT_FALSE(all.Motorcycle->Has("id", 2));
    EXPECT_THROW(all.FindTableMotorcycleById(2), Brindle::KeyNotFoundException);
    EXPECT_FALSE(all.Motorcycle->Has("name", "motor1"));  // no string index on that sheet: false, no failure

    // String keys.
    EXPECT_EQ(all.FindTableIapProductByProductID("coins_small").Price, 99);
    EXPECT_EQ(all.FindTableTaskTypeByName("AirTime").Id, 4);
    EXPECT_TRUE(all.HasTableValue("iapProduct", "productID", "coins_small"));
    EXPECT_FALSE(all.HasTableValue("noSuchSheet", "productID", "coins_small"));
    EXPECT_THROW(all.GetTable("noSuchSheet"), Brindle::KeyNotFoundException);

    // Links: set, blank, dangling.
    const TableTask& t1 = all.FindTableTaskById(1);
    // ASSERT rather than EXPECT, because the following lines dereference the link.
    ASSERT_NE(t1.__RewardType(), nullptr);
    EXPECT_EQ(t1.__RewardType()->__Enum(), EnumRewardType::Money);
    EXPECT_EQ(t1.__TaskType()->__Enum(), EnumTaskType::PlayTimes);
    EXPECT_EQ(t1.Dec, "Play, then play again");
    EXPECT_EQ(all.FindTableTaskById(2).__RewardType(), nullptr);  // "  " reads as no row
    EXPECT_EQ(all.FindTableTaskById(2).__TaskType()->__Enum(), EnumTaskType::AirTime);
    // The tables built in spite of this bad link: a key with no matching row is reported when the
    // link is followed, whereas a blank one gives null.
    EXPECT_THROW(all.FindTableTaskById(3).__TaskType(), Brindle::KeyNotFoundException);
    // The result keeps one slot per requested key, in request order. Id 0 in the last slot is a
    // real row, not to be confused with the null in the middle.
    auto rows = AllTables::GetLink<TableRewardType>("rewardType", "name", std::vector<std::string>{"Money", "", "None"});
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0]->Id, 7);
    EXPECT_EQ(rows[1], nullptr);
    EXPECT_EQ(rows[2]->Id, 0);

    // Enumerations and every column kind.
    EXPECT_EQ(all.shippingBehaviour->Data.at(0).__Enum(), EnumShippingBehaviour::AddMoney);
    const auto& v = all.FindTableValueExampleById(1);
    EXPECT_EQ(v.IntValue, -7);
    EXPECT_TRUE(v.BoolValue);
    EXPECT_EQ(v.StringValue, "quoted, text");
    // This is 2^53 + 1, which a double cannot hold. Reading it by way of a double would give
    // 9007199254740992, so the match shows the integer is kept exactly.
    EXPECT_EQ(v.LongValue, 9007199254740993LL);
    EXPECT_EQ(v.DoubleValue, 2.5);
    const auto& a = all.FindTableArrayExampleByName("a1");
    EXPECT_EQ(a.IntArray, (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(a.StringArray, (std::vector<std::string>{"x", "y"}));
    // Larger than any 32-bit integer, so elements cut to 32 bits would not match.
    EXPECT_EQ(a.LongArray, (std::vector<int64_t>{5000000000LL}));
    const auto& o = all.FindTableObjectExampleById(1);
    EXPECT_EQ(o.Vector3.Z, 3.f);
    ASSERT_EQ(o.Vector3Array.Vector3.size(), 2u);
    EXPECT_EQ(o.Vector3Array.Vector3[1].Y, 5.f);
}

TEST(Tables, Base64AndPlainGiveTheSameTables) {
    vessa::testing::World world;
    ConfigScope restore;
    FixtureCatalog catalog;
    TableHelper::CreateAllTable(FixtureCatalog::Read("allInOne.b64"), true);
    // Asks for the tables anew on each call, so it describes whatever the latest CreateAllTable
    // produced. One row each of four sheets is compared as JSON text.
    auto dump = [] {
        AllTables& all = TableHelper::AllTables();
        return vessa::json::ToJson(all.FindTableMotorcycleById(3)) + vessa::json::ToJson(all.FindTableTaskById(1)) +
               vessa::json::ToJson(all.FindTableArrayExampleById(1)) + vessa::json::ToJson(all.FindTableObjectExampleById(1));
    };
    std::string fromBase64 = dump();
    TableHelper::CreateAllTable(FixtureCatalog::Read("allInOne.json"), false);
    EXPECT_EQ(fromBase64, dump());
    // The asterisk is not in the Base64 alphabet, so decoding fails before any JSON is parsed.
    EXPECT_THROW(TableHelper::CreateAllTable("not*base64", true), Brindle::FormatException);

    // Without this, a set that is already built could be returned as it is, and the new file type
    // would not be tried.
    TableHelper::Clear();
    Config::FileType = JsonFileType::Base64;  // the plain resource is not Base64
    EXPECT_ANY_THROW(TableHelper::AllTables());
    EXPECT_FALSE(TableHelper::IsBuilt());  // a failed build stores nothing; the next read tries again
    Config::FileType = JsonFileType::Json;
    EXPECT_NO_THROW(TableHelper::AllTables());
}

TEST(Tables, MemberNamesInAnotherCaseAndAbsentSheets) {
    vessa::testing::World world;
    // Sheet, member and index names differ in case from the declared ones, and "extra" matches no
    // member. The index maps a key to a row position: id 4 is found at row 0.
    TableHelper::CreateAllTable(
        R"({"TASKTYPE": {"data": [{"iD": 4, "NAME": "AirTime", "enumname": "AirTime", "extra": 1}],
                         "intkeys": {"id": {"4": 0}}, "stringKEYS": {"name": {"AirTime": 0}}}})",
        false);
    AllTables& all = TableHelper::AllTables();
    EXPECT_EQ(all.FindTableTaskTypeById(4).Name, "AirTime");
    EXPECT_EQ(all.FindTableTaskTypeById(4).__Enum(), EnumTaskType::AirTime);
    EXPECT_EQ(all.Motorcycle, nullptr);  // absent from the text
    // HasTable says that the sheet is a known one, not that it was loaded. Here it is true while
    // the pointer is null, and both ways of reading the sheet fail.
    EXPECT_TRUE(all.HasTable("Motorcycle"));
    EXPECT_ANY_THROW(all.FindTableMotorcycleById(1));
    EXPECT_ANY_THROW(all.GetTable("Motorcycle"));
}

TEST(Tables, BrokenTextNamesTheSheetAndRow) {
    vessa::testing::World world;
    struct Case {
        const char* text;
        const char* fragment;
    };
    // Each text breaks at a different depth, and the message must name the place. Rows count from
    // 0, so the bad "two" in the second row is row 1. In the second case the index points at
    // position 5 of a sheet with one row. The last text is cut off and names no sheet.
    for (const Case& c : std::vector<Case>{
             {R"({"Motorcycle": {"Data": [{"Id": 1}, {"Id": "two"}], "IntKeys": {}}})", "sheet \"Motorcycle\", row 1"},
             {R"({"Task": {"Data": [{"Id": 1}], "IntKeys": {"id": {"1": 5}}}})", "sheet \"Task\", IntKeys.id"},
             {R"({"Task": {"Data": {}}})", "sheet \"Task\", Data"},
             {R"({"Task": )", "data tables"},
         }) {
        std::string what = What([&] { TableHelper::CreateAllTable(c.text, false); });
        EXPECT_NE(what.find(c.fragment), std::string::npos) << what;
        EXPECT_FALSE(TableHelper::IsBuilt());
    }
}

TEST(Tables, SettingsAndStatesFailWithTheirTexts) {
    vessa::testing::World world;
    ConfigScope restore;
    Config::LoadMode = LoadMode::Fetchable;
    EXPECT_EQ(What([] { TableHelper::Build(); }), "Fetchable模式下请调用异步方法：BuildAsync()主动构建");
    std::string asyncFailure;
    // BuildAsync hands its failure to the callback instead of throwing, and a null pointer means
    // success. In this mode the callback runs before BuildAsync returns, as the text is checked
    // with no frame stepped in between.
    TableHelper::BuildAsync([&](std::exception_ptr e) {
        try {
            if (e) std::rethrow_exception(e);
        } catch (const std::exception& ex) {
            asyncFailure = ex.what();
        }
    });
    EXPECT_EQ(asyncFailure, "请重新导表生成对应的TableTool");
    Config::LoadMode = LoadMode::Resource;
    // Leaves no instance behind. Unlike TableHelper::AllTables(), GetLink does not build one on
    // demand but fails.
    TableHelper::Clear();
    EXPECT_EQ(What([] { AllTables::GetLink("rewardType", "name", std::string("Money")); }), "未构建AllTable实例");

    FixtureCatalog catalog;
    bool done = false;
    TableHelper::BuildAsync([&](std::exception_ptr e) { done = !e; });
    // A successful build reports on a later frame, so callers cannot count on the tables right
    // after the call.
    EXPECT_FALSE(done);
    world.Step();
    EXPECT_TRUE(done);
    EXPECT_TRUE(TableHelper::IsBuilt());
}

TEST(Tables, TheGameContentBuilds) {
    vessa::testing::World world;  // the shipped catalog: every sheet present, rows come later
    AllTables& all = TableHelper::AllTables();
    for (auto& [name, sheet] : all.Database) EXPECT_NE(sheet, nullptr) << name;
}
