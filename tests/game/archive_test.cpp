/*
 * Drives the save archive through a simulated engine world and checks what ends up on disk. A
 * typical test opens the archive, changes a field of Data, calls Save, and steps a frame, which
 * turns the request into one asynchronous write to a temporary file; a later step renames that
 * file over the archive. Tests that look between these stages switch AsyncWrites to manual and
 * complete or fail writes themselves. A private chain of record versions exercises upgrades, and a
 * forked child killed at random moments checks that the file stays whole.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/testing/World.h"
#include "game/services/ArchiveKit.h"
#include "game/services/archive/Archive.h"
#include "tests/game/GameTestSupport.h"

using namespace BrindleArchive;
namespace fs = std::filesystem;

namespace {

// Looks only at dir itself, without descending, and returns bare file names. An empty result after
// a save means the temporary was renamed or cleaned up; directory_iterator throws if dir does not
// exist.
std::vector<std::string> TempFiles(const std::string& dir) {
    std::vector<std::string> out;
    for (auto& e : fs::directory_iterator(dir))
        if (e.path().extension() == ".tmp") out.push_back(e.path().filename().string());
    return out;
}

// Three versions, each upgrade step leaving its mark.
class RecordV1 : public ArchiveData {
public:
    int32_t coins = 0;
};
class RecordV2 : public ArchiveData {
public:
    int32_t coins = 0;
    std::string history;
};
// Holds the amount under another name and in 64 bits, so the 42 coins of the upgrade test can
// arrive here only through the 1002 step.
class RecordV3 : public ArchiveData {
public:
    int64_t coinsWide = 0;
    std::string history;
};
struct CreateV3 : ICreateArchive<RecordV3> {
    std::shared_ptr<RecordV3> CreateArchive() override { return std::make_shared<RecordV3>(); }
};
struct CreateV2 : ICreateArchive<RecordV2> {
    std::shared_ptr<RecordV2> CreateArchive() override { return std::make_shared<RecordV2>(); }
};
struct CreateV1 : ICreateArchive<RecordV1> {
    std::shared_ptr<RecordV1> CreateArchive() override { return std::make_shared<RecordV1>(); }
};
// Version 1000 has no upgrade step because nothing precedes it; each later one builds its record
// from the version just before. The history text grows from "1001" to "1001,1002", which proves
// that both steps ran once and in order.
class ChainBinding : public BaseBinding {
public:
    ChainBinding() {
        Register<RecordV1, CreateV1>(1000);
        // This step copies only the coins. The upgrade test still expects __InitialVersion 1000 on
        // disk, so keeping that value cannot depend on this lambda alone.
        Register<RecordV2, CreateV2>(1001, [](ArchivePtr prev) {
            auto& v1 = dynamic_cast<RecordV1&>(*prev);
            auto v2 = std::make_shared<RecordV2>();
            v2->coins = v1.coins;
            v2->history = "1001";
            return v2;
        });
        Register<RecordV3, CreateV3>(1002, [](ArchivePtr prev) {
            // The cast is to a reference, so a record of any version other than 1001 throws
            // std::bad_cast instead of being converted wrongly.
            auto& v2 = dynamic_cast<RecordV2&>(*prev);
            auto v3 = std::make_shared<RecordV3>();
            v3->coinsWide = v2.coins;
            v3->history = v2.history + ",1002";
            v3->__CreateTimeStampMs = v2.__CreateTimeStampMs;
            v3->__InitialVersion = v2.__InitialVersion;
            return v3;
        });
    }
};

// Points the archive at another binding for the length of a test.
struct BindingScope {
    explicit BindingScope(std::string name) { ArchiveInRuntime::BindingTypeName = std::move(name); }
    // Puts back the fixed default name, not the one found at construction, so scopes must not be
    // nested. BindingTypeName is static, and without this the tests that follow would open their
    // archives with ChainBinding.
    ~BindingScope() { ArchiveInRuntime::BindingTypeName = "BrindleArchive.Binding"; }
};

}  // namespace

VESSA_FIELDS_BASE(RecordV1, BrindleArchive::ArchiveData, (coins))
VESSA_FIELDS_BASE(RecordV2, BrindleArchive::ArchiveData, (coins, history))
VESSA_FIELDS_BASE(RecordV3, BrindleArchive::ArchiveData, (coinsWide, history))
namespace {
// The value is unused; the initializer runs for its registrations, which must be in place before a
// test asks for "Tests.ChainBinding" by name.
[[maybe_unused]] const bool g_registered = [] {
    using namespace vessa;
    json::RegisterJsonHooks<RecordV1>(reflect::RegisterType<RecordV1>("Tests.RecordV1"));
    json::RegisterJsonHooks<RecordV2>(reflect::RegisterType<RecordV2>("Tests.RecordV2"));
    json::RegisterJsonHooks<RecordV3>(reflect::RegisterType<RecordV3>("Tests.RecordV3"));
    reflect::RegisterType<ChainBinding>("Tests.ChainBinding");
    return true;
}();
}  // namespace

TEST(Archive, NewRecordIsCreatedAndWrittenOnlyOnSave) {
    vessa::testing::World world;
    gametest::LoadTables();
    gametest::OpenArchive();
    EXPECT_TRUE(world.logs().Contains("[Archive][构建存档] 用户名：player 版本号： 1001 数据类型：BrindleArchive.ArchiveVer1001"));
    auto& data = Archive::Data();
    EXPECT_EQ(data.__InitialVersion, 1001);
    EXPECT_GT(data.__CreateTimeStampMs, 0);
    // Opening created a record in memory, but that is no request to write: three frames later
    // there must still be no file.
    world.Step(3);
    EXPECT_FALSE(vessa::File::Exists(gametest::ArchivePath()));

    Archive::Save();
    gametest::FlushWrites();
    ASSERT_TRUE(vessa::File::Exists(gametest::ArchivePath()));
    auto stored = gametest::ReadStored();
    EXPECT_EQ(stored.__Version, 1001);
    EXPECT_EQ(stored.unlockMotorIDList, std::vector<int32_t>{1});
    EXPECT_TRUE(TempFiles(world.dataDir()).empty());
}

TEST(Archive, SavesOfOneFrameMakeOneWriteWithTheLastText) {
    vessa::testing::World world;
    gametest::LoadTables();
    gametest::OpenArchive();
    vessa::AsyncWrites::SetManual(true);
    Archive::Data().money = 5;
    Archive::Save();
    // No Step separates the two saves, so they belong to one frame: a single write is pending, and
    // the file later holds 9, not 5.
    Archive::Data().money = 9;
    Archive::Save();
    world.Step();
    EXPECT_EQ(vessa::AsyncWrites::Pending(), 1u);
    // The text goes to a temporary file first; the archive appears only when it is renamed over.
    vessa::AsyncWrites::CompleteNext();
    EXPECT_EQ(TempFiles(world.dataDir()).size(), 1u);
    EXPECT_FALSE(vessa::File::Exists(gametest::ArchivePath()));
    // Completing the write does not rename anything by itself; the finished temporary is moved
    // into place on the next frame.
    world.Step();
    EXPECT_TRUE(TempFiles(world.dataDir()).empty());
    EXPECT_EQ(gametest::ReadStored().money, 9);
}

TEST(Archive, OverlappingWritesLeaveTheNewestTextAndNoTemporaries) {
    vessa::testing::World world;
    gametest::LoadTables();
    gametest::OpenArchive();
    vessa::AsyncWrites::SetManual(true);
    for (int money : {1, 2, 3}) {
        Archive::Data().money = money;
        Archive::Save();
        // Stepping after each save gives each one its own write, so three are in flight together,
        // unlike the saves of a single frame.
        world.Step();
    }
    EXPECT_EQ(vessa::AsyncWrites::Pending(), 3u);
    EXPECT_EQ(TempFiles(world.dataDir()).size(), 0u);  // nothing written yet
    gametest::FlushWrites();
    EXPECT_EQ(gametest::ReadStored().money, 3);
    EXPECT_TRUE(TempFiles(world.dataDir()).empty());
}

TEST(Archive, NewestWriteWinsEvenWhenOlderOnesFinishLater) {
    vessa::testing::World world;
    gametest::LoadTables();
    gametest::OpenArchive();
    vessa::AsyncWrites::SetManual(true);
    Archive::Data().money = 1;
    Archive::Save();
    world.Step();
    Archive::Data().money = 2;
    Archive::Save();
    world.Step();
    // The newer write fails; the older one lands afterwards but is not the newest: discarded.
    vessa::AsyncWrites::CompleteNext();
    vessa::AsyncWrites::FailNext("disk full");
    world.Step(2);
    // One write succeeded and one failed, yet no archive appears: a text that a newer request has
    // superseded is not moved into place even when its successor is lost.
    EXPECT_FALSE(vessa::File::Exists(gametest::ArchivePath()));
    EXPECT_TRUE(TempFiles(world.dataDir()).empty());
    EXPECT_TRUE(world.logs().Contains("disk full", vessa::LogLevel::Error));
}

TEST(Archive, TemporaryNamesDifferWithinOneMillisecond) {
    vessa::testing::World world;
    gametest::LoadTables();
    gametest::OpenArchive();
    auto& rt = ArchiveInRuntime::Instance();
    // Two calls in a row can easily fall within the same millisecond, so the clock alone cannot
    // keep the names apart. With equal names, overlapping writes would overwrite each other's
    // temporary.
    std::string a = rt.NextTempPath(), b = rt.NextTempPath();
    EXPECT_NE(a, b);
    // Searching backwards from position 0 makes this a starts-with check. The prefix carries the
    // user name, which the clean-up at open needs to tell one user's leftovers from another's.
    EXPECT_EQ(a.rfind(world.dataDir() + "/__brindle.archive.player.", 0), 0u);
    EXPECT_EQ(a.substr(a.size() - 4), ".tmp");
}

TEST(Archive, StoredRecordOfTheLatestVersionIsReadWithoutAWrite) {
    vessa::testing::World world;
    gametest::LoadTables();
    gametest::OpenArchive();
    Archive::Data().money = 77;
    Archive::Save();
    gametest::FlushWrites();
    const std::string before = vessa::File::ReadAllText(gametest::ArchivePath());

    vessa::Engine::Reset();  // a new run
    gametest::LoadTables();
    // Set before opening, so that a write requested by the opening itself would stay pending and
    // be counted below.
    vessa::AsyncWrites::SetManual(true);
    gametest::OpenArchive();
    world.Step(2);
    EXPECT_EQ(Archive::Data().money, 77);
    EXPECT_EQ(vessa::AsyncWrites::Pending(), 0u);
    // The whole text is compared, so a rewrite that changed nothing but the time stamp would be
    // noticed too.
    EXPECT_EQ(vessa::File::ReadAllText(gametest::ArchivePath()), before);
}

TEST(Archive, UserNamesThatCouldLeaveTheDataFolderAreRefused) {
    vessa::testing::World world;
    gametest::LoadTables();
    // The last name is built with an explicit length of 3 to keep its embedded null character;
    // from the literal alone the string would end at "a" and be a valid name.
    for (std::string user : {std::string("a.b"), std::string(".."), std::string("../x"), std::string("a/b"),
                             std::string("a\\b"), std::string("a\0b", 3)}) {
        BrindleArchive::InitializeParams params;
        params.User = user;
        EXPECT_THROW(Archive::Initialize(params), std::runtime_error) << user;
        // Overwriting takes a user name without going through Initialize, so it has to refuse the
        // same names on its own.
        EXPECT_THROW(Archive::OverWriteToLocalFile(user, "{}"), std::runtime_error) << user;
    }
    try {
        gametest::OpenArchive("a.b");
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "存档用户名不支持'.'符号");
    }
    gametest::OpenArchive("");
    EXPECT_EQ(ArchiveInRuntime::Instance().User(), "default");
    Archive::Save();
    gametest::FlushWrites();
    EXPECT_TRUE(vessa::File::Exists(world.dataDir() + "/__brindle.archive.default.bin"));
}

TEST(Archive, DataBeforeInitializeFails) {
    vessa::testing::World world;
    try {
        Archive::Data();
        FAIL();
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "未执行初始化，Archive.Initialize(InitializeParams param)");
    }
    Archive::Save();  // nothing happens
    world.Step();
}

TEST(Archive, WebPlayerKeepsTheRecordInPreferences) {
    vessa::testing::World world;
    gametest::LoadTables();
    // The platform decides where the record is kept, so it is set before the archive opens, and
    // again after the reset below.
    vessa::Application::SetPlatform(vessa::RuntimePlatform::WebGLPlayer);
    gametest::OpenArchive("web");
    Archive::Data().money = 321;
    Archive::Data().receiveSignDay = {1, 2};
    Archive::Save();
    world.Step();
    ASSERT_TRUE(vessa::PlayerPrefs::HasKey("_brindle.archive.web"));
    EXPECT_FALSE(vessa::File::Exists(world.dataDir() + "/__brindle.archive.web.bin"));

    vessa::Engine::Reset();
    vessa::Application::SetPlatform(vessa::RuntimePlatform::WebGLPlayer);
    gametest::LoadTables();
    gametest::OpenArchive("web");
    EXPECT_EQ(Archive::Data().money, 321);
    // The parentheses are needed: the preprocessor would otherwise take the comma between 1 and 2
    // as separating macro arguments.
    EXPECT_EQ(Archive::Data().receiveSignDay, (std::vector<int32_t>{1, 2}));
}

TEST(Archive, WriteTimeStampIsTheClockAtTheRequest) {
    vessa::testing::World world;
    gametest::LoadTables();
    BrindleArchive::InitializeParams params;
    params.User = "player";
    params.DateTimeNow = vessa::DateTime::FromUnixMilliseconds(1'700'000'000'000);
    Archive::Initialize(params);
    vessa::AsyncWrites::SetManual(true);
    vessa::SystemClock::Advance(500);  // half a second of real time
    const int64_t atRequest = ArchiveInRuntime::Instance().TimestampNow();
    // The given time is the base and elapsed time is added to it: 1,700,000,000,000 plus 500. The
    // tolerance of 50 ms covers real time spent running the test.
    EXPECT_NEAR(double(atRequest), 1'700'000'000'000.0 + 500, 50);
    Archive::Save();
    vessa::SystemClock::Advance(1000);
    world.Step(60);
    gametest::FlushWrites();
    // The extra 1000 ms and the 60 frames between the request and the finished write must not show
    // in the stamp.
    EXPECT_EQ(gametest::ReadStored().__WriteTimeStampMs, atRequest);
}

TEST(Archive, OlderRecordIsUpgradedThroughEveryStepAndRewrittenAtOnce) {
    vessa::testing::World world;
    // Must come before the archive is opened, since that is when the binding is put to use.
    BindingScope scope("Tests.ChainBinding");
    const std::string path = world.dataDir() + "/__brindle.archive.old.bin";
    vessa::File::WriteAllText(path, R"({"__Version":1000,"__InitialVersion":1000,"__CreateTimeStampMs":5,"coins":42})");
    vessa::AsyncWrites::SetManual(true);
    gametest::OpenArchive("old");
    EXPECT_TRUE(world.logs().Contains("[Archive][存档升级] 用户：old 从 1000-->1001"));
    EXPECT_TRUE(world.logs().Contains("[Archive][存档升级] 用户：old 从 1001-->1002"));
    auto record = Archive::DataAs<RecordV3>();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->coinsWide, 42);
    EXPECT_EQ(record->history, "1001,1002");
    // Written synchronously, not through the frame's write.
    EXPECT_EQ(vessa::AsyncWrites::Pending(), 0u);
    auto stored = vessa::json::Parse(vessa::File::ReadAllText(path));
    EXPECT_EQ(stored["__Version"], 1002);
    // The first version stays 1000 while __Version moves on to 1002, so a record still tells where
    // it began after upgrades.
    EXPECT_EQ(stored["__InitialVersion"], 1000);
    EXPECT_EQ(stored["coinsWide"], 42);
    // Asking for a type other than the current record's gives null instead of throwing.
    EXPECT_EQ(Archive::DataAs<BrindleArchive::ArchiveVer1001>(), nullptr);
}

TEST(Archive, DamagedArchiveIsKeptAsideAndTheGameStartsFresh) {
    struct Case {
        const char* name;
        const char* text;
    };
    for (Case c : {Case{"not json", "{\"money\": 12, "}, Case{"wrong shape", "[1,2,3]"},
                   Case{"unknown version", "{\"__Version\": 999, \"money\": 12}"},
                   Case{"wrong field type", "{\"__Version\": 1001, \"money\": \"lots\"}"}}) {
        // Each case gets its own world, which keeps the count of exactly one error per case
        // meaningful.
        vessa::testing::World world;
        gametest::LoadTables();
        const std::string path = world.dataDir() + "/__brindle.archive.player.bin";
        vessa::File::WriteAllText(path, c.text);
        EXPECT_NO_THROW(gametest::OpenArchive()) << c.name;
        EXPECT_EQ(Archive::Data().money, 0) << c.name;
        // The damaged text is moved aside unchanged: it can be read under the new name, and the
        // original path is free until the next save.
        EXPECT_EQ(vessa::File::ReadAllText(path + ".damaged"), c.text) << c.name;
        EXPECT_FALSE(vessa::File::Exists(path)) << c.name;
        EXPECT_EQ(world.logs().Count(vessa::LogLevel::Error), 1u) << c.name;
        Archive::Save();
        gametest::FlushWrites();
        EXPECT_EQ(gametest::ReadStored().__InitialVersion, 1001) << c.name;
    }
}

TEST(Archive, StaleTemporariesOfTheUserAreRemovedAtOpen) {
    vessa::testing::World world;
    gametest::LoadTables();
    const std::string dir = world.dataDir();
    // Only the first file carries this user's prefix. Another user's temporary may belong to a
    // write of theirs, and notes.tmp shares nothing but the extension, so both must survive.
    vessa::File::WriteAllText(dir + "/__brindle.archive.player.123.tmp", "x");
    vessa::File::WriteAllText(dir + "/__brindle.archive.other.123.tmp", "x");
    vessa::File::WriteAllText(dir + "/notes.tmp", "x");
    gametest::OpenArchive();
    EXPECT_FALSE(vessa::File::Exists(dir + "/__brindle.archive.player.123.tmp"));
    EXPECT_TRUE(vessa::File::Exists(dir + "/__brindle.archive.other.123.tmp"));
    EXPECT_TRUE(vessa::File::Exists(dir + "/notes.tmp"));
}

TEST(Archive, OverWriteReplacesAnotherUsersFileAtOnce) {
    vessa::testing::World world;
    // No archive is open and no frame is stepped; the text must be on disk, character for
    // character, when the call returns.
    Archive::OverWriteToLocalFile("friend", R"({"__Version":1001,"money":5})");
    EXPECT_EQ(vessa::File::ReadAllText(world.dataDir() + "/__brindle.archive.friend.bin"),
              R"({"__Version":1001,"money":5})");
}

// A child saves in a loop and is killed at random moments; the archive always parses and holds
// the record of some save, never an older one than seen before.
TEST(ArchiveStress, KillDuringSavesLeavesOldOrNewRecordWhole) {
    vessa::testing::World world;
    gametest::LoadTables();
    gametest::OpenArchive();
    // Puts a complete archive on disk before the first kill, so the file has to exist in each
    // round, even if a child dies before saving.
    Archive::Save();
    gametest::FlushWrites();
    const std::string path = gametest::ArchivePath();
    std::mt19937 rng(12345);
    int32_t lastSeen = 0;
    int sawProgress = 0;
    for (int round = 0; round < 300; ++round) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // A new run that saves as fast as it can, one write per frame.
            for (int i = 0; i < 1'000'000; ++i) {
                Harrowdale::ArchiveKit::AddMoney(1, true);
                vessa::Engine::Step(1);
            }
            // Leaves without running the exit handlers and static destructors copied from the
            // parent, and keeps the child from continuing into the test body.
            _exit(0);
        }
        // The pause of 0 to 8 ms lets the kill land at different stages of a save. The fixed seed
        // repeats the pauses, though not the scheduling.
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 8000)(rng)));
        kill(child, SIGKILL);
        int status = 0;
        // Waiting for the child's end ensures that it makes no more changes while the file is
        // read, and leaves no zombie process behind over 300 rounds.
        waitpid(child, &status, 0);
        ASSERT_TRUE(vessa::File::Exists(path)) << "round " << round;
        const std::string text = vessa::File::ReadAllText(path);
        std::unique_ptr<vessa::reflect::Dynamic> obj;
        ASSERT_NO_THROW(obj = vessa::json::FromJson(text, "BrindleArchive.ArchiveVer1001")) << "round " << round;
        auto* record = dynamic_cast<BrindleArchive::ArchiveVer1001*>(obj.get());
        ASSERT_NE(record, nullptr);
        // Equality is allowed because a child may be killed before its first save reaches the
        // disk; a smaller amount would mean that an older record came back.
        EXPECT_GE(record->money, lastSeen) << "round " << round;
        if (record->money > lastSeen) ++sawProgress;
        lastSeen = record->money;
        // The next child starts from what is on disk, as a restarted game would.
        gametest::OpenArchive();
    }
    // Guards against an empty success: if the children were killed before saving, the checks above
    // would hold without testing anything.
    EXPECT_GT(sawProgress, 10);
    EXPECT_EQ(world.logs().Count(vessa::LogLevel::Error), 0u);
}
