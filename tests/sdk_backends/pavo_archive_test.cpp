// The server cloud archive against a loopback archive server: reads, change collection, the
// key-by-key sync work, failures, and a slow upload that must be left to finish.
#include "tests/sdk_backends/BackendsFixture.h"

#include <optional>

#include "sdk/backends/pavo/PavoCloudArchive.h"

using namespace Ostra;
using backends_test::RecordingServer;
using backends_test::Reply;
using harrowdale_test::StepUntil;

namespace {

struct PavoArchive : ::testing::Test {
    sdk_test::SdkWorld w;
    RecordingServer server;
    PavoCloudArchive* archive = nullptr;
    int begins = 0, ends = 0;

    PavoArchive() {
        PavoCloudArchive::SERVER_URL = server.Host();
        // The client raises this static to 20 once syncing is under way, so each test puts it back
        // to 5 to get an early first attempt.
        PavoCloudArchive::AUTO_SYNC_TIME = 5;
        archive = PavoCloudArchive::CreateInstance();
    }
    ~PavoArchive() override { PavoCloudArchive::SERVER_URL.clear(); }
    // Kept out of the constructor because one test checks what happens before Initialize.
    void Start() {
        archive->Initialize(42, "secret-token-9", [this] { ++begins; }, [this] { ++ends; });
    }
    vessa::json::Value Body(size_t i) { return vessa::json::Value::parse(server.Requests().at(i).body); }
};

}  // namespace

TEST_F(PavoArchive, RequestsCarryTheAccountAndTheDoubleSlashAddress) {
    Start();
    std::optional<CloudArchiveGetKeysResult> keys;
    server.SetAnswer(Reply(200, R"({"ret":"ok","data":{"keys":[{"key":"a","version":3}],"count":1}})"));
    archive->GetArchiveKeys([&](const CloudArchiveGetKeysResult& r) { keys = r; }, nullptr);
    ASSERT_TRUE(StepUntil([&] { return keys.has_value(); }));
    auto req = server.Requests().at(0);
    EXPECT_EQ(req.method, "POST");
    EXPECT_EQ(req.path, "/pavo_archive//user/archive/req_allkey");
    // The exact text also fixes that a call without arguments still sends an empty data object.
    EXPECT_EQ(req.body, R"({"user_id":42,"user_token":"secret-token-9","data":{}})");
    ASSERT_EQ(keys->KeyVersion.size(), 1u);
    EXPECT_EQ(keys->KeyVersion[0].key, "a");
    EXPECT_EQ(keys->KeyVersion[0].version, 3);
}

TEST_F(PavoArchive, ReadsAnswerOrFailAsTheServerReplies) {
    struct Case {
        const char* name;
        bool keysRoute;  // GetArchiveKeys, else GetArchiveData("slot")
        int status;
        std::string body;
        std::string expected;  // "keys:<n>" | "data:<key>,<version>,<content>" | "fail:<text>"
    };
    // An empty key set may arrive as an object instead of a list and still counts as 0 keys. For a
    // missing entry the server sends version 0 and an empty key, and the result carries the
    // requested "slot" instead. Replies with a bad ret or unreadable JSON fail with the whole body
    // as the text, while a finished 204 fails with its status.
    const std::vector<Case> cases = {
        {"empty key object", true, 200, R"({"ret":"ok","data":{"keys":{},"count":0}})", "keys:0"},
        {"key list", true, 200, R"({"ret":"ok","data":{"keys":[{"key":"a","version":1},{"key":"b","version":2}]}})", "keys:2"},
        {"stored entry", false, 200, R"({"ret":"ok","data":{"version":7,"key":"slot","content":"X"}})", "data:slot,7,X"},
        {"no stored entry", false, 200, R"({"ret":"ok","data":{"version":0,"key":"","content":""}})", "data:slot,0,"},
        {"ret not ok", false, 200, R"({"ret":"bad_token"})", R"(fail:{"ret":"bad_token"})"},
        {"malformed body", true, 200, R"({"ret":"ok","data":{"keys":[)", R"(fail:{"ret":"ok","data":{"keys":[)"},
        {"not an object", true, 200, "[1,2]", "fail:[1,2]"},
        {"completed other status", true, 204, "", "fail:httpStatusError:204"},
    };
    Start();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.SetAnswer(Reply(c.status, c.body));
        std::optional<std::string> got;
        auto fail = [&](const std::string& e) { got = "fail:" + e; };
        if (c.keysRoute)
            archive->GetArchiveKeys([&](const CloudArchiveGetKeysResult& r) { got = "keys:" + std::to_string(r.KeyVersion.size()); }, fail);
        else
            archive->GetArchiveData("slot", [&](const CloudArchiveGetDateResult& r) {
                got = "data:" + r.Key + "," + std::to_string(r.Version) + "," + r.Content;
            }, fail);
        ASSERT_TRUE(StepUntil([&] { return got.has_value(); }));
        EXPECT_EQ(*got, c.expected);
    }
}

