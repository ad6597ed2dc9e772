// Each service that writes a file, killed at random moments: a child run of this program writes
// over and over until it is killed, and what is left on disk must be the old content or the new,
// whole. The children are the DISABLED_ tests below, run only by their parent.
#include "tests/backends/GoogleFixture.h"
#include "tests/sdk_backends/BackendsFixture.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <random>

#include "engine/storage/Storage.h"
#include "sdk/backends/google/PlayAssetDeliveryPaths.h"
#include "sdk/backends/google/TarnCloudArchiveLoader.h"
#include "sdk/backends/h5audio/OstraH5AudioVessa.h"
#include "sdk/backends/zsdk/ZSDKCloudArchive.h"
#include "sdk/core/SdkJson.h"

using namespace Ostra;
namespace fs = std::filesystem;

namespace {

// Carries the folder to the child process and also marks it as one: without this variable the
// child tests skip themselves.
constexpr const char* kDirEnv = "HARROWDALE_KILL_DIR";
constexpr size_t kBig = 1 << 20;        // large enough for a write to be caught half-way
constexpr size_t kDownload = 8 << 20;  // downloads are quick on loopback: bigger still
// A limit for the child's own loop, so it ends by itself if nothing kills it.
constexpr double kChildSeconds = 20;

std::string ChildDir() {
    const char* d = std::getenv(kDirEnv);
    return d ? d : "";
}
// Neighbouring writes use different letters, so a file that mixes old and new content, or is cut
// short, can be told from a whole one.
std::string Content(int i, size_t size = kBig) { return std::string(size, i % 2 ? 'B' : 'A'); }
// True when `text` is one of the contents written: all one letter, whole.
bool Whole(const std::string& text, size_t size = kBig) {
    // The size is checked first, so an empty or short text fails before any comparison string is
    // built.
    return text.size() == size && (text == Content(0, size) || text == Content(1, size));
}
// Tells the parent that a first write is done and killing may begin. The flag is per process, so
// each new child writes the marker again after the parent has removed it.
void SignalReady(const std::string& dir) {
    static bool done = false;
    if (!done) vessa::File::WriteAllText(dir + "/.ready", "1");
    done = true;
}
bool TimeLeft(std::chrono::steady_clock::time_point start) {
    return std::chrono::steady_clock::now() - start < std::chrono::duration<double>(kChildSeconds);
}

// Runs the child test `name` over `dir`, kills it at a random moment once it has written once,
// and then calls `check` on what is on disk. Several rounds, over the same folder.
void KillAtRandom(const std::string& name, const std::function<void(const std::string& dir)>& check, int rounds = 5) {
    // One folder serves all the rounds, so each new child starts on whatever the previous kill
    // left behind and must cope with it.
    vessa::testing::TempDir dir;
    std::mt19937 rng(std::random_device{}());
    std::string filter = "--gtest_filter=KillChild.DISABLED_" + name;
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // Removes the marker of the last round; otherwise the parent would kill the new child
        // before it had written anything.
        fs::remove(dir.path() + "/.ready");
        pid_t pid = fork();
        if (pid == 0) {
            setenv(kDirEnv, dir.path().c_str(), 1);
            // Starts this same program afresh, so the child does not carry on with the parent's
            // memory and test state. The extra flag is needed because the children are disabled
            // tests.
            execl("/proc/self/exe", "/proc/self/exe", filter.c_str(), "--gtest_also_run_disabled_tests", nullptr);
            // Reached only if the exec failed. It leaves at once, without running the parent's
            // exit handlers in the copied process, and the parent then reports that the child
            // ended early.
            _exit(127);
        }
        // This must come before the kill below: a failed fork returns -1, and kill(-1) would
        // signal every process this user may signal.
        ASSERT_GT(pid, 0);
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!fs::exists(dir.path() + "/.ready") && std::chrono::steady_clock::now() < until) {
            int status = 0;
            // Polls without blocking, so a child that skipped or crashed is noticed at once and
            // not after the full 30 seconds.
            if (waitpid(pid, &status, WNOHANG) == pid) FAIL() << "the child ended early";
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ASSERT_TRUE(fs::exists(dir.path() + "/.ready")) << "the child never wrote";
        std::this_thread::sleep_for(std::chrono::milliseconds(std::uniform_int_distribution<int>(0, 300)(rng)));
        // SIGKILL cannot be caught, so the child has no chance to finish a write or tidy up.
        kill(pid, SIGKILL);
        int status = 0;
        // Waits until the child is really gone, so nothing writes while the check reads, and no
        // zombie process is left.
        waitpid(pid, &status, 0);
        check(dir.path());
    }
}

}  // namespace

// ---- the children ---------------------------------------------------------------------------------

TEST(KillChild, DISABLED_AudioCache) {
    std::string dir = ChildDir();
    if (dir.empty()) GTEST_SKIP();
    sdk_test::SdkWorld w;
    vessa::Application::SetPersistentDataPath(dir);
    backends_test::RecordingServer server;
    // Atomic because the server answers on a thread other than the test's. Each answer takes the
    // next number, so the letters alternate.
    std::atomic<int> n{0};
    server.SetAnswer([&](const httplib::Request&, httplib::Response& res) { res.set_content(Content(n++, kDownload), "audio/wav"); });
    auto* audio = OstraH5AudioVessa::CreateInstance();
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; TimeLeft(start); ++i) {
        std::string url = server.Host() + "/track" + std::to_string(i % 3) + ".wav";
        bool done = false;
        audio->PreDownloadAudioFiles(std::vector<std::string>{url}, [&] { done = true; }, [&](const std::string&) { done = true; });
        harrowdale_test::StepUntil([&] { return done; });
        SignalReady(dir);
        // After three tracks everything is cached and a further request would write nothing, so
        // the cache is emptied to keep the downloads coming.
        if (i % 3 == 2) audio->ClearCacheAudioFiles(std::nullopt);
    }
}

