// The channel-SDK cloud archive: the local copy in preferences, the one-time comparison with the
// server copy over a loopback server, waiting operations, and uploads.
#include "tests/sdk_backends/BackendsFixture.h"

#include <optional>

#include "engine/storage/Storage.h"
#include "sdk/backends/zsdk/ZSDKCloudArchive.h"
#include "sdk/core/SdkJson.h"
#include "sdk/core/ZHttpClient.h"

using namespace Ostra;
using backends_test::RecordingServer;
using backends_test::Reply;
using harrowdale_test::StepUntil;
using Archive = ZSDKCloudArchive;

namespace {

constexpr int64_t kNow = 1'700'000'000'000;  // the caller's clock at Initialize

// An empty key gives a document without items; otherwise there is one item, with version 1.
std::string Doc(int64_t writeTime, const std::string& key, const std::string& content) {
    Archive::CloudArchiveData d;
    d.WriteTime = writeTime;
    if (!key.empty()) d.Items.push_back({key, 1, content});
    return ZJson::ToJson(d);
}
// The archive travels as JSON text inside the JSON reply, so it takes a second parse. An empty
// text stands for a server without a copy, and hasArchive is then false.
std::string FetchReply(const std::string& archiveJson) {
    vessa::json::Value v = {{"succeed", true}, {"code", 0}, {"codeMsg", ""},
                            {"data", {{"archive", archiveJson}, {"hasArchive", !archiveJson.empty()}}}};
    return v.dump();
}

struct ZsdkArchive : ::testing::Test {
    sdk_test::SdkWorld w;
    RecordingServer server;
    Archive* archive = nullptr;
    ZHttpClient* http = nullptr;
    int begins = 0, ends = 0;

    ZsdkArchive() {
        Archive::HOST_URL = server.Host();
        http = ZHttpClient::CreateInstance();
        archive = Archive::CreateInstance(true);
    }
    ~ZsdkArchive() override { Archive::HOST_URL.clear(); }
    // The "_u1" must agree with the user id in Start, and the copy must be stored before Start,
    // which compares it.
    void StoreLocal(const std::string& json) {
        vessa::PlayerPrefs::SetString(std::string(Archive::PLAYER_PREF_CLOUD_ARCHIVE_KEY_CACHE_PREFIX) + "_u1", json);
    }
    // serviceVersion is the write time of the server's copy. It is set against WriteTime of the
    // local copy, and a fetch follows only if the server's is later.
    void Start(int64_t serviceVersion) {
        // The Ref is copied into both callbacks and so keeps the client alive as long as the
        // archive holds them.
        vessa::Ref<ZHttpClient> client(http);
        archive->Initialize(
            "u1", kNow, serviceVersion,
            [client](const std::string& url, Fn<const HttpGetSuccessResult&> ok, Fn<const std::string&> fail) {
                client->Get(url, ok, fail, {}, 5);
            },
            [client](const std::string& url, const std::string& body, Fn<const HttpPostSuccessResult&> ok,
                     Fn<const std::string&> fail) { client->Post(url, body, ok, fail, {}, 5); },
            [this] { ++begins; }, [this] { ++ends; });
    }
    // Fetches are GETs and uploads are POSTs, so this leaves just the uploads.
    std::vector<backends_test::Seen> Posts() {
        std::vector<backends_test::Seen> out;
        for (auto& r : server.Requests())
            if (r.method == "POST") out.push_back(r);
        return out;
    }
    Archive::CloudArchiveData Stored() {
        return ZJson::FromJson<Archive::CloudArchiveData>(vessa::PlayerPrefs::GetString(archive->PlayerPrefKey()));
    }
};

}  // namespace

TEST_F(ZsdkArchive, ALocalCopyNotOlderThanTheServerSkipsTheFetchAndAnswersAtOnce) {
    // Equal times, 500 and 500, count as not older, so the comparison ends without a request and
    // the callbacks run inside the calls.
    StoreLocal(Doc(500, "slot", "local"));
    Start(500);
    std::optional<CloudArchiveGetKeysResult> keys;
    archive->GetKeys([&](const CloudArchiveGetKeysResult& r) { keys = r; }, nullptr);
    ASSERT_TRUE(keys.has_value());  // before the call returned
    ASSERT_EQ(keys->KeyVersion.size(), 1u);
    EXPECT_EQ(keys->KeyVersion[0].key, "slot");
    std::optional<CloudArchiveGetDateResult> missing;
    archive->GetData("nope", [&](const CloudArchiveGetDateResult& r) { missing = r; }, nullptr);
    ASSERT_TRUE(missing.has_value());
    EXPECT_EQ(missing->Version, -1);
    EXPECT_EQ(missing->Content, "");
    // Steps on so that a fetch started by mistake has time to reach the server before the count.
    w.world.Step(10);
    EXPECT_EQ(server.Count(), 0u);
}

