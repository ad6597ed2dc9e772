// The SDK's HTTP client, server time over the ordered address list, address and region lookup,
// remote configuration race and CDN configuration, all against loopback servers.
#include "tests/sdk/SdkFixture.h"

#include "engine/net/WebRequest.h"
#include "sdk/core/DemoSdk.h"
#include "sdk/core/ZHttpClient.h"
#include "tests/support/LoopbackServer.h"

using namespace Ostra;
using harrowdale_test::LoopbackServer;
using harrowdale_test::StepUntil;

namespace {

// Bound to channel Lark in this suite: a backend whose remote configuration answers when told.
class SlowConfigSdk : public DemoSdk {
public:
    // Static, so a test can fire the answer without first casting the backend. It holds one
    // callback: a new request overwrites the one before.
    static inline Fn<const std::string&> pending;
    // Keeps the callback and answers nothing, which leaves the facade's own time limit running
    // until the test decides.
    void RequestRemoteConfig(Fn<const std::string&> complete) override { pending = std::move(complete); }
};

// Tests add their routes, start the server, and then build addresses from its port. The server is
// declared after the world and so is destroyed before it.
struct Http : ::testing::Test {
    sdk_test::SdkWorld w;
    LoopbackServer srv;
    std::string Host() const { return "http://127.0.0.1:" + std::to_string(srv.port()); }
};

}  // namespace

// Registers the class under the name that the channel's binding looks up. The facade finds
// backends by this string, so a changed name would leave the channel without its class.
VESSA_TYPE(SlowConfigSdk, "Ostra.KelbrookSdk")

TEST_F(Http, GetAndPostWithHeadersReportBodyStatusAndHeaders) {
    std::string postType, postBody;
    srv.server.Get("/g", [](const httplib::Request& req, httplib::Response& res) {
        // Joins both request headers into one reply header: "1" and "2" must come back as "12", so
        // a lost or swapped header shows.
        res.set_header("X-Seen", req.get_header_value("X-A") + req.get_header_value("X-B"));
        res.set_content("got", "text/plain");
    });
    srv.server.Post("/p", [&](const httplib::Request& req, httplib::Response& res) {
        postType = req.get_header_value("Content-Type");
        postBody = req.body;
        // A success status other than 200, so the value reported to the callback has to come from
        // the reply.
        res.status = 202;
        res.set_content("posted", "text/plain");
    });
    srv.Start();
    auto* client = ZHttpClient::CreateInstance();
    std::optional<HttpGetSuccessResult> got;
    std::optional<HttpPostSuccessResult> posted;
    HeaderMap h;
    h["X-A"] = "1";
    h["X-B"] = "2";
    client->Get(srv.Url("/g"), [&](const HttpGetSuccessResult& r) { got = r; }, nullptr, h, 5);
    HeaderMap ph;
    ph["Content-Type"] = "application/json";
    // The body holds a non-ASCII key, which shows that the text reaches the server byte for byte.
    client->Post(srv.Url("/p"), "{\"名\":1}", [&](const HttpPostSuccessResult& r) { posted = r; }, nullptr, ph, 5);
    // Both replies arrive while the engine is stepped. The check is fatal because the optionals
    // are dereferenced below, and the strings written by the server's handlers are read only after
    // it.
    ASSERT_TRUE(StepUntil([&] { return got && posted; }));
    EXPECT_EQ(got->Data, "got");
    EXPECT_EQ(got->StatusCode, 200);
    ASSERT_NE(got->Header.Find("X-Seen"), nullptr);
    EXPECT_EQ(*got->Header.Find("X-Seen"), "12");
    EXPECT_EQ(posted->StateCode, 202);
    EXPECT_EQ(posted->Data, "posted");
    EXPECT_EQ(postType, "application/json");
    EXPECT_EQ(postBody, "{\"名\":1}");
}

