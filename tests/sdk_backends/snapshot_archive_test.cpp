// The Google-store channel's cloud archive in the device snapshot, through the facade and the
// stand-in Android side; and the loader with its local copy.
#include "tests/backends/GoogleFixture.h"

#include <optional>

#include "engine/storage/Storage.h"
#include "sdk/backends/google/TarnCloudArchiveLoader.h"
#include "sdk/core/SdkJson.h"

using namespace Ostra;
using google_test::GoogleWorld;

namespace {

// The type tells a load answer (2) from a save answer (1), and 3 serves as an unknown one. The
// data is the document text after a good load and the message after a failure.
std::string LoadAnswer(bool state, const std::string& data, int type = 2) {
    vessa::json::Value r = {{"type", type}, {"state", state}, {"data", data}};
    return r.dump();
}
// Serialised through the client's own type, so the text can be compared as a whole: Doc("slot", 2,
// "new") is [{"key":"slot","version":2,"data":"new"}].
std::string Doc(const std::string& key, int64_t version, const std::string& data) {
    TarnGoogleCloudArchiveData d{{key, version, data}};
    return ZJson::ToJson(d);
}

struct Snapshot : ::testing::Test {
    GoogleWorld w;
    // Initialisers run in declaration order, so the facade is fetched once the world exists.
    OstraSdk* sdk = OstraSdk::Instance();
    // What the Android side was last asked to store.
    std::string LastSaved() {
        auto saves = w.Args("saveSnapshot");
        // The marker keeps "nothing was saved" apart from a saved empty document, "[]".
        return saves.empty() ? std::string("<none>") : saves.back();
    }
};

}  // namespace

TEST_F(Snapshot, AMissingKeyIsANormalAnswerWithVersionMinusOne) {
    std::optional<CloudArchiveGetDateResult> got;
    sdk->CloudArchive_GetData("nope", [&](const CloudArchiveGetDateResult& r) { got = r; }, nullptr);
    ASSERT_TRUE(w.world.StepUntil([&] { return got.has_value(); }));
    EXPECT_EQ(got->Key, "nope");
    // -1 marks an absent key, since 0 is a version a stored entry can have.
    EXPECT_EQ(got->Version, -1);
    EXPECT_EQ(got->Content, "");
    EXPECT_TRUE(w.Logged("[TarnGoogleSdk] GetArchiveData,key:nope"));
    EXPECT_EQ(LastSaved(), "[]");  // every completed load is followed by an upload
}

TEST_F(Snapshot, ChangesBeforeTheFirstLoadWaitAndTheLastOneOfAKeyWins) {
    sdk->CloudArchive_SetData("slot", 1, "first");
    sdk->CloudArchive_SetData("slot", 2, "second");
    sdk->CloudArchive_SetData("other", 7, "x");
    w.world.Step(5);
    EXPECT_TRUE(w.android->CallsOf("loadSnapshot").empty());  // a change does not ask for the document
    EXPECT_TRUE(w.Logged("保存存档失败, 因为还没获取到存档，缓存数据等到下次保存"));
    // The cloud document has "slot" at version 0. The waiting changes are laid over it, which
    // gives version 2, and "other" is added behind it.
    w.android->ScriptNext("loadSnapshot", {{"OnGameResult", LoadAnswer(true, Doc("slot", 0, "cloud")), 1}});
    std::optional<CloudArchiveGetKeysResult> keys;
    std::string savedWhenServed;
    sdk->CloudArchive_GetKeys([&](const CloudArchiveGetKeysResult& r) {
        // Read inside the callback to show the order: the merged document is uploaded before the
        // waiting request is served.
        keys = r;
        savedWhenServed = LastSaved();
    }, nullptr);
    ASSERT_TRUE(w.world.StepUntil([&] { return keys.has_value(); }));
    ASSERT_EQ(keys->KeyVersion.size(), 2u);
    EXPECT_EQ(keys->KeyVersion[0].key, "slot");
    EXPECT_EQ(keys->KeyVersion[0].version, 2);
    EXPECT_EQ(keys->KeyVersion[1].key, "other");
    EXPECT_EQ(savedWhenServed, R"([{"key":"slot","version":2,"data":"second"},{"key":"other","version":7,"data":"x"}])");
}

