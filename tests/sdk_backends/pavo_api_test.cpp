// The user API development client against a loopback user server: login first, the identity on
// every request, replies and failures, and secrets kept out of the log.
#include "tests/sdk_backends/BackendsFixture.h"

#include <optional>
#include <regex>

#include "engine/storage/Storage.h"
#include "sdk/backends/pavo/PavoApiDevelopment.h"
#include "sdk/backends/pavo/PavoSetting.h"

using namespace Ostra;
using backends_test::RecordingServer;
using backends_test::Reply;
using harrowdale_test::StepUntil;

namespace {

const std::string kLoginPath = "/pavo/pavo_user/login/platform_login";
// The ids 77 and 9 and the token come back in the identity of later request bodies. Note that
// account_id sits beside "user", not inside it.
const std::string kLoginOk =
    R"({"ret":"ok","data":{"open_id":"o1","user":{"last_login_time":5,"user_id":77,"name":"n","token":"tok-SECRET-1"},"account_id":9,"account_info":{}}})";

struct Score {
    int32_t best = 0;
};

// Server address, password and client instance are static state shared by the whole process. The
// constructor sets the first two before making a fresh instance, so that no test starts with the
// login of an earlier one, and the destructor undoes all three.
struct PavoApi : ::testing::Test {
    sdk_test::SdkWorld w;
    RecordingServer server;
    PavoApiDevelopment* api = nullptr;

    PavoApi() {
        PavoSetting::DevelopmentServer = server.Host();
        PavoApiDevelopment::DevelopmentPassword = "pw-SECRET-2";
        PavoApiDevelopment::ResetInstance();
        api = PavoApiDevelopment::Instance();
    }
    ~PavoApi() override {
        PavoApiDevelopment::ResetInstance();
        PavoApiDevelopment::DevelopmentPassword.clear();
        PavoSetting::Reset();
    }
    // Answers the login with `login` and every other route with `other`.
    void Answer(RecordingServer::Answer login, RecordingServer::Answer other) {
        // Both answers are captured by value because the handler goes on being called after Answer
        // has returned.
        server.SetAnswer([login, other](const httplib::Request& req, httplib::Response& res) {
            (req.path == kLoginPath ? login : other)(req, res);
        });
    }
    // Searches only the lines logged so far, so it belongs at the end of a test.
    void ExpectNoSecretsLogged() {
        for (auto& l : w.world.logs().Lines()) {
            EXPECT_EQ(l.text.find("tok-SECRET-1"), std::string::npos) << l.text;
            EXPECT_EQ(l.text.find("pw-SECRET-2"), std::string::npos) << l.text;
        }
    }
};

}  // namespace

VESSA_FIELDS(Score, (best))

TEST_F(PavoApi, TheFirstRequestLogsInAndThenCarriesTheIdentity) {
    Answer(Reply(200, kLoginOk), Reply(200, R"({"best":12})"));
    std::optional<PavoApiResponse<>> first, second;
    api->PavoApi_User("rank/get", {{"level", 3}}, [&](const PavoApiResponse<>& r) { first = r; }, nullptr);
    ASSERT_TRUE(StepUntil([&] { return first.has_value(); }));
    // Sent only after the first reply, so the login is known by then and the total is one login
    // plus two requests.
    api->PavoApi_User("/rank/get", {{"level", 4}}, [&](const PavoApiResponse<>& r) { second = r; }, nullptr);
    ASSERT_TRUE(StepUntil([&] { return second.has_value(); }));

    auto reqs = server.Requests();
    ASSERT_EQ(reqs.size(), 3u);  // one login only
    EXPECT_EQ(reqs[0].path, kLoginPath);
    auto login = vessa::json::Value::parse(reqs[0].body);
    EXPECT_EQ(login["channel_id"], 20);
    EXPECT_EQ(login["data"]["plug"], 1);
    EXPECT_EQ(login["data"]["info"]["password"], "pw-SECRET-2");
    std::string user = login["data"]["info"]["username"];
    // The pattern fixes only the count of the trailing digits; the full name is then compared with
    // the one kept in the preferences.
    EXPECT_TRUE(std::regex_match(user, std::regex("test_dev_device-0001_[0-9]{14}"))) << user;
    EXPECT_EQ(vessa::PlayerPrefs::GetString("PavoApi_UserName"), user);

    EXPECT_EQ(reqs[1].path, "/pavo/pavo_user/rank/get");
    EXPECT_EQ(reqs[2].path, reqs[1].path);  // with or without the leading slash
    // Compared as text, so the order of the fields counts as well as their values.
    EXPECT_EQ(reqs[1].body,
              R"({"channel_id":20,"user_id":77,"user_token":"tok-SECRET-1","account_id":9,"data":{"level":3}})");
    EXPECT_TRUE(first->IsSuccess());
    EXPECT_EQ(first->ToResponse<Score>().Body->best, 12);
    EXPECT_EQ(api->user_id, 77);
    EXPECT_EQ(api->account_id, 9);
    EXPECT_TRUE(w.world.logs().Contains("<color=#50d67c>[Pavo API] 登录成功:"));
    EXPECT_TRUE(w.world.logs().Contains("<color=#26b2f3>[Pavo API] 请求:"));
    EXPECT_TRUE(w.world.logs().Contains("\"requeset\":{\"url\":"));
    ExpectNoSecretsLogged();
}