TEST_F(Http, TimeOutRefusalAndErrorStatusReachOnlyTheFailureCallback) {
    srv.server.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
        // Sleeps 1.3 seconds against the one-second limit given below, so the limit expires first.
        std::this_thread::sleep_for(std::chrono::milliseconds(1300));
        res.set_content("late", "text/plain");
    });
    srv.server.Get("/gone", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
    srv.Start();
    auto* client = ZHttpClient::CreateInstance();
    std::vector<std::string> fails;
    int successes = 0;
    auto ok = [&](const HttpGetSuccessResult&) { ++successes; };
    // Three of the four requests share this callback, so the list must end with exactly three
    // messages.
    auto bad = [&](const std::string& e) { fails.push_back(e); };
    client->Get(srv.Url("/slow"), ok, bad, {}, 1);
    client->Get(harrowdale_test::RefusedUrl(), ok, bad, {}, 5);
    client->Get(srv.Url("/gone"), ok, bad, {}, 5);
    client->Get(srv.Url("/gone"), ok, nullptr, {}, 5);  // an empty callback is skipped
    // Waiting for zero requests in flight matters as well as the count: the request without a
    // failure callback leaves no message, and it must have ended before the counters are judged.
    ASSERT_TRUE(StepUntil([&] { return fails.size() == 3 && vessa::WebRequest::InFlight() == 0; }));
    EXPECT_EQ(successes, 0);
    int timedOut = 0, refused = 0, notFound = 0;
    for (auto& e : fails) {
        // The fragments leave out the first letter so that either capitalisation matches. Each
        // comparison adds 0 or 1, and a total of one per kind shows that no failure was reported
        // as another.
        timedOut += e.find("imed out") != std::string::npos;
        notFound += e.find("404") != std::string::npos;
        refused += e.find("onnect") != std::string::npos;
    }
    EXPECT_EQ(timedOut, 1);
    EXPECT_EQ(notFound, 1);
    EXPECT_EQ(refused, 1);
}

TEST_F(Http, ServerTimeFallsThroughTheAddressListToTheOldServer) {
    int miniHits = 0, appHits = 0;
    srv.server.Get("/mini/api/game_content/server_info", [&](const httplib::Request&, httplib::Response& res) {
        ++miniHits;
        res.set_content("", "text/plain");  // empty body: this address fails
    });
    srv.server.Get("/app/inner/user/server_info", [&](const httplib::Request&, httplib::Response& res) {
        ++appHits;
        res.set_content("{\"code\":0,\"data\":", "application/json");  // malformed: fails, goes on
    });
    srv.server.Get("/old/info", [](const httplib::Request&, httplib::Response& res) {
        // The old server answers in plain text as address, bar, seconds. The fraction is cut from
        // the seconds but kept in milliseconds: 1766736000.75 gives 1766736000 and 1766736000750.
        res.set_content("10.1.2.3|1766736000.75", "text/plain");
    });
    srv.Start();
    // The settings hold base addresses and the lookup appends its own path to each, which is why
    // the routes above are longer than these values.
    SdkSettings::Get().miniGameServer = Host() + "/mini";
    SdkSettings::Get().appServer = Host() + "/app";
    SdkSettings::Get().oldServer = Host() + "/old";
    auto* sdk = OstraSdk::Instance();  // shipped channel: the demo backend, inland build
    std::optional<HttpApi::ServerInfo> info;
    // The failure callback must stay silent while addresses remain: the first two failures are
    // handled inside the lookup and never reach the caller.
    HttpApi::GetServerInfo([&](const HttpApi::ServerInfo& i) { info = i; }, [](const std::string& e) { FAIL() << e; });
    ASSERT_TRUE(StepUntil([&] { return info.has_value(); }));
    EXPECT_EQ(miniHits, 1);
    EXPECT_EQ(appHits, 1);
    EXPECT_EQ(info->serverTimeSeconds, 1766736000);
    EXPECT_EQ(info->serverTimeMillis, 1766736000750);
    EXPECT_EQ(info->clientIp, "10.1.2.3");
    // the address is cached: GetIp answers at once
    std::string ip;
    sdk->GetIp([&](const std::string& s) { ip = s; }, nullptr);
    EXPECT_EQ(ip, "10.1.2.3");
    // GetNTP asks again from the first address
    int64_t secs = 0;
    // Zero serves as the mark for no answer yet. Unlike the client address, the time is not kept,
    // so the first server's count rises to 2.
    sdk->GetNTP([&](int64_t s) { secs = s; }, nullptr);
    ASSERT_TRUE(StepUntil([&] { return secs != 0; }));
    EXPECT_EQ(secs, 1766736000);
    EXPECT_EQ(miniHits, 2);
}

