/*
 * Checks stored data by writing it through the engine and reading it back from disk, from
 * preferences in a JSON file to plain files, folders and writes that finish in a later frame.
 * Preference tests separate memory from disk with a simulated restart: set, save, drop the engine
 * state, then read, so a value that comes back must have come from the file. Asynchronous tests
 * advance a World frame by frame and compare the frame number each callback saw with the frame its
 * write began in. Two tests fork real child processes, one to cross a process boundary and one to
 * be killed while it replaces a file.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <random>
#include <thread>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Figment.h"
#include "engine/storage/Storage.h"
#include "engine/testing/World.h"

using namespace vessa;
namespace fs = std::filesystem;

namespace {

// Built anew on each call, so it follows the latest SetPersistentDataPath. A test that moves the
// data path gets the new location from here, not the World's folder.
std::string PrefsFile() { return Application::persistentDataPath() + "/playerprefs.json"; }

// Drops the in-memory preferences and points the engine back at `dataDir`, as a new process would.
void Restart(const std::string& dataDir) {
    // Reset comes first so that the path set next is the one in force, whatever the reset does to
    // the old one.
    Engine::Reset();
    Application::SetPersistentDataPath(dataDir);
}

// Runs `body` in a forked child and returns its exit status (the child never returns).
template <class F> int InChild(F&& body) {
    pid_t pid = fork();
    if (pid == 0) {
        // Starts as a failure: if the body throws, the assignment never happens and the child
        // exits with 1.
        int code = 1;
        try {
            code = body();
        } catch (...) {
        }
        // _exit skips static destructors, exit handlers and the flushing of stdio buffers copied
        // from the parent. The child must also not return, or it would go on running the remaining
        // tests as a second test runner.
        _exit(code);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // Exit codes lie in 0 to 255, so -1 cannot be mistaken for one; it marks a child ended by a
    // signal.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

// ---------------------------------------------------------------- preferences

TEST(PlayerPrefs, KindsDefaultsHasAndDelete) {
    vessa::testing::World world;
    EXPECT_FALSE(PlayerPrefs::HasKey("coins"));
    // A missing key gives the caller's default, or 0 when none is passed. Reading must not create
    // the key.
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("coins", 7), 7);
    EXPECT_EQ(PlayerPrefs::GetString("name", "none"), "none");

    PlayerPrefs::SetInt("coins", 30);
    PlayerPrefs::SetFloat("volume", 0.25f);
    PlayerPrefs::SetString("lang", "中文");
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 30);
    EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.25f);
    EXPECT_EQ(PlayerPrefs::GetString("lang"), "中文");

    // A key holds one kind: asking for another kind gives the default, setting another replaces it.
    EXPECT_EQ(PlayerPrefs::GetFloat("coins", -1.f), -1.f);
    EXPECT_EQ(PlayerPrefs::GetString("coins", "x"), "x");
    EXPECT_EQ(PlayerPrefs::GetInt("lang", 5), 5);
    PlayerPrefs::SetString("coins", "thirty");
    // The earlier 30 must be gone, not hidden beside the string, so the int read falls back to -1.
    EXPECT_EQ(PlayerPrefs::GetInt("coins", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetString("coins"), "thirty");

    PlayerPrefs::DeleteKey("coins");
    EXPECT_FALSE(PlayerPrefs::HasKey("coins"));
    EXPECT_TRUE(PlayerPrefs::HasKey("volume"));
    PlayerPrefs::DeleteKey("never-set");  // no effect, no error
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("volume"));
    EXPECT_FALSE(PlayerPrefs::HasKey("lang"));
}

TEST(PlayerPrefs, EveryValueComesBackAfterSaveAndReload) {
    vessa::testing::World world;
    // Five bytes: 'a', 0xff, 0xfe, a zero byte and 'z'. The zero is appended as a char because a
    // literal converted to std::string would be cut at it. The bytes are not valid UTF-8, so they
    // cannot go into JSON text as they stand, and they serve below as both a value and a key.
    const std::string badUtf8 = std::string("a\xff\xfe") + '\0' + "z";
    PlayerPrefs::SetInt("min", std::numeric_limits<int>::min());
    PlayerPrefs::SetInt("max", std::numeric_limits<int>::max());
    PlayerPrefs::SetFloat("tenth", 0.1f);
    // The smallest positive float, about 1.4e-45. It comes back as 0 if the text form has too few
    // digits or small values are flushed.
    PlayerPrefs::SetFloat("tiny", std::numeric_limits<float>::denorm_min());
    PlayerPrefs::SetFloat("big", std::numeric_limits<float>::max());
    PlayerPrefs::SetFloat("negzero", -0.f);
    // JSON has no number form for NaN or the infinities, so these two need a representation of
    // their own in the file.
    PlayerPrefs::SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    PlayerPrefs::SetFloat("inf", -std::numeric_limits<float>::infinity());
    PlayerPrefs::SetString("empty", "");
    // In the raw string the backslashes are real characters, so quotes and backslashes both have
    // to be escaped on saving and restored on loading.
    PlayerPrefs::SetString("json", R"({"Key":"user_data","Content":"\"q\"\n"})");
    PlayerPrefs::SetString("bytes", badUtf8);
    PlayerPrefs::SetInt(badUtf8, 9);
    PlayerPrefs::SetString("找不到匹配语言：", "English");
    PlayerPrefs::Save();
    ASSERT_TRUE(File::Exists(PrefsFile()));

    // Memory is dropped here; every read below has to be answered from the file.
    Restart(world.dataDir());
    EXPECT_EQ(PlayerPrefs::GetInt("min"), std::numeric_limits<int>::min());
    EXPECT_EQ(PlayerPrefs::GetInt("max"), std::numeric_limits<int>::max());
    EXPECT_EQ(PlayerPrefs::GetFloat("tenth"), 0.1f);
    EXPECT_EQ(PlayerPrefs::GetFloat("tiny"), std::numeric_limits<float>::denorm_min());
    EXPECT_EQ(PlayerPrefs::GetFloat("big"), std::numeric_limits<float>::max());
    // -0.f == 0.f is true, so equality would miss a lost sign; signbit sees it. The default 1.f is
    // positive, so a missing key fails too.
    EXPECT_TRUE(std::signbit(PlayerPrefs::GetFloat("negzero", 1.f)));
    // NaN compares unequal to itself, hence isnan instead of EXPECT_EQ.
    EXPECT_TRUE(std::isnan(PlayerPrefs::GetFloat("nan")));
    EXPECT_EQ(PlayerPrefs::GetFloat("inf"), -std::numeric_limits<float>::infinity());
    // An empty string is a stored value, not an absent key: HasKey is true and the default "x" is
    // not used.
    EXPECT_TRUE(PlayerPrefs::HasKey("empty"));
    EXPECT_EQ(PlayerPrefs::GetString("empty", "x"), "");
    EXPECT_EQ(PlayerPrefs::GetString("json"), R"({"Key":"user_data","Content":"\"q\"\n"})");
    EXPECT_EQ(PlayerPrefs::GetString("bytes"), badUtf8);
    EXPECT_EQ(PlayerPrefs::GetInt(badUtf8), 9);
    EXPECT_EQ(PlayerPrefs::GetString("找不到匹配语言："), "English");
    // Kinds survive too.
    EXPECT_EQ(PlayerPrefs::GetString("max", "kind"), "kind");
    // 0.1f was stored as a float, so an int read must give the default -3, not a value converted
    // to 0.
    EXPECT_EQ(PlayerPrefs::GetInt("tenth", -3), -3);
    EXPECT_EQ(world.logs().Count(LogLevel::Error), 0u);
}

TEST(PlayerPrefs, UnsavedChangesStayOffDiskAndSaveCreatesTheFolder) {
    vessa::testing::World world;
    const std::string dir = world.dataDir() + "/nested/data";
    // Neither "nested" nor "data" exists yet, so Save has to create both levels.
    Application::SetPersistentDataPath(dir);
    PlayerPrefs::SetInt("a", 1);
    // Setting a value changes memory alone; even the folder appears no earlier than Save.
    EXPECT_FALSE(Directory::Exists(dir));
    Restart(dir);
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));  // never saved: gone with the process
    PlayerPrefs::SetInt("a", 2);
    PlayerPrefs::Save();
    EXPECT_TRUE(File::Exists(dir + "/playerprefs.json"));
    Restart(dir);
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 2);
}

TEST(PlayerPrefs, SurviveARestartOfTheProcess) {
    vessa::testing::World world;
    const std::string dir = world.dataDir();
    // The child saves one value explicitly and leaves the other to the quit flush.
    int code = InChild([&] {
        // The fork copied the parent's engine state, so the child clears it before acting as a
        // fresh process.
        Restart(dir);
        PlayerPrefs::SetInt("user_lifenum", 3);
        PlayerPrefs::SetFloat("volume", 0.75f);
        PlayerPrefs::Save();
        // Set after Save, so it can reach the disk only through BroadcastQuit. The child leaves by
        // _exit, which runs no destructors that could write it instead.
        PlayerPrefs::SetString("PLAYER_PREF_BRINDLE_LOCALIZE_LANGUAGE_NAME_KEY", "ChineseSimplified");
        Engine::BroadcastQuit();
        return 0;
    });
    ASSERT_EQ(code, 0);
    // The child's writes changed its own memory and the shared disk, not the parent's memory, so
    // the parent must reload.
    Restart(dir);
    EXPECT_EQ(PlayerPrefs::GetInt("user_lifenum"), 3);
    EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.75f);
    EXPECT_EQ(PlayerPrefs::GetString("PLAYER_PREF_BRINDLE_LOCALIZE_LANGUAGE_NAME_KEY"), "ChineseSimplified");
}

TEST(PlayerPrefs, DamagedFileIsReportedKeptAsideAndNeverOverwritten) {
    // Each content must be rejected as a whole, including well-formed JSON with one bad entry.
    // 4294967296 is 2^32, which would wrap to 0 if it were simply cut to a 32-bit int, so the
    // range has to be checked before narrowing.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"not json", "coins=30"},
        {"truncated", R"({"entries":[{"key":"coins","int":3)"},
        {"empty file", ""},
        {"wrong shape", "[1,2,3]"},
        {"int out of range", R"({"entries":[{"key":"a","int":4294967296}]})"},
        {"int holds text", R"({"entries":[{"key":"a","int":"3"}]})"},
        {"two values", R"({"entries":[{"key":"a","int":3,"string":"x"}]})"},
        {"no key", R"({"entries":[{"int":3}]})"},
        {"bad hex", R"({"entries":[{"key":"a","stringHex":"zz"}]})"},
    };
    for (const auto& [name, content] : cases) {
        SCOPED_TRACE(name);
        // Created inside the loop so that logs and files of one case cannot satisfy the checks of
        // the next.
        vessa::testing::World world;
        // Written after the World is up but before the first PlayerPrefs call, because that call
        // is what loads the file.
        File::WriteAllText(PrefsFile(), content);
        EXPECT_FALSE(PlayerPrefs::HasKey("a"));
        EXPECT_TRUE(world.logs().Contains("playerprefs.json\" is damaged", LogLevel::Error));
        ASSERT_TRUE(File::Exists(PrefsFile() + ".damaged"));
        EXPECT_EQ(File::ReadAllText(PrefsFile() + ".damaged"), content);
        // The damaged file is moved, not copied, which leaves the original name free for the next
        // save.
        EXPECT_FALSE(File::Exists(PrefsFile()));

        PlayerPrefs::SetInt("a", 1);
        PlayerPrefs::Save();
        // Loading again proves that the new file is readable and that neither the save nor the
        // reload touched the copy set aside.
        Restart(world.dataDir());
        EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
        EXPECT_EQ(File::ReadAllText(PrefsFile() + ".damaged"), content);
    }
}

TEST(PlayerPrefs, ASecondDamagedFileDoesNotReplaceTheFirst) {
    vessa::testing::World world;
    File::WriteAllText(PrefsFile(), "first damage");
    EXPECT_FALSE(PlayerPrefs::HasKey("x"));
    // Without the restart the preferences would count as loaded and the second file would not be
    // looked at.
    Restart(world.dataDir());
    File::WriteAllText(PrefsFile(), "second damage");
    EXPECT_FALSE(PlayerPrefs::HasKey("x"));
    EXPECT_EQ(File::ReadAllText(PrefsFile() + ".damaged"), "first damage");
    EXPECT_EQ(File::ReadAllText(PrefsFile() + ".damaged.2"), "second damage");
}

TEST(PlayerPrefs, ByteOrderMarkAndUnknownMembersAreAccepted) {
    vessa::testing::World world;
    // The mark sits in an ordinary literal because a raw string would keep \xEF as four
    // characters; the compiler joins the two. "note" is an extra member inside an entry, "extra"
    // one at the top level.
    File::WriteAllText(PrefsFile(), "\xEF\xBB\xBF" R"({"entries":[{"key":"a","int":5,"note":"x"}],"extra":1})");
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 5);
    EXPECT_EQ(world.logs().Count(LogLevel::Error), 0u);
}

TEST(PlayerPrefs, TemporariesOfAnInterruptedSaveAreRemoved) {
    vessa::testing::World world;
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::Save();
    // Looks like a save cut off halfway: the preferences file's name plus ".tmp-", with incomplete
    // JSON inside. It must be neither loaded nor left behind.
    File::WriteAllText(PrefsFile() + ".tmp-123-0-4", R"({"entries":[{"key":"a","int")");
    // Contains ".tmp-" but does not begin with the preferences file's name, so the cleanup has to
    // leave it alone.
    File::WriteAllText(world.dataDir() + "/other.tmp-1", "kept");
    Restart(world.dataDir());
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
    EXPECT_EQ(Directory::GetFiles(world.dataDir()),
              (std::vector<std::string>{world.dataDir() + "/other.tmp-1", PrefsFile()}));
}

TEST(PlayerPrefs, FailedSaveIsLoggedAndRetried) {
    vessa::testing::World world;
    // A plain file where a parent folder is needed makes creating the data folder fail, even for a
    // user with full rights.
    const std::string blocker = world.dataDir() + "/file";
    File::WriteAllText(blocker, "x");
    Application::SetPersistentDataPath(blocker + "/data");  // a folder that cannot exist
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::Save();
    EXPECT_TRUE(world.logs().Contains("PlayerPrefs: cannot save", LogLevel::Error));
    // Still pending: once the way is clear the next save writes it.
    File::Delete(blocker);
    // Nothing was set since the failed save, so this writes the value only if that failure left
    // the changes marked as unsaved.
    PlayerPrefs::Save();
    Restart(blocker + "/data");
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
}

// ---------------------------------------------------------------- files and folders

TEST(File, TextAndBytesRoundTripTruncateAndDropTheByteOrderMark) {
    vessa::testing::TempDir dir;
    const std::string p = dir.path() + "/t.txt";
    EXPECT_FALSE(File::Exists(p));
    File::WriteAllText(p, "a much longer first text");
    // One character of three UTF-8 bytes over a longer text: leftovers of the first write would
    // show if the file were not truncated.
    File::WriteAllText(p, "短");
    EXPECT_EQ(File::ReadAllText(p), "短");
    // Three bytes of mark plus the seven of {"a":1} make the 10 that ReadAllBytes must report,
    // while ReadAllText returns just the seven.
    File::WriteAllText(p, "\xEF\xBB\xBF{\"a\":1}");
    EXPECT_EQ(File::ReadAllText(p), "{\"a\":1}");
    EXPECT_EQ(File::ReadAllBytes(p).size(), 10u);  // the bytes are left as they are

    // Holds zero bytes and a byte order mark that is not at the start; byte calls must alter
    // neither. The 1000-byte write before it tests truncation again.
    std::vector<uint8_t> bytes = {0, 1, 0xff, 0, 0xef, 0xbb, 0xbf};
    File::WriteAllBytes(p, std::vector<uint8_t>(1000, 7));
    File::WriteAllBytes(p, bytes);
    EXPECT_EQ(File::ReadAllBytes(p), bytes);
    File::WriteAllBytes(p, {});
    EXPECT_EQ(File::ReadAllText(p), "");
    EXPECT_TRUE(File::Exists(p));
    EXPECT_FALSE(File::Exists(dir.path()));  // a folder is not a file
}

TEST(File, FailuresThrowWithThePath) {
    vessa::testing::TempDir dir;
    const std::string missing = dir.path() + "/no/such/file";
    // Fails if the call returns normally or if the message lacks the path. Only IOError is caught,
    // so an exception of another type escapes and fails the test.
    auto expectIOError = [&](auto&& fn, const std::string& path) {
        try {
            fn();
            ADD_FAILURE() << "no error for " << path;
        } catch (const IOError& e) {
            EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
        }
    };
    expectIOError([&] { File::ReadAllText(missing); }, missing);
    expectIOError([&] { File::ReadAllBytes(dir.path()); }, dir.path());
    expectIOError([&] { File::WriteAllText(missing, "x"); }, missing);
    expectIOError([&] { File::Move(missing, dir.path() + "/b"); }, missing);
    expectIOError([&] { File::ReplaceAtomic(missing, "x"); }, missing);
    expectIOError([&] { Directory::GetFiles(missing); }, missing);
    // Deleting what is not there is reported by false, not by an exception, for files and folders
    // alike.
    EXPECT_FALSE(File::Delete(missing));
    EXPECT_FALSE(Directory::Delete(missing, true));
    // An atomic replace that fails at the rename removes its temporary file.
    Directory::CreateDirectory(dir.path() + "/sub");
    // A file cannot be renamed over a folder, so the failure comes after the temporary has been
    // written. GetFiles does not list "sub", so an empty result means no leftover.
    expectIOError([&] { File::ReplaceAtomic(dir.path() + "/sub", "x"); }, dir.path() + "/sub");
    EXPECT_TRUE(Directory::GetFiles(dir.path()).empty());
}

TEST(File, DeleteMoveCopyAndReplace) {
    vessa::testing::TempDir dir;
    const std::string a = dir.path() + "/a", b = dir.path() + "/b", c = dir.path() + "/c";
    File::WriteAllText(a, "A");
    File::WriteAllText(b, "B");
    File::Move(a, b);  // replaces b
    EXPECT_FALSE(File::Exists(a));
    EXPECT_EQ(File::ReadAllText(b), "A");

    File::Copy(b, c, false);
    EXPECT_EQ(File::ReadAllText(c), "A");
    // Makes b differ from c, so a refused copy that had still written something would show in c.
    File::WriteAllText(b, "longer B");
    EXPECT_THROW(File::Copy(b, c, false), IOError);
    EXPECT_EQ(File::ReadAllText(c), "A");
    File::Copy(b, c, true);
    EXPECT_EQ(File::ReadAllText(c), "longer B");

    File::ReplaceAtomic(c, "R");
    EXPECT_EQ(File::ReadAllText(c), "R");
    // The path a has been free since the move above, so this covers creating a file rather than
    // replacing one.
    File::ReplaceAtomic(a, "new");
    EXPECT_EQ(File::ReadAllText(a), "new");
    EXPECT_EQ(Directory::GetFiles(dir.path()), (std::vector<std::string>{a, b, c}));  // no temporaries left

    EXPECT_TRUE(File::Delete(c));
    EXPECT_FALSE(File::Delete(c));
    // A folder in place of a file is an error, unlike a missing file, which gives false.
    EXPECT_THROW(File::Delete(dir.path()), IOError);
}

TEST(File, AtomicReplaceKeepsThePermissions) {
    vessa::testing::TempDir dir;
    const std::string p = dir.path() + "/p";
    File::WriteAllText(p, "x");
    // Owner read and write only. A replacement is a new file that would otherwise get default
    // permissions, so the old ones have to be carried over.
    fs::permissions(p, fs::perms::owner_read | fs::perms::owner_write);
    File::ReplaceAtomic(p, "y");
    EXPECT_EQ(fs::status(p).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
}

TEST(Directory, CreateListAndDelete) {
    vessa::testing::TempDir dir;
    const std::string root = dir.path() + "/r";
    Directory::CreateDirectory(root + "/x/y");
    Directory::CreateDirectory(root + "/x/y");  // already there: fine
    EXPECT_TRUE(Directory::Exists(root + "/x/y"));
    // b.txt is made before a.txt, so the expected listing cannot come from creation order; results
    // are sorted.
    File::WriteAllText(root + "/b.txt", "");
    File::WriteAllText(root + "/a.txt", "");
    File::WriteAllText(root + "/x/y/c.txt", "");
    File::WriteAllText(root + "/x/d.txt", "");
    Directory::CreateDirectory(root + "/w");

    EXPECT_EQ(Directory::GetFiles(root), (std::vector<std::string>{root + "/a.txt", root + "/b.txt"}));
    // Sorted by full path across levels: x/d.txt precedes x/y/c.txt because 'd' sorts before 'y'.
    EXPECT_EQ(Directory::GetFiles(root, true),
              (std::vector<std::string>{root + "/a.txt", root + "/b.txt", root + "/x/d.txt", root + "/x/y/c.txt"}));
    // Direct subfolders only; x/y is not listed.
    EXPECT_EQ(Directory::GetDirectories(root), (std::vector<std::string>{root + "/w", root + "/x"}));

    EXPECT_THROW(Directory::CreateDirectory(root + "/a.txt"), IOError);
    EXPECT_THROW(Directory::Delete(root + "/a.txt", false), IOError);
    EXPECT_THROW(Directory::Delete(root + "/x", false), IOError);  // not empty
    EXPECT_TRUE(Directory::Exists(root + "/x"));
    EXPECT_TRUE(Directory::Delete(root + "/w", false));
    EXPECT_TRUE(Directory::Delete(root, true));
    EXPECT_FALSE(Directory::Exists(root));
}

// ---------------------------------------------------------------- asynchronous writes

namespace {
struct Done {
    // -1 means the callback has not run yet, since frame counts are never negative.
    int64_t frame = -1;
    bool ok = false;
    std::string error;
};

// Begins a write from inside its Update, once.
class WriterProbe : public Behaviour {
public:
    std::string path;
    // Must point to an object that outlives the write, as the completion stores its result through
    // it.
    Done* done = nullptr;
    int64_t beganIn = -1;
    void Update() override {
        // Update runs every frame; beganIn doubles as the guard that limits the probe to one
        // write.
        if (beganIn >= 0) return;
        beganIn = Engine::FrameCount();
        // Captures the pointer by value rather than `this`, so the completion does not reach back
        // into the component.
        File::WriteAllTextAsync(path, "from update", [d = done](bool ok, const std::string& error) {
            *d = {Engine::FrameCount(), ok, error};
        });
    }
};
}  // namespace

TEST(AsyncWrite, CompletesOnTheMainThreadInALaterFrame) {
    vessa::testing::World world;
    const std::string p = world.dataDir() + "/a.txt";
    Done d;
    auto main = std::this_thread::get_id();
    // A default id equals no running thread, so the comparison below also fails if the callback
    // never ran.
    std::thread::id calledOn;
    File::WriteAllTextAsync(p, "hello", [&](bool ok, const std::string& error) {
        d = {Engine::FrameCount(), ok, error};
        calledOn = std::this_thread::get_id();
    });
    EXPECT_EQ(d.frame, -1);  // never inside the call
    world.Step();
    EXPECT_EQ(d.frame, 1);
    EXPECT_TRUE(d.ok) << d.error;
    EXPECT_EQ(calledOn, main);
    EXPECT_EQ(File::ReadAllText(p), "hello");

    // Begun during a frame: the completion waits for the next one.
    Done fromUpdate;
    auto& probe = world.Spawn("w").AddComponent<WriterProbe>();
    // AddComponent has already returned, but Update first runs in the next Step, so the fields are
    // set in time.
    probe.path = world.dataDir() + "/b.txt";
    probe.done = &fromUpdate;
    world.Step();
    EXPECT_EQ(fromUpdate.frame, -1);
    world.Step();
    // The probe began in frame 2, so the completion belongs to frame 3; the check above showed it
    // did not come in frame 2.
    EXPECT_EQ(fromUpdate.frame, probe.beganIn + 1);
    EXPECT_TRUE(fromUpdate.ok);
    EXPECT_EQ(File::ReadAllText(probe.path), "from update");
}

TEST(AsyncWrite, ManyWritesToOnePathCompleteInBeginOrderAndTheLastWins) {
    vessa::testing::World world;
    const std::string p = world.dataDir() + "/save.txt";
    std::vector<int> order;
    // Write 0 has 20000 'a's and write 19 has 1000 't's. Later writes are shorter, so if they
    // overlapped they would tend to finish first and upset the order, and a missing truncation
    // would leave a tail. A failure is recorded as -1 - i, which keeps write 0 failing (-1) apart
    // from write 0 succeeding (0).
    for (int i = 0; i < 20; ++i)
        File::WriteAllTextAsync(p, std::string(size_t(1000 * (20 - i)), char('a' + i)),
                                [&order, i](bool ok, const std::string&) { order.push_back(ok ? i : -1 - i); });
    world.Step();
    std::vector<int> expected(20);
    for (int i = 0; i < 20; ++i) expected[i] = i;
    EXPECT_EQ(order, expected);
    EXPECT_EQ(File::ReadAllText(p), std::string(1000, 't'));
}

TEST(AsyncWrite, ErrorsArriveAsFailures) {
    vessa::testing::World world;
    const std::string blocker = world.dataDir() + "/plain-file";
    File::WriteAllText(blocker, "x");
    const std::vector<std::string> targets = {world.dataDir() + "/missing/folder/a.txt",  // no such folder
                                              blocker + "/a.txt",                          // parent is a file
                                              world.dataDir()};                            // a folder
    // Sized before the writes begin because the callbacks index into it by reference.
    std::vector<Done> results(targets.size());
    for (size_t i = 0; i < targets.size(); ++i)
        File::WriteAllTextAsync(targets[i], "x", [&results, i](bool ok, const std::string& error) {
            results[i] = {Engine::FrameCount(), ok, error};
        });
    world.Step();
    for (size_t i = 0; i < targets.size(); ++i) {
        SCOPED_TRACE(targets[i]);
        // Failures follow the same timing as successes: reported in the next frame, not thrown
        // from the call.
        EXPECT_EQ(results[i].frame, 1);
        EXPECT_FALSE(results[i].ok);
        EXPECT_NE(results[i].error.find(targets[i]), std::string::npos) << results[i].error;
    }
    // Asynchronous writes do not create parent folders, unlike PlayerPrefs::Save.
    EXPECT_FALSE(Directory::Exists(world.dataDir() + "/missing"));
}

TEST(AsyncWrite, ManualModeLetsTheTestCompleteEachWriteInOrder) {
    vessa::testing::World world;
    AsyncWrites::SetManual(true);
    const std::string p = world.dataDir() + "/m.txt";
    std::vector<std::string> log;
    // Builds a callback that logs name, outcome and frame, as in "A:ok@4" or "B:disk full@5". The
    // name is captured by value because the argument is gone when the callback runs.
    auto note = [&log](std::string name) {
        return [&log, name](bool ok, const std::string& error) {
            log.push_back(name + (ok ? ":ok" : ":" + error) + "@" + std::to_string(Engine::FrameCount()));
        };
    };
    File::WriteAllTextAsync(p, "first", note("A"));
    File::WriteAllTextAsync(p, "second", note("B"));
    File::WriteAllTextAsync(p, "third", note("C"));
    // Frames 1 to 3 pass without starting a write, so the first possible report is in frame 4.
    world.Step(3);
    EXPECT_EQ(AsyncWrites::Pending(), 3u);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(File::Exists(p));

    ASSERT_TRUE(AsyncWrites::CompleteNext());  // performs A now, reports it next frame
    EXPECT_EQ(File::ReadAllText(p), "first");
    EXPECT_TRUE(log.empty());
    world.Step();
    ASSERT_TRUE(AsyncWrites::FailNext("disk full"));  // B writes nothing
    world.Step();
    EXPECT_EQ(File::ReadAllText(p), "first");
    EXPECT_EQ(AsyncWrites::Pending(), 1u);
    AsyncWrites::CompleteAll();
    // With the queue empty, both calls return false and report nothing to a callback.
    EXPECT_FALSE(AsyncWrites::CompleteNext());
    EXPECT_FALSE(AsyncWrites::FailNext("none"));
    world.Step();
    // A was let go after frame 3, B after 4 and C after 5, so each report carries the next frame's
    // number.
    EXPECT_EQ(log, (std::vector<std::string>{"A:ok@4", "B:disk full@5", "C:ok@6"}));
    EXPECT_EQ(File::ReadAllText(p), "third");

    // Leaving manual mode starts what is still waiting.
    File::WriteAllTextAsync(p, "fourth", note("D"));
    AsyncWrites::SetManual(false);
    // Pending counts writes held back, not callbacks still owed: D is no longer counted although
    // its report comes in frame 7.
    EXPECT_EQ(AsyncWrites::Pending(), 0u);
    world.Step();
    EXPECT_EQ(log.back(), "D:ok@7");
    EXPECT_EQ(File::ReadAllText(p), "fourth");
}

TEST(AsyncWrite, ResetDropsCompletionsAndManualMode) {
    std::string dir;
    // Declared outside the inner scope because the callbacks hold a reference to it and the check
    // runs after the first World is gone.
    bool called = false;
    {
        vessa::testing::World world;
        dir = world.dataDir();
        for (int i = 0; i < 5; ++i)
            File::WriteAllTextAsync(world.dataDir() + "/r" + std::to_string(i), std::string(100000, 'r'),
                                    [&](bool, const std::string&) { called = true; });
        // The five writes above began in automatic mode and may be under way; the next one is
        // held. Ending the World has to deal with both kinds.
        AsyncWrites::SetManual(true);
        File::WriteAllTextAsync(world.dataDir() + "/m", "m", [&](bool, const std::string&) { called = true; });
    }
    vessa::testing::World next;
    // Gives a completion left over from the first World two frames in which to show up.
    next.Step(2);
    EXPECT_FALSE(called);
    EXPECT_EQ(AsyncWrites::Pending(), 0u);
    Done d;
    File::WriteAllTextAsync(next.dataDir() + "/n", "n", [&](bool ok, const std::string&) { d.ok = ok; });
    next.Step();
    EXPECT_TRUE(d.ok);  // automatic again
}

// ---------------------------------------------------------------- crash safety

// A process killed at any moment while it replaces a file leaves the old or the new content whole.
TEST(File, AtomicReplaceSurvivesKillAtRandomMoments) {
    vessa::testing::TempDir dir;
    const std::string p = dir.path() + "/archive.bin";
    // Two complete contents of different lengths; a torn write would mix or cut them.
    const std::string contents[2] = {std::string(48 * 1024, 'A') + "|end-A", std::string(80 * 1024, 'B') + "|end-B"};
    // A whole file must exist before the first kill, or round 0 could find nothing there.
    File::ReplaceAtomic(p, contents[0]);
    int current = 0, changes = 0;
    // The fixed seed repeats the delays; the exact point of each kill still depends on scheduling.
    std::mt19937 rng(12345);
    std::uniform_int_distribution<int> delayUs(0, 4000);
    for (int round = 0; round < 300; ++round) {
        // The child begins with the content that is not on disk, so a single finished replacement
        // is already visible.
        int first = 1 - current;
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            try {
                for (int k = 0;; ++k) File::ReplaceAtomic(p, contents[(first + k) % 2]);
            } catch (...) {
            }
            // Reached only if a replacement throws. The child then exits by itself and the
            // WIFSIGNALED check fails the round.
            _exit(2);
        }
        int us = delayUs(rng);
        if (round % 50 == 49) us = 40000;  // now and then let it run a while
        if (us > 0) usleep(static_cast<useconds_t>(us));
        // SIGKILL cannot be caught, so the child gets no chance to finish or clean up.
        kill(pid, SIGKILL);
        int status = 0;
        // Waiting until the child is gone also ensures that nobody is writing when the file is
        // read.
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round;

        ASSERT_TRUE(File::Exists(p)) << "missing after round " << round;
        std::string now = File::ReadAllText(p);
        // Only an exact match with one content passes: 49158 bytes for A or 81926 for B, end
        // marker included.
        int which = now == contents[0] ? 0 : now == contents[1] ? 1 : -1;
        ASSERT_NE(which, -1) << "torn file after round " << round << " (" << now.size() << " bytes)";
        // A lower bound: an even number of replacements in a round ends on the starting content
        // and is not counted.
        changes += which != current;
        current = which;
    }
    // With no change seen, the kills may all have come before any replacement finished, and the
    // rounds would have proved nothing.
    EXPECT_GT(changes, 0) << "the child never finished a replacement";
    RecordProperty("replacements_seen", changes);
}