TEST_F(PavoArchive, ServerErrorAndRefusedConnectionFailAsAjaxErrors) {
    Start();
    server.SetAnswer(Reply(500, "oops"));
    std::optional<std::string> err;
    archive->GetArchiveData("k", nullptr, [&](const std::string& e) { err = e; });
    ASSERT_TRUE(StepUntil([&] { return err.has_value(); }));
    EXPECT_EQ(err->rfind("ajaxError ", 0), 0u) << *err;

    // Changed after Initialize, so the test relies on the address being read for each request.
    PavoCloudArchive::SERVER_URL = harrowdale_test::RefusedUrl("");
    // Without the reset the error of the 500 would still be there and the wait would end at once.
    err.reset();
    archive->GetArchiveKeys(nullptr, [&](const std::string& e) { err = e; });
    ASSERT_TRUE(StepUntil([&] { return err.has_value(); }));
    EXPECT_EQ(err->rfind("ajaxError ", 0), 0u) << *err;
}

TEST_F(PavoArchive, CallsBeforeInitializeToastAndSendNothing) {
    std::vector<std::string> fails;
    archive->GetArchiveKeys(nullptr, [&](const std::string& e) { fails.push_back(e); });
    archive->GetArchiveData("k", nullptr, [&](const std::string& e) { fails.push_back(e); });
    archive->SetArchiveData("k", 1, "v");
    archive->UploadSyncArchive();
    // At 60 steps a second, 400 steps are about 6.7 seconds, against a first period of 5.
    w.world.Step(400);  // well past the first automatic attempt
    EXPECT_EQ(fails, (std::vector<std::string>{"userUnLogin", "userUnLogin"}));
    // One toast for each of the four calls; the automatic attempt adds none.
    EXPECT_EQ(w.Lines("[OSTRA_VESSA] [BaseSdk] ShowToast text:unlogin,retry after login duration:1.5").size(), 4u);
    EXPECT_EQ(server.Count(), 0u);
    EXPECT_TRUE(archive->Modifies.empty());
}

TEST_F(PavoArchive, PendingKeysGoUpOneByOneUnderOneWorkIdAndOnlyTheLastSaysEnd) {
    Start();
    // Four calls leave three pending keys, since the second change of "a" takes the place of the
    // first. Hence three requests, "do", "do" and "end", with "a" going up as version 2.
    archive->SetArchiveData("a", 1, "first");
    archive->SetArchiveData("b", 1, "B");
    archive->SetArchiveData("a", 2, "second");  // replaces the pending change of "a"
    archive->SetArchiveData("c", 1, "C");
    EXPECT_EQ(server.Count(), 0u);  // changes are only collected
    // No reply is scripted, so the wait succeeds only if the server's default answer counts as
    // success.
    ASSERT_TRUE(StepUntil([&] { return ends == 1; }));  // the first automatic attempt, 5 s in
    ASSERT_EQ(server.Count(), 3u);
    std::vector<std::string> works;
    for (size_t i = 0; i < 3; ++i) {
        auto b = Body(i);
        EXPECT_EQ(server.Requests()[i].path, "/pavo_archive//user/archive/save_64k_work");
        works.push_back(b["data"]["work"].get<std::string>());
        EXPECT_EQ(b["data"]["work_id"], Body(0)["data"]["work_id"]);
    }
    EXPECT_EQ(works, (std::vector<std::string>{"do", "do", "end"}));
    EXPECT_EQ(Body(0)["data"]["key"], "a");
    EXPECT_EQ(Body(0)["data"]["version"], 2);
    EXPECT_EQ(Body(0)["data"]["content"], "second");
    EXPECT_EQ(begins, 1);
    EXPECT_TRUE(archive->Modifies.empty());
    EXPECT_EQ(PavoCloudArchive::AUTO_SYNC_TIME, 20.f);
    std::string id = Body(0)["data"]["work_id"];
    auto sep = id.find('_');
    // Needed before the substr: npos + 1 wraps to 0, and stoi would then read the id from its
    // beginning.
    ASSERT_NE(sep, std::string::npos);
    int rnd = std::stoi(id.substr(sep + 1));
    EXPECT_GE(rnd, 1);
    EXPECT_LE(rnd, 49999);

    // 1300 steps are about 21.7 seconds, just over the 20-second period now in force.
    w.world.Step(1300);  // a whole period without changes uploads nothing
    EXPECT_EQ(server.Count(), 3u);
}