TEST_F(Http, EveryAddressFailingGivesTheLastError) {
    // The three addresses fail in different ways: an error status, a JSON null and an empty body.
    // None of them may end the search early or count as an answer.
    srv.server.Get("/mini/api/game_content/server_info", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
    srv.server.Get("/app/inner/user/server_info", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("null", "application/json");  // no data
    });
    srv.server.Get("/old/info", [](const httplib::Request&, httplib::Response& res) { res.set_content("", "text/plain"); });
    srv.Start();
    SdkSettings::Get().miniGameServer = Host() + "/mini";
    SdkSettings::Get().appServer = Host() + "/app";
    SdkSettings::Get().oldServer = Host() + "/old";
    OstraSdk::Instance();
    std::optional<std::string> error;
    // The caller hears one error, that of the last address tried; its text is the full address
    // followed by a fixed message.
    HttpApi::GetNTP([](int64_t) { FAIL(); }, [&](const std::string& e) { error = e; });
    ASSERT_TRUE(StepUntil([&] { return error.has_value(); }));
    EXPECT_EQ(*error, Host() + "/old/info 域名出错了");
    EXPECT_TRUE(w.world.logs().Contains("TryGetServerInfo code=200, data=null"));
}

TEST_F(Http, EmptyAddressSettingsFailWithoutTraffic) {
    // No address is set and the server is not started, so the failure has to arise without a
    // reply. Its wording is left open; it just must not be empty.
    OstraSdk::Instance();
    std::optional<std::string> error;
    HttpApi::GetNTP([](int64_t) { FAIL(); }, [&](const std::string& e) { error = e; });
    ASSERT_TRUE(StepUntil([&] { return error.has_value(); }));
    EXPECT_FALSE(error->empty());
}

TEST_F(Http, OverseasTimeComesFromTheFirstSiteWithADateHeaderInUtc) {
    // This reply sets no Date header, so although the request succeeds, the lookup has to move on
    // to the second site.
    srv.server.Get("/a", [](const httplib::Request&, httplib::Response& res) { res.set_content("x", "text/html"); });
    srv.server.Get("/b", [](const httplib::Request&, httplib::Response& res) {
        res.set_header("Date", "Sun, 29 Mar 2026 01:30:00 GMT");  // a daylight-saving change night
        res.set_content("y", "text/html");
    });
    srv.Start();
    SdkSettings::Get().channel = AppChannel::IOS_Velk_Sea;  // overseas; its backend class is absent
    SdkSettings::Get().overseasTimeSites = {srv.Url("/a"), srv.Url("/b")};
    // The start throws because the backend class is absent, but the facade remains. The calls
    // below use it without a backend.
    EXPECT_THROW(OstraSdk::Instance(), ConfigurationError);
    // London clocks skip from 01:00 to 02:00 that night, so 01:30 does not exist there as local
    // time. Reading the header through the local zone would shift the result; 1774747800 is 01:30
    // in UTC.
    setenv("TZ", "Europe/London", 1);
    tzset();
    int64_t secs = 0;
    OstraSdk::Instance()->GetNTP([&](int64_t s) { secs = s; }, [](const std::string& e) { FAIL() << e; });
    ASSERT_TRUE(StepUntil([&] { return secs != 0; }));
    // The zone belongs to the whole process, so it is restored, and tzset makes the C library read
    // it again.
    unsetenv("TZ");
    tzset();
    EXPECT_EQ(secs, 1774747800);
    // Zero is a valid time here, which is why an unreadable date gives an empty optional and not
    // 0.
    EXPECT_EQ(HttpApi::ParseHttpDate("Thu, 01 Jan 1970 00:00:00 GMT"), 0);
    EXPECT_EQ(HttpApi::ParseHttpDate("not a date"), std::nullopt);
    // an overseas build asks nothing for the address
    std::optional<std::string> ip;
    OstraSdk::Instance()->GetIp([&](const std::string& s) { ip = s; }, nullptr);
    EXPECT_EQ(ip, "127.0.0.1");
    std::optional<AreaData> area;
    OstraSdk::Instance()->GetArea([&](const AreaData& a) { area = a; }, nullptr);
    // Checked without stepping: an overseas build answers the region at once with a fixed value.
    ASSERT_TRUE(area);
    EXPECT_EQ(area->country, "海外");
    EXPECT_EQ(area->code, 200);
}

