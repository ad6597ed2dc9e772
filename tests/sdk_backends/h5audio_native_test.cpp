// Engine-native mini-game audio against a loopback file server: the MD5-named cache, pre-download
// tracking, players that queue actions until their clip is ready, background tracks, refused
// formats, and cache writes that never leave a short or appended file.
#include "tests/sdk_backends/BackendsFixture.h"

#include <filesystem>
#include <optional>

#include "engine/core/Application.h"
#include "engine/storage/Storage.h"
#include "sdk/backends/h5audio/OstraH5AudioVessa.h"

using namespace Ostra;
using backends_test::RecordingServer;
using harrowdale_test::StepUntil;
using Native = OstraH5AudioVessa;

namespace {

// `frames` MPEG-1 layer III frames of silence (mono, 44.1 kHz, 128 kbit/s): 1152 samples each.
std::string SilentMp3(int frames) {
    // A frame at these settings is 144 * 128000 / 44100 = 417.96 bytes, rounded down to 417: the 4
    // header bytes plus 413 zero bytes. The sizes must agree with the header, or a decoder would
    // not find the next frame where it looks for it.
    std::string out;
    for (int i = 0; i < frames; ++i) {
        out += std::string("\xFF\xFB\x90\xC4", 4);
        out += std::string(413, '\0');
    }
    return out;
}
// Read as raw bytes, because the tests compare the cached file with it byte for byte.
std::string Fixture(const std::string& name) {
    auto bytes = vessa::File::ReadAllBytes(std::string(HARROWDALE_FIXTURE_DIR) + "/audio/" + name);
    return std::string(bytes.begin(), bytes.end());
}

struct H5AudioNative : ::testing::Test {
    sdk_test::SdkWorld w;
    RecordingServer server;
    Native* audio = nullptr;
    const std::string longMp3 = SilentMp3(230);  // about 6 s
    const std::string beep = Fixture("beep.wav");

    H5AudioNative() {
        // The answer depends only on the path. Several paths share the same bytes under different
        // URLs, so tests can have separate cache files without separate fixtures. A path not
        // listed gets 404.
        server.SetAnswer([this](const httplib::Request& req, httplib::Response& res) {
            if (req.path == "/long.mp3" || req.path == "/LOUD.MP3" || req.path == "/bgm_b.mp3") res.set_content(longMp3, "audio/mpeg");
            else if (req.path == "/beep.wav" || req.path == "/other.wav") res.set_content(beep, "audio/wav");
            else if (req.path == "/clip.aac") res.set_content("not really aac", "audio/aac");
            else if (req.path == "/slow.wav") {
                // Keeps the answer back until the test calls Release(), so that the test can act
                // while the download is still under way.
                server.Hold();
                res.set_content(beep, "audio/wav");
            } else if (req.path == "/empty.wav") res.status = 204;
            else res.status = 404;
        });
        // The engine implementation is created directly, without the facade, so tests can look
        // into its players and its download tasks.
        audio = Native::CreateInstance();
    }
    std::string Url(const std::string& path) { return server.Host() + path; }
    // Finds the file through the same CachePath the implementation uses, so the tests do not
    // repeat the naming rule.
    std::string Cached(const std::string& url) {
        auto b = vessa::File::ReadAllBytes(Native::CachePath(url));
        return std::string(b.begin(), b.end());
    }
    // The length is -1 until a clip is loaded. Asking is not passive: the first query for a URL
    // creates its player and starts its download, so use this only where a player is expected.
    bool Ready(const std::string& url) { return audio->GetClipLength(url) >= 0; }
};

}  // namespace

