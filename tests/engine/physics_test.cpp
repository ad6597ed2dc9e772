#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <fstream>
#include <functional>
#include <sstream>

#include "engine/core/Figment.h"
#include "engine/core/Layers.h"
#include "engine/core/Time.h"
#include "engine/json/Json.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/testing/World.h"

using namespace vessa;

namespace {

// Records trigger messages as "enter:Other" / "exit:Other".
class TriggerProbe : public Behaviour {
public:
    std::vector<std::string> events;
    void OnTriggerEnter(Collider& other) override { events.push_back("enter:" + other.name()); }
    void OnTriggerExit(Collider& other) override { events.push_back("exit:" + other.name()); }
};

// Moves its object along +z each frame, as the spline follower moves a racer.
class Mover : public Behaviour {
public:
    float speed = 30.f;
    void Update() override {
        transform().SetPosition(transform().position() + Vector3(0, 0, speed * Time::deltaTime()));
    }
};

Figment& Box(vessa::testing::World& world, const std::string& name, Vector3 pos, Vector3 size, bool trigger = false) {
    Figment& f = world.Spawn(name);
    f.transform().SetPosition(pos);
    auto& c = f.AddComponent<BoxCollider>();
    c.size = size;
    c.isTrigger = trigger;
    return f;
}

std::vector<std::string> Names(std::span<Collider*> cs) {
    std::vector<std::string> out;
    for (Collider* c : cs) out.push_back(c->name());
    return out;
}

}  // namespace

TEST(PhysicsTrigger, KinematicBodyDrivenThroughTriggerGivesOneEnterAndOneExit) {
    vessa::testing::World world;
    Figment& gate = Box(world, "Gate", {0, 0, 10}, {10, 1, 2}, true);
    auto& gateProbe = gate.AddComponent<TriggerProbe>();

    Figment& racer = Box(world, "Racer", {0, 0, 0}, {2.4f, 3.6f, 6});
    auto& rb = racer.AddComponent<Rigidbody>();
    rb.isKinematic = true;
    rb.useGravity = false;
    auto& racerProbe = racer.AddComponent<TriggerProbe>();
    racer.AddComponent<Mover>();

    world.StepUntil([&] { return racer.transform().position().z > 25; });
    EXPECT_EQ(gateProbe.events, (std::vector<std::string>{"enter:Racer", "exit:Racer"}));
    EXPECT_EQ(racerProbe.events, (std::vector<std::string>{"enter:Gate", "exit:Gate"}));
    EXPECT_EQ(Physics::ActiveTriggerPairs(), 0u);
}

TEST(PhysicsTrigger, PairsNeedATriggerAndABody) {
    vessa::testing::World world;
    // A static trigger touching a static solid: no body, no messages.
    auto& a = Box(world, "StaticTrigger", {0, 0, 0}, {2, 2, 2}, true).AddComponent<TriggerProbe>();
    Box(world, "StaticSolid", {0.5f, 0, 0}, {2, 2, 2});
    // A trigger on a dynamic body resting in a static solid (gravity off): one enter.
    Figment& moving = Box(world, "BodyTrigger", {20, 0, 0}, {2, 2, 2}, true);
    moving.AddComponent<Rigidbody>().useGravity = false;
    auto& b = moving.AddComponent<TriggerProbe>();
    auto& wall = Box(world, "Wall", {20.5f, 0, 0}, {2, 2, 2}).AddComponent<TriggerProbe>();
    // Two solids with bodies: no trigger, no messages.
    Figment& s1 = Box(world, "Solid1", {40, 0, 0}, {2, 2, 2});
    s1.AddComponent<Rigidbody>().isKinematic = true;
    auto& s1p = s1.AddComponent<TriggerProbe>();
    Box(world, "Solid2", {40.5f, 0, 0}, {2, 2, 2}).AddComponent<Rigidbody>().isKinematic = true;
    world.Step(5);
    EXPECT_TRUE(a.events.empty());
    EXPECT_EQ(b.events, (std::vector<std::string>{"enter:Wall"}));
    EXPECT_EQ(wall.events, (std::vector<std::string>{"enter:BodyTrigger"}));
    EXPECT_TRUE(s1p.events.empty());
}

// Whether a collider moves with a body follows the hierarchy as it changes: put under a body, it
// pairs with a static trigger; its body being destroyed makes it static again (no pair), a body
// added to its own object makes it pair once more, and taken out from under it, static again.
TEST(PhysicsTrigger, ACollidersBodyFollowsReparentingAndBodiesComingAndGoing) {
    vessa::testing::World world;
    Box(world, "Gate", {0, 0, 0}, {4, 4, 4}, true);
    Figment& crate = Box(world, "Crate", {0.5f, 0, 0}, {1, 1, 1});
    Figment& carrier = world.Spawn("Carrier");
    carrier.transform().SetPosition({0.5f, 0, 0});
    world.Step(3);
    EXPECT_EQ(Physics::ActiveTriggerPairs(), 0u) << "static crate";
    auto* carried = &carrier.AddComponent<Rigidbody>();
    carried->isKinematic = true;
    world.Step(3);
    EXPECT_EQ(Physics::ActiveTriggerPairs(), 0u) << "a body elsewhere";
    crate.transform().SetParent(&carrier.transform());
    world.Step(3);
    EXPECT_EQ(Physics::ActiveTriggerPairs(), 1u) << "under the carrier's body";
    Object::Destroy(carried);
    world.Step(3);
    EXPECT_EQ(Physics::ActiveTriggerPairs(), 0u) << "the carrier's body destroyed";
    auto& own = crate.AddComponent<Rigidbody>();
    own.isKinematic = true;
    world.Step(3);
    EXPECT_EQ(Physics::ActiveTriggerPairs(), 1u) << "a body of its own";
    Object::Destroy(&own);
    world.Step(3);
    carried = &carrier.AddComponent<Rigidbody>();
    carried->isKinematic = true;
    world.Step(3);
    EXPECT_EQ(Physics::ActiveTriggerPairs(), 1u) << "under the carrier's new body";
    crate.transform().SetParent(nullptr);
    world.Step(3);
    EXPECT_EQ(Physics::ActiveTriggerPairs(), 0u) << "taken out from under it";
    // A root collider that moves while a body comes to its own object and goes again.
    auto& rootBody = crate.AddComponent<Rigidbody>();
    rootBody.isKinematic = true;
    crate.transform().SetPosition({0.6f, 0, 0});
    world.Step(3);
    EXPECT_EQ(Physics::ActiveTriggerPairs(), 1u) << "a root with a body of its own";
    Object::Destroy(&rootBody);
    crate.transform().SetPosition({0.7f, 0, 0});
    world.Step(3);
    EXPECT_EQ(Physics::ActiveTriggerPairs(), 0u) << "a root whose body is gone";
}