TEST(KillChild, DISABLED_LoaderLocalCopy) {
    std::string dir = ChildDir();
    if (dir.empty()) GTEST_SKIP();
    vessa::testing::World w;
    vessa::Application::SetPersistentDataPath(dir);
    auto* loader = TarnCloudArchiveLoader::CreateInstance(nullptr, nullptr);
    loader->Initialize("kill");
    // Completes the load with an empty list, so the loader starts without records and the only one
    // comes from the loop below.
    loader->LoadComplete(true, "[]");
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; TimeLeft(start); ++i) {
        loader->SetArchiveData("k", i, Content(i));
        w.Step();
        // The parent requires this file after every kill, so the marker waits until the copy
        // exists and a few writes have been made.
        if (vessa::File::Exists(loader->localArchivePath()) && i > 2) SignalReady(dir);
    }
}

TEST(KillChild, DISABLED_AssetPackCopy) {
    std::string dir = ChildDir();
    if (dir.empty()) GTEST_SKIP();
    google_test::GoogleWorld w;
    vessa::Application::SetPersistentDataPath(dir);
    std::string pack = dir + "/src/level_pack";
    vessa::Directory::CreateDirectory(pack + "/assets");
    // Stands in for the platform's answer about where the pack is stored, and points it at the
    // source folder made above.
    w.android->activity().On("getAssetPath", [pack](const vessa::HostArgs&) { return vessa::HostValue(pack); });
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; TimeLeft(start); ++i) {
        // The source is replaced atomically, so it is whole whenever it is read; a torn target can
        // then only come from the copying under test.
        vessa::File::ReplaceAtomic(pack + "/assets/big.bin", Content(i));
        w.Reply("OnPadResult", R"({"code":"4","data":"packName=level_pack"})");
        SignalReady(dir);
    }
}

TEST(KillChild, DISABLED_ChannelArchivePreferences) {
    std::string dir = ChildDir();
    if (dir.empty()) GTEST_SKIP();
    sdk_test::SdkWorld w;
    vessa::Application::SetPersistentDataPath(dir);
    auto* archive = ZSDKCloudArchive::CreateInstance(false);
    archive->Initialize("kill", 1'700'000'000'000, -100, nullptr, nullptr, nullptr, nullptr);
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; TimeLeft(start); ++i) {
        // A quarter of the usual size, 262144 bytes. The parent must check with the same size.
        archive->SetData("k", i, Content(i, kBig / 4));
        SignalReady(dir);
    }
}

// ---- the parents ----------------------------------------------------------------------------------

TEST(KillTest, TheAudioCacheHoldsOnlyWholeDownloads) {
    KillAtRandom("AudioCache", [](const std::string& dir) {
        std::string cache = dir + "/_ostra_h5_audio";
        // A missing folder is accepted, and so is an empty one, because the child keeps clearing
        // the cache. Only files that are present are judged.
        if (!fs::exists(cache)) return;
        for (auto& f : fs::directory_iterator(cache)) {
            std::string name = f.path().filename().string();
            if (name.size() != 32) continue;  // a temporary left by the kill is never read as a cached file
            EXPECT_TRUE(Whole(vessa::File::ReadAllText(f.path().string()), kDownload)) << name;
        }
    }, 8);
}

TEST(KillTest, TheLoaderCopyIsAlwaysAWholeDocument) {
    KillAtRandom("LoaderLocalCopy", [](const std::string& dir) {
        std::string path = dir + "/_kill_archive.bin";
        ASSERT_TRUE(vessa::File::Exists(path));
        auto doc = ZJson::FromJson<TarnGoogleCloudArchiveData>(vessa::File::ReadAllText(path));
        // The child sets the same key over and over, so the document must hold one record, not one
        // for each write.
        ASSERT_EQ(doc.size(), 1u);
        // Missing data becomes an empty string, which Whole() rejects by its size, so it counts as
        // a failure too.
        EXPECT_TRUE(Whole(doc[0].data.value_or("")));
    });
}

TEST(KillTest, ACopiedPackFileIsOldOrNewWhole) {
    KillAtRandom("AssetPackCopy", [](const std::string& dir) {
        std::string target = dir + "/pad_assets/big.bin";
        // A kill may come when no copy is there; that is accepted, but a copy that exists must be
        // whole.
        if (vessa::File::Exists(target)) {
            EXPECT_TRUE(Whole(vessa::File::ReadAllText(target)));
        }
    });
}

TEST(KillTest, TheChannelArchiveLocalCopySurvivesWhole) {
    KillAtRandom("ChannelArchivePreferences", [](const std::string& dir) {
        vessa::testing::World world;
        // Set before the preferences are read, so that the parent's lookup goes to the child's
        // folder.
        vessa::Application::SetPersistentDataPath(dir);
        std::string text = vessa::PlayerPrefs::GetString(std::string(ZSDKCloudArchive::PLAYER_PREF_CLOUD_ARCHIVE_KEY_CACHE_PREFIX) + "_kill");
        // The child signals only after its first SetData, so by the time of any kill a saved text
        // must exist.
        ASSERT_FALSE(text.empty());
        auto doc = ZJson::FromJson<ZSDKCloudArchive::CloudArchiveData>(text);
        ASSERT_EQ(doc.Items.size(), 1u);
        EXPECT_TRUE(Whole(doc.Items[0].content, kBig / 4));
    });
}