TEST_F(PavoArchive, AChangeDuringAWorkKeepsThePendingChangesForTheNextAttempt) {
    Start();
    archive->SetArchiveData("a", 1, "A");
    archive->UploadSyncArchive();
    // Replaces the version being uploaded, so what the server receives is no longer the pending
    // change.
    archive->SetArchiveData("a", 2, "A2");  // while the work's request is in flight
    // The work may have been released or may merely have stopped, so both count as over. The end
    // callback cannot be waited for here because this work does not raise it.
    ASSERT_TRUE(StepUntil([&] { return archive->syncWork() == nullptr || !archive->syncWork()->IsRunning(); }));
    EXPECT_EQ(ends, 0);
    ASSERT_EQ(archive->Modifies.size(), 1u);
    archive->UploadSyncArchive();
    ASSERT_TRUE(StepUntil([&] { return ends == 1; }));
    // The first upload carried version 1; only this second one has the change made in between.
    EXPECT_EQ(Body(1)["data"]["version"], 2);
    EXPECT_TRUE(archive->Modifies.empty());
}

TEST_F(PavoArchive, AFailedKeyStopsTheWorkAndTheNextAttemptStartsOverThreeSecondsLater) {
    Start();
    archive->SetArchiveData("a", 1, "A");
    archive->SetArchiveData("b", 1, "B");
    archive->SetArchiveData("c", 1, "C");
    // Atomic because the handler runs on a server thread.
    std::atomic<int> n{0};
    server.SetAnswer([&](const httplib::Request&, httplib::Response& res) {
        // The count goes up before the comparison, so the second request, "b", gets the 500 and
        // all later ones succeed.
        res.status = ++n == 2 ? 500 : 200;
        res.set_content("{\"ret\":\"ok\"}", "application/json");
    });
    archive->UploadSyncArchive();
    // The failure moves the counter to 17 of the 20-second period, which leaves 3 seconds until
    // the next attempt.
    ASSERT_TRUE(StepUntil([&] { return archive->CurrentSyncTime >= 17.f; }));
    EXPECT_EQ(server.Count(), 2u);  // "c" was never sent
    // Even "a", which the server accepted, stays pending, because the list is emptied by a work
    // that gets through all its keys. The next attempt therefore sends all three, and the total
    // becomes 2 + 3 = 5.
    EXPECT_EQ(archive->Modifies.size(), 3u);
    EXPECT_EQ(ends, 0);
    ASSERT_TRUE(StepUntil([&] { return ends == 1; }));
    ASSERT_EQ(server.Count(), 5u);
    EXPECT_EQ(Body(2)["data"]["key"], "a");  // started again from the first key
    EXPECT_LE(archive->CurrentSyncTime, 4.f);
}

TEST_F(PavoArchive, ASlowUploadIsLeftToFinishInsteadOfRestartingEveryPeriod) {
    Start();
    server.SetAnswer([&](const httplib::Request&, httplib::Response& res) {
        // Blocks this reply until Release, while the world's own clock goes on.
        server.Hold();
        res.set_content("{\"ret\":\"ok\"}", "application/json");
    });
    archive->SetArchiveData("a", 1, "A");
    archive->UploadSyncArchive();
    ASSERT_TRUE(StepUntil([&] { return server.Count() == 1; }));
    // 3 * 20 * 60 steps are 60 simulated seconds. A work restarted at the end of a period would
    // raise begins and send "a" again.
    for (int i = 0; i < 3 * 20 * 60; ++i) w.world.Step();  // three sync periods go by
    EXPECT_EQ(server.Count(), 1u);
    EXPECT_EQ(begins, 1);
    server.Release();
    ASSERT_TRUE(StepUntil([&] { return ends == 1; }));
    EXPECT_EQ(server.Count(), 1u);
    EXPECT_TRUE(archive->Modifies.empty());
}

TEST_F(PavoArchive, LoggedRequestBodiesMaskTheUserToken) {
    Start();
    archive->GetArchiveKeys(nullptr, nullptr);
    archive->SetArchiveData("a", 1, "A");
    archive->UploadSyncArchive();
    ASSERT_TRUE(StepUntil([&] { return ends == 1; }));
    auto lines = w.Lines("[OSTRA_VESSA] [BaseSdk] HttpPost url:");
    // One line for the key request and one for the single-key upload; both must show the field
    // with its value masked, not left out.
    ASSERT_EQ(lines.size(), 2u);
    for (auto& l : lines) {
        EXPECT_EQ(l.find("secret-token-9"), std::string::npos) << l;
        EXPECT_NE(l.find(R"("user_token":"***")"), std::string::npos) << l;
    }
    // The token is sought in the whole log as well, not just in the HttpPost lines.
    for (auto& l : w.world.logs().Lines()) EXPECT_EQ(l.text.find("secret-token-9"), std::string::npos) << l.text;
}