TEST(PhysicsTrigger, DisabledOrDeactivatedColliderLeavesWithoutExitAndReentersOnReturn) {
    vessa::testing::World world;
    auto& zone = Box(world, "Zone", {0, 0, 0}, {4, 4, 4}, true).AddComponent<TriggerProbe>();
    Figment& body = Box(world, "Body", {0, 0, 0}, {1, 1, 1});
    body.AddComponent<Rigidbody>().isKinematic = true;
    world.Step(3);
    ASSERT_EQ(zone.events, (std::vector<std::string>{"enter:Body"}));
    body.GetComponent<BoxCollider>()->SetEnabled(false);
    world.Step(3);
    EXPECT_EQ(zone.events.size(), 1u);
    body.GetComponent<BoxCollider>()->SetEnabled(true);
    world.Step(3);
    body.SetActive(false);
    world.Step(3);
    body.SetActive(true);
    world.Step(3);
    EXPECT_EQ(zone.events, (std::vector<std::string>{"enter:Body", "enter:Body", "enter:Body"}));
}

TEST(PhysicsTrigger, DestroyingAColliderInsideAHandlerIsSafe) {
    vessa::testing::World world;
    class Breaker : public Behaviour {
    public:
        void OnTriggerEnter(Collider& other) override { Object::DestroyImmediate(&other.figment()); }
    };
    Box(world, "Zone", {0, 0, 0}, {4, 4, 4}, true).AddComponent<Breaker>();
    for (int i = 0; i < 3; ++i) {
        Figment& b = Box(world, "Piece" + std::to_string(i), {0.1f * i, 0, 0}, {1, 1, 1});
        b.AddComponent<Rigidbody>().isKinematic = true;
        b.AddComponent<TriggerProbe>();
    }
    world.Step(3);
    EXPECT_EQ(Figment::Find("Piece0"), nullptr);
    EXPECT_EQ(Figment::Find("Piece2"), nullptr);
}

TEST(PhysicsQuery, OverlapReportsCreationOrderAndLeavesOutDisabledAndInactive) {
    auto run = [] {
        vessa::testing::World world;
        // Created in an order unrelated to position; some disabled, inactive or masked away.
        std::vector<float> xs = {3, -2, 0, 4, -4, 1, -1, 2};
        for (size_t i = 0; i < xs.size(); ++i)
            Box(world, "C" + std::to_string(i), {xs[i], 0, 0}, {0.5f, 0.5f, 0.5f}, i % 3 == 0);
        Figment::Find("C2")->GetComponent<BoxCollider>()->SetEnabled(false);
        Figment::Find("C5")->SetActive(false);
        Figment::Find("C6")->SetLayer(LayerMask::NameToLayer("Slope"));
        world.Step();
        std::array<Collider*, 10> buffer{};
        int n = Physics::OverlapBoxNonAlloc({0, 0, 0}, {5, 1, 1}, buffer, Identity(),
                                            ~LayerMask::GetMask({"Slope"}));
        auto all = Names(std::span(buffer.data(), n));
        std::array<Collider*, 3> small{};
        int m = Physics::OverlapBoxNonAlloc({0, 0, 0}, {5, 1, 1}, small);
        auto firstThree = Names(std::span(small.data(), m));
        std::vector<Collider*> solids =
            Physics::OverlapBox({0, 0, 0}, {5, 1, 1}, Identity(), LayerMask::Everything, QueryTriggerInteraction::Ignore);
        // A filter leaves colliders out before the buffer fills: the first two it takes, in order.
        Figment::Find("C3")->SetTag("Player");
        Figment::Find("C7")->SetTag("Player");
        Figment::Find("C4")->SetTag("Player");
        std::array<Collider*, 2> two{};
        int k = Physics::OverlapBoxNonAlloc({0, 0, 0}, {5, 1, 1}, two, Identity(), LayerMask::Everything,
                                            QueryTriggerInteraction::UseGlobal,
                                            [](const Collider& c) { return c.figment().CompareTag("Player"); });
        return std::make_tuple(all, firstThree, Names(solids), Names(std::span(two.data(), k)));
    };
    auto [all, firstThree, solids, tagged] = run();
    EXPECT_EQ(all, (std::vector<std::string>{"C0", "C1", "C3", "C4", "C7"}));
    EXPECT_EQ(firstThree, (std::vector<std::string>{"C0", "C1", "C3"}));
    EXPECT_EQ(solids, (std::vector<std::string>{"C1", "C4", "C7"}));  // C6 is a trigger
    EXPECT_EQ(tagged, (std::vector<std::string>{"C3", "C4"}));
    EXPECT_EQ(run(), std::make_tuple(all, firstThree, solids, tagged));
}

// Whatever makes a collider live or not between two queries of one frame reaches the second:
// its own switch, its object's or a parent's activation, its destruction, a collider added.
TEST(PhysicsQuery, EveryChangeOfWhatIsLiveReachesTheNextQuery) {
    struct Case {
        const char* what;
        std::function<void(Figment& box, Figment& parent)> change;
        size_t after;
    };
    const Case cases[] = {
        {"collider disabled", [](Figment& b, Figment&) { b.GetComponent<BoxCollider>()->SetEnabled(false); }, 0},
        {"object deactivated", [](Figment& b, Figment&) { b.SetActive(false); }, 0},
        {"parent deactivated", [](Figment&, Figment& p) { p.SetActive(false); }, 0},
        {"collider destroyed", [](Figment& b, Figment&) { Object::DestroyImmediate(b.GetComponent<BoxCollider>()); }, 0},
        {"object destroyed", [](Figment& b, Figment&) { Object::DestroyImmediate(&b); }, 0},
        {"second collider added", [](Figment& b, Figment&) { b.AddComponent<SphereCollider>().radius = 0.5f; }, 2},
        {"parent deactivated and shown again", [](Figment&, Figment& p) {
             p.SetActive(false);
             (void)Physics::OverlapBox({0, 0, 0}, {0.4f, 0.4f, 0.4f});
             p.SetActive(true);
         }, 1},
        {"collider disabled and enabled again", [](Figment& b, Figment&) {
             b.GetComponent<BoxCollider>()->SetEnabled(false);
             (void)Physics::OverlapBox({0, 0, 0}, {0.4f, 0.4f, 0.4f});
             b.GetComponent<BoxCollider>()->SetEnabled(true);
         }, 1},
    };
    for (const Case& c : cases) {
        vessa::testing::World world;
        Figment& parent = world.Spawn("Parent");
        Figment& box = Box(world, "B", {0, 0, 0}, {1, 1, 1});
        box.transform().SetParent(&parent.transform());
        Box(world, "Far", {0, 0, 30}, {1, 1, 1});
        world.Step();
        ASSERT_EQ(Physics::OverlapBox({0, 0, 0}, {0.4f, 0.4f, 0.4f}).size(), 1u) << c.what;
        c.change(box, parent);
        EXPECT_EQ(Physics::OverlapBox({0, 0, 0}, {0.4f, 0.4f, 0.4f}).size(), c.after) << c.what;
        world.Step();
        EXPECT_EQ(Physics::OverlapBox({0, 0, 0}, {0.4f, 0.4f, 0.4f}).size(), c.after) << c.what << ", after a step";
        EXPECT_EQ(Physics::OverlapBox({0, 0, 30}, {0.4f, 0.4f, 0.4f}).size(), 1u) << c.what;
    }
}

