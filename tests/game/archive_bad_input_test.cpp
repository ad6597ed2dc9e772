// The save archive under stored texts it must not trust, a data folder it cannot write, a quit
// right after a save request, and stamps across two starts.
#include <gtest/gtest.h>

#include <cfloat>
#include <filesystem>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/Engine.h"
#include "engine/testing/World.h"
#include "game/services/ArchiveKit.h"
#include "game/services/archive/Archive.h"
#include "tests/game/GameTestSupport.h"

using namespace BrindleArchive;
namespace fs = std::filesystem;

namespace {

bool HasTemporaries(const std::string& dir) {
    for (auto& e : fs::directory_iterator(dir))
        if (e.path().extension() == ".tmp") return true;
    return false;
}

}  // namespace

TEST(ArchiveBadInput, NewerVersionIsLeftUntouchedAndReported) {
    vessa::testing::World world;
    gametest::LoadTables();
    const std::string path = world.dataDir() + "/__brindle.archive.player.bin";
    const std::string text = R"({"__Version":1002,"__InitialVersion":1001,"money":5000,"level":9,"newField":[1]})";
    vessa::File::WriteAllText(path, text);

    try {
        gametest::OpenArchive();
        FAIL() << "a newer archive opened as if it were ours";
    } catch (const ArchiveNewerVersionError& e) {
        EXPECT_NE(std::string(e.what()).find("更新版本的游戏写入"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("1002"), std::string::npos) << e.what();
    }
    EXPECT_TRUE(world.logs().Contains("更新版本的游戏写入", vessa::LogLevel::Error));
    // No fresh record was opened over it, so nothing can be saved on top of it.
    EXPECT_FALSE(Archive::IsInitialized());
    Archive::Save();
    gametest::FlushWrites();
    vessa::Engine::BroadcastQuit();
    EXPECT_EQ(vessa::File::ReadAllText(path), text);
    EXPECT_FALSE(vessa::File::Exists(path + ".damaged"));
}

TEST(ArchiveBadInput, NewerVersionAfterAnotherUserKeepsThatUsersRecordOffIt) {
    vessa::testing::World world;
    gametest::LoadTables();
    gametest::OpenArchive("first");
    Harrowdale::ArchiveKit::AddMoney(70, true);
    const std::string path = world.dataDir() + "/__brindle.archive.second.bin";
    const std::string text = R"({"__Version":2000,"money":1})";
    vessa::File::WriteAllText(path, text);
    EXPECT_THROW(gametest::OpenArchive("second"), ArchiveNewerVersionError);
    Archive::Save();
    gametest::FlushWrites();
    EXPECT_EQ(vessa::File::ReadAllText(path), text);
}

TEST(ArchiveBadInput, NumbersOutOfTheirFieldsRangeAreClampedAndLogged) {
    struct Case {
        const char* member;
        const char* stored;
        int32_t money, propShield;
        float sfx;
    };
    const Case cases[] = {
        {"money", "1.5e10", 2147483647, 0, 1.f},
        {"money", "-1.5e10", -2147483647 - 1, 0, 1.f},
        {"money", "3000000000", 2147483647, 0, 1.f},
        {"propShield", "18446744073709551615", 0, 2147483647, 1.f},
        {"SfxVolume", "1e300", 0, 0, FLT_MAX},
    };
    for (const Case& c : cases) {
        vessa::testing::World world;
        gametest::LoadTables();
        const std::string path = world.dataDir() + "/__brindle.archive.player.bin";
        vessa::File::WriteAllText(path, std::string(R"({"__Version":1001,"level":7,"unlockMotorIDList":[1,3],")") +
                                            c.member + "\":" + c.stored + "}");
        ASSERT_NO_THROW(gametest::OpenArchive()) << c.member << " " << c.stored;
        const auto& data = Archive::Data();
        EXPECT_EQ(data.money, c.money) << c.stored;
        EXPECT_EQ(data.propShield, c.propShield) << c.stored;
        EXPECT_EQ(data.SfxVolume, c.sfx) << c.stored;
        // The rest of the record is the player's, not a fresh one.
        EXPECT_EQ(data.level, 7) << c.stored;
        EXPECT_EQ(data.unlockMotorIDList, (std::vector<int32_t>{1, 3})) << c.stored;
        EXPECT_FALSE(vessa::File::Exists(path + ".damaged")) << c.stored;
        EXPECT_TRUE(world.logs().Contains(std::string(".") + c.member + ": " , vessa::LogLevel::Error)) << c.stored;
        EXPECT_TRUE(world.logs().Contains("超出范围", vessa::LogLevel::Error)) << c.stored;
    }
}

// The data folder is made read-only and the archive opened by a user that cannot write it (a
// child process that drops root, since root writes anywhere).
TEST(ArchiveBadInput, DamagedArchiveOnAReadOnlyFolderStartsFreshInMemoryAndKeepsTheFile) {
    vessa::testing::World world;
    gametest::LoadTables();
    const std::string dir = world.dataDir();
    const std::string path = dir + "/__brindle.archive.player.bin";
    const std::string damaged = "{\"money\": 12, ";
    vessa::File::WriteAllText(path, damaged);
    ASSERT_EQ(chmod(path.c_str(), 0644), 0);
    ASSERT_EQ(chmod(dir.c_str(), 0555), 0);

    enum : int { kOpenFailed = 1, kNotFresh = 2, kNotSaid = 4, kFileChanged = 8, kWrote = 16, kSkip = 77 };
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (geteuid() == 0 && (setresgid(65534, 65534, 65534) != 0 || setresuid(65534, 65534, 65534) != 0)) _exit(kSkip);
        if (access(dir.c_str(), W_OK) == 0) _exit(kSkip);  // still writable: nothing to show
        int result = 0;
        try {
            gametest::OpenArchive();
            if (Archive::Data().money != 0 || Archive::Data().__InitialVersion != 1001) result |= kNotFresh;
            Harrowdale::ArchiveKit::AddMoney(30, true);
            if (Archive::Data().money != 30) result |= kNotFresh;  // the run goes on in memory
            gametest::FlushWrites();
            vessa::Engine::BroadcastQuit();
        } catch (...) {
            result |= kOpenFailed;
        }
        if (!world.logs().Contains("进度无法保存", vessa::LogLevel::Error)) result |= kNotSaid;
        if (ArchiveInRuntime::HasInstance() && ArchiveInRuntime::Instance().CanSave()) result |= kNotSaid;
        if (vessa::File::ReadAllText(path) != damaged) result |= kFileChanged;
        if (HasTemporaries(dir)) result |= kWrote;
        _exit(result);
    }
    int status = 0;
    waitpid(child, &status, 0);
    chmod(dir.c_str(), 0755);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == kSkip) GTEST_SKIP() << "no user here that cannot write the folder";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1 open failed, 2 not a fresh record, 4 not reported, 8 file changed, 16 wrote";
    EXPECT_EQ(vessa::File::ReadAllText(path), damaged);
    EXPECT_FALSE(vessa::File::Exists(path + ".damaged"));
}