TEST_F(PavoApi, AFailedLoginFailsTheRequestWaitingOnIt) {
    struct Case {
        const char* name;
        RecordingServer::Answer login;
        std::string failPrefix;
    };
    // These fail at different points: 500 is an error status, 204 completes without being 200, the
    // third is well formed with ret "ok" but has no usable token, and the last breaks off inside
    // "user".
    const std::vector<Case> cases = {
        {"server error", Reply(500, "boom"), "登录失败 "},
        {"completed non-200", Reply(204, ""), "登录失败 state code:204"},
        {"empty token", Reply(200, R"({"ret":"ok","data":{"user":{"user_id":1,"token":""}}})"), "登录失败 "},
        {"truncated reply", Reply(200, R"({"ret":"ok","data":{"us)"), "登录失败 "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.SetAnswer(c.login);
        size_t before = server.Count();
        std::vector<std::string> fails;
        bool answered = false;
        api->PavoApi_User("x", vessa::json::Value::object(), [&](const PavoApiResponse<>&) { answered = true; },
                          [&](const std::string& e) { fails.push_back(e); });
        ASSERT_TRUE(StepUntil([&] { return !fails.empty(); }));
        // The extra steps leave time for a late success or a second failure call to show up.
        w.world.Step(20);
        EXPECT_FALSE(answered);
        ASSERT_EQ(fails.size(), 1u);
        // rfind with position 0 can match only at the start, so a result of 0 means "begins with".
        EXPECT_EQ(fails[0].rfind(c.failPrefix, 0), 0u) << fails[0];
        EXPECT_EQ(server.Count(), before + 1);  // the login only, asked once
        // With no token kept, the next case logs in again, which its count of before + 1 relies
        // on.
        EXPECT_TRUE(api->user_token.empty());
    }
    ExpectNoSecretsLogged();
}

TEST_F(PavoApi, ALoginThatCannotConnectFailsTheRequest) {
    // The address is changed after the client was created, so the test relies on it being read at
    // request time.
    PavoSetting::DevelopmentServer = harrowdale_test::RefusedUrl("");
    std::optional<std::string> fail;
    api->PavoApi_User("x", vessa::json::Value::object(), nullptr, [&](const std::string& e) { fail = e; });
    ASSERT_TRUE(StepUntil([&] { return fail.has_value(); }));
    EXPECT_EQ(fail->rfind("登录失败 ", 0), 0u);
}

TEST_F(PavoApi, RepliesBelow400ReachSuccessAndErrorStatusesReachFail) {
    Answer(Reply(200, kLoginOk), Reply(204, ""));
    std::optional<PavoApiResponse<>> r;
    api->PavoApi_User("a", vessa::json::Value::object(), [&](const PavoApiResponse<>& x) { r = x; }, nullptr);
    ASSERT_TRUE(StepUntil([&] { return r.has_value(); }));
    EXPECT_EQ(r->StateCode(), 204);
    // Two limits are at work: the success callback takes this 204 because it is below 400, while
    // IsSuccess is false for it and no Score is built from the empty body.
    EXPECT_FALSE(r->IsSuccess());
    EXPECT_FALSE(r->ToResponse<Score>().Body.has_value());

    Answer(Reply(200, kLoginOk), Reply(404, "missing"));
    std::optional<std::string> fail;
    api->PavoApi_User("a", vessa::json::Value::object(), nullptr, [&](const std::string& e) { fail = e; });
    ASSERT_TRUE(StepUntil([&] { return fail.has_value(); }));
    EXPECT_FALSE(fail->empty());
    // This message has a full-width colon, unlike the request and login messages, and it carries
    // the same text that the fail callback received.
    EXPECT_TRUE(w.world.logs().Contains("<color=#e84033>[Pavo API] 响应失败：" + *fail + "</color>", vessa::LogLevel::Error));
    ExpectNoSecretsLogged();
}
