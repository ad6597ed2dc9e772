/*
 * Exercises the entity registry and the worlds built on it. Entities register through an operation
 * handle, are then found by id, tag or exact type, and drop out of these groupings when the handle
 * is released. A world is itself registered this way and owns systems, which get event bus
 * messages from creation on but tick only between StartRunning and Stop. The systems write to one
 * shared list, so the tests can compare the order of calls across systems.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/testing/World.h"
#include "framework/entity/World.h"
#include "framework/event/EventKit.h"

using namespace BrindleEntitySystem;

namespace {

class Thing : public IEntity {
public:
    EntityOperationHandle handle;
    void SetEntityOperation(EntityOperationHandle h) override { handle = std::move(h); }
    // Generate runs on a copy of the handle. The new registration comes back through
    // SetEntityOperation, which overwrites the member, so the call must not be running on that
    // same member.
    void Register(std::vector<std::string> tags = {}) { EntityOperationHandle(handle).Generate(*this, tags); }
};
// Adds nothing but a distinct type, to show that a lookup for Thing does not find derived
// entities.
class SubThing : public Thing {};
// Never registered; it serves only as the wrong type in the cast checks.
class Other : public IEntity {
public:
    void SetEntityOperation(EntityOperationHandle) override {}
};

// Shared by all systems and not reset between tests, so a test has to clear it before relying on
// its contents.
std::vector<std::string> ticks;
struct Ping {};

class FirstSystem : public BaseSystem {
public:
    int pings = 0;
    void OnUpdate() override { ticks.push_back("first.update"); }
    void OnFixedUpdate() override { ticks.push_back("first.fixed"); }
    // The handler captures this, so the subscription must end before the system does. The world
    // test publishes once more after destruction to exercise that.
    std::vector<BrindleEvent::ProxyPtr> eventProxies() override {
        return {BrindleEvent::Proxy<Ping>([this](const Ping&) { ++pings; })};
    }
    void OnDestroy() override {
        ticks.push_back("first.destroy");
        BaseSystem::OnDestroy();
    }
};
class SecondSystem : public BaseSystem {
public:
    void OnUpdate() override { ticks.push_back("second.update"); }
    void OnDestroy() override {
        ticks.push_back("second.destroy");
        BaseSystem::OnDestroy();
    }
};
class TestWorld : public World {
public:
    // The order of this list is the order in which the systems are updated and later destroyed.
    std::vector<std::unique_ptr<ISystem>> InjectSystems() override {
        std::vector<std::unique_ptr<ISystem>> out;
        out.push_back(std::make_unique<FirstSystem>());
        out.push_back(std::make_unique<SecondSystem>());
        return out;
    }
};
// Never added to a world, so looking it up has to fail.
class Unowned : public BaseSystem {};
class EmptyWorld : public World {
public:
    std::vector<std::unique_ptr<ISystem>> InjectSystems() override { return {}; }
};

}  // namespace

TEST(ESContext, RegistersByTagAndTypeAndReleasesOnce) {
    vessa::testing::World world;
    std::vector<int64_t> removed;
    // The callback writes to a local vector by reference, so it is removed by its token before the
    // test ends.
    int token = ESContext::OnEntityRemoved.Add([&](int64_t id) { removed.push_back(id); });
    Thing a, b;
    a.Register({"red", "big"});
    b.Register();
    EXPECT_EQ(a.handle.EntityID, 1);
    EXPECT_EQ(b.handle.EntityID, 2);
    auto& impl = ESContextImpl::Impl();
    EXPECT_EQ(impl.GetEntities("red").Codes(), (std::vector<int64_t>{1}));
    EXPECT_EQ(impl.GetEntities("big").Codes(), (std::vector<int64_t>{1}));
    EXPECT_EQ(impl.GetEntities<Thing>().Codes(), (std::vector<int64_t>{1, 2}));
    EXPECT_EQ(&ESContext::GetFirstEntityAs<Thing>(), &a);

    // Registering again while registered fails; after Release it takes a new id.
    try {
        a.Register();
        FAIL();
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "operation 已被注册，请勿重复注册！如需重新注册请先使用Release进行释放");
    }
    a.handle.Release();
    a.handle.Release();  // nothing the second time
    // Two releases, one notification.
    EXPECT_EQ(removed, (std::vector<int64_t>{1}));
    EXPECT_FALSE(a.handle.IsValid());
    EXPECT_EQ(impl.GetEntities("red").Count(), 0u);
    EXPECT_EQ(impl.GetEntities<Thing>().Codes(), (std::vector<int64_t>{2}));
    Thing c;
    c.Register();
    // The id is 3: the rejected second registration of a used none up, and the released id 1 is
    // not given out again.
    EXPECT_EQ(c.handle.EntityID, 3);
    EXPECT_EQ(&ESContext::GetFirstEntityAs<Thing>(), &c);  // took the vacated first slot
    a.Register();
    EXPECT_EQ(a.handle.EntityID, 4);
    ESContext::OnEntityRemoved.Remove(token);

    EXPECT_THROW(ESContext::GetEntity(99), Brindle::KeyNotFoundException);
    // Id 2 is b, which exists but is a Thing. The plain form throws on the mismatch and the
    // OrDefault form answers null.
    EXPECT_THROW(impl.GetEntityAs<Other>(2), Brindle::InvalidCastException);
    EXPECT_EQ(impl.GetEntityOrDefaultAs<Other>(2), nullptr);
}

TEST(ESContext, FirstOfATypeIsExact) {
    vessa::testing::World world;
    SubThing sub;
    sub.Register();
    try {
        ESContext::GetFirstEntityAs<Thing>();
        FAIL();
    } catch (const std::exception& e) {
        std::string expected = "无有效匹配项！ Alias：" + Brindle::FullTypeName<Thing>();
        EXPECT_EQ(e.what(), expected);
    }
    EXPECT_EQ(ESContext::FindFirstEntityAs<Thing>(), nullptr) << "the finding form answers an empty grouping with null";
    EXPECT_EQ(&ESContext::GetFirstEntityAs<SubThing>(), &sub);
    EXPECT_EQ(ESContext::FindFirstEntityAs<SubThing>(), &sub);
    // Changing a grouping while enumerating it fails.
    Thing x, y;
    x.Register({"t"});
    y.Register({"t"});
    Thing z;
    // The callback registers z under the tag being walked, which would grow the grouping in the
    // middle of its own enumeration.
    EXPECT_THROW(ESContextImpl::Impl().GetEntities("t").ForEach([&](IEntity&) { z.Register({"t"}); }),
                 Brindle::InvalidOperationException);
}

TEST(World, SystemsAwakenReceiveMessagesAndTickOnlyWhileRunning) {
    vessa::testing::World world;
    ticks.clear();
    auto& w = ESContext::CreateWorld<TestWorld>(false);
    EXPECT_EQ(w.figment().name(), "TestWorld");
    EXPECT_FALSE(w.figment().keptAcrossScenes());
    EXPECT_TRUE(w.entityOperation().IsValid());
    BrindleEvent::EventKit::Publish(Ping{});
    EXPECT_EQ(w.GetSystem<FirstSystem>().pings, 1);  // subscribed though not running
    world.Step();
    EXPECT_TRUE(ticks.empty());

    w.StartRunning();
    vessa::Engine::SetFrameDelta(0.02f);  // one physics step per frame
    world.Step();
    // The physics step comes before the updates. SecondSystem has no OnFixedUpdate of its own, so
    // it adds a single entry.
    EXPECT_EQ(ticks, (std::vector<std::string>{"first.fixed", "first.update", "second.update"}));
    w.Stop();
    ticks.clear();
    world.Step();
    EXPECT_TRUE(ticks.empty());

    try {
        w.GetSystem<Unowned>();
        FAIL();
    } catch (const std::exception& e) {
        EXPECT_EQ(e.what(), "找不到System:" + Brindle::FullTypeName<Unowned>());
    }
    // A world takes one system per type, and InjectSystems has already supplied a SecondSystem.
    EXPECT_THROW(w.RegisterSystem(std::make_unique<SecondSystem>()), Brindle::DuplicateKeyException);

    // A copy, taken while the world is alive. After DestroyWorld and the next step the reference w
    // must not be used, but the handle can still be asked whether it is valid.
    auto handle = w.entityOperation();
    w.DestroyWorld();
    world.Step();
    EXPECT_FALSE(handle.IsValid());
    // The list was cleared after Stop, so only the destroy notes are in it, in injection order and
    // not reversed.
    EXPECT_EQ(ticks, (std::vector<std::string>{"first.destroy", "second.destroy"}));
    BrindleEvent::EventKit::Publish(Ping{});  // released: nobody left to count it

    auto& empty = ESContext::CreateWorld<EmptyWorld>(true);
    EXPECT_EQ(empty.SystemCount(), 0u);
    world.Step();
}