TEST_F(Snapshot, TwoEarlyRequestsAskTwiceAndALaterAnswerKeepsThePresentDocument) {
    // Both answers hold the same old document but arrive at different times, with delays of 1 and
    // 6, so a change can be made between them.
    w.android->ScriptNext("loadSnapshot", {{"OnGameResult", LoadAnswer(true, Doc("slot", 1, "old")), 1}});
    w.android->ScriptNext("loadSnapshot", {{"OnGameResult", LoadAnswer(true, Doc("slot", 1, "old")), 6}});
    int served = 0;
    sdk->CloudArchive_GetKeys([&](const CloudArchiveGetKeysResult&) { ++served; }, nullptr);
    sdk->CloudArchive_GetKeys([&](const CloudArchiveGetKeysResult&) { ++served; }, nullptr);
    EXPECT_EQ(w.android->CallsOf("loadSnapshot").size(), 2u);
    ASSERT_TRUE(w.world.StepUntil([&] { return served == 2; }));  // the first answer serves both
    EXPECT_EQ(w.android->CallsOf("saveSnapshot").size(), 1u);
    sdk->CloudArchive_SetData("slot", 2, "new");  // goes up at once: the document is here
    EXPECT_EQ(LastSaved(), Doc("slot", 2, "new"));
    w.world.Step(8);  // the second, older answer arrives
    // The first answer, SetData and the second answer make one upload each, hence 3.
    EXPECT_EQ(w.android->CallsOf("saveSnapshot").size(), 3u);  // it too is followed by an upload
    EXPECT_EQ(LastSaved(), Doc("slot", 2, "new"));             // of the document that was present
    std::optional<CloudArchiveGetDateResult> got;
    sdk->CloudArchive_GetData("slot", [&](const CloudArchiveGetDateResult& r) { got = r; }, nullptr);
    ASSERT_TRUE(got.has_value());  // served from memory at once
    EXPECT_EQ(got->Content, "new");
}

TEST_F(Snapshot, LoadAnswersServeOrFailTheWaitingRequests) {
    struct Case {
        const char* name;
        std::string answer;
        std::string expected;  // "keys:<n>" or "fail:<prefix>"
        std::string saved;
    };
    // An empty text is a valid load of nothing, so an empty document is uploaded. The two failures
    // upload nothing, which leaves the cloud text as it was.
    const std::vector<Case> cases = {
        {"empty data", LoadAnswer(true, ""), "keys:0", "[]"},
        {"failed load", LoadAnswer(false, "no account"), "fail:读取云存档失败, no account", "<none>"},
        {"unreadable document", LoadAnswer(true, R"([{"key":"a",)"), "fail:解析云存档失败，", "<none>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has a world of its own, so that a document loaded by one case cannot serve the
        // next from memory.
        GoogleWorld gw;
        auto* facade = OstraSdk::Instance();
        gw.android->ScriptNext("loadSnapshot", {{"OnGameResult", c.answer, 1}});
        std::optional<std::string> got;
        facade->CloudArchive_GetKeys([&](const CloudArchiveGetKeysResult& r) { got = "keys:" + std::to_string(r.KeyVersion.size()); },
                                     [&](const std::string& e) { got = "fail:" + e; });
        ASSERT_TRUE(gw.world.StepUntil([&] { return got.has_value(); }));
        // Only the beginning is compared, because the parse failure goes on with details that are
        // not fixed here.
        EXPECT_EQ(got->rfind(c.expected, 0), 0u) << *got;
        auto saves = gw.Args("saveSnapshot");
        EXPECT_EQ(saves.empty() ? std::string("<none>") : saves.back(), c.saved);
    }
}

TEST_F(Snapshot, AnUnreadableAnswerLeavesAnEarlierDocumentInUse) {
    std::optional<CloudArchiveGetDateResult> got;
    w.android->ScriptNext("loadSnapshot", {{"OnGameResult", LoadAnswer(true, Doc("slot", 3, "kept")), 1}});
    sdk->CloudArchive_GetData("slot", [&](const CloudArchiveGetDateResult& r) { got = r; }, nullptr);
    ASSERT_TRUE(w.world.StepUntil([&] { return got.has_value(); }));
    // This answer arrives without a request. Its state is true, so it is the parse that fails, and
    // the document in memory must survive that.
    w.Reply("OnGameResult", LoadAnswer(true, "{broken"));
    got.reset();
    sdk->CloudArchive_GetData("slot", [&](const CloudArchiveGetDateResult& r) { got = r; }, nullptr);
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->Content, "kept");
}