TEST_F(ZsdkArchive, ANewerServerCopyIsAdoptedAndStoredWithTheCurrentTime) {
    StoreLocal(Doc(100, "slot", "local"));
    // 900 is later than 100, so this copy is fetched and its "cloud" takes the place of the local
    // item with the same key.
    server.SetAnswer(Reply(200, FetchReply(Doc(900, "slot", "cloud"))));
    Start(900);
    archive->SetData("other", 2, "new");  // waits, then applies over the adopted copy
    std::optional<CloudArchiveGetDateResult> got;
    archive->GetData("slot", [&](const CloudArchiveGetDateResult& r) { got = r; }, nullptr);
    EXPECT_FALSE(got.has_value());
    ASSERT_TRUE(StepUntil([&] { return got.has_value(); }));
    EXPECT_EQ(got->Content, "cloud");
    ASSERT_EQ(server.Requests().at(0).path, "/api/game_user/get_game_archive");
    auto stored = Stored();
    EXPECT_GE(stored.WriteTime, kNow);  // stamped on the caller's clock, not the server's 900
    EXPECT_LT(stored.WriteTime, kNow + 60'000);
    // The adopted "slot" plus the waiting change, added behind it.
    ASSERT_EQ(stored.Items.size(), 2u);
    EXPECT_EQ(stored.Items[1].key, "other");
}

TEST_F(ZsdkArchive, SetThenGetBeforeTheFetchEndsBothWaitAndTheReadSeesTheChange) {
    // There is no copy on the server and none stored locally, so the only source for "k" is the
    // waiting SetData.
    server.SetAnswer(Reply(200, FetchReply("")));
    Start(10);
    archive->SetData("k", 3, "v3");
    std::optional<CloudArchiveGetDateResult> got;
    // Waiting operations run in call order, so this read finds version 3.
    archive->GetData("k", [&](const CloudArchiveGetDateResult& r) { got = r; }, nullptr);
    EXPECT_FALSE(got.has_value());
    EXPECT_EQ(archive->comparisonStatus(), Archive::ComparisonStatus::InComparison);
    ASSERT_TRUE(StepUntil([&] { return got.has_value(); }));
    EXPECT_EQ(got->Version, 3);
    EXPECT_EQ(got->Content, "v3");
    EXPECT_EQ(server.Count(), 1u);  // one fetch for both
}

// There is no fixture, since each case needs its own world, server and archive. After a failed
// fetch the operations go on with local data, but serverCopyKnown stays false and bars uploads.
TEST(ZsdkArchiveFetch, AFailedFetchLetsOperationsProceedButHoldsUploadsUntilAFetchSucceeds) {
    struct Case {
        const char* name;
        int status;
        std::string body;
    };
    // An error status, a 200 that says it did not succeed, and a 200 whose JSON is cut off must
    // all count as a failed fetch.
    const std::vector<Case> cases = {
        {"not found", 404, "{}"},
        {"succeed false", 200, R"({"succeed":false,"code":7,"codeMsg":"no"})"},
        {"truncated reply", 200, R"({"succeed":true,"data":{"arch)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sdk_test::SdkWorld world;
        RecordingServer srv;
        Archive::HOST_URL = srv.Host();
        auto* client = ZHttpClient::CreateInstance();
        auto* a = Archive::CreateInstance(false);
        int ends = 0;
        srv.SetAnswer(Reply(c.status, c.body));
        vessa::Ref<ZHttpClient> ref(client);
        a->Initialize(
            "u1", kNow, 999,
            [ref](const std::string& url, Fn<const HttpGetSuccessResult&> ok, Fn<const std::string&> fail) {
                ref->Get(url, ok, fail, {}, 5);
            },
            [ref](const std::string& url, const std::string& body, Fn<const HttpPostSuccessResult&> ok,
                  Fn<const std::string&> fail) { ref->Post(url, body, ok, fail, {}, 5); },
            nullptr, [&] { ++ends; });
        a->SetData("k", 1, "v");
        std::optional<CloudArchiveGetKeysResult> keys;
        a->GetKeys([&](const CloudArchiveGetKeysResult& r) { keys = r; }, [](const std::string&) { FAIL(); });
        ASSERT_TRUE(StepUntil([&] { return keys.has_value(); }));
        EXPECT_EQ(keys->KeyVersion.size(), 1u);
        EXPECT_FALSE(a->serverCopyKnown());

        a->UploadSync();  // a new install must not overwrite the cloud copy it has not seen
        // The three fetches are the first one, the one from UploadSync and the one from the timer;
        // the limit of 40 leaves room for the 30 seconds.
        ASSERT_TRUE(StepUntil([&] { return srv.Count() >= 3; }, 40));  // asked again now, and at the 30 s check
        world.world.Step(10);
        size_t posts = 0;
        for (auto& r : srv.Requests()) posts += r.method == "POST";
        EXPECT_EQ(posts, 0u);

        srv.SetAnswer(Reply(200, FetchReply("")));  // the server recovers
        // The next successful fetch sets serverCopyKnown, and then the change made before the
        // failures goes up in the last request.
        ASSERT_TRUE(StepUntil([&] { return a->serverCopyKnown() && ends == 1; }, 40));
        auto reqs = srv.Requests();
        ASSERT_EQ(reqs.back().method, "POST");
        EXPECT_EQ(reqs.back().path, "/api/game_user/sync_game_archive");
        auto body = vessa::json::Value::parse(reqs.back().body);
        EXPECT_EQ(ZJson::FromJson<Archive::CloudArchiveData>(body["archive"].get<std::string>()).Items.at(0).content, "v");
        // No fixture destructor runs here, so the static address is cleared by hand.
        Archive::HOST_URL.clear();
    }
}

TEST_F(ZsdkArchive, ARefusedFetchAlsoLeavesTheLocalCopyInUse) {
    StoreLocal(Doc(5, "slot", "local"));
    // Overrides the address set by the fixture. It must precede Start, which begins the fetch
    // because 50 is later than 5.
    Archive::HOST_URL = harrowdale_test::RefusedUrl("");
    Start(50);
    std::optional<CloudArchiveGetDateResult> got;
    archive->GetData("slot", [&](const CloudArchiveGetDateResult& r) { got = r; }, nullptr);
    ASSERT_TRUE(StepUntil([&] { return got.has_value(); }));
    EXPECT_EQ(got->Content, "local");
    EXPECT_FALSE(archive->serverCopyKnown());
}

TEST_F(ZsdkArchive, AChangeGoesUpAtTheNextThirtySecondCheckAndNothingWithoutOne) {
    // An empty copy of the same age as the server's avoids the fetch, so that every request
    // counted below is an upload.
    StoreLocal(Doc(100, "", ""));
    Start(100);
    w.world.Step(31 * 60);
    EXPECT_EQ(server.Count(), 0u);
    archive->SetData("k", 1, "v");
    EXPECT_TRUE(archive->modifyFlag());
    ASSERT_TRUE(StepUntil([&] { return ends == 1; }, 40));
    ASSERT_EQ(Posts().size(), 1u);
    auto body = vessa::json::Value::parse(Posts()[0].body);
    auto doc = ZJson::FromJson<Archive::CloudArchiveData>(body["archive"].get<std::string>());
    // The version sent beside the archive is that document's own write time.
    EXPECT_EQ(body["version"].get<int64_t>(), doc.WriteTime);
    EXPECT_EQ(doc.Items.at(0).key, "k");
    EXPECT_EQ(begins, 1);
    EXPECT_FALSE(archive->modifyFlag());
    w.world.Step(31 * 60);
    EXPECT_EQ(Posts().size(), 1u);
}

TEST_F(ZsdkArchive, UploadSyncBeginsAtOnceAndEndsOnlyAfterA200Reply) {
    server.SetAnswer([&](const httplib::Request& req, httplib::Response& res) {
        // The GET is held so that begins can be looked at while the comparison is still open; the
        // upload later gets a 503.
        if (req.method == "GET") {
            server.Hold();
            res.set_content(FetchReply(""), "application/json");
        } else {
            res.status = 503;
        }
    });
    Start(10);
    archive->UploadSync();
    EXPECT_EQ(begins, 1);  // before the comparison has ended
    server.Release();
    // No data was changed in this test, so UploadSync uploads even without a pending change, once
    // the comparison has ended.
    ASSERT_TRUE(StepUntil([&] { return Posts().size() == 1; }));
    // The POST is counted when it arrives; the extra steps give its 503 reply time to be handled.
    w.world.Step(30);
    EXPECT_EQ(ends, 0);  // the 503 upload ends silently
    server.SetAnswer(Reply(200, "{}"));
    archive->UploadSync();
    ASSERT_TRUE(StepUntil([&] { return ends == 1; }));
}

TEST_F(ZsdkArchive, AnUnreadableStoredCopyIsReplacedByANewOne) {
    StoreLocal("{not json");
    // The new document gets write time -1, which equals the -1 passed here, so no fetch is needed
    // and GetKeys answers at once.
    Start(-1);
    std::optional<CloudArchiveGetKeysResult> keys;
    archive->GetKeys([&](const CloudArchiveGetKeysResult& r) { keys = r; }, nullptr);
    ASSERT_TRUE(keys.has_value());
    EXPECT_TRUE(keys->KeyVersion.empty());
    EXPECT_EQ(archive->ArchiveData.WriteTime, -1);
    EXPECT_TRUE(w.world.logs().Contains("[ZSDKCloudArchive] 解析存档到 CloudArchiveData 失败，创建新档  error："));
}
