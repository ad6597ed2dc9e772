/*
 * Exercises the bridge to the Android host against a fake one: calls go out through
 * AndroidJavaClass and the activity object to scripted handlers, which record them, and replies
 * come back as messages to named figments. Results are typed, and failures surface as
 * HostException.
 */
#include <gtest/gtest.h>

#include "engine/core/Figment.h"
#include "engine/host/FakeHost.h"
#include "engine/testing/World.h"

namespace {
struct Receiver : vessa::Behaviour {
    std::vector<std::string> got;
    void OnReply(const std::string& text) { got.push_back(text); }
};
struct Other : vessa::Behaviour {};
// The host is installed globally, so the destructor removes it before the next test.
struct HostBridge : ::testing::Test {
    vessa::testing::World world;
    std::shared_ptr<vessa::FakeHost> host = vessa::FakeHost::Install();
    ~HostBridge() override { vessa::HostPlatform::Install(nullptr); }
};
}  // namespace

TEST_F(HostBridge, CallsReachTheActivityWithTheirArgumentsAndTypedResults) {
    // The handler reads its first argument with at(0), which throws if a call passes none.
    host->activity().OnVoid("track", nullptr).On("getName", [](const vessa::HostArgs& a) {
        return vessa::HostValue(std::string("n:") + std::get<std::string>(a.at(0)));
    });
    host->activity().On("isReady", [](const vessa::HostArgs&) { return vessa::HostValue(true); });
    vessa::AndroidJavaClass player(vessa::kHostPlayerClass);
    auto activity = player.GetStaticObject("currentActivity");
    activity.Call("track", "a", "b", "c");
    EXPECT_EQ(activity.CallReturn<std::string>("getName", "x"), "n:x");
    EXPECT_TRUE(activity.CallReturn<bool>("isReady"));
    ASSERT_EQ(host->activity().calls().size(), 3u);
    EXPECT_EQ(host->activity().calls()[0].Text(), "track(a,b,c)");
    EXPECT_EQ(host->activity().calls()[1].Text(), "getName(x)");
}

TEST_F(HostBridge, HostErrorsReachTheCallerAsExceptions) {
    host->activity().On("boom", [](const vessa::HostArgs&) -> vessa::HostValue {
        throw vessa::HostException("java.lang.IllegalStateException: boom");
    });
    EXPECT_THROW(vessa::AndroidJavaClass("com.nowhere.Missing"), vessa::HostException);
    auto activity = vessa::AndroidJavaClass(vessa::kHostPlayerClass).GetStaticObject("currentActivity");
    EXPECT_THROW(activity.Call("absent"), vessa::HostException);
    EXPECT_THROW(activity.Call("boom"), vessa::HostException);
    EXPECT_THROW(activity.CallReturn<bool>("absent"), vessa::HostException);
    host->activity().On("text", [](const vessa::HostArgs&) { return vessa::HostValue(std::string("t")); });
    // The handler's string is not converted to bool; asking for the wrong type throws.
    EXPECT_THROW(activity.CallReturn<bool>("text"), vessa::HostException);  // wrong result type
}

TEST_F(HostBridge, ReplyReachesTheNamedObjectInALaterFrame) {
    // Ties the message name to a member function of one component type.
    vessa::HostMessages::Register<Receiver>("OnReply", &Receiver::OnReply);
    auto& f = world.Spawn("(callback)");
    // A component without the handler comes first, so delivery has to look past it.
    f.AddComponent<Other>();
    auto& r = f.AddComponent<Receiver>();
    host->Reply("(callback)", "OnReply", "{\"state\":\"true\"}");
    host->Reply("(nobody)", "OnReply", "lost");
    // Reply only queues the message; the handler runs inside the next Step.
    EXPECT_TRUE(r.got.empty());
    world.Step();
    ASSERT_EQ(r.got.size(), 1u);
    EXPECT_EQ(r.got[0], "{\"state\":\"true\"}");
    // A message for a missing object is logged with its name and does not stop the other one.
    EXPECT_TRUE(world.logs().Contains("(nobody)", vessa::LogLevel::Warning));
}