// The ground taken away between steps lets a resting body fall; put back, it holds the next one.
TEST(PhysicsBody, GroundSwitchedOffBetweenStepsStopsHolding) {
    vessa::testing::World world;
    Figment& ground = Box(world, "Ground", {0, -0.5f, 0}, {20, 1, 20});
    Box(world, "Shelf", {0, -0.5f, -40}, {20, 1, 20});
    Figment& crate = Box(world, "Crate", {0, 1, 0}, {1, 1, 1});
    crate.AddComponent<Rigidbody>();
    world.Step(120);
    ASSERT_NEAR(crate.transform().position().y, 0.5f, 0.06f);
    ground.GetComponent<BoxCollider>()->SetEnabled(false);
    world.Step(60);
    EXPECT_LT(crate.transform().position().y, -1.f);
    ground.GetComponent<BoxCollider>()->SetEnabled(true);
    Figment& second = Box(world, "Second", {0, 3, -40}, {1, 1, 1});
    second.AddComponent<Rigidbody>();
    ground.SetActive(false);
    world.Step(120);
    EXPECT_NEAR(second.transform().position().y, 0.5f, 0.06f);  // the shelf holds it
    Figment& third = Box(world, "Third", {0, 3, 0}, {1, 1, 1});
    third.AddComponent<Rigidbody>();
    world.Step(120);
    EXPECT_LT(third.transform().position().y, -1.f);  // the ground is still off
    ground.SetActive(true);
    Figment& fourth = Box(world, "Fourth", {5, 3, 0}, {1, 1, 1});
    fourth.AddComponent<Rigidbody>();
    world.Step(120);
    EXPECT_NEAR(fourth.transform().position().y, 0.5f, 0.06f);
}

// A falling body switched off (itself or its parent) stops where it is and falls on when switched
// on again; one made switched off stays put until it is switched on.
TEST(PhysicsBody, BodiesSwitchedOffAndOnStopAndFallOn) {
    for (bool viaParent : {false, true}) {
        vessa::testing::World world;
        Figment& holder = world.Spawn("Holder");
        Figment& crate = Box(world, "Crate", {0, 50, 0}, {1, 1, 1});
        crate.transform().SetParent(&holder.transform());
        crate.AddComponent<Rigidbody>();
        Figment& pooled = Box(world, "Pooled", {5, 50, 0}, {1, 1, 1});
        pooled.SetActive(false);
        pooled.AddComponent<Rigidbody>();
        Figment& off = viaParent ? holder : crate;
        world.Step(10);
        const float fallen = crate.transform().position().y;
        EXPECT_LT(fallen, 50.f) << viaParent;
        off.SetActive(false);
        world.Step(10);
        EXPECT_EQ(crate.transform().position().y, fallen) << viaParent;
        EXPECT_EQ(pooled.transform().position().y, 50.f) << viaParent;
        off.SetActive(true);
        pooled.SetActive(true);
        world.Step(10);
        EXPECT_LT(crate.transform().position().y, fallen) << viaParent;
        EXPECT_LT(pooled.transform().position().y, 50.f) << viaParent;
    }
}

TEST(PhysicsQuery, OverlapSeesTransformsMovedThisFrameAndRotatedBoxes) {
    vessa::testing::World world;
    Figment& b = Box(world, "B", {0, 0, 0}, {1, 1, 1});
    world.Step();
    b.transform().SetPosition({10, 0, 0});
    EXPECT_EQ(Physics::OverlapBox({0, 0, 0}, {1, 1, 1}).size(), 0u);
    EXPECT_EQ(Physics::OverlapBox({10, 0, 0}, {1, 1, 1}).size(), 1u);
    // A long thin box turned 90 degrees about y reaches along x instead of z.
    EXPECT_EQ(Physics::OverlapBox({10, 0, 4}, {0.2f, 0.2f, 3}, Identity()).size(), 0u);
    EXPECT_EQ(Physics::OverlapBox({14, 0, 0}, {0.2f, 0.2f, 3.8f}, Euler(0, 90, 0)).size(), 1u);
    EXPECT_EQ(Physics::OverlapSphere({12, 0, 0}, 1.6f).size(), 1u);
    EXPECT_EQ(Physics::OverlapSphere({12, 0, 0}, 1.4f).size(), 0u);
}

// Queries between moves in one frame: a collider on a child follows its parent's move, its
// reparenting and a change of its centre; a static collider moved after the step is met there.
TEST(PhysicsQuery, QueriesFollowEveryMoveBetweenThem) {
    vessa::testing::World world;
    Figment& holder = world.Spawn("Holder");
    Figment& b = Box(world, "B", {0, 0, 0}, {1, 1, 1});
    b.transform().SetParent(&holder.transform());
    Figment& other = world.Spawn("Other");
    other.transform().SetPosition({0, 0, 50});
    world.Step();
    auto at = [](Vector3 p) { return Physics::OverlapBox(p, {0.4f, 0.4f, 0.4f}).size(); };
    EXPECT_EQ(at({0, 0, 0}), 1u);
    holder.transform().SetPosition({10, 0, 0});
    EXPECT_EQ(at({0, 0, 0}), 0u);
    EXPECT_EQ(at({10, 0, 0}), 1u);
    holder.transform().SetRotation(Euler(0, 90, 0));
    b.transform().SetLocalPosition({0, 0, 5});  // local +z now points along world +x
    EXPECT_EQ(at({15, 0, 0}), 1u);
    b.GetComponent<BoxCollider>()->center = {0, 3, 0};
    EXPECT_EQ(at({15, 0, 0}), 0u);
    EXPECT_EQ(at({15, 3, 0}), 1u);
    b.transform().SetParent(&other.transform(), false);
    EXPECT_EQ(at({0, 3, 55}), 1u);
    world.Step(2);
    other.transform().SetPosition({0, 0, -50});
    EXPECT_EQ(at({0, 3, -45}), 1u);
    EXPECT_EQ(at({0, 3, 55}), 0u);
}

// A collider's extent follows its own size fields and every scale above it, whether or not
// its object moved: a change made between two queries (or after a step) is met by the next one.
TEST(PhysicsQuery, QueriesFollowSizeAndScaleChangesWithoutAMove) {
    vessa::testing::World world;
    Figment& holder = world.Spawn("Holder");
    Figment& b = Box(world, "B", {0, 0, 0}, {1, 1, 1});
    b.transform().SetParent(&holder.transform());
    Figment& s = world.Spawn("S");
    s.transform().SetPosition({0, 0, 20});
    s.AddComponent<SphereCollider>().radius = 0.5f;
    world.Step();
    auto boxAt = [](float x) { return Physics::OverlapBox({x, 0, 0}, {0.1f, 0.1f, 0.1f}).size(); };
    auto sphereAt = [](float x) { return Physics::OverlapBox({x, 0, 20}, {0.1f, 0.1f, 0.1f}).size(); };
    EXPECT_EQ(boxAt(0.9f), 0u);
    b.GetComponent<BoxCollider>()->size = {2, 1, 1};
    EXPECT_EQ(boxAt(0.9f), 1u);
    EXPECT_EQ(boxAt(1.9f), 0u);
    holder.transform().SetLocalScale({2, 1, 1});  // the parent's scale, the box's own pose untouched
    EXPECT_EQ(boxAt(1.9f), 1u);
    world.Step();
    holder.transform().SetLocalScale({1, 1, 1});
    world.Step();
    EXPECT_EQ(boxAt(1.9f), 0u);
    EXPECT_EQ(boxAt(0.9f), 1u);
    EXPECT_EQ(sphereAt(0.9f), 0u);
    s.GetComponent<SphereCollider>()->radius = 1;
    EXPECT_EQ(sphereAt(0.95f), 1u);
}

