/*
 * Sends WebRequests to an HTTP server owned by the fixture and checks results, headers, errors and
 * when callbacks run. Each test adds its routes to srv.server, calls Start, builds requests from
 * srv.Url and sends them. Send returns before the answer arrives, so a test waits in StepUntil for
 * the callback to change a local variable, and reads the results after that.
 */
#include <gtest/gtest.h>

#include "engine/net/WebRequest.h"
#include "engine/testing/World.h"
#include "tests/support/LoopbackServer.h"

using harrowdale_test::LoopbackServer;
using harrowdale_test::StepUntil;
using vessa::WebRequest;

namespace {
// srv is declared after world, so it is destroyed first.
struct Net : ::testing::Test {
    vessa::testing::World world;
    LoopbackServer srv;
};
}  // namespace

TEST_F(Net, GetWithHeadersReportsBodyStatusAndResponseHeadersOnALaterFrame) {
    srv.server.Get("/hello", [](const httplib::Request& req, httplib::Response& res) {
        // Sends one request header back as a response header and the other in the body, which
        // shows that both arrived.
        res.set_header("X-Echo", req.get_header_value("X-Token"));
        res.set_header("Date", "Sat, 26 Dec 2026 08:00:00 GMT");
        res.set_content("hi " + req.get_header_value("X-Second"), "text/plain");
    });
    srv.Start();
    auto r = WebRequest::Get(srv.Url("/hello"));
    r->SetRequestHeader("X-Token", "abc");
    r->SetRequestHeader("X-Second", "two");
    int calls = 0;
    r->Send([&](WebRequest&) { ++calls; });
    EXPECT_EQ(calls, 0);  // never inside Send
    ASSERT_TRUE(StepUntil([&] { return calls > 0; }));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(r->result(), WebRequest::Result::Success);
    EXPECT_EQ(r->responseCode(), 200);
    EXPECT_EQ(r->text(), "hi two");
    // Header names are looked up without regard to case: the server sent X-Echo.
    EXPECT_EQ(r->GetResponseHeader("x-echo"), "abc");
    EXPECT_EQ(r->GetResponseHeader("date"), "Sat, 26 Dec 2026 08:00:00 GMT");
    EXPECT_EQ(r->error(), "");
}

TEST_F(Net, PostSendsRawBodyAndContentTypeHeader) {
    // The handler fills these before it answers, so they are read after the callback has run.
    std::string gotBody, gotType;
    srv.server.Post("/p", [&](const httplib::Request& req, httplib::Response& res) {
        gotBody = req.body;
        gotType = req.get_header_value("Content-Type");
        res.status = 201;
        res.set_content("ok", "text/plain");
    });
    srv.Start();
    auto r = WebRequest::Post(srv.Url("/p"), "");
    // Replaces the empty body given to Post; the accented letter shows that bytes outside ASCII
    // arrive unchanged.
    r->SetRawBody("{\"a\":\"é\"}");
    r->SetRequestHeader("Content-Type", "application/json");
    bool done = false;
    r->Send([&](WebRequest&) { done = true; });
    ASSERT_TRUE(StepUntil([&] { return done; }));
    EXPECT_EQ(r->result(), WebRequest::Result::Success);
    EXPECT_EQ(r->responseCode(), 201);
    EXPECT_EQ(gotBody, "{\"a\":\"é\"}");
    EXPECT_EQ(gotType, "application/json");
}

TEST_F(Net, StatusFromFourHundredIsAProtocolErrorAndRefusalAConnectionError) {
    srv.server.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
        res.status = 404;
        res.set_content("nope", "text/plain");
    });
    srv.Start();
    auto notFound = WebRequest::Get(srv.Url("/missing"));
    auto refused = WebRequest::Get(harrowdale_test::RefusedUrl());
    std::vector<std::string> order;
    notFound->Send([&](WebRequest&) { order.push_back("404"); });
    refused->Send([&](WebRequest&) { order.push_back("refused"); });
    ASSERT_TRUE(StepUntil([&] { return order.size() == 2; }));
    EXPECT_EQ(notFound->result(), WebRequest::Result::ProtocolError);
    EXPECT_EQ(notFound->responseCode(), 404);
    EXPECT_NE(notFound->error().find("404"), std::string::npos);
    EXPECT_EQ(refused->result(), WebRequest::Result::ConnectionError);
    // No server answered, so there is no status to report and the code stays 0.
    EXPECT_EQ(refused->responseCode(), 0);
    EXPECT_FALSE(refused->error().empty());
}

TEST_F(Net, TimeOutEndsTheRequestAsAConnectionError) {
    srv.server.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
        // Longer than the one-second timeout set below, so the limit passes before the answer.
        std::this_thread::sleep_for(std::chrono::milliseconds(1300));
        res.set_content("late", "text/plain");
    });
    srv.Start();
    auto r = WebRequest::Get(srv.Url("/slow"));
    r->SetTimeout(1);
    bool done = false;
    r->Send([&](WebRequest&) { done = true; });
    ASSERT_TRUE(StepUntil([&] { return done; }, 10));
    EXPECT_EQ(r->result(), WebRequest::Result::ConnectionError);
    // Leaves out the first letter so that both Timed out and timed out match.
    EXPECT_NE(r->error().find("imed out"), std::string::npos) << r->error();
}

TEST_F(Net, ResetDropsTransfersWithoutCallbacks) {
    srv.server.Get("/x", [](const httplib::Request&, httplib::Response& res) { res.set_content("x", "text/plain"); });
    srv.Start();
    auto r = WebRequest::Get(srv.Url("/x"));
    bool called = false;
    r->Send([&](WebRequest&) { called = true; });
    vessa::Engine::Reset();
    EXPECT_EQ(WebRequest::InFlight(), 0u);
    // Gives a leftover callback frames to run in; without them called could be false even if the
    // reset had kept the transfer.
    world.Step(3);
    EXPECT_FALSE(called);
}
