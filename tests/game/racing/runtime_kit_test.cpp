// RuntimeKit's small lookups and transform helpers.
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/SystemClock.h"
#include "engine/testing/World.h"
#include "game/racing/RuntimeKit.h"

using Harrowdale::RuntimeKit;

// Checks RuntimeKit's static helpers, with the engine's reachability, clock or transforms put into
// a known state first where a helper reads them. The helpers are called directly and their results
// compared at once, so no test here has to step the world.
TEST(RuntimeKit, NetworkConnectStateIsTrueOnlyOverALocalAreaNetwork) {
    vessa::testing::World world;
    const std::pair<vessa::NetworkReachability, bool> cases[] = {
        {vessa::NetworkReachability::NotReachable, false},
        {vessa::NetworkReachability::ReachableViaCarrierDataNetwork, false},
        {vessa::NetworkReachability::ReachableViaLocalAreaNetwork, true},
    };
    for (auto [reach, expected] : cases) {
        vessa::Application::SetInternetReachability(reach);
        // The loop runs one check for three cases, so the reachability value is printed to tell
        // which of them failed.
        EXPECT_EQ(RuntimeKit::NetworkConnectState(), expected) << int(reach);
    }
}

TEST(RuntimeKit, TransformStates) {
    vessa::testing::World world;
    auto& parent = world.Spawn("parent");
    parent.transform().SetPosition({100, 0, 0});
    auto& item = world.Spawn("item");
    item.transform().SetLocalPosition({1, 2, 3});
    item.transform().SetLocalScale({4, 4, 4});
    // The item starts with a position and scale far from the defaults, so the reset shows; the
    // call also switches the item off.
    RuntimeKit::InitialTransformState(item.transform());
    EXPECT_EQ(item.transform().localPosition(), vessa::Vector3(0, 0, 0));
    EXPECT_EQ(item.transform().localScale(), vessa::Vector3(1, 1, 1));
    EXPECT_FALSE(item.activeSelf());

    const vessa::Quaternion turn = vessa::Euler({0, 90, 0});
    // The parent stands at x 100, so local 5 means world 105. Changing the parent afterwards while
    // keeping the world position would leave local x at -95.
    RuntimeKit::SetTransformState(item.transform(), {5, 0, 0}, {2, 2, 2}, turn, &parent.transform(), true);
    EXPECT_EQ(item.transform().parent(), &parent.transform());
    EXPECT_EQ(item.transform().localPosition(), vessa::Vector3(5, 0, 0));  // local values, not kept world ones
    EXPECT_NEAR(item.transform().position().x, 105.f, 1e-4f);
    EXPECT_EQ(item.transform().localScale(), vessa::Vector3(2, 2, 2));
    // A quaternion and its negative are the same rotation, hence the absolute value of the dot
    // product.
    EXPECT_NEAR(std::abs(glm::dot(item.transform().localRotation(), turn)), 1.f, 1e-5f);
    EXPECT_TRUE(item.activeSelf());
}

TEST(RuntimeKit, ReflectionTypeByFullNameAndTheCacheFilledOnce) {
    const vessa::reflect::TypeInfo* found = RuntimeKit::ReflectionType("Harrowdale.RotaLocalZ");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(RuntimeKit::ReflectionType("Harrowdale.NoSuchType"), nullptr);
    const vessa::reflect::TypeInfo* cache = nullptr;
    EXPECT_EQ(RuntimeKit::ReflectionTypeRef("Harrowdale.RotaLocalZ", cache), found);
    EXPECT_EQ(cache, found);
    // A filled cache is kept, whatever the name.
    EXPECT_EQ(RuntimeKit::ReflectionTypeRef("Harrowdale.NoSuchType", cache), found);
}

TEST(RuntimeKit, CurrentTimestampCountsLocalWallSeconds) {
    vessa::testing::World world;
    vessa::SystemClock::SetLocalOffset(8 * 3600);
    // The clock is set in milliseconds: the trailing 999 is dropped, not rounded up, and the
    // offset adds 28800 seconds.
    vessa::SystemClock::SetUtcNow(1'800'000'000'999);
    EXPECT_EQ(RuntimeKit::GetCurrentTimestamp(), 1'800'000'000 + 8 * 3600);
}