// A collider moved each frame keeps its extent, and one scaled or resized as it moves takes the new one.
TEST(PhysicsQuery, AMovingCollidersExtentFollowsScaleAndSizeChanges) {
    struct Case {
        const char* what;
        Vector3 scale, size;
        float reach;  // half the box's extent along x after the change
    };
    const Case cases[] = {
        {"moved only", {1, 1, 1}, {1, 1, 1}, 0.5f},
        {"moved and scaled", {3, 1, 1}, {1, 1, 1}, 1.5f},
        {"moved and resized", {1, 1, 1}, {2, 1, 1}, 1.f},
    };
    for (const Case& c : cases) {
        vessa::testing::World world;
        Figment& b = Box(world, "B", {0, 0, 0}, {1, 1, 1});
        for (int frame = 1; frame <= 3; ++frame) {
            b.transform().SetPosition({0, 0, float(frame)});
            world.Step();
        }
        b.transform().SetPosition({0, 0, 4});
        b.transform().SetLocalScale(c.scale);
        b.GetComponent<BoxCollider>()->size = c.size;
        auto at = [](float x) { return Physics::OverlapBox({x, 0, 4}, {0.05f, 0.05f, 0.05f}).size(); };
        EXPECT_EQ(at(c.reach - 0.1f), 1u) << c.what;
        EXPECT_EQ(at(c.reach + 0.1f), 0u) << c.what;
        world.Step();
        EXPECT_EQ(at(c.reach - 0.1f), 1u) << c.what << ", after a step";
        EXPECT_EQ(at(c.reach + 0.1f), 0u) << c.what << ", after a step";
    }
}

// A collider's centre, size or trigger flag changed without a move reaches the next query.
TEST(PhysicsQuery, QueriesFollowCentreAndTriggerChangesWithoutAMove) {
    struct Case {
        const char* what;
        std::function<void(Collider&)> change;
        Vector3 probe;
        bool hitTriggers;
    };
    const Case cases[] = {
        {"box centre", [](Collider& c) { static_cast<BoxCollider&>(c).center = {3, 0, 0}; }, {3, 0, 0}, true},
        {"box size", [](Collider& c) { static_cast<BoxCollider&>(c).size = {7, 1, 1}; }, {3, 0, 0}, true},
        {"sphere centre", [](Collider& c) { static_cast<SphereCollider&>(c).center = {3, 0, 0}; }, {3, 0, 0}, true},
        {"sphere radius", [](Collider& c) { static_cast<SphereCollider&>(c).radius = 3.2f; }, {3, 0, 0}, true},
        {"trigger flag", [](Collider& c) { c.isTrigger = false; }, {0, 0, 0}, false},
    };
    for (const Case& k : cases) {
        vessa::testing::World world;
        Figment& f = world.Spawn("F");
        Collider* c = std::string(k.what).starts_with("sphere") ? static_cast<Collider*>(&f.AddComponent<SphereCollider>())
                                                                 : &f.AddComponent<BoxCollider>();
        c->isTrigger = k.what == std::string("trigger flag");
        world.Step();
        auto found = [&] {
            return Physics::OverlapBox(k.probe, {0.1f, 0.1f, 0.1f}, Quaternion(1, 0, 0, 0), LayerMask::Everything,
                                       k.hitTriggers ? QueryTriggerInteraction::Collide : QueryTriggerInteraction::Ignore)
                .size();
        };
        EXPECT_EQ(found(), 0u) << k.what;
        k.change(*c);
        EXPECT_EQ(found(), 1u) << k.what;
    }
}

// Mesh colliders with the same triangles share one built shape; each still answers for its own
// scale and triangles, before and after one of them is given new ones.
TEST(PhysicsQuery, MeshCollidersWithTheSameTrianglesAnswerForTheirOwnScaleAndMesh) {
    vessa::testing::World world;
    const std::vector<Vector3> square = {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}};
    const std::vector<int> faces = {0, 2, 1, 0, 3, 2};
    MeshCollider* meshes[3];
    const float scales[3] = {2, 2, 4};
    for (int i = 0; i < 3; ++i) {
        Figment& f = world.Spawn("M" + std::to_string(i));
        f.transform().SetPosition({0, 10.f * i, 0});
        f.transform().SetLocalScale(Vector3(scales[i]));
        meshes[i] = &f.AddComponent<MeshCollider>();
        meshes[i]->SetMesh(square, faces);
    }
    world.Step();
    auto touches = [](int i, float x) { return !Physics::OverlapBox({x, 10.f * i, 0.5f}, {0.1f, 0.1f, 0.1f}).empty(); };
    struct Probe {
        int mesh;
        float x;
        bool touches;
    };
    const Probe before[] = {{0, 1.5f, true}, {0, 2.5f, false}, {1, 1.5f, true}, {1, 2.5f, false}, {2, 3.5f, true}};
    for (const Probe& p : before) EXPECT_EQ(touches(p.mesh, p.x), p.touches) << p.mesh << " at " << p.x;
    meshes[1]->SetMesh({{0, 0, 0}, {2, 0, 0}, {2, 0, 1}, {0, 0, 1}}, faces);
    const Probe after[] = {{0, 2.5f, false}, {1, 2.5f, true}, {1, 3.5f, true}, {2, 3.5f, true}};
    for (const Probe& p : after) EXPECT_EQ(touches(p.mesh, p.x), p.touches) << p.mesh << " at " << p.x;
}

TEST(PhysicsQuery, CastsHonourLayerMaskAndTriggerSetting) {
    vessa::testing::World world;
    Figment& near = Box(world, "Near", {0, 0, 5}, {2, 2, 2});
    near.SetLayer(LayerMask::NameToLayer("Slope"));
    Box(world, "Trigger", {0, 0, 8}, {2, 2, 2}, true);
    Box(world, "Far", {0, 0, 12}, {2, 2, 2});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider->name(), "Near");
    EXPECT_NEAR(hit.distance, 4.f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.f, 1e-3f);
    int noSlope = ~LayerMask::GetMask({"Slope"});
    ASSERT_TRUE(Physics::Linecast({0, 0, 0}, {0, 0, 20}, hit, noSlope));
    EXPECT_EQ(hit.collider->name(), "Trigger");
    ASSERT_TRUE(Physics::Linecast({0, 0, 0}, {0, 0, 20}, hit, noSlope, QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider->name(), "Far");
    EXPECT_NEAR(hit.point.z, 11.f, 1e-3f);
    EXPECT_FALSE(Physics::Linecast({0, 0, 0}, {0, 0, 3.9f}));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 3.9f));
}