TEST(ArchiveBadInput, SaveRequestedRightBeforeQuitIsWritten) {
    enum class Before { Pending, PendingOverAWriteInFlight, WriteInFlight };
    for (Before before : {Before::Pending, Before::PendingOverAWriteInFlight, Before::WriteInFlight}) {
        vessa::testing::World world;
        gametest::LoadTables();
        gametest::OpenArchive();
        if (before != Before::Pending) {
            vessa::AsyncWrites::SetManual(true);  // the write started below does not finish by itself
            Harrowdale::ArchiveKit::AddMoney(100, true);
            world.Step(1);
        }
        if (before != Before::WriteInFlight) Harrowdale::ArchiveKit::AddMoney(250, true);  // a race's reward
        const int32_t expected = before == Before::WriteInFlight ? 100 : (before == Before::Pending ? 250 : 350);
        vessa::Engine::BroadcastQuit();  // the window closes
        ASSERT_TRUE(vessa::File::Exists(gametest::ArchivePath())) << int(before);
        EXPECT_EQ(gametest::ReadStored().money, expected) << int(before);
        EXPECT_FALSE(HasTemporaries(world.dataDir())) << int(before);
    }
}

// Two headless starts, the first stepping many more frames than real time allows: the stamps of
// the second start are not earlier than those of the first, and none is ahead of the device clock.
TEST(ArchiveBadInput, WriteStampsFollowTheRealClockAcrossTwoHeadlessStarts) {
    std::string firstText;
    int64_t firstStamp = 0;
    {
        vessa::testing::World world;
        gametest::LoadTables();
        gametest::OpenArchive();
        world.Step(60 * 120);  // two minutes of frame time in far less real time
        Harrowdale::ArchiveKit::AddMoney(1, true);
        gametest::FlushWrites();
        firstText = vessa::File::ReadAllText(gametest::ArchivePath());
        firstStamp = gametest::ReadStored().__WriteTimeStampMs;
        EXPECT_LE(firstStamp, vessa::SystemClock::UtcNowMilliseconds());
        EXPECT_LE(gametest::ReadStored().__CreateTimeStampMs, firstStamp);
    }
    vessa::testing::World world;
    gametest::LoadTables();
    vessa::File::WriteAllText(gametest::ArchivePath(), firstText);
    gametest::OpenArchive();
    Harrowdale::ArchiveKit::AddMoney(1, true);
    gametest::FlushWrites();
    EXPECT_GE(gametest::ReadStored().__WriteTimeStampMs, firstStamp);
    EXPECT_EQ(gametest::ReadStored().money, 2);
}