TEST_F(Snapshot, SaveAnswersRaiseSyncEndAndUnknownTypesAreOnlyLogged) {
    int ends = 0;
    // The event is static and the handler refers to a local, so it has to be unsubscribed before
    // the test returns. The checks in between are EXPECT, which do not leave the function.
    int sub = OstraSdk::OnCloudArchiveSyncEndEvent.Subscribe([&] { ++ends; });
    // The answer is handled before Reply returns, so ends can be checked without stepping.
    w.Reply("OnGameResult", LoadAnswer(true, "saved", 1));
    EXPECT_EQ(ends, 1);
    w.Reply("OnGameResult", LoadAnswer(false, "quota", 1));
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(w.Logged("保存存档结果=False, msg=quota"));
    w.Reply("OnGameResult", LoadAnswer(true, "?", 3));
    EXPECT_TRUE(w.Logged("OnArchiveResult 未知result.type"));
    EXPECT_EQ(ends, 1);
    OstraSdk::OnCloudArchiveSyncEndEvent.Unsubscribe(sub);
}

// ---- the loader ---------------------------------------------------------------------------------

namespace {
struct SnapshotLoader : ::testing::Test {
    GoogleWorld w;
    int loads = 0;
    std::vector<std::string> uploads;
    // A load request is only counted here; the test ends the load itself by calling LoadComplete.
    TarnCloudArchiveLoader* loader =
        TarnCloudArchiveLoader::CreateInstance([this] { ++loads; }, [this](const std::string& d) { uploads.push_back(d); });
};
}  // namespace

TEST_F(SnapshotLoader, UseBeforeInitializeFailsAtOnce) {
    std::optional<std::string> error;
    loader->LoadingAsync([&](bool ok, const std::string& e) {
        EXPECT_FALSE(ok);
        error = e;
    });
    // An optional that was never set is unequal to any text, so this also fails if the callback
    // did not run before LoadingAsync returned.
    EXPECT_EQ(error, "未登录，请先登录成功后再使用云存档功能");
    EXPECT_EQ(loads, 0);
}

TEST_F(SnapshotLoader, TheHigherVersionWinsBetweenTheLocalCopyAndTheCloudOne) {
    struct Case {
        int64_t local, cloud;
        const char* winner;
    };
    // The local copy wins only with 6 against 5; at 5 against 5 the cloud's is taken.
    for (const Case& c : {Case{5, 5, "cloud"}, Case{6, 5, "local"}, Case{4, 5, "cloud"}}) {
        SCOPED_TRACE(std::to_string(c.local) + " vs " + std::to_string(c.cloud));
        GoogleWorld gw;
        auto* l = TarnCloudArchiveLoader::CreateInstance(nullptr, nullptr);
        l->Initialize("u7");
        EXPECT_EQ(l->localArchivePath(), gw.world.dataDir() + "/_u7_archive.bin");
        // Written after Initialize, since the path contains the user id, and before the load that
        // compares it.
        vessa::File::WriteAllText(l->localArchivePath(), Doc("slot", c.local, "local"));
        bool done = false;
        l->LoadingAsync([&](bool ok, const std::string&) { done = ok; });
        EXPECT_TRUE(l->Loading);
        l->LoadComplete(true, Doc("slot", c.cloud, "cloud"));
        // The winner is written back to the file, so the file may be read only after writing() has
        // ended.
        ASSERT_TRUE(gw.world.StepUntil([&] { return done && !l->writing(); }));
        EXPECT_EQ(l->GetArchiveData("slot").Content, c.winner);
        EXPECT_EQ(vessa::File::ReadAllText(l->localArchivePath()), Doc("slot", c.winner == std::string("cloud") ? c.cloud : c.local, c.winner));
    }
}