TEST(PhysicsQuery, MeshColliderIsHitAndOverlapped) {
    vessa::testing::World world;
    Figment& road = world.Spawn("Road");
    auto& mesh = road.AddComponent<MeshCollider>();
    mesh.SetMesh({{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}}, {0, 2, 1, 0, 3, 2});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({1, 10, 1}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.distance, 10.f, 1e-3f);
    EXPECT_EQ(Physics::OverlapBox({0, 0.3f, 0}, {1, 0.5f, 1}).size(), 1u);
    EXPECT_EQ(Physics::OverlapBox({0, 1.0f, 0}, {1, 0.5f, 1}).size(), 0u);
    EXPECT_NEAR(mesh.ClosestPoint({2, 3, 1}).y, 0.f, 1e-5f);
    // The same triangles lowered, and the mesh's object moved: the probe that touched them before
    // no longer does, and the one over their new place does.
    mesh.SetMesh({{-5, -3, -5}, {5, -3, -5}, {5, -3, 5}, {-5, -3, 5}}, {0, 2, 1, 0, 3, 2});
    EXPECT_EQ(Physics::OverlapBox({0, 0.3f, 0}, {1, 0.5f, 1}).size(), 0u);
    EXPECT_EQ(Physics::OverlapBox({0, -2.7f, 0}, {1, 0.5f, 1}).size(), 1u);
    road.transform().SetPosition({20, 0, 0});
    EXPECT_EQ(Physics::OverlapBox({0, -2.7f, 0}, {1, 0.5f, 1}).size(), 0u);
    EXPECT_EQ(Physics::OverlapBox({20, -2.7f, 0}, {1, 0.5f, 1}).size(), 1u);
    road.transform().SetPosition({0, 0, 0});
    // Indices past the vertices: the mesh is ignored with an error, nothing crashes.
    mesh.SetMesh({{0, 0, 0}}, {0, 1, 2});
    EXPECT_FALSE(Physics::Raycast({1, 10, 1}, {0, -1, 0}));
    EXPECT_TRUE(world.logs().Contains("out of range", LogLevel::Error));
}

namespace {
// One triangle moved and turned (the road under a racer): the right-angled corner at the origin,
// legs of 10 along +x and +z (local).
struct TurnedTriangle {
    Figment& road;
    explicit TurnedTriangle(vessa::testing::World& world) : road(world.Spawn("Road")) {
        road.transform().SetPosition({100, 5, -40});
        road.transform().SetRotation(Euler(0, 30, 0));
        road.AddComponent<MeshCollider>().SetMesh({{0, 0, 0}, {10, 0, 0}, {0, 0, 10}}, {0, 2, 1});
    }
    Vector3 at(Vector3 local) const { return road.transform().TransformPoint(local); }
    Quaternion turned() const { return road.transform().rotation(); }
};
// Boxes over it: sunk in, clear of it, grazing it, and near its edges where only the
// edge-against-edge directions tell touching from apart.
struct BoxOverTriangle {
    const char* what;
    Vector3 local;
    Vector3 half;
    Quaternion spin;  // relative to the road
    bool touches;
};
const BoxOverTriangle kBoxesOverTriangle[] = {
    {"sunk in the middle", {3, 0.2f, 3}, {1, 0.5f, 1}, Identity(), true},
    {"resting just on the face", {3, 0.499f, 3}, {1, 0.5f, 1}, Identity(), true},
    {"just above the face", {3, 0.52f, 3}, {1, 0.5f, 1}, Identity(), false},
    {"far above", {3, 3, 3}, {1, 0.5f, 1}, Identity(), false},
    {"beside the corner", {-1.2f, 0, 3}, {1, 0.5f, 1}, Identity(), false},
    {"over the corner", {-0.8f, 0, 3}, {1, 0.5f, 1}, Identity(), true},
    // Past the long edge x + z = 10, with the box turned to lie along it (0.5 across).
    {"past the long edge", {5.8f, 0, 5.8f}, {0.5f, 0.5f, 2}, Euler(0, -45, 0), false},
    {"across the long edge", {5.2f, 0, 5.2f}, {0.5f, 0.5f, 2}, Euler(0, -45, 0), true},
    // Turned 45 degrees about x, the box reaches 0.849 below its centre.
    {"tilted into the face", {3, 0.7f, 3}, {0.2f, 1, 0.2f}, Euler(45, 0, 0), true},
    {"tilted clear of the face", {3, 0.9f, 3}, {0.2f, 1, 0.2f}, Euler(45, 0, 0), false},
};
}  // namespace

// Box probes against the moved, turned mesh.
TEST(PhysicsQuery, BoxOverlapsMeshOnlyWhereItTouches) {
    vessa::testing::World world;
    TurnedTriangle tri(world);
    for (const BoxOverTriangle& c : kBoxesOverTriangle) {
        auto hits = Physics::OverlapBox(tri.at(c.local), c.half, tri.turned() * c.spin);
        EXPECT_EQ(hits.size(), c.touches ? 1u : 0u) << c.what;
    }
}

// A body's trigger box against the moved, turned static mesh (the racer's box over the road): the
// pair exists exactly where the box touches a triangle, and a box riding off the mesh leaves it.
TEST(PhysicsTrigger, TriggerBoxPairsWithAMeshOnlyWhereItTouches) {
    vessa::testing::World world;
    TurnedTriangle tri(world);
    auto at = [&](Vector3 local) { return tri.at(local); };
    Figment& racer = Box(world, "Racer", at({3, 3, 3}), {2, 1, 2}, true);
    racer.AddComponent<Rigidbody>().isKinematic = true;
    for (const BoxOverTriangle& c : kBoxesOverTriangle) {
        racer.GetComponent<BoxCollider>()->size = 2.f * c.half;
        racer.transform().SetPositionAndRotation(at(c.local), tri.turned() * c.spin);
        world.Step(3);  // at least one fixed step
        EXPECT_EQ(Physics::ActiveTriggerPairs(), c.touches ? 1u : 0u) << c.what;
    }

    // Riding across the face (world +z) and off its far side: one enter, one exit.
    racer.GetComponent<BoxCollider>()->size = {2, 1, 2};
    racer.transform().SetPositionAndRotation(at({2, 0.3f, 1}), Identity());
    auto& probe = racer.AddComponent<TriggerProbe>();
    racer.AddComponent<Mover>();
    world.StepUntil([&] { return racer.transform().position().z > at({0, 0, 10}).z + 5; });
    EXPECT_EQ(probe.events, (std::vector<std::string>{"enter:Road", "exit:Road"}));
}