TEST_F(H5AudioNative, CacheFilesAreNamedByTheMd5OfTheUrl) {
    EXPECT_EQ(Native::Md5Name("http://example.com/a.mp3"), "93dfad67e2e840fdb25d4e69a8a817b7");
    EXPECT_EQ(Native::Md5Name(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(Native::Md5Name("音"), "43ad15e73d11efcf950c591158df8230");  // over the UTF-8 bytes
    EXPECT_EQ(Native::Md5Name("abc"), "900150983cd24fb0d6963f7d28e17f72");
    // The path is the persistent data folder, the cache folder and the 32-digit name. The URL's
    // extension is not kept, so a file in the cache does not show its format by name.
    EXPECT_EQ(Native::CachePath("abc"), vessa::Application::persistentDataPath() + "/_ostra_h5_audio/900150983cd24fb0d6963f7d28e17f72");
}

TEST_F(H5AudioNative, PreDownloadFillsTheCacheByteForByteAndCallsSuccessOnce) {
    int ok = 0, failed = 0;
    // The same URL appears twice on purpose: three entries must cost two requests and still give a
    // single success.
    std::vector<std::string> urls = {Url("/long.mp3"), Url("/beep.wav"), Url("/beep.wav")};
    audio->PreDownloadAudioFiles(urls, [&] { ++ok; }, [&](const std::string&) { ++failed; });
    // Nothing is cached yet, so success can only come in a later step, when both files are stored.
    EXPECT_EQ(ok, 0);
    ASSERT_TRUE(StepUntil([&] { return ok == 1; }));
    EXPECT_EQ(server.Count(), 2u);  // the repeated URL downloads once
    EXPECT_EQ(Cached(Url("/long.mp3")), longMp3);
    EXPECT_EQ(Cached(Url("/beep.wav")), beep);
    EXPECT_TRUE(audio->Audios.empty());  // pre-downloading creates no players
    EXPECT_TRUE(audio->_downloadTask.empty());

    // Everything cached now: success before the call returns, nothing sent.
    audio->PreDownloadAudioFiles(urls, [&] { ++ok; }, nullptr);
    // The count has already moved from 1 to 2 without a step, so a caller must be ready for its
    // handler to run inside the call.
    EXPECT_EQ(ok, 2);
    // Some cached and one missing: success once, when the missing one is stored.
    audio->PreDownloadAudioFiles(std::vector<std::string>{Url("/beep.wav"), Url("/other.wav")}, [&] { ++ok; }, nullptr);
    EXPECT_EQ(ok, 2);
    ASSERT_TRUE(StepUntil([&] { return ok == 3; }));
    // More steps after the success give a second, wrong call the chance to show itself.
    w.world.Step(10);
    EXPECT_EQ(ok, 3);
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(server.Count(), 3u);
    int64_t size = 0;
    audio->GetCacheSizeAsync([&](int64_t s) { size = s; });
    // Three files are stored: the long track, and the beep once for each of its two URLs.
    EXPECT_EQ(size, int64_t(longMp3.size() + 2 * beep.size()));
}

TEST_F(H5AudioNative, OneFailingUrlFailsThePreDownloadOnceWithItsText) {
    struct Case {
        const char* path;
        std::string expectedPrefix;
    };
    // Two ways to fail: the server refuses with 404, or it answers 204, a success code without a
    // body. The second must also count as a failure, and its text carries the response code
    // instead of an error.
    const std::vector<Case> cases = {
        {"/missing.mp3", "下载失败：url:" + Url("/missing.mp3") + "  error:"},
        {"/empty.wav", "下载失败：url:" + Url("/empty.wav") + "  responseCode：204"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        int ok = 0;
        std::vector<std::string> fails;
        // The second URL does download, so the pre-download ends with one failure and one success.
        // That must be reported as a single failure and no success.
        audio->PreDownloadAudioFiles(std::vector<std::string>{Url(c.path), Url("/long.mp3")}, [&] { ++ok; },
                                     [&](const std::string& e) { fails.push_back(e); });
        // Waits for every task to end and not just for the failure, so that the later success of
        // the other URL is also covered.
        ASSERT_TRUE(StepUntil([&] { return audio->_downloadTask.empty(); }));
        w.world.Step(5);
        EXPECT_EQ(ok, 0);
        ASSERT_EQ(fails.size(), 1u);
        // Finding the prefix at position 0 means the text starts with it. What follows "error:" is
        // left open, since it is the transport's own wording.
        EXPECT_EQ(fails[0].rfind(c.expectedPrefix, 0), 0u) << fails[0];
        EXPECT_FALSE(vessa::File::Exists(Native::CachePath(Url(c.path))));
        // Empties the cache so that the second case downloads the long track again instead of
        // finding it stored.
        audio->ClearCacheAudioFiles(std::nullopt);
    }
}

TEST_F(H5AudioNative, ARefusedExtensionEndsItsTaskAndTellsItsWaitersOnce) {
    // The extension is taken from the end of the whole URL, so "/long.mp3?v=2" is refused although
    // its path names an mp3. A URL without an extension is refused as well.
    for (std::string url : {Url("/song.ogg"), Url("/long.mp3?v=2"), Url("/noext")}) {
        SCOPED_TRACE(url);
        std::vector<std::string> fails;
        audio->PreDownloadAudioFiles(std::vector<std::string>{url}, nullptr, [&](const std::string& e) { fails.push_back(e); });
        audio->GetVolume(url);  // a player waiting on the same task
        ASSERT_TRUE(StepUntil([&] { return !fails.empty(); }));
        w.world.Step(5);
        EXPECT_EQ(fails, std::vector<std::string>{"只支持格式：mp3,wav,aac"});
        // A task left behind would make later requests for this URL wait for a result that never
        // comes.
        EXPECT_TRUE(audio->_downloadTask.empty());
        EXPECT_FALSE(Ready(url));
    }
    EXPECT_EQ(server.Count(), 0u);  // refused before anything was sent
    EXPECT_TRUE(w.world.logs().Contains("只支持格式：mp3,wav,aac", vessa::LogLevel::Error));

    int ok = 0;  // capitals are the same extension
    audio->PreDownloadAudioFiles(std::vector<std::string>{Url("/LOUD.MP3")}, [&] { ++ok; }, nullptr);
    ASSERT_TRUE(StepUntil([&] { return ok == 1; }));
}

TEST_F(H5AudioNative, ActionsQueueUntilTheClipIsReadyAndReplayInOrder) {
    std::string url = Url("/long.mp3");
    // With no clip loaded, time and length answer -1, while volume already has its default of 1.
    // The three queries share one download task, as the count below shows.
    EXPECT_EQ(audio->GetCurrentTime(url), -1.f);
    EXPECT_EQ(audio->GetClipLength(url), -1.f);
    EXPECT_EQ(audio->GetVolume(url), 1.f);
    EXPECT_EQ(audio->_downloadTask.count(url), 1u);  // the first use started the download
    audio->Play(url);
    // Seek takes effect only on a playing source, so the order in the queue matters: Play first,
    // then Seek. The position of 5 lies within the clip of about 6 seconds.
    audio->Seek(url, 5);
    ASSERT_TRUE(StepUntil([&] { return Ready(url); }));
    // The length follows from the generated frames: 230 * 1152 = 264960 samples, and 264960 /
    // 44100 = 6.008 seconds.
    EXPECT_NEAR(audio->GetClipLength(url), 230 * 1152 / 44100.0, 1e-3);
    EXPECT_NEAR(audio->GetCurrentTime(url), 5.f, 0.1f);
    auto* player = audio->Audios.at(url).get();
    EXPECT_TRUE(player->AudioSource->isPlaying());

    std::string other = Url("/beep.wav");
    audio->Seek(other, 0.2f);  // replayed while nothing plays: ignored
    audio->Play(other);
    ASSERT_TRUE(StepUntil([&] { return Ready(other); }));
    // Had the seek been kept and applied after Play, the time would be at least 0.2.
    EXPECT_LT(audio->GetCurrentTime(other), 0.05f);
}

TEST_F(H5AudioNative, PauseResumesWhereItPausedAndStopStartsAgainFromZero) {
    std::string url = Url("/long.mp3");
    audio->Play(url);
    ASSERT_TRUE(StepUntil([&] { return Ready(url); }));
    w.world.Step(60);
    audio->Pause(url);
    float paused = audio->GetCurrentTime(url);
    EXPECT_GT(paused, 0.5f);
    // Time passes while paused and must not move the position; otherwise Play would resume later
    // than the value read above.
    w.world.Step(30);
    audio->Play(url);
    EXPECT_NEAR(audio->GetCurrentTime(url), paused, 1e-3);
    w.world.Step(10);
    audio->Stop(url);
    // No step lies between Play and the check, so a position near zero comes from Stop and not
    // from chance.
    audio->Play(url);
    EXPECT_LT(audio->GetCurrentTime(url), 1e-3);
}

TEST_F(H5AudioNative, OnlyTheNewestBackgroundTrackPlaysAndStopBgmStopsThemAll) {
    std::string a = Url("/long.mp3"), b = Url("/bgm_b.mp3");
    // Reads the player's entry with at(), which throws for an unknown URL, so call it only after
    // PlayBgm has created that player.
    auto playing = [&](const std::string& u) { return audio->Audios.at(u)->AudioSource->isPlaying(); };
    audio->PlayBgm(a);
    ASSERT_TRUE(StepUntil([&] { return Ready(a) && playing(a); }));
    w.world.Step(30);
    // The old track stops at once, even though the new one still has to download, so there may be
    // silence between the two.
    audio->PlayBgm(b);
    EXPECT_FALSE(playing(a));
    ASSERT_TRUE(StepUntil([&] { return Ready(b) && playing(b); }));
    EXPECT_TRUE(audio->Audios.at(b)->AudioSource->loop());
    // This clip is already loaded, so it plays without a step. It was well past its start when the
    // other track replaced it, which is why a position near zero shows a restart and not a resume.
    audio->PlayBgm(a);
    EXPECT_FALSE(playing(b));
    EXPECT_TRUE(playing(a));
    EXPECT_LT(audio->GetCurrentTime(a), 1e-3);  // from the beginning
    audio->StopBgm();
    EXPECT_FALSE(playing(a));
    EXPECT_FALSE(playing(b));
}

TEST_F(H5AudioNative, DestroyDuringTheDownloadStillFillsTheCacheAndDropsTheLateClip) {
    std::string url = Url("/slow.wav");
    audio->Play(url);
    // Waits until the request has reached the server, where it is held, so that Destroy lands in
    // the middle of the download.
    ASSERT_TRUE(StepUntil([&] { return server.Count() == 1; }));
    audio->Destroy(url);
    EXPECT_TRUE(audio->Audios.empty());
    server.Release();
    ASSERT_TRUE(StepUntil([&] { return vessa::File::Exists(Native::CachePath(url)); }));
    // These steps leave time for the late clip to arrive; it must not bring back a player for the
    // destroyed URL.
    w.world.Step(5);
    EXPECT_TRUE(audio->Audios.empty());
    EXPECT_EQ(Cached(url), beep);
}

TEST_F(H5AudioNative, AnAacFileDownloadsButCannotLoadWithoutThePlatformDecoder) {
    std::string url = Url("/clip.aac");
    audio->Play(url);
    // Only the start of the message is fixed, up to "error:"; the loader's reason after it may
    // vary.
    ASSERT_TRUE(StepUntil([&] { return w.world.logs().Contains("音频加载失败..." + url + " error:", vessa::LogLevel::Error); }));
    // Download and decoding are separate steps: the file stays cached although no clip came of it,
    // and the player keeps answering -1.
    EXPECT_TRUE(vessa::File::Exists(Native::CachePath(url)));
    EXPECT_FALSE(Ready(url));
    EXPECT_EQ(audio->GetCurrentTime(url), -1.f);
}

TEST_F(H5AudioNative, ClearingKeepsExactlyTheIgnoredUrlsAndSizeIsZeroWithoutAFolder) {
    int ok = 0;
    audio->PreDownloadAudioFiles(std::vector<std::string>{Url("/long.mp3"), Url("/beep.wav")}, [&] { ++ok; }, nullptr);
    ASSERT_TRUE(StepUntil([&] { return ok == 1; }));
    // A stray file in a subfolder checks that clearing goes down the whole tree and removes files
    // whose names match no URL.
    vessa::Directory::CreateDirectory(Native::_cacheFolder() + "/sub");
    vessa::File::WriteAllText(Native::_cacheFolder() + "/sub/stray", "xx");
    audio->ClearCacheAudioFiles(std::vector<std::string>{Url("/beep.wav")});
    auto files = vessa::Directory::GetFiles(Native::_cacheFolder(), true);
    ASSERT_EQ(files.size(), 1u);
    // The kept file is recognised by the hashed name of its URL, the only link between an ignored
    // URL and a file on disk.
    EXPECT_EQ(std::filesystem::path(files[0]).filename().string(), Native::Md5Name(Url("/beep.wav")));
    audio->ClearCacheAudioFiles(std::nullopt);
    EXPECT_TRUE(vessa::Directory::GetFiles(Native::_cacheFolder(), true).empty());

    vessa::Directory::Delete(Native::_cacheFolder(), true);
    // Starts at -1 so that the expected 0 can only have come from the callback.
    int64_t size = -1;
    audio->GetCacheSizeAsync([&](int64_t s) { size = s; });
    EXPECT_EQ(size, 0);
}

TEST_F(H5AudioNative, TheCacheFileAppearsWholeOnlyAfterItsWriteIsClosed) {
    // From here on a write stays pending until the test completes or fails it, which opens the gap
    // between a finished download and a finished file.
    vessa::AsyncWrites::SetManual(true);
    std::string url = Url("/beep.wav");
    int ok = 0;
    audio->PreDownloadAudioFiles(std::vector<std::string>{url}, [&] { ++ok; }, nullptr);
    ASSERT_TRUE(StepUntil([&] { return vessa::AsyncWrites::Pending() == 1; }));
    // Something left at the cache path meanwhile (an older, broken write) is replaced, not appended to.
    vessa::File::WriteAllText(Native::CachePath(url), "junk");
    w.world.Step(5);
    // The download is over but its write is not, so success must not be reported yet: a caller
    // told now would find the wrong content.
    EXPECT_EQ(ok, 0);
    vessa::AsyncWrites::CompleteNext();
    ASSERT_TRUE(StepUntil([&] { return ok == 1; }));
    EXPECT_EQ(Cached(url), beep);
    EXPECT_EQ(vessa::Directory::GetFiles(Native::_cacheFolder(), true).size(), 1u);  // no temporary left

    std::string other = Url("/other.wav");
    std::optional<std::string> fail;
    audio->PreDownloadAudioFiles(std::vector<std::string>{other}, nullptr, [&](const std::string& e) { fail = e; });
    ASSERT_TRUE(StepUntil([&] { return vessa::AsyncWrites::Pending() == 1; }));
    vessa::AsyncWrites::FailNext("disk full");
    ASSERT_TRUE(StepUntil([&] { return fail.has_value(); }));
    // The text is nested: the usual download failure with the URL, and inside it the cache failure
    // with the path that could not be written.
    EXPECT_EQ(*fail, "下载失败：url:" + other + "  error:缓存到本地失败：" + Native::CachePath(other));
    EXPECT_FALSE(vessa::File::Exists(Native::CachePath(other)));
    // The one file is the beep stored earlier. The failed write left neither a cache file nor a
    // temporary one.
    EXPECT_EQ(vessa::Directory::GetFiles(Native::_cacheFolder(), true).size(), 1u);
}