TEST_F(SnapshotLoader, LocalWritesGoOneAtATimeThroughATemporaryFile) {
    loader->Initialize("u1");
    // From here each write stays pending until CompleteNext, so the test decides when it ends.
    vessa::AsyncWrites::SetManual(true);
    loader->LoadComplete(true, "[]");
    ASSERT_EQ(vessa::AsyncWrites::Pending(), 1u);  // the loaded document
    // These changes only make another write due. When the first one ends, a single follow-up write
    // takes the document as it then is, so versions 1 and 2 never reach the file.
    loader->SetArchiveData("a", 1, "one");
    loader->SetArchiveData("a", 2, "two");
    loader->SetArchiveData("a", 3, "three");
    EXPECT_EQ(vessa::AsyncWrites::Pending(), 1u);  // nothing overlaps the write in flight
    vessa::AsyncWrites::CompleteNext();
    ASSERT_TRUE(w.world.StepUntil([&] { return vessa::AsyncWrites::Pending() == 1; }));
    EXPECT_EQ(vessa::File::ReadAllText(loader->localArchivePath()), "[]");
    vessa::AsyncWrites::CompleteNext();  // the newest document only
    ASSERT_TRUE(w.world.StepUntil([&] { return !loader->writing(); }));
    EXPECT_EQ(vessa::AsyncWrites::Pending(), 0u);
    EXPECT_EQ(vessa::File::ReadAllText(loader->localArchivePath()), Doc("a", 3, "three"));
    EXPECT_FALSE(vessa::File::Exists(loader->localArchivePath() + ".tmp"));
}

TEST_F(SnapshotLoader, ChangesGoUpAtTheThirtySecondCheck) {
    int begins = 0;
    int sub = OstraSdk::OnCloudArchiveSyncBeginEvent.Subscribe([&] { ++begins; });
    loader->Initialize("u1");
    loader->LoadingAsync(nullptr);
    EXPECT_EQ(loads, 1);
    loader->LoadingAsync(nullptr);
    EXPECT_EQ(loads, 1);  // one load at a time
    loader->LoadComplete(true, "[]");
    // 31 * 60 steps are 31 simulated seconds, enough to pass one 30-second check.
    w.world.Step(31 * 60);
    EXPECT_TRUE(uploads.empty());  // nothing changed
    loader->SetArchiveData("k", 4, "v");
    w.world.Step(31 * 60);
    EXPECT_EQ(uploads, std::vector<std::string>{Doc("k", 4, "v")});
    EXPECT_EQ(begins, 1);
    // The upload cleared the mark left by the change, so the next check finds nothing to send.
    w.world.Step(31 * 60);
    EXPECT_EQ(uploads.size(), 1u);
    OstraSdk::OnCloudArchiveSyncBeginEvent.Unsubscribe(sub);
}

TEST_F(SnapshotLoader, AFailedLoadSetsTheErrorAndAnUnreadableCloudTextStartsEmpty) {
    loader->Initialize("u1");
    std::optional<bool> ok;
    loader->LoadingAsync([&](bool r, const std::string&) { ok = r; });
    loader->LoadComplete(false, "x");
    // The optional holds a flag, so has_value asks whether the callback came and *ok what it said.
    ASSERT_TRUE(w.world.StepUntil([&] { return ok.has_value(); }));
    EXPECT_FALSE(*ok);
    // The error is a fixed text, not the "x" given to LoadComplete.
    EXPECT_EQ(loader->Error, "load error");
    loader->LoadingAsync(nullptr);
    // A completed load with unreadable text counts as success with an empty document here, whereas
    // through the facade it fails the waiting request.
    loader->LoadComplete(true, "{garbage");
    ASSERT_TRUE(loader->IsSuccess());
    EXPECT_TRUE(loader->GetKeys().empty());
    EXPECT_TRUE(w.Logged("解析失败，新建云存档数据..."));
}