// A mesh of many small triangles with gaps between them (a deep tree of triangle boxes): box and
// sphere probes and a body's trigger box meet exactly the triangle under them, the first, the last
// and one in the middle alike, and nothing over a gap or above a triangle.
TEST(PhysicsQuery, ProbesFindTheOneTriangleUnderThemInALargeMesh) {
    vessa::testing::World world;
    constexpr int kSide = 16;  // triangles per row and column, spaced 3, legs of 1
    std::vector<Vector3> vertices;
    std::vector<int> indices;
    for (int i = 0; i < kSide; ++i)
        for (int j = 0; j < kSide; ++j) {
            int first = static_cast<int>(vertices.size());
            Vector3 corner(3.f * i, 0, 3.f * j);
            vertices.insert(vertices.end(), {corner, corner + Vector3(1, 0, 0), corner + Vector3(0, 0, 1)});
            indices.insert(indices.end(), {first, first + 2, first + 1});
        }
    Figment& field = world.Spawn("Field");
    field.transform().SetPosition({-20, 3, 10});
    field.AddComponent<MeshCollider>().SetMesh(vertices, indices);
    auto at = [&](Vector3 local) { return field.transform().TransformPoint(local); };
    struct Case {
        const char* what;
        Vector3 local;
        bool touches;
    };
    const Case cases[] = {
        {"over the first triangle", {0.3f, 0.1f, 0.3f}, true},
        {"over the last triangle", {45.3f, 0.1f, 45.3f}, true},
        {"over a middle triangle", {21.3f, -0.1f, 27.3f}, true},
        {"over a gap", {22, 0, 28}, false},
        {"beside a triangle's long edge", {21.9f, 0, 27.9f}, false},
        {"above a triangle", {21.3f, 1, 27.3f}, false},
        {"past the field", {49, 0, 49}, false},
    };
    // Every triangle is found under a box over it, and none under a box over the gap beside it.
    for (int i = 0; i < kSide; ++i)
        for (int j = 0; j < kSide; ++j) {
            Vector3 corner(3.f * i, 0, 3.f * j);
            EXPECT_EQ(Physics::OverlapBox(at(corner + Vector3(0.3f, 0.1f, 0.3f)), {0.2f, 0.3f, 0.2f}).size(), 1u)
                << "over triangle " << i << "," << j;
            EXPECT_EQ(Physics::OverlapBox(at(corner + Vector3(2, 0, 2)), {0.2f, 0.3f, 0.2f}).size(), 0u)
                << "over the gap past triangle " << i << "," << j;
        }
    Figment& racer = Box(world, "Racer", at({22, 5, 28}), {0.4f, 0.6f, 0.4f}, true);
    racer.AddComponent<Rigidbody>().isKinematic = true;
    for (const Case& c : cases) {
        size_t expected = c.touches ? 1u : 0u;
        racer.transform().SetPosition(at({22, 5, 28}));  // out of the probes' way
        EXPECT_EQ(Physics::OverlapBox(at(c.local), {0.2f, 0.3f, 0.2f}).size(), expected) << "box " << c.what;
        EXPECT_EQ(Physics::OverlapSphere(at(c.local), 0.25f).size(), expected) << "sphere " << c.what;
        racer.transform().SetPosition(at(c.local));
        world.Step(3);  // at least one fixed step
        EXPECT_EQ(Physics::ActiveTriggerPairs(), expected) << "trigger " << c.what;
    }
}

// Box probes against a turned box collider: inside, clear, within its margin, edge to edge.
TEST(PhysicsQuery, BoxOverlapsBoxOnlyWhereItTouches) {
    vessa::testing::World world;
    Figment& crate = world.Spawn("Crate");
    crate.transform().SetPosition({-20, 2, 7});
    crate.transform().SetRotation(Euler(0, 45, 0));
    crate.AddComponent<BoxCollider>().size = {2, 2, 2};
    auto at = [&](Vector3 local) { return crate.transform().TransformPoint(local); };
    Quaternion turned = crate.transform().rotation();
    struct Case {
        const char* what;
        Vector3 local;
        Vector3 half;
        Quaternion spin;
        bool touches;
    };
    const Case cases[] = {
        {"inside", {0.2f, 0, 0}, {0.3f, 0.3f, 0.3f}, Identity(), true},
        {"overlapping a face", {1.4f, 0, 0}, {0.5f, 0.5f, 0.5f}, Identity(), true},
        {"grazing a face", {1.49f, 0, 0}, {0.5f, 0.5f, 0.5f}, Identity(), true},
        {"clear of a face", {1.6f, 0, 0}, {0.5f, 0.5f, 0.5f}, Identity(), false},
        // Turned 45 degrees, the probe's edge points at the crate's face: it reaches 0.707 out.
        {"edge into the face", {1.6f, 0, 0}, {0.5f, 0.5f, 0.5f}, Euler(0, 45, 0), true},
        {"edge clear of the face", {1.8f, 0, 0}, {0.5f, 0.5f, 0.5f}, Euler(0, 45, 0), false},
        // Off the crate's corner edge, diagonally: only the probe's own turned faces separate them.
        {"beyond the corner edge", {1.5f, 0, 1.5f}, {0.5f, 2, 0.5f}, Euler(0, 45, 0), false},
        {"into the corner edge", {1.2f, 0, 1.2f}, {0.5f, 2, 0.5f}, Euler(0, 45, 0), true},
    };
    for (const Case& c : cases) {
        auto hits = Physics::OverlapBox(at(c.local), c.half, turned * c.spin);
        EXPECT_EQ(hits.size(), c.touches ? 1u : 0u) << c.what;
    }
}

TEST(PhysicsQuery, ClosestPointAndBounds) {
    vessa::testing::World world;
    Figment& f = Box(world, "B", {1, 0, 0}, {2, 2, 2});
    f.transform().SetLocalScale({2, 1, 1});
    auto* box = f.GetComponent<BoxCollider>();
    EXPECT_EQ(box->ClosestPoint({10, 0.5f, 0}), Vector3(3, 0.5f, 0));
    EXPECT_EQ(box->ClosestPoint({1.5f, 0, 0}), Vector3(1.5f, 0, 0));  // inside: the point itself
    EXPECT_EQ(box->bounds().extents, Vector3(2, 1, 1));
    Figment& s = world.Spawn("S");
    auto& sphere = s.AddComponent<SphereCollider>();
    sphere.radius = 1;
    sphere.center = {0, 1, 0};
    Vector3 p = sphere.ClosestPoint({0, 5, 0});
    EXPECT_NEAR(p.y, 2.f, 1e-5f);
}

TEST(PhysicsBody, ExplosionPushesBodiesAwayAndWeakensWithDistance) {
    vessa::testing::World world;
    auto body = [&](const std::string& name, Vector3 pos) -> Rigidbody& {
        Figment& f = world.Spawn(name);
        f.transform().SetPosition(pos);
        f.AddComponent<SphereCollider>().radius = 0.25f;
        auto& rb = f.AddComponent<Rigidbody>();
        rb.useGravity = false;
        return rb;
    };
    Rigidbody& near = body("Near", {1.25f, 0, 0});  // surface 1 from the centre
    Rigidbody& far = body("Far", {0, 0, -2.25f});   // surface 2 from the centre
    Rigidbody& out = body("Out", {0, 0, 5});        // beyond the radius
    for (Rigidbody* rb : {&near, &far, &out}) rb->AddExplosionForce(10, {0, 0, 0}, 4, 0, ForceMode::Impulse);
    EXPECT_NEAR(glm::length(near.velocity()), 10 * (1 - 1 / 4.f), 1e-3f);
    EXPECT_NEAR(glm::length(far.velocity()), 10 * (1 - 2 / 4.f), 1e-3f);
    EXPECT_GT(near.velocity().x, 0);
    EXPECT_LT(far.velocity().z, 0);
    EXPECT_EQ(out.velocity(), Vector3(0));
    world.Step(10);
    EXPECT_GT(near.transform().position().x, 1.25f);
    EXPECT_LT(far.transform().position().z, -2.25f);

    // The upward modifier lowers the centre, so the push gains an upward part.
    Rigidbody& lifted = body("Lifted", {1.25f, 0, 0});
    lifted.AddExplosionForce(1, {0, 0, 0}, 0, 0.5f, ForceMode::VelocityChange);
    EXPECT_GT(lifted.velocity().y, 0.3f);
    EXPECT_NEAR(glm::length(lifted.velocity()), 1.f, 1e-4f);
    // A kinematic body takes no push.
    Rigidbody& k = body("Kinematic", {1.25f, 0, 0});
    k.isKinematic = true;
    k.AddExplosionForce(10, {0, 0, 0}, 4, 0, ForceMode::Impulse);
    EXPECT_EQ(k.velocity(), Vector3(0));
}

