/*
 * Pins down how the event bus delivers messages: in which order handlers run, what happens when
 * handlers come and go during a delivery, and when the bus itself is built. An owner offers its
 * handlers as proxies; registering them as a group gives the owner an operation, whose id later
 * serves to release, disable or enable that group. Handlers append to a shared trace, which the
 * tests compare with the expected order. Each test opens a testing World first, so it starts
 * without a bus.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Figment.h"
#include "engine/testing/World.h"
#include "framework/event/EventKit.h"

using namespace BrindleEvent;

namespace {

struct A {
    int value = 0;
};
struct B {};
// The pair lets one object be published under its own type and under its base type.
struct Base {
    virtual ~Base() = default;
};
struct Derived : Base {};

std::vector<std::string> trace;

// An owner with one handler per listed type; each handler notes "<name>" (or "<name>:B").
class Owner : public IEventOperation {
public:
    explicit Owner(std::string name) : name(std::move(name)) {}
    std::string name;
    EventOperation op;
    // Runs after the handler has noted its name, so the owner shows up in the trace even when this
    // throws or publishes again.
    std::function<void(const A&)> onA;  // extra behaviour inside the A handler
    bool handlesB = false;

    EventOperation eventOperation() const override { return op; }
    void SetEventOperation(EventOperation o) override { op = o; }
    std::vector<ProxyPtr> eventProxies() override {
        // The handlers capture this, so an Owner must stay at the same address while it is
        // registered.
        std::vector<ProxyPtr> out{Proxy<A>([this](const A& a) {
            trace.push_back(name);
            if (onA) onA(a);
        })};
        if (handlesB) out.push_back(Proxy<B>([this](const B&) { trace.push_back(name + ":B"); }));
        return out;
    }
    // Works on a copy of op, because the new operation is stored back into op through
    // SetEventOperation during the call.
    void Register() { EventOperation(op).Register(*this); }
    void Release() { EventOperation(op).Release(); }
};

// Clears the trace first, so the result holds only what this one publish caused, nested publishes
// included.
std::vector<std::string> PublishA() {
    trace.clear();
    EventKit::Publish(A{});
    return trace;
}

using V = std::vector<std::string>;

}  // namespace

TEST(EventKit, HandlerOrderReusesTheLastVacatedSlot) {
    struct Case {
        const char* name;
        std::function<void(std::map<std::string, Owner>&)> steps;
        V expected;
    };
    // Vacated slots are reused last out, first in. In the second case Q leaves slot 1 and then R
    // leaves slot 2, so S takes slot 2 and T slot 1, which gives P, T, S. Once every handler has
    // gone the list starts over: plain reuse would give U, T in the last case, but T, U is
    // expected.
    std::vector<Case> cases = {
        {"P,Q,R; -Q; +S", [](auto& o) {
             o.at("P").Register(); o.at("Q").Register(); o.at("R").Register();
             o.at("Q").Release(); o.at("S").Register();
         }, {"P", "S", "R"}},
        {"P,Q,R; -Q,-R; +S,+T", [](auto& o) {
             o.at("P").Register(); o.at("Q").Register(); o.at("R").Register();
             o.at("Q").Release(); o.at("R").Release(); o.at("S").Register(); o.at("T").Register();
         }, {"P", "T", "S"}},
        {"P,Q; -P; +R", [](auto& o) {
             o.at("P").Register(); o.at("Q").Register(); o.at("P").Release(); o.at("R").Register();
         }, {"R", "Q"}},
        {"all released, then T,U start afresh", [](auto& o) {
             o.at("P").Register(); o.at("Q").Register(); o.at("P").Release(); o.at("Q").Release();
             o.at("T").Register(); o.at("U").Register();
         }, {"T", "U"}},
    };
    for (auto& c : cases) {
        // A new World for each case drops the handlers that the previous case left registered.
        vessa::testing::World world;
        std::map<std::string, Owner> owners;
        // All owners are in the map before any of them registers. They are moved in here, and
        // std::map does not move its elements afterwards.
        for (const char* n : {"P", "Q", "R", "S", "T", "U"}) owners.emplace(n, Owner(n));
        c.steps(owners);
        EXPECT_EQ(PublishA(), c.expected) << c.name;
    }
}

TEST(EventKit, OperationIdsCountFromOneAndReRegistrationTakesANewId) {
    vessa::testing::World world;
    Owner p("P"), q("Q");
    p.Register();
    q.Register();
    EXPECT_EQ(p.op.OperationID, 1u);
    EXPECT_EQ(q.op.OperationID, 2u);
    p.Register();  // releases group 1
    // Ids are not reused: the second registration gives up group 1 and takes 3, since Q already
    // holds 2.
    EXPECT_EQ(p.op.OperationID, 3u);
    EXPECT_EQ(EventKit::GetGroup(1), nullptr);
    EXPECT_TRUE(p.op.IsValid());
    EXPECT_EQ(PublishA(), (V{"P", "Q"}));  // P took its old, vacated slot

    // An owner with no proxies uses up no id.
    struct Empty : IEventOperation {
        EventOperation op;
        EventOperation eventOperation() const override { return op; }
        void SetEventOperation(EventOperation o) override { op = o; }
        std::vector<ProxyPtr> eventProxies() override { return {}; }
    } empty;
    EventOperation(empty.op).Register(empty);
    EXPECT_EQ(empty.op.OperationID, 0u);
    Owner r("R");
    r.Register();
    EXPECT_EQ(r.op.OperationID, 4u);
}

TEST(EventKit, NestedPublishCompletesInsideItsHandler) {
    vessa::testing::World world;
    Owner p("P"), q("Q"), r("R");
    p.onA = [](const A&) { EventKit::Publish(B{}); };
    q.handlesB = true;
    p.Register();
    q.Register();
    r.Register();
    // P publishes B from inside its A handler, and Q's B handler runs to the end before Q gets the
    // A that is still being delivered.
    EXPECT_EQ(PublishA(), (V{"P", "Q:B", "Q", "R"}));
}

TEST(EventKit, ChangesDuringADelivery) {
    vessa::testing::World world;
    Owner p("P"), q("Q"), r("R"), late("late");
    // P releases R (not yet reached) and registers a new owner for the type being delivered.
    p.onA = [&](const A&) {
        r.Release();
        late.Register();
    };
    p.Register();
    q.Register();
    r.Register();
    // R is skipped although it was registered when the delivery began, and late is not called
    // although it now sits in R's slot, ahead of Q's. Releases take effect at once, registrations
    // from the next publish.
    EXPECT_EQ(PublishA(), (V{"P", "Q"}));
    // Without this, the next publish would release and register late again in the middle of the
    // check.
    p.onA = nullptr;
    EXPECT_EQ(PublishA(), (V{"P", "Q", "late"}));  // late took R's vacated slot

    // A handler that releases its own owner, and a nested publish of the same type after a change.
    Owner self("self");
    self.onA = [&](const A& a) {
        self.Release();
        // PublishA sends value 0 and the nested message carries 1, so the handler could not
        // publish without end even if it were reached again.
        if (a.value == 0) EventKit::Publish(A{1});
    };
    // With all earlier owners released, self gets the first slot and runs before Q.
    p.Release();
    q.Release();
    late.Release();
    self.Register();
    q.Register();
    EXPECT_EQ(PublishA(), (V{"self", "Q", "Q"}));  // nested: fresh snapshot without self; outer goes on
}

TEST(EventKit, DisableAndEnableByType) {
    vessa::testing::World world;
    Owner p("P");
    p.handlesB = true;
    p.Register();
    // Switches off only this owner's A handler; its B handler still answers below.
    p.op.Disable<A>();
    trace.clear();
    EventKit::Publish(A{});
    EventKit::Publish(B{});
    EXPECT_EQ(trace, (V{"P:B"}));
    p.op.EnableAll();
    trace.clear();
    EventKit::Publish(A{});
    EventKit::Publish(B{});
    EXPECT_EQ(trace, (V{"P", "P:B"}));
    p.op.DisableAll();
    EXPECT_TRUE(PublishA().empty());
    // Released operations and id 0 do nothing.
    p.Release();
    p.Release();
    EventOperation().Release();
    EventOperation().EnableAll();
    // Enabling a released operation must not bring its handlers back.
    p.op.EnableAll();
    EXPECT_TRUE(PublishA().empty());
}

TEST(EventKit, DeliveryMatchesTheExactDeclaredType) {
    vessa::testing::World world;
    int base = 0, derived = 0;
    auto b = EventKitImpl::Instance().Register<const Base*>([&](const Base*) { ++base; });
    auto d = EventKitImpl::Instance().Register<const Derived*>([&](const Derived*) { ++derived; });
    Derived msg;
    // The type given in angle brackets selects the handlers, not the object's run-time type. The
    // same msg reaches only the Derived handler here and only the Base handler when published as
    // const Base*.
    EventKit::Publish<const Derived*>(&msg);
    EXPECT_EQ(base, 0);
    EXPECT_EQ(derived, 1);
    EventKit::Publish<const Base*>(&msg);
    EXPECT_EQ(base, 1);
    EXPECT_EQ(derived, 1);
    d->Release();
    EventKit::Publish<const Derived*>(&msg);
    EXPECT_EQ(derived, 1);

    // A handler made for another type, stored under A by the untyped constructor.
    auto wrong = std::make_shared<EventProxy>(TypeOf<A>(), MakeHandler<B>([](const B&) {}));
    // Registration accepts the mismatch between the stored type and the handler's own type. It
    // comes to light only when an A is delivered.
    EventKit::Register({wrong});
    EXPECT_THROW(EventKit::Publish(A{}), Brindle::InvalidCastException);
}

TEST(EventKit, AFailingHandlerEndsThatDeliveryOnly) {
    vessa::testing::World world;
    Owner p("P"), q("Q"), r("R");
    bool fail = true;
    q.onA = [&](const A&) {
        if (fail) throw std::runtime_error("boom");
    };
    p.Register();
    q.Register();
    r.Register();
    trace.clear();
    EXPECT_THROW(EventKit::Publish(A{}), std::runtime_error);
    // Q notes its name and then throws, so R is never reached. The publish afterwards reaches all
    // three, which shows that the failure unregistered nobody.
    EXPECT_EQ(trace, (V{"P", "Q"}));
    fail = false;
    EXPECT_EQ(PublishA(), (V{"P", "Q", "R"}));
}

TEST(EventKit, TheBusIsBuiltOnFirstUseOnly) {
    vessa::testing::World world;
    EXPECT_FALSE(EventKit::HasInstance());
    // Asked twice because the question itself must not build the bus.
    EXPECT_FALSE(EventKit::HasInstance());
    EventOperation(5).Release();  // does not build it either
    EXPECT_FALSE(EventKit::HasInstance());
    EventKit::Publish(A{});  // builds it, calls nothing
    ASSERT_TRUE(EventKit::HasInstance());
    auto* figment = vessa::Figment::Find("EventKit");
    ASSERT_NE(figment, nullptr);
    EXPECT_TRUE(figment->keptAcrossScenes());
    // Publishing a type nobody listens to still creates its entry, with an empty list of proxies.
    EXPECT_EQ(EventKitImpl::Instance().Collections.count(TypeOf<A>()), 1u);
    EXPECT_TRUE(EventKitImpl::Instance().Handlers.at(TypeOf<A>())->proxies.empty());
}

TEST(EventKit, ABusDestroyedIsRebuiltEmpty) {
    vessa::testing::World world;
    Owner p("P");
    p.Register();
    EXPECT_EQ(PublishA(), (V{"P"}));
    // Destroys the bus by way of its figment while P is still registered. The step that follows
    // lets the destruction take effect before HasInstance is asked.
    vessa::Object::Destroy(vessa::Figment::Find("EventKit"));
    world.Step();
    EXPECT_FALSE(EventKit::HasInstance());
    p.Release();  // no bus: nothing, and none is built
    EXPECT_FALSE(EventKit::HasInstance());
    EXPECT_TRUE(PublishA().empty());  // a new, empty bus
    EXPECT_TRUE(EventKit::HasInstance());
}