TEST_F(Http, RegionLookupReadsTheGeolocationReplyAndFailsOnAMalformedOne) {
    std::string askedIp;
    // Nothing stands before the bar, so the reply carries a time but an empty client address.
    srv.server.Get("/old/info", [](const httplib::Request&, httplib::Response& res) { res.set_content("|1766736000", "text/plain"); });
    srv.server.Get("/geo/json", [&](const httplib::Request& req, httplib::Response& res) {
        askedIp = req.get_param_value("ip");
        // The extra field is unknown to the reader and must be ignored without failing the whole
        // reply.
        res.set_content("{\"country\":\"中国\",\"city\":\"杭州\",\"code\":200,\"desc\":\"ok\",\"extra\":1}", "application/json");
    });
    srv.server.Get("/bad/json", [](const httplib::Request&, httplib::Response& res) { res.set_content("<html>", "text/html"); });
    srv.Start();
    SdkSettings::Get().oldServer = Host() + "/old";
    SdkSettings::Get().geolocationService = Host() + "/geo";
    auto* sdk = OstraSdk::Instance();
    std::optional<AreaData> area;
    sdk->GetArea([&](const AreaData& a) { area = a; }, [](const std::string& e) { FAIL() << e; });
    ASSERT_TRUE(StepUntil([&] { return area.has_value(); }));
    EXPECT_EQ(askedIp, "127.0.0.1");  // the lookup gave an empty address
    EXPECT_EQ(area->country, "中国");
    EXPECT_EQ(area->city, "杭州");
    // The service address is read on each lookup, so changing it after the start is enough to send
    // the next one to the malformed reply.
    SdkSettings::Get().geolocationService = Host() + "/bad";
    std::optional<std::string> error;
    sdk->GetArea([](const AreaData&) { FAIL(); }, [&](const std::string& e) { error = e; });
    ASSERT_TRUE(StepUntil([&] { return error.has_value(); }));
}

TEST_F(Http, RemoteConfigurationRaceCountsOnlyTheFirstAnswer) {
    SdkSettings::Get().channel = AppChannel::Lark;
    auto* sdk = OstraSdk::Instance();
    ASSERT_NE(dynamic_cast<SlowConfigSdk*>(sdk->backend()), nullptr);
    std::vector<std::string> got;
    // The limit of 0.5 seconds lies between 20 and 40 engine steps, as the second half of the test
    // shows, so 60 steps are well past it. After the early answer, the expired limit must not add
    // an empty one.
    sdk->RequestRemoteConfig([&](const std::string& s) { got.push_back(s); }, 0.5f);
    SlowConfigSdk::pending("early");
    w.world.Step(60);
    EXPECT_EQ(got, std::vector<std::string>{"early"});
    got.clear();
    sdk->RequestRemoteConfig([&](const std::string& s) { got.push_back(s); }, 0.5f);
    w.world.Step(20);
    EXPECT_TRUE(got.empty());
    // These steps bring the total to 40 and pass the limit, which answers with an empty string.
    w.world.Step(20);
    EXPECT_EQ(got, std::vector<std::string>{""});
    SlowConfigSdk::pending("late");  // after the time-out: dropped
    EXPECT_EQ(got, std::vector<std::string>{""});
}

TEST_F(Http, CdnConfigurationLoadsAMapOrTheEmptyOneOnFailure) {
    std::string query;
    srv.server.Get("/cdn/config.json", [&](const httplib::Request& req, httplib::Response& res) {
        // The target includes the query, which the path alone would not show; the check below
        // needs the suffix added to the address.
        query = req.target;
        res.set_content("{\"open\":true,\"count\":3,\"name\":\"x\"}", "application/json");
    });
    srv.Start();
    auto* sdk = OstraSdk::Instance();
    std::optional<ZJsonObject> result, failed;
    // The optional is filled inside the callback, even for an empty map, so an answer with no
    // entries can be told from no answer. The second address has no route and therefore fails.
    sdk->LoadCdnConfig(srv.Url("/cdn/config.json"), [&](const auto& m) { result = ZJsonObject{}; for (auto& [k, v] : m) (*result)[k] = v; }, 5);
    sdk->LoadCdnConfig(srv.Url("/cdn/missing.json"), [&](const auto& m) { failed = ZJsonObject{}; for (auto& [k, v] : m) (*failed)[k] = v; }, 5);
    ASSERT_TRUE(StepUntil([&] { return result && failed; }));
    EXPECT_EQ(result->ToJson(), "{\"open\":true,\"count\":3,\"name\":\"x\"}");
    EXPECT_TRUE(failed->empty());
    EXPECT_TRUE(w.world.logs().Contains("[OSTRA_VESSA] load config done"));
    EXPECT_TRUE(w.world.logs().Contains("[OSTRA_VESSA] load config error"));
    // Searching backwards from position 0 tests for a prefix. What follows "?=" is left open.
    EXPECT_EQ(query.rfind("/cdn/config.json?=", 0), 0u);
    std::string url = sdk->GetUrl("http://h/a?b=1");
    EXPECT_EQ(url.rfind("http://h/a?b=1?=", 0), 0u);
}