TEST(PhysicsBody, GravityGroundAndConstraints) {
    vessa::testing::World world;
    Box(world, "Ground", {0, -0.5f, 0}, {20, 1, 20});
    auto drop = [&](const std::string& name, float x, RigidbodyConstraints c) -> Rigidbody& {
        Figment& f = Box(world, name, {x, 3, 0}, {1, 1, 1});
        auto& rb = f.AddComponent<Rigidbody>();
        rb.constraints = c;
        return rb;
    };
    Rigidbody& free = drop("Free", 0, RigidbodyConstraints::None);
    Rigidbody& frozen = drop("Frozen", 4, RigidbodyConstraints::FreezeAll);
    Rigidbody& floating = drop("Floating", -4, RigidbodyConstraints::None);
    floating.useGravity = false;
    world.Step(180);
    EXPECT_NEAR(free.transform().position().y, 0.5f, 0.06f);  // resting on the ground
    EXPECT_NEAR(frozen.transform().position().y, 3.f, 1e-4f);
    EXPECT_NEAR(floating.transform().position().y, 3.f, 1e-4f);

    // Released, the frozen body falls; an impulse moves a body by mass.
    frozen.constraints = RigidbodyConstraints::None;
    world.Step(60);
    EXPECT_LT(frozen.transform().position().y, 1.f);
    floating.mass = 2;
    floating.AddForce({4, 0, 0}, ForceMode::Impulse);
    EXPECT_NEAR(floating.velocity().x, 2.f, 1e-4f);
    floating.AddForce({1, 0, 0}, ForceMode::VelocityChange);
    EXPECT_NEAR(floating.velocity().x, 3.f, 1e-4f);
}

// A body at rest keeps its pose on its Transform step after step; moved there by code, it is
// met at the new place at once and rests there.
TEST(PhysicsBody, RestingBodyMovedByCodeIsMetAtItsNewPlace) {
    vessa::testing::World world;
    Box(world, "Ground", {0, -0.5f, 0}, {40, 1, 40});
    Figment& crate = Box(world, "Crate", {0, 2, 0}, {1, 1, 1});
    auto& rb = crate.AddComponent<Rigidbody>();
    world.Step(240);
    ASSERT_TRUE(rb.IsSleeping());
    Vector3 rest = crate.transform().position();
    EXPECT_NEAR(rest.y, 0.5f, 0.06f);
    world.Step(30);
    EXPECT_EQ(crate.transform().position(), rest);
    auto found = [](Vector3 p) {
        for (Collider* c : Physics::OverlapBox(p, {0.1f, 0.1f, 0.1f}))
            if (c->name() == "Crate") return true;
        return false;
    };
    EXPECT_TRUE(found(rest + Vector3(0, 0.3f, 0)));
    crate.transform().SetPosition(rest + Vector3(10, 0, 0));
    EXPECT_TRUE(found(rest + Vector3(10, 0.3f, 0)));
    world.Step(60);
    EXPECT_FALSE(found(rest + Vector3(0, 0.3f, 0)));
    EXPECT_TRUE(found(rest + Vector3(10, 0.3f, 0)));
    EXPECT_NEAR(crate.transform().position().x, rest.x + 10, 0.01f);
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.06f);
}

// Drag slows a body by 1 - e^-drag of its speed per second, and a drag changed mid-flight
// takes effect from the next step (gravity off).
TEST(PhysicsBody, DragSlowsABodyAndFollowsItsSetting) {
    vessa::testing::World world;
    Figment& f = world.Spawn("Ball");
    f.AddComponent<SphereCollider>().radius = 0.25f;
    auto& rb = f.AddComponent<Rigidbody>();
    rb.useGravity = false;
    rb.SetVelocity({10, 0, 0});
    Physics::Simulate(0.5f);
    EXPECT_NEAR(rb.velocity().x, 10.f, 1e-4f) << "no drag";
    struct Case {
        float drag;
        float after;  // the speed after one step of half a second from 10
    };
    for (const Case& c : {Case{1, 10 * std::pow(1 - (1 - std::exp(-1.f)), 0.5f)}, Case{0, 10}, Case{3, 10 * std::exp(-1.5f)}}) {
        rb.SetVelocity({10, 0, 0});
        rb.drag = c.drag;
        Physics::Simulate(0.5f);
        EXPECT_NEAR(rb.velocity().x, c.after, 1e-3f) << "drag " << c.drag;
    }
}

TEST(PhysicsBody, MovePositionOfKinematicBodyAppliesInTheStep) {
    vessa::testing::World world;
    Figment& f = Box(world, "K", {0, 0, 0}, {1, 1, 1});
    auto& rb = f.AddComponent<Rigidbody>();
    rb.isKinematic = true;
    world.Step(2);
    rb.MovePosition({0, 0, 5});
    EXPECT_EQ(f.transform().position(), Vector3(0));
    world.Step(2);
    EXPECT_EQ(f.transform().position(), Vector3(0, 0, 5));
    // Let go after many steps as a kinematic body, it falls; made kinematic again, it stays put.
    world.Step(30);
    rb.isKinematic = false;
    world.Step(30);
    float fallen = f.transform().position().y;
    EXPECT_LT(fallen, -0.5f);
    rb.isKinematic = true;
    world.Step(30);
    EXPECT_EQ(f.transform().position().y, fallen);
    rb.isKinematic = false;
    rb.constraints = RigidbodyConstraints::FreezePositionY;
    world.Step(30);
    EXPECT_NEAR(f.transform().position().y, fallen, 1e-4f);
}

