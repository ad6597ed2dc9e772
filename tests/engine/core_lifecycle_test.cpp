/*
 * Drives a test world frame by frame and checks when callbacks, destruction, lookups, the clock
 * and frame hooks take effect. The probe behaviours write lines through Note into whichever
 * LogScope is open, and a test compares that list with the callbacks it expects, clearing it first
 * where earlier ones must not count. Tests that log open the world before the log: locals are
 * destroyed in reverse, so the log pointer is null again by the time the world goes. Several tests
 * step once before the part they check, because a behaviour's first frame also carries its Start.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Figment.h"
#include "engine/core/Time.h"
#include "engine/testing/World.h"

using namespace vessa;

namespace {
// Null while no LogScope is open. Note then drops its line, so tests that check no callbacks can
// use Probe without a log.
std::vector<std::string>* g_log = nullptr;
void Note(const std::string& s) {
    if (g_log) g_log->push_back(s);
}

// Records its callbacks as "id.Callback". The id is read when the callback runs, and Awake and
// OnEnable run inside AddComponent, so an id assigned to the returned component is too late for
// them: they are logged under the default "p", later callbacks under the new id.
class Probe : public Behaviour {
public:
    std::string id = "p";
    void Awake() override { Note(id + ".Awake"); }
    void OnEnable() override { Note(id + ".OnEnable"); }
    void Start() override { Note(id + ".Start"); }
    void Update() override { Note(id + ".Update"); }
    void FixedUpdate() override { Note(id + ".FixedUpdate"); }
    void LateUpdate() override { Note(id + ".LateUpdate"); }
    void OnGUI() override { Note(id + ".OnGUI"); }
    void OnDisable() override { Note(id + ".OnDisable"); }
    void OnDestroy() override { Note(id + ".OnDestroy"); }
};

// Points g_log at its own lines for as long as it lives. Scopes don't nest: the destructor sets
// null and does not bring back an earlier log.
struct LogScope {
    std::vector<std::string> lines;
    LogScope() { g_log = &lines; }
    ~LogScope() { g_log = nullptr; }
    // Steps one frame and returns the ids of the behaviours updated in it, in order.
    std::vector<std::string> UpdatesOfStep(vessa::testing::World& world) {
        lines.clear();
        world.Step();
        std::vector<std::string> out;
        // The dot is part of the search, so "b.Update" gives "b" while "b.LateUpdate" and
        // "b.FixedUpdate" don't match.
        for (auto& l : lines)
            if (auto dot = l.find(".Update"); dot != std::string::npos) out.push_back(l.substr(0, dot));
        return out;
    }
};
}  // namespace

TEST(Lifecycle, AwakeAndEnableRunInsideAddComponentStartBeforeFirstUpdate) {
    vessa::testing::World world;
    LogScope log;
    auto& f = world.Spawn("a");
    f.AddComponent<Probe>();
    EXPECT_EQ(log.lines, (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
    log.lines.clear();
    // With a frame as long as one fixed step, the second frame below must show exactly one
    // FixedUpdate, which makes the full list predictable.
    Engine::SetFrameDelta(0.02f);  // one fixed step per frame
    world.Step();
    EXPECT_EQ(log.lines, (std::vector<std::string>{"p.Start", "p.Update", "p.LateUpdate", "p.OnGUI"}))
        << "fixed steps skip behaviours that have not started";
    log.lines.clear();
    world.Step();
    // Start is gone from the second frame and FixedUpdate leads it, so the fixed steps come before
    // Update within a frame.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"p.FixedUpdate", "p.Update", "p.LateUpdate", "p.OnGUI"}));
}

TEST(Lifecycle, InactiveObjectDefersAwakeUntilActivation) {
    vessa::testing::World world;
    LogScope log;
    auto& f = world.Spawn("a");
    f.SetActive(false);
    f.AddComponent<Probe>();
    EXPECT_TRUE(log.lines.empty());
    // A frame passes while the object is inactive, to show that stepping does not wake the
    // behaviour either; SetActive(true) does it, before it returns.
    world.Step();
    EXPECT_TRUE(log.lines.empty());
    f.SetActive(true);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
    log.lines.clear();
    f.SetActive(false);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"p.OnDisable"}));
}

TEST(Lifecycle, UpdatesRunInCreationOrderAndDisabledSkip) {
    vessa::testing::World world;
    LogScope log;
    // The ids are set after AddComponent, so the first lines of these probes read "p.Awake" and
    // "p.OnEnable"; they are cleared below before anything is compared.
    for (std::string id : {"a", "b", "c"}) world.Spawn(id).AddComponent<Probe>().id = id;
    world.Step();
    log.lines.clear();
    // Index 1 is "b" if the search returns objects in creation order. The ASSERT after it confirms
    // this and ends the test otherwise, since the later check would then be about the wrong probe.
    // It also shows that OnDisable runs inside SetEnabled.
    FindObjectsOfType<Probe>()[1]->SetEnabled(false);
    ASSERT_EQ(log.lines, (std::vector<std::string>{"b.OnDisable"}));
    log.lines.clear();
    world.Step();
    std::vector<std::string> updates;
    for (auto& l : log.lines)
        if (l.find(".Update") != std::string::npos) updates.push_back(l);
    EXPECT_EQ(updates, (std::vector<std::string>{"a.Update", "c.Update"}));
}

// Behaviours switched on or off by another one's Update: one switched on later in creation order
// updates in the same frame, one earlier from the next frame on, and one switched off, deactivated
// or destroyed no more.
namespace {
// Logs its update and then runs a one-time action from inside it, which lets a test change other
// behaviours in the middle of the update pass.
class Switcher : public Behaviour {
public:
    std::string id;
    std::function<void()> once;  // run by the next Update
    void Update() override {
        Note(id + ".Update");
        // The action is moved into a local before it is called, so it runs once and stays alive
        // during the call even if once is assigned meanwhile. A moved-from std::function has no
        // specified content, hence the explicit reset.
        if (auto f = std::move(once)) {
            once = nullptr;
            f();
        }
    }
};
}  // namespace

// Each case runs three frames: one to get past Start, one in which the actor's Update makes the
// change, and one after it. In "on earlier", "a" is off when the second frame begins and "c"
// switches it on; the pass has already gone by "a", so that frame gives b, c and the next one a,
// b, c.
TEST(Lifecycle, SwitchesDuringTheUpdatePassTakeEffectInCreationOrder) {
    using Row = std::vector<Switcher*>;
    struct Case {
        const char* name;
        // Null where the case needs no preparation; tested before the call, as calling an empty
        // std::function throws.
        std::function<void(Row&)> before;  // between the first two frames
        int actor;
        std::function<void(Row&)> act;
        std::vector<std::string> same, next;  // the updates of that frame and of the one after
    };
    // The idle mark and the enabled state are separate, and a behaviour updates only when it is
    // enabled and not idle. "idle through off and on" shows that re-enabling does not clear the
    // mark, "woken while off" that clearing the mark does not enable.
    const Case cases[] = {
        {"off later", nullptr, 0, [](Row& r) { r[2]->SetEnabled(false); }, {"a", "b"}, {"a", "b"}},
        {"off earlier", nullptr, 2, [](Row& r) { r[0]->SetEnabled(false); }, {"a", "b", "c"}, {"b", "c"}},
        {"on later", [](Row& r) { r[2]->SetEnabled(false); }, 0, [](Row& r) { r[2]->SetEnabled(true); }, {"a", "b", "c"}, {"a", "b", "c"}},
        {"on earlier", [](Row& r) { r[0]->SetEnabled(false); }, 2, [](Row& r) { r[0]->SetEnabled(true); }, {"b", "c"}, {"a", "b", "c"}},
        {"off and on", nullptr, 0, [](Row& r) { r[1]->SetEnabled(false); r[1]->SetEnabled(true); }, {"a", "b", "c"}, {"a", "b", "c"}},
        {"deactivated", nullptr, 0, [](Row& r) { r[1]->figment().SetActive(false); }, {"a", "c"}, {"a", "c"}},
        {"reactivated", [](Row& r) { r[2]->figment().SetActive(false); }, 1, [](Row& r) { r[2]->figment().SetActive(true); }, {"a", "b", "c"}, {"a", "b", "c"}},
        {"destroyed now", nullptr, 0, [](Row& r) { Object::DestroyImmediate(&r[1]->figment()); }, {"a", "c"}, {"a", "c"}},
        {"idle later", nullptr, 0, [](Row& r) { Engine::SetUpdateIdle(r[2], true); }, {"a", "b"}, {"a", "b"}},
        {"woken later", [](Row& r) { Engine::SetUpdateIdle(r[2], true); }, 0, [](Row& r) { Engine::SetUpdateIdle(r[2], false); }, {"a", "b", "c"}, {"a", "b", "c"}},
        {"woken earlier", [](Row& r) { Engine::SetUpdateIdle(r[0], true); }, 2, [](Row& r) { Engine::SetUpdateIdle(r[0], false); }, {"b", "c"}, {"a", "b", "c"}},
        {"idle through off and on", [](Row& r) { Engine::SetUpdateIdle(r[1], true); }, 0, [](Row& r) { r[1]->SetEnabled(false); r[1]->SetEnabled(true); }, {"a", "c"}, {"a", "c"}},
        {"woken while off", [](Row& r) { Engine::SetUpdateIdle(r[1], true); r[1]->SetEnabled(false); }, 0, [](Row& r) { Engine::SetUpdateIdle(r[1], false); }, {"a", "c"}, {"a", "c"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vessa::testing::World world;
        LogScope log;
        Row row;
        for (std::string id : {"a", "b", "c"}) {
            auto& s = world.Spawn(id).AddComponent<Switcher>();
            s.id = id;
            row.push_back(&s);
        }
        world.Step();
        if (c.before) c.before(row);
        // The action holds the case and the row by reference, which is fine because both outlive
        // the two steps below.
        row[c.actor]->once = [&] { c.act(row); };
        EXPECT_EQ(log.UpdatesOfStep(world), c.same);
        EXPECT_EQ(log.UpdatesOfStep(world), c.next);
    }
}

// The same rules over a row long enough to span several words of the pass's running bits, with
// behaviours between them that have no Update and leave the pass: switches and removals during
// the pass, one behaviour created there (it updates from the next frame on, last).
TEST(Lifecycle, SwitchesAcrossALongRowFollowTheSameRules) {
    // One of these is created ahead of the switcher for i = 3, 10, 17 and so on up to 143, so a
    // switcher's index in the row is not its position among the created behaviours.
    class Quiet : public Behaviour {};
    using Set = std::vector<int>;
    // The actor applies these in the order create, off, on, destroyed. An index must not stand in
    // both off and on: the action would leave it on, while the expected lists below count it as
    // off.
    struct Case {
        const char* name;
        Set before;  // switched off between the first two frames
        int actor;
        Set off, on, destroyed;
        bool create = false;
    };
    // In "across a word's end" the actor, 63, switches itself off together with 64 and 127. Its
    // own update is already logged, so 63 still counts for that frame and is missing from the
    // next.
    const Case cases[] = {
        {"off later, on later", {70}, 10, {100, 140}, {70}, {}},
        {"off earlier, on earlier", {3}, 120, {5}, {3}, {}},
        {"across a word's end", {}, 63, {63, 64, 127}, {}, {}},
        {"destroyed now", {}, 64, {}, {}, {65, 128, 2}},
        {"created", {}, 0, {}, {}, {}, true},
        {"created, then off later", {}, 20, {90, 149}, {}, {}, true},
        {"all off but one", {}, 1, [] {
             // Everything but 149 goes off, the actor 1 included. By then 0 and 1 have updated, so
             // the frame gives 0, 1, 149 and the next one 149 alone.
             Set all;
             for (int i = 0; i < 150; ++i)
                 if (i != 149) all.push_back(i);
             return all;
         }(), {}, {}},
    };
    auto has = [](const Set& s, int i) { return std::find(s.begin(), s.end(), i) != s.end(); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vessa::testing::World world;
        LogScope log;
        std::vector<Switcher*> row;
        for (int i = 0; i < 150; ++i) {
            auto& f = world.Spawn(std::to_string(i));
            if (i % 7 == 3) world.Spawn("quiet").AddComponent<Quiet>();
            auto& sw = f.AddComponent<Switcher>();
            sw.id = std::to_string(i);
            row.push_back(&sw);
        }
        world.Step();
        for (int i : c.before) row[i]->SetEnabled(false);
        // Destroying figments leaves dangling pointers in row. The checks after this work with
        // indices and never follow those pointers.
        row[c.actor]->once = [&] {
            // A new behaviour enters the pass not running yet: its entry changes no running bit.
            if (c.create) world.Spawn("new").AddComponent<Switcher>().id = "new";
            for (int i : c.off) row[i]->SetEnabled(false);
            for (int i : c.on) row[i]->SetEnabled(true);
            for (int i : c.destroyed) Object::DestroyImmediate(&row[i]->figment());
        };
        std::vector<std::string> same, next;
        for (int i = 0; i < 150; ++i) {
            // True when the behaviour is still running once the actor has acted, which decides the
            // next frame for every index.
            const bool after = (!has(c.before, i) || has(c.on, i)) && !has(c.off, i) && !has(c.destroyed, i);
            // Those before the actor updated before the change, so their state at the start of the
            // frame decides; the actor itself always counts; those after it go by the changed
            // state. With 3 off beforehand and 120 switching it on, 3 is missing here but present
            // in next.
            if (i < c.actor ? !has(c.before, i) : i == c.actor || after) same.push_back(std::to_string(i));
            if (after) next.push_back(std::to_string(i));
        }
        if (c.create) next.push_back("new");
        EXPECT_EQ(log.UpdatesOfStep(world), same);
        EXPECT_EQ(log.UpdatesOfStep(world), next);
    }
}

TEST(Lifecycle, DestroyTakesEffectAtEndOfFrameAndRefReadsEmpty) {
    vessa::testing::World world;
    LogScope log;
    auto& f = world.Spawn("doomed");
    auto& child = world.Spawn("child");
    // Parenting ties the child to the doomed object: the test destroys the parent alone and
    // expects the child, its probe and its name to be gone too.
    child.transform().SetParent(&f.transform());
    Ref<Probe> probe = &child.AddComponent<Probe>();
    Ref<Figment> ref = &f;
    world.Step();
    Object::Destroy(&f);
    EXPECT_TRUE(ref) << "still alive until the end of the frame";
    log.lines.clear();
    world.Step();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(probe);
    EXPECT_EQ(probe.get(), nullptr);
    // OnDestroy is the last line of the frame, so the object still got its callbacks in the frame
    // that ended with its destruction.
    EXPECT_EQ(log.lines.back(), "p.OnDestroy");
    EXPECT_EQ(Figment::Find("child"), nullptr);
    world.Step();  // nothing dangling is touched (ASan watches this run)
}

// Assigns a raw pointer to a Ref that is empty, holds a living object or holds one destroyed
// meanwhile. The last state matters most: the assignment has to let go of an object that no longer
// exists.
TEST(Lifecycle, RefAssignmentKeepsWhatItHoldsAndTakesWhatItDoesNot) {
    struct Case {
        const char* name;
        bool holdFirst, destroyFirst;  // the reference holds the first object (destroyed since)
        int assign;                    // 0: nullptr, 1: the first object, 2: a second one
        int reads;                     // what the reference reads afterwards, numbered alike
    };
    const Case cases[] = {
        {"the same object", true, false, 1, 1},
        {"another object", true, false, 2, 2},
        {"nothing", true, false, 0, 0},
        {"an object into an empty one", false, false, 1, 1},
        {"another object after its own was destroyed", true, true, 2, 2},
        {"nothing after its own was destroyed", true, true, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vessa::testing::World world;
        Figment* first = &world.Spawn("first");
        Figment* second = &world.Spawn("second");
        Ref<Figment> ref;
        if (c.holdFirst) ref = first;
        if (c.destroyFirst) {
            Object::DestroyImmediate(first);
            // The pointer is dead from here on and must not reach the table below, so slot 1 turns
            // null. The cases that destroy the first object assign 0 or 2.
            first = nullptr;
        }
        Figment* const objects[] = {nullptr, first, second};
        ref = objects[c.assign];
        EXPECT_EQ(ref.get(), objects[c.reads]);
        EXPECT_EQ(static_cast<bool>(ref), c.reads != 0);
    }
}

TEST(Lifecycle, DestroyImmediateAndComponentDestroy) {
    vessa::testing::World world;
    auto& f = world.Spawn("x");
    Ref<Probe> a = &f.AddComponent<Probe>();
    Object::Destroy(a.get());
    world.Step();
    EXPECT_FALSE(a);
    // Destroying a component leaves its figment alive, and the lookup no longer finds the
    // component.
    EXPECT_EQ(f.GetComponent<Probe>(), nullptr);
    Ref<Figment> rf = &f;
    Object::DestroyImmediate(&f);
    EXPECT_FALSE(rf);
}

TEST(Lifecycle, FindByNamePathTagAndType) {
    vessa::testing::World world;
    auto& root = world.Spawn("Canvas");
    auto& panel = world.Spawn("Panel");
    panel.transform().SetParent(&root.transform());
    panel.SetTag("Player");
    panel.AddComponent<Probe>();
    EXPECT_EQ(Figment::Find("Panel"), &panel);
    EXPECT_EQ(Figment::Find("Canvas/Panel"), &panel);
    EXPECT_EQ(Figment::FindWithTag("Player"), &panel);
    EXPECT_EQ(root.GetComponentInChildren<Probe>(), panel.GetComponent<Probe>());
    // The search upward begins at the object itself: both panel and root have a transform, and the
    // panel's own is returned.
    EXPECT_EQ(panel.GetComponentInParent<Transform>(), &panel.transform());
    // An inactive object drops out of the searches by name and, unless true is passed, of those by
    // type.
    panel.SetActive(false);
    EXPECT_EQ(Figment::Find("Panel"), nullptr);
    EXPECT_EQ(FindObjectOfType<Probe>(), nullptr);
    EXPECT_NE(FindObjectOfType<Probe>(true), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<Probe>(), nullptr);
    EXPECT_NE(root.GetComponentInChildren<Probe>(true), nullptr);
}

TEST(Lifecycle, GetComponentsInChildrenFollowsHierarchyOrder) {
    vessa::testing::World world;
    auto& root = world.Spawn("r");
    root.AddComponent<Probe>().id = "r";
    auto& a = world.Spawn("a");
    auto& b = world.Spawn("b");
    auto& a1 = world.Spawn("a1");
    b.transform().SetParent(&root.transform());
    a.transform().SetParent(&root.transform());
    a.transform().SetAsFirstSibling();
    a1.transform().SetParent(&a.transform());
    // Components are added in the order a, b, a1, which differs from the expected a, a1, b. A
    // result in creation order would therefore fail; the search has to finish a's subtree before
    // going on to its sibling b.
    for (auto* f : {&a, &b, &a1}) f->AddComponent<Probe>().id = f->name();
    std::vector<std::string> ids;
    for (auto* p : root.GetComponentsInChildren<Probe>()) ids.push_back(p->id);
    EXPECT_EQ(ids, (std::vector<std::string>{"r", "a", "a1", "b"}));
}

TEST(Lifecycle, SceneUnloadKeepsObjectsMarkedToSurvive) {
    vessa::testing::World world;
    Ref<Figment> kept = &world.Spawn("kept");
    auto& keptChild = world.Spawn("keptChild");
    keptChild.transform().SetParent(&kept->transform());
    Object::DontDestroyOnLoad(&keptChild);  // marks its root
    Ref<Figment> gone = &world.Spawn("gone");
    // Takes effect at once: the references are read right after it, with no step between.
    Engine::UnloadSceneObjects();
    EXPECT_TRUE(kept);
    EXPECT_FALSE(gone);
    EXPECT_TRUE(kept->keptAcrossScenes());
}

TEST(Time, FixedClockAndScale) {
    vessa::testing::World world;
    world.Step(60);
    EXPECT_NEAR(Time::time(), 1.0, 1e-4);
    EXPECT_EQ(Time::frameCount(), 60);
    // The scale applies from here on. The next 60 frames add 0.5 s to the scaled time, 1.0 to 1.5,
    // and a full second to the unscaled one; a frame's scaled delta becomes 1/60 * 0.5 = 1/120.
    Time::SetTimeScale(0.5f);
    world.Step(60);
    EXPECT_NEAR(Time::time(), 1.5, 1e-4);
    EXPECT_NEAR(Time::unscaledTime(), 2.0, 1e-4);
    EXPECT_NEAR(Time::realtimeSinceStartup(), 2.0, 1e-4);
    EXPECT_NEAR(Time::deltaTime(), 1.f / 120.f, 1e-6);
}

TEST(Lifecycle, BehaviourDestroyedBeforeItsStartIsNeverTouchedAgain) {
    vessa::testing::World world;
    LogScope log;
    auto& f = world.Spawn("short-lived");
    f.AddComponent<Probe>();
    // Both ways of losing a behaviour before its first frame are covered: here with its whole
    // object, below as a component whose object lives on.
    Object::DestroyImmediate(&f);
    auto& g = world.Spawn("other");
    auto& p = g.AddComponent<Probe>();
    Object::DestroyImmediate(&p);
    world.Step(2);  // the start queue held both (ASan watches this run)
    for (auto& l : log.lines) EXPECT_EQ(l.find("Start"), std::string::npos) << l;
}

// Frame hooks changed while their pass runs: a hook removed by an earlier one is skipped, one
// added waits for the next pass, and one that removes itself finishes with its state intact.
TEST(FrameHooks, ChangesDuringAPassTakeEffectSafely) {
    vessa::testing::World world;
    std::vector<std::string> calls;
    int second = 0, self = 0, added = 0;
    // The hooks capture the ids by reference, since this one needs the id of a hook registered
    // after it. It runs in each pass, so added keeps it from registering another hook the second
    // time, and RemoveHook also has to take an id that is already gone.
    int first = vessa::Engine::AddHook(vessa::Hook::EndOfFrame, [&] {
        calls.push_back("first");
        vessa::Engine::RemoveHook(second);
        if (!added) added = vessa::Engine::AddHook(vessa::Hook::EndOfFrame, [&] { calls.push_back("added"); });
    });
    second = vessa::Engine::AddHook(vessa::Hook::EndOfFrame, [&] { calls.push_back("second"); });
    // Owned by the closure as well, which reads it after removing itself. If removal destroyed the
    // closure during its own call, that read would touch a dead capture.
    auto label = std::make_shared<std::string>("self");
    self = vessa::Engine::AddHook(vessa::Hook::EndOfFrame, [&, label] {
        vessa::Engine::RemoveHook(self);
        calls.push_back(*label);
    });
    vessa::Engine::RunHooks(vessa::Hook::EndOfFrame);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "self"}));
    calls.clear();
    vessa::Engine::RunHooks(vessa::Hook::EndOfFrame);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "added"}));
    // The hooks refer to locals of this test, so they are removed before it returns.
    vessa::Engine::RemoveHook(first);
    vessa::Engine::RemoveHook(added);
    calls.clear();
    vessa::Engine::RunHooks(vessa::Hook::EndOfFrame);
    EXPECT_TRUE(calls.empty());
}

// A hook that runs a pass of another kind: hooks removed inside the inner pass, of either kind,
// are skipped and the outer pass goes on over the hooks it began with; only hooks of the kind
// run are called.
TEST(FrameHooks, NestedPassOfAnotherKindRemovesSafely) {
    vessa::testing::World world;
    std::vector<std::string> calls;
    int renderSelf = 0, endSecond = 0;
    std::vector<int> ids;
    ids.push_back(vessa::Engine::AddHook(vessa::Hook::EndOfFrame, [&] {
        calls.push_back("end-first");
        vessa::Engine::RunHooks(vessa::Hook::Render);
    }));
    // Runs in the middle of the EndOfFrame pass, started by its first hook. It removes a hook the
    // outer pass has yet to reach and then itself, while both passes are under way.
    ids.push_back(renderSelf = vessa::Engine::AddHook(vessa::Hook::Render, [&] {
        calls.push_back("render");
        vessa::Engine::RemoveHook(endSecond);
        vessa::Engine::RemoveHook(renderSelf);
    }));
    ids.push_back(endSecond = vessa::Engine::AddHook(vessa::Hook::EndOfFrame, [&] { calls.push_back("end-second"); }));
    ids.push_back(vessa::Engine::AddHook(vessa::Hook::GUI, [&] { calls.push_back("gui"); }));
    ids.push_back(vessa::Engine::AddHook(vessa::Hook::EndOfFrame, [&] { calls.push_back("end-third"); }));
    vessa::Engine::RunHooks(vessa::Hook::EndOfFrame);
    EXPECT_EQ(calls, (std::vector<std::string>{"end-first", "render", "end-third"}));
    calls.clear();
    vessa::Engine::RunHooks(vessa::Hook::EndOfFrame);
    EXPECT_EQ(calls, (std::vector<std::string>{"end-first", "end-third"}));
    // Two of these ids were removed during the first pass, so removing an id a second time must do
    // no harm.
    for (int id : ids) vessa::Engine::RemoveHook(id);
}