// A kinematic body without colliders has its move's velocity worked out only when read; it
// must read as that of a kinematic body with a collider moved the same way, before and after
// both are let go.
TEST(PhysicsBody, ShapelessKinematicBodyReadsTheVelocityOfItsMove) {
    vessa::testing::World world;
    Figment& bare = world.Spawn("Bare");
    Figment& boxed = Box(world, "Boxed", {0, 50, 0}, {1, 1, 1});
    bare.transform().SetPosition({0, 50, 0});
    boxed.transform().SetPosition({0, 50, 0});
    Rigidbody* bodies[] = {&bare.AddComponent<Rigidbody>(), &boxed.AddComponent<Rigidbody>()};
    for (Rigidbody* rb : bodies) rb->isKinematic = true;
    world.Step();
    for (int i = 1; i <= 4; ++i) {
        for (Figment* f : {&bare, &boxed}) {
            f->transform().SetPosition({0.5f * i, 50, 2.f * i * i});
            f->transform().SetRotation(Euler(0, 10.f * i, 0));
        }
        world.Step();
        if (i == 2) continue;  // two moves in a row without a read
        EXPECT_EQ(bodies[0]->velocity(), bodies[1]->velocity()) << "move " << i;
        EXPECT_EQ(bodies[0]->angularVelocity(), bodies[1]->angularVelocity()) << "move " << i;
    }
    EXPECT_GT(bodies[0]->velocity().z, 1.f);
    EXPECT_GT(std::fabs(bodies[0]->angularVelocity().y), 0.1f);
    for (Figment* f : {&bare, &boxed}) f->transform().SetPosition({2.5f, 50, 50});
    world.Step();
    for (Rigidbody* rb : bodies) {
        rb->isKinematic = false;
        rb->useGravity = false;
    }
    world.Step(3);  // each keeps the velocity of its last move
    EXPECT_EQ(bodies[0]->velocity(), bodies[1]->velocity());
    EXPECT_EQ(bare.transform().position(), boxed.transform().position());
    EXPECT_GT(bare.transform().position().x, 2.5f);
}

TEST(PhysicsLayers, NamesMasksAndTheSettingsAsset) {
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    for (const char* name : {"Accelerate", "Slope", "AICar", "MainCharacter"}) {
        int layer = LayerMask::NameToLayer(name);
        ASSERT_GE(layer, 8) << name;
        EXPECT_EQ(LayerMask::LayerToName(layer), name);
        EXPECT_EQ(LayerMask::GetMask({name}), 1 << layer);
    }
    EXPECT_EQ(LayerMask::NameToLayer("NoSuchLayer"), -1);
    EXPECT_EQ(LayerMask::GetMask({"AICar", "NoSuchLayer", "MainCharacter"}),
              (1 << LayerMask::NameToLayer("AICar")) | (1 << LayerMask::NameToLayer("MainCharacter")));
    for (const char* tag : {"Impact", "BigTrap", "AICar", "Player", "CanHitTrap"}) EXPECT_TRUE(TagsAndLayers::IsTag(tag));

    // The settings asset says the same as the built-in table.
    TagsAndLayers::LoadFile(std::string(HARROWDALE_ASSET_DIR) + "/ProjectSettings/TagsAndLayers.json");
    EXPECT_EQ(TagsAndLayers::layers(), TagsAndLayers::BuiltInLayers());
    EXPECT_EQ(TagsAndLayers::tags(), TagsAndLayers::BuiltInTags());

    // Damaged settings: a clear error, and the table stays as it was.
    for (const char* bad : {"{", "[]", R"({"layers": 3})", R"({"layers": [1]})", R"({"tags": [null]})"}) {
        EXPECT_THROW(TagsAndLayers::LoadJson(bad), std::runtime_error) << bad;
        EXPECT_EQ(LayerMask::NameToLayer("Slope"), 9);
    }
    TagsAndLayers::LoadJson(R"({"layers": ["Default", null, "Custom"]})");
    EXPECT_EQ(LayerMask::NameToLayer("Custom"), 2);
    EXPECT_EQ(LayerMask::NameToLayer("Slope"), -1);
    TagsAndLayers::ResetToBuiltIn();
    EXPECT_EQ(LayerMask::NameToLayer("Slope"), 9);
}

TEST(PhysicsTrigger, PairsMatchABruteForceBoxTest) {
    vessa::testing::World world;
    // Axis-aligned boxes on a grid that keeps every gap and overlap well away from zero.
    uint32_t state = 12345;
    auto next = [&] { return (state = state * 1664525u + 1013904223u) >> 8; };
    struct Item { Vector3 pos, half; };
    std::vector<Item> bodies, triggers;
    for (int i = 0; i < 40; ++i) {
        Item it{{(next() % 20) * 0.5f + 0.13f, 0, (next() % 20) * 0.5f + 0.13f}, {0.6f, 0.6f, 0.6f}};
        Figment& f = Box(world, "B" + std::to_string(i), it.pos, it.half * 2.f);
        f.AddComponent<Rigidbody>().isKinematic = true;
        bodies.push_back(it);
    }
    for (int j = 0; j < 60; ++j) {
        Item it{{(next() % 20) * 0.5f, 0, (next() % 20) * 0.5f}, {0.25f + (next() % 3) * 0.5f, 0.5f, 0.25f}};
        Box(world, "T" + std::to_string(j), it.pos, it.half * 2.f, true);
        triggers.push_back(it);
    }
    size_t expected = 0;
    for (auto& b : bodies)
        for (auto& t : triggers) {
            Vector3 d = glm::abs(b.pos - t.pos), reach = b.half + t.half;
            expected += d.x < reach.x && d.y < reach.y && d.z < reach.z;
        }
    world.Step(2);
    EXPECT_GT(expected, 20u);
    EXPECT_EQ(Physics::ActiveTriggerPairs(), expected);
}

TEST(PhysicsComponents, AuthoredFieldsBindByRegisteredName) {
    vessa::testing::World world;
    Figment& belt = world.Spawn("Belt_01");
    auto* box = dynamic_cast<BoxCollider*>(belt.AddComponent("vessa.BoxCollider"));
    ASSERT_NE(box, nullptr);
    json::Value v = json::Parse(R"({"isTrigger": true, "size": [10, 0.5, 6], "center": {"x": 0, "y": 0.25, "z": 0}})");
    reflect::Registry::Get().Find("vessa.BoxCollider")->readJson(box, &v, nullptr);
    EXPECT_TRUE(box->isTrigger);
    EXPECT_EQ(box->size, Vector3(10, 0.5f, 6));
    EXPECT_EQ(box->center, Vector3(0, 0.25f, 0));

    auto* rb = dynamic_cast<Rigidbody*>(belt.AddComponent("vessa.Rigidbody"));
    ASSERT_NE(rb, nullptr);
    json::Value r = json::Parse(R"({"isKinematic": true, "useGravity": false, "constraints": 126, "mass": 3})");
    reflect::Registry::Get().Find("vessa.Rigidbody")->readJson(rb, &r, nullptr);
    EXPECT_TRUE(rb->isKinematic);
    EXPECT_EQ(rb->constraints, RigidbodyConstraints::FreezeAll);
    EXPECT_EQ(rb->mass, 3.f);
    for (const char* name : {"vessa.SphereCollider", "vessa.MeshCollider"}) EXPECT_NE(belt.AddComponent(name), nullptr);
    EXPECT_EQ(belt.AddComponent("vessa.Collider"), nullptr);  // abstract
}

TEST(LayersTable, TemplatesNameTheProjectLayers) {
    vessa::testing::World world;
    EXPECT_EQ(vessa::Layers::NameToLayer("Accelerate"), vessa::LayerMask::NameToLayer("Accelerate"));
    EXPECT_EQ(vessa::Layers::NameToLayer("MainCharacter"), vessa::LayerMask::NameToLayer("MainCharacter"));
    EXPECT_TRUE(vessa::Layers::IsTag("CanHitTrap"));
}
