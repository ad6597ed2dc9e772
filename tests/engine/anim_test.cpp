/*
 * Drives animators through controllers written as JSON and checks which state, blend and parameter
 * values come out, then checks curve evaluation and key editing. Most animator tests set
 * parameters, advance time and read the state of layer 0. Time advances either by whole world
 * frames of 1/60 s or by direct ticks of 0.01 s, where a test needs to control what happens
 * between two of them. The later tests aim at results an animator may carry from one tick or
 * lookup to the next: transitions found not to hold, and places of parameters found by id.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Assets.h"
#include "engine/core/Figment.h"
#include "engine/core/Time.h"
#include "engine/testing/World.h"

using namespace vessa;

namespace {

// A rider-like controller: drive, two turns that return on exit time, jumps chosen by an
// integer, and a crash from any state.
const char* kRider = R"({
  "parameters": [
    {"name": "TriggerDriving", "type": "Trigger"},
    {"name": "Trigger_TurnL", "type": "Trigger"},
    {"name": "Trigger_Jump", "type": "Trigger"},
    {"name": "Trigger_Dead", "type": "Trigger"},
    {"name": "Jump_ID", "type": "Int"},
    {"name": "NoDead", "type": "Bool", "default": true},
    {"name": "Lean", "type": "Float"}
  ],
  "layers": [{
    "name": "Base Layer",
    "defaultState": "Idle",
    "states": [
      {"name": "Anim_Drive", "length": 1,
       "transitions": [
         {"to": "Anim_TurnL_01", "duration": 0.1, "conditions": [{"parameter": "Trigger_TurnL"}]},
         {"to": "Anim_Jump_04", "duration": 0, "conditions": [{"parameter": "Trigger_Jump"},
                                                              {"parameter": "Jump_ID", "mode": "Equals", "threshold": 4}]},
         {"to": "Anim_Jump_03", "duration": 0, "conditions": [{"parameter": "Trigger_Jump"},
                                                              {"parameter": "Jump_ID", "mode": "Equals", "threshold": 3}]},
         {"to": "Lean", "duration": 0, "conditions": [{"parameter": "Lean", "mode": "Greater", "threshold": 0.5}]}
       ]},
      {"name": "Idle", "transitions": [{"to": "Anim_Drive", "duration": 0.2, "conditions": [{"parameter": "TriggerDriving"}]}]},
      {"name": "Anim_TurnL_01", "length": 0.5, "loop": false, "tag": "Turn",
       "transitions": [{"to": "Anim_Drive", "duration": 0, "hasExitTime": true, "exitTime": 1}]},
      {"name": "Anim_Jump_03", "length": 0.5, "transitions": [{"to": "Anim_Drive", "hasExitTime": true, "exitTime": 1}]},
      {"name": "Anim_Jump_04", "length": 0.5, "transitions": [{"to": "Anim_Drive", "hasExitTime": true, "exitTime": 1}]},
      {"name": "Lean", "transitions": [{"to": "Anim_Drive", "conditions": [{"parameter": "Lean", "mode": "Less", "threshold": 0.5}]}]},
      {"name": "Anim_Dead"}
    ],
    "anyState": [{"to": "Anim_Dead", "duration": 0.05,
                  "conditions": [{"parameter": "Trigger_Dead"}, {"parameter": "NoDead", "mode": "IfNot"}]}]
  }]
})";

// Spawns an object in the given world, so the returned reference is good only while that world
// lives. The file name given here is just a label for the parsed text.
Animator& MakeAnimator(vessa::testing::World& world, const char* json = kRider) {
    auto& a = world.Spawn("rider").AddComponent<Animator>();
    a.SetRuntimeAnimatorController(AnimatorController::FromText(json, "rider.controller"));
    return a;
}

}  // namespace

// The two constants are those of 32-bit FNV-1a: the empty name gives the starting value, and "a"
// gives (2166136261 ^ 0x61) * 16777619 modulo 2^32. Being static assertions, they also require the
// hash to work at compile time. Both values are negative as int, so an id's sign means nothing.
TEST(Animator, StringToHashIsStableAndDistinct) {
    static_assert(Animator::StringToHash("") == static_cast<int>(2166136261u));
    static_assert(Animator::StringToHash("a") == static_cast<int>(0xe40c292cu));
    const char* names[] = {"Trigger_Dead", "Trigger_Finish", "Trigger_DriveStart", "Trigger_DriveStart2",
                           "Trigger_Jump", "Trigger_TurnL",  "Trigger_TurnR",      "Trigger_Hello",
                           "Jump_ID",      "Trigger_Show",   "TriggerDriving",     "NoDead",
                           "Moto_Forward", "Moto_RightMove", "Moto_LeftMove"};
    for (const char* a : names)
        for (const char* b : names) {
            // Compares the text and not the pointers, so a name is skipped only against itself.
            if (std::string_view(a) == b) continue;
            EXPECT_NE(Animator::StringToHash(a), Animator::StringToHash(b)) << a << " " << b;
        }
}

TEST(Animator, TransitionsAndStateNamesOverFrames) {
    vessa::testing::World world;
    Animator& a = MakeAnimator(world);
    world.Step();
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    // A state answers to its bare name and to the name with its layer in front.
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Base Layer.Idle"));
    EXPECT_FALSE(a.IsInTransition(0));

    // A trigger starts a blend: the source stays current, the destination is next.
    a.SetTrigger("TriggerDriving");
    // Frame 2 of the test: the trigger set between frames is picked up by the next one.
    world.Step();
    EXPECT_TRUE(a.IsInTransition(0));
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    EXPECT_TRUE(a.GetNextAnimatorStateInfo(0).IsName("Anim_Drive"));
    EXPECT_FALSE(a.IsTriggerSet(Animator::StringToHash("TriggerDriving")));  // consumed
    world.Step(12);  // 0.2 s
    EXPECT_FALSE(a.IsInTransition(0));
    EXPECT_EQ(a.GetCurrentStateName(0), "Anim_Drive");

    // Turn: 0.1 s blend, 0.5 s state, then back to drive on its exit time.
    a.SetTrigger(Animator::StringToHash("Trigger_TurnL"));
    world.Step();
    EXPECT_TRUE(a.IsInTransition(0));
    // Six frames cover the 0.1 s blend, after which the destination becomes the current state.
    world.Step(6);
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Anim_TurnL_01"));
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsTag("Turn"));
    EXPECT_FALSE(a.IsInTransition(0));
    // The turn lasts 30 frames and its blend has already used six, so about 24 remain. The limit
    // of 40 leaves room for that without hiding a turn that never ends.
    EXPECT_TRUE(world.StepUntil([&] { return a.GetCurrentAnimatorStateInfo(0).IsName("Anim_Drive"); }, 40));
    // The turn's own time runs from the start of its blend (frame 15).
    EXPECT_NEAR(Time::time(), 15 / 60.f + 0.5f, 1.5f / 60.f);

    // Jumps are chosen by the integer next to the trigger.
    a.SetInteger("Jump_ID", 3);
    a.SetTrigger("Trigger_Jump");
    world.Step();
    EXPECT_EQ(a.GetCurrentStateName(0), "Anim_Jump_03");  // zero duration: switched at once
    EXPECT_FALSE(a.IsInTransition(0));
    EXPECT_TRUE(world.StepUntil([&] { return a.GetCurrentStateName(0) == "Anim_Drive"; }, 40));
    // The integer is set before the frame that reads the trigger, since both conditions of a jump
    // are tested together.
    a.SetInteger("Jump_ID", 4);
    a.SetTrigger("Trigger_Jump");
    world.Step();
    EXPECT_EQ(a.GetCurrentStateName(0), "Anim_Jump_04");
    world.StepUntil([&] { return a.GetCurrentStateName(0) == "Anim_Drive"; }, 40);

    // A trigger that no transition wants stays set until reset.
    a.SetInteger("Jump_ID", 9);
    a.SetTrigger("Trigger_Jump");
    // An id of 9 fits neither jump, so the trigger is not consumed over three frames.
    world.Step(3);
    EXPECT_TRUE(a.IsTriggerSet(Animator::StringToHash("Trigger_Jump")));
    a.ResetTrigger("Trigger_Jump");
    // Sets a fitting id only after the trigger is cleared. Were the trigger still set, this frame
    // would start Anim_Jump_04.
    a.SetInteger("Jump_ID", 4);
    world.Step();
    EXPECT_EQ(a.GetCurrentStateName(0), "Anim_Drive");

    // Floats compare against thresholds, both ways.
    a.SetFloat("Lean", 0.8f);
    world.Step();
    EXPECT_EQ(a.GetCurrentStateName(0), "Lean");
    a.SetFloat("Lean", 0.2f);
    world.Step();
    EXPECT_EQ(a.GetCurrentStateName(0), "Anim_Drive");

    // The crash comes from any state, but only once the bool allows it.
    a.SetTrigger("Trigger_Dead");
    // NoDead is true by default, so the second condition fails and the trigger stays pending. That
    // is why clearing the bool below starts the crash without setting the trigger again.
    world.Step(2);
    EXPECT_EQ(a.GetCurrentStateName(0), "Anim_Drive");
    a.SetBool("NoDead", false);
    world.Step();
    EXPECT_TRUE(a.GetNextAnimatorStateInfo(0).IsName("Anim_Dead"));
    // The blend into the crash takes 0.05 s, or three frames; the fourth leaves room for rounding.
    world.Step(4);
    EXPECT_EQ(a.GetCurrentStateName(0), "Anim_Dead");
    world.Step(10);  // no transition to itself
    EXPECT_FALSE(a.IsInTransition(0));
}

TEST(Animator, SpeedEnabledAndRebind) {
    vessa::testing::World world;
    Animator& a = MakeAnimator(world);
    a.SetTrigger("TriggerDriving");
    world.Step();
    ASSERT_TRUE(a.IsInTransition(0));

    a.SetSpeed(0);
    // A whole second at speed 0 would finish the 0.2 s blend five times over, so still being in it
    // shows that the blend has stopped too.
    world.Step(60);
    EXPECT_TRUE(a.IsInTransition(0));
    a.SetSpeed(1);
    a.SetEnabled(false);  // disabling returns to the defaults, and a disabled animator stands still
    // Read without a frame in between: the return to the default state happens inside SetEnabled.
    EXPECT_EQ(a.GetCurrentStateName(0), "Idle");
    EXPECT_TRUE(a.GetBool("NoDead"));
    a.SetTrigger("TriggerDriving");
    world.Step(30);
    EXPECT_EQ(a.GetCurrentStateName(0), "Idle");
    EXPECT_FALSE(a.IsInTransition(0));

    // Must be set before the next disable, which is the moment it takes effect.
    a.keepAnimatorStateOnDisable = true;
    a.SetEnabled(true);
    // The trigger set while the animator was disabled has been kept and starts the blend now. The
    // 0.2 s take 12 frames, so 20 are enough to reach the drive state.
    world.Step(20);
    EXPECT_EQ(a.GetCurrentStateName(0), "Anim_Drive");
    a.SetEnabled(false);
    EXPECT_EQ(a.GetCurrentStateName(0), "Anim_Drive");

    // Time scale: the normal mode stops with it, the unscaled mode does not.
    a.SetEnabled(true);
    a.Play("Idle");
    Time::SetTimeScale(0);
    a.SetTrigger("TriggerDriving");
    // The trigger waits through these frames and is used once the mode changes below, without
    // being set again.
    world.Step(30);
    EXPECT_EQ(a.GetCurrentStateName(0), "Idle");
    a.updateMode = AnimatorUpdateMode::UnscaledTime;
    world.Step(30);
    EXPECT_EQ(a.GetCurrentStateName(0), "Anim_Drive");
    // The time scale is shared by the whole process, so it is put back for whatever runs next.
    Time::SetTimeScale(1);
}

TEST(Animator, MissingParametersAndStatesAreIgnored) {
    vessa::testing::World world;
    Animator& a = MakeAnimator(world);
    a.SetTrigger("Trigger_Hello");
    a.SetTrigger("Trigger_Hello");
    // The write is refused because of the type, and the bool keeps its default of true, as checked
    // below.
    a.SetInteger("NoDead", 3);  // a bool set as an integer
    EXPECT_EQ(a.GetInteger("Nope"), 0);
    a.Play("Anim_Jump_99");
    world.Step();
    EXPECT_EQ(a.GetCurrentStateName(0), "Idle");
    EXPECT_TRUE(a.GetBool("NoDead"));
    // The four are Trigger_Hello, NoDead, Nope and Anim_Jump_99. Trigger_Hello was set twice but
    // warns once.
    EXPECT_EQ(world.logs().Count(LogLevel::Warning), 4u);  // once per id

    // An animator without a controller accepts calls and frames and reports no valid state.
    Animator& bare = world.Spawn("bare").AddComponent<Animator>();
    bare.SetTrigger("TriggerDriving");
    world.Step();
    EXPECT_FALSE(bare.GetCurrentAnimatorStateInfo(0).valid());
    EXPECT_FALSE(bare.IsInTransition(0));
    // Layer numbers outside the controller, above or below, give empty answers instead of an
    // error.
    EXPECT_FALSE(a.IsInTransition(5));
    EXPECT_FALSE(a.GetCurrentAnimatorStateInfo(-1).IsName("Idle"));
}

TEST(Animator, ExitTimeBelowOneComesRoundEveryLoop) {
    vessa::testing::World world;
    // This text has no layers list; states at the top level form a single layer.
    Animator& a = MakeAnimator(world, R"({
      "parameters": [{"name": "Go", "type": "Bool"}],
      "states": [
        {"name": "Loop", "length": 1, "transitions": [{"to": "Next", "hasExitTime": true, "exitTime": 0.75,
                                                       "conditions": [{"parameter": "Go", "mode": "If"}]}]},
        {"name": "Next"}]})");
    world.Step(60);  // 1 s: the exit point passed once with the bool off
    EXPECT_EQ(a.GetCurrentStateName(0), "Loop");
    a.SetBool("Go", true);
    // The bool turned true at normalized time 1.0, after that loop's exit point at 0.75. The
    // condition holds during all 30 frames, yet the state must stay.
    world.Step(30);  // normalized 1.5: waits for the next 0.75
    EXPECT_EQ(a.GetCurrentStateName(0), "Loop");
    EXPECT_TRUE(world.StepUntil([&] { return a.GetCurrentStateName(0) == "Next"; }, 30));
    // The next exit point is at 1.75, which equals 1.75 s because the state is one second long.
    // The tolerance is a frame and a half.
    EXPECT_NEAR(Time::time(), 1.75f, 1.5f / 60.f);
}

// Loading must fail with an AssetError that names both the fault and the file. An exception of
// another type is not caught here and fails the test as well.
TEST(Animator, DamagedControllersAreRefusedWithTheFault) {
    struct Case { const char* json; const char* fault; };
    // Each text holds a single fault, so the message can be tied to it. The transition to the
    // missing state B, for example, has an exit time, so that it is not refused for lacking
    // conditions.
    const Case cases[] = {
        {"{", "not valid JSON"},
        {"[]", "is not a JSON object"},
        {R"({"states": []})", "has no states"},
        {R"({"states": [{"name": "A"}, {"name": "A"}]})", "state \"A\" is declared twice"},
        {R"({"states": [{"name": "A", "transitions": [{"to": "B", "hasExitTime": true}]}]})", "no state \"B\""},
        {R"({"states": [{"name": "A", "transitions": [{"to": "A"}]}]})", "neither conditions nor an exit time"},
        {R"({"states": [{"name": "A", "transitions": [{"to": "A", "conditions": [{"parameter": "X"}]}]}]})",
         "unknown parameter \"X\""},
        {R"({"parameters": [{"name": "T", "type": "Trigger"}],
             "states": [{"name": "A", "transitions": [{"to": "A", "conditions": [{"parameter": "T", "mode": "Greater"}]}]}]})",
         "mode does not fit parameter \"T\""},
        {R"({"parameters": [{"name": "T", "type": "Vector"}], "states": [{"name": "A"}]})", "unknown parameter type \"Vector\""},
        {R"({"parameters": [{"name": "T", "type": "Bool"}, {"name": "T", "type": "Int"}], "states": [{"name": "A"}]})",
         "declared twice"},
        {R"({"defaultState": "Z", "states": [{"name": "A"}]})", "default state \"Z\" does not exist"},
        {R"({"states": [{"name": "A", "length": 0}]})", "length must be above 0"},
        {R"({"states": [{"name": "A", "length": "long"}]})", "is not a number"},
    };
    for (auto& c : cases) {
        try {
            AnimatorController::FromText(c.json, "broken.controller");
            // Reached only when a damaged text loads without an exception.
            ADD_FAILURE() << "accepted: " << c.json;
        } catch (const AssetError& e) {
            EXPECT_NE(std::string(e.what()).find(c.fault), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("broken.controller"), std::string::npos) << e.what();
        }
    }
    // The smallest useful controller: without a layer name or default state it gets "Base Layer"
    // and the first state in the list.
    auto ok = AnimatorController::FromText(R"({"states": [{"name": "First"}, {"name": "Second"}]})", "x");
    EXPECT_EQ(ok->layers.at(0).name, "Base Layer");
    EXPECT_EQ(ok->layers.at(0).defaultState, 0);
}

TEST(AnimationCurve, EvaluatesKeysTangentsAndWrapModes) {
    // The slope is 5 per second, so 0.5 gives 2.5. Outside the keys the default wrap holds the end
    // values: time -1 gives 0 and time 3 gives 10.
    AnimationCurve line = AnimationCurve::Linear(0, 0, 2, 10);
    struct Case { float t, v; };
    for (Case c : {Case{-1, 0}, Case{0, 0}, Case{0.5f, 2.5f}, Case{1, 5}, Case{2, 10}, Case{3, 10}})
        EXPECT_NEAR(line.Evaluate(c.t), c.v, 1e-5f) << c.t;

    AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
    EXPECT_NEAR(ease.Evaluate(0.5f), 0.5f, 1e-6f);
    EXPECT_NEAR(ease.Evaluate(0.25f), 0.15625f, 1e-6f);  // 3s^2 - 2s^3
    // A straight line would give exactly 0.01 here; the eased curve gives about 0.0003.
    EXPECT_LT(ease.Evaluate(0.01f), 0.01f);             // flat start

    // Hermite with explicit tangents: h10 and h11 terms at s = 0.5 are 1/8 and -1/8.
    AnimationCurve slope({Keyframe(0, 0, 0, 4), Keyframe(1, 0, -4, 0)});
    // Both key values are 0, so the result of 1 comes from the tangents alone: 4 leaving the first
    // key and -4 entering the second.
    EXPECT_NEAR(slope.Evaluate(0.5f), 4 * 0.125f + (-4) * (-0.125f), 1e-6f);

    // An infinite tangent turns the segment into a step: the left key's value holds until the
    // exact time of the next key.
    float inf = std::numeric_limits<float>::infinity();
    AnimationCurve step({Keyframe(0, 1, 0, inf), Keyframe(1, 2, inf, 0)});
    EXPECT_EQ(step.Evaluate(0.99f), 1.f);
    EXPECT_EQ(step.Evaluate(1.f), 2.f);
    EXPECT_EQ(AnimationCurve::Constant(0, 1, 7).Evaluate(0.3f), 7.f);
    // A curve without keys evaluates to 0.
    EXPECT_EQ(AnimationCurve().Evaluate(1), 0.f);

    // The keys span 0 to 2. Looping maps 2.5 to 0.5, which gives 2.5, and ping-pong turns back at
    // 2 and reads time 1.5, which gives 7.5.
    line.postWrapMode = WrapMode::Loop;
    EXPECT_NEAR(line.Evaluate(2.5f), 2.5f, 1e-5f);
    line.postWrapMode = WrapMode::PingPong;
    EXPECT_NEAR(line.Evaluate(2.5f), 7.5f, 1e-5f);
    line.preWrapMode = WrapMode::Loop;
    // Before the first key, looping maps -0.5 to 1.5, so the value is 7.5 again.
    EXPECT_NEAR(line.Evaluate(-0.5f), 7.5f, 1e-5f);

    // Keys stay sorted by time, and each edit returns the index where the key ended up. Time 0
    // goes in front of time 1 and gets index 0, and a second key at 0.5 is refused with -1. Moving
    // key 1 to time 2 carries it past the key at 1, so it returns 2.
    AnimationCurve keys;
    EXPECT_EQ(keys.AddKey(1, 1), 0);
    EXPECT_EQ(keys.AddKey(0, 0), 0);
    EXPECT_EQ(keys.AddKey(0.5f, 3), 1);
    EXPECT_EQ(keys.AddKey(0.5f, 4), -1);
    EXPECT_EQ(keys.MoveKey(1, Keyframe(2, 3)), 2);
    EXPECT_EQ(keys[2].time, 2.f);
    keys.RemoveKey(0);
    EXPECT_EQ(keys.length(), 2);

    // The tangents on the two sides of each key differ, so a conversion that dropped or swapped
    // them would be noticed.
    auto back = json::FromJson<AnimationCurve>(json::ToJson(slope));
    EXPECT_EQ(back.keys, slope.keys);
}

namespace {
// The World base is built before the catalog is chosen and destroyed after it is replaced. Later
// tests therefore do not look up addresses in this fixture.
struct AnimAssets : vessa::testing::World {
    AnimAssets() { Assets::UseCatalog(std::string(HARROWDALE_FIXTURE_DIR) + "/anim/catalog.json"); }
    ~AnimAssets() { Assets::UseCatalog(""); }
};
}  // namespace

TEST(Animator, ControllerLoadedByAddressFromATemplateOrAtFirstUse) {
    AnimAssets world;
    Figment* moto = Instantiate(*Assets::LoadNow<Template>("Anim/Moto.prefab"));
    auto* a = moto->GetComponentInChildren<Animator>();
    ASSERT_NE(a, nullptr);
    ASSERT_NE(a->runtimeAnimatorController(), nullptr);
    EXPECT_EQ(a->controller.address(), "Anim/Moto.controller");
    a->SetTrigger("Moto_Forward");
    world.Step(7);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Moto_Drive"));

    // Two animators share one loaded controller.
    auto& b = world.Spawn("second").AddComponent<Animator>();
    b.controller.Set("Anim/Moto.controller");
    b.SetTrigger("Moto_Forward");
    // The same pointer shows that the controller is shared, while progress is not: the first
    // animator already drives when the second starts its own blend below.
    EXPECT_EQ(b.runtimeAnimatorController(), a->runtimeAnimatorController());
    world.Step();
    EXPECT_TRUE(b.IsInTransition(0));

    // A damaged controller is reported and leaves the animator inert.
    auto& c = world.Spawn("third").AddComponent<Animator>();
    c.controller.Set("Anim/Broken.controller");
    world.Step();
    // Asks for the controller again after the frame has already failed to load it. Another attempt
    // would log a second error and break the count below.
    EXPECT_EQ(c.runtimeAnimatorController(), nullptr);
    EXPECT_TRUE(world.logs().Contains("no state \"Nowhere\"", LogLevel::Error));
    EXPECT_EQ(world.logs().Count(LogLevel::Error), 1u);  // once, not every frame
}

// A layer that has ticked in one state without a transition holding still notices every
// parameter write and state change before its next tick.
TEST(Animator, ParameterWritesBetweenTicksReachTheTransitions) {
    struct Case {
        const char* name;
        const char* from;
        std::function<void(Animator&)> write;
        // An empty next means that no blend may be running after the tick.
        const char* state;  // current state after one more tick
        const char* next;   // destination of the transition it is in, or ""
    };
    const Case cases[] = {
        {"float above", "Anim_Drive", [](Animator& a) { a.SetFloat("Lean", 0.7f); }, "Lean", ""},
        {"float below", "Lean", [](Animator& a) { a.SetFloat("Lean", 0.2f); }, "Anim_Drive", ""},
        {"float to zero", "Lean", [](Animator& a) { a.SetFloat("Lean", 0.f); }, "Anim_Drive", ""},
        {"trigger and integer", "Anim_Drive",
         [](Animator& a) {
             a.SetInteger("Jump_ID", 3);
             a.SetTrigger("Trigger_Jump");
         },
         "Anim_Jump_03", ""},
        {"trigger reset", "Anim_Drive",
         [](Animator& a) {
             a.SetTrigger("Trigger_TurnL");
             a.ResetTrigger("Trigger_TurnL");
         },
         "Anim_Drive", ""},
        {"bool for any state", "Anim_Drive",
         [](Animator& a) {
             a.SetTrigger("Trigger_Dead");
             // The crash blends over 0.05 s, so after one tick of 0.01 s Anim_Drive is still
             // current and Anim_Dead is only next.
             a.SetBool("NoDead", false);
         },
         "Anim_Drive", "Anim_Dead"},
        {"played into a state that holds", "Anim_Drive",
         [](Animator& a) {
             // Lean is below the threshold before the state is entered, so its exit already holds
             // and the first tick leaves it. The transition gives no duration and switches at
             // once.
             a.SetFloat("Lean", 0.2f);
             a.Play("Lean");
         },
         "Anim_Drive", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vessa::testing::World world;
        Animator& a = MakeAnimator(world);
        // Lean starts at 0, which would satisfy the exit of the state called Lean on the first
        // tick. Raising it first lets the layer settle there.
        if (std::string_view(c.from) == "Lean") a.SetFloat("Lean", 0.7f);
        a.Play(c.from);
        // Several ticks with nothing to do let the layer find that none of its transitions hold.
        // The write below has to undo that finding.
        for (int i = 0; i < 3; ++i) a.Tick(0.01f);
        if (std::string_view(c.from) == "Lean") {
            a.SetFloat("Lean", 0.5f);  // neither above nor below: stays
            a.Tick(0.01f);
        }
        ASSERT_EQ(a.GetCurrentStateName(0), c.from);
        c.write(a);
        // A single tick, so a change noticed one tick late fails the case.
        a.Tick(0.01f);
        EXPECT_EQ(a.GetCurrentStateName(0), c.state);
        EXPECT_EQ(a.IsInTransition(0), *c.next != 0);
        if (*c.next) {
            EXPECT_TRUE(a.GetNextAnimatorStateInfo(0).IsName(c.next));
        }
    }
}

TEST(Animator, StatesWithManyTransitionsTakeTheFirstThatHolds) {
    // "Hub" leaves for "S<i>" when Pick equals i, through 130 transitions (three words of bits);
    // any-state transitions come first, one to "Any" while Far is set.
    std::string states = R"({"name": "Hub", "loop": true, "transitions": [)";
    // Each transition waits for its own number, so at most one of the 130 holds for a given Pick.
    // The default of -1 matches none and keeps the layer in Hub.
    for (int i = 0; i < 130; ++i)
        states += (i ? "," : "") + std::string(R"({"to": "S)") + std::to_string(i) +
                  R"(", "conditions": [{"parameter": "Pick", "mode": "Equals", "threshold": )" + std::to_string(i) + "}]}";
    states += "]}, {\"name\": \"Any\"}";
    for (int i = 0; i < 130; ++i) states += R"(, {"name": "S)" + std::to_string(i) + "\"}";
    const std::string json = R"({"parameters": [{"name": "Pick", "type": "Int", "default": -1}, {"name": "Far", "type": "Bool"}],
      "layers": [{"name": "Base Layer", "anyState": [{"to": "Any", "conditions": [{"parameter": "Far", "mode": "If"}]}],
                  "states": [)" + states + "]}]}";
    struct Case {
        int pick;
        bool far;
        const char* state;
    };
    // The picks sit at the edges of 64-bit words: 62 to 64 around the first, 127 near the second,
    // and 129 as the last transition. In the final case two transitions hold at once, and the
    // any-state one must win over S129.
    const Case cases[] = {{-1, false, "Hub"}, {0, false, "S0"},    {62, false, "S62"},  {63, false, "S63"},
                          {64, false, "S64"}, {127, false, "S127"}, {129, false, "S129"}, {129, true, "Any"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        vessa::testing::World world;
        // Every case starts from a new animator, so a state reached earlier cannot carry over.
        Animator& a = MakeAnimator(world, json.c_str());
        a.Tick(0.01f);  // the holds are found with nothing set
        ASSERT_EQ(a.GetCurrentStateName(0), "Hub");
        a.SetInteger("Pick", c.pick);
        a.SetBool("Far", c.far);
        a.Tick(0.01f);
        EXPECT_EQ(a.GetCurrentStateName(0), c.state);
    }
}

// Parameter ids are looked up once and remembered; ids that share a place in that memory, and a
// controller swapped in with its parameters in another order, still reach their own values.
TEST(Animator, ParameterLookupsFollowTheirIdsAndTheController) {
    // Two names whose ids agree in their low bits, and one that differs there.
    std::string first = "p0", second, third;
    for (int i = 1; second.empty() || third.empty(); ++i) {
        std::string name = "p" + std::to_string(i);
        // The low six bits give 64 possible places. The id is made unsigned first, since it can be
        // negative.
        const auto low = [](const std::string& n) { return static_cast<uint32_t>(Animator::StringToHash(n)) & 63u; };
        // Searches p1, p2 and so on until both names are found. About one name in 64 shares the
        // place of p0, so the search is short.
        if (second.empty() && low(name) == low(first)) second = name;
        else if (third.empty() && low(name) != low(first)) third = name;
    }
    // Gives each parameter the default base plus its position, so a value shows which entry was
    // read: with base 10 the three names start at 10, 11 and 12.
    auto controller = [&](const std::vector<std::string>& names, int base) {
        std::string json = R"({"parameters": [)";
        for (size_t i = 0; i < names.size(); ++i)
            json += (i ? "," : "") + std::string(R"({"name": ")") + names[i] + R"(", "type": "Int", "default": )" +
                    std::to_string(base + static_cast<int>(i)) + "}";
        return AnimatorController::FromText(json + R"(], "states": [{"name": "Idle"}]})", "params.controller");
    };
    vessa::testing::World world;
    Animator& a = MakeAnimator(world, R"({"states": [{"name": "Idle"}]})");
    a.SetRuntimeAnimatorController(controller({first, second, third}, 10));
    struct Step {
        const char* what;
        std::function<void()> act;
        int first, second, third;
    };
    // The steps build on each other, with the expected values of all three names after each. A new
    // controller brings its own defaults, so the 7 and 5 set earlier vanish and first, now last in
    // the list, reads 20 + 2 = 22. In the last controller second does not exist and must read 0;
    // its old position 1 now belongs to third and would give 31.
    const Step steps[] = {
        {"defaults", [] {}, 10, 11, 12},
        {"the second set", [&] { a.SetInteger(second, 5); }, 10, 5, 12},
        {"the first set", [&] { a.SetInteger(first, 7); }, 7, 5, 12},
        {"a controller in another order", [&] { a.SetRuntimeAnimatorController(controller({third, second, first}, 20)); }, 22, 21,
         20},
        {"the third set there", [&] { a.SetInteger(third, 9); }, 22, 21, 9},
        {"a controller without the second", [&] { a.SetRuntimeAnimatorController(controller({first, third}, 30)); }, 30, 0, 31},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.act();
        for (int round = 0; round < 2; ++round) {  // asked again, from the memory
            // The names first and second compete for one place, so reading them in turn would show
            // a value returned for the wrong id.
            EXPECT_EQ(a.GetInteger(first), s.first);
            EXPECT_EQ(a.GetInteger(second), s.second);
            EXPECT_EQ(a.GetInteger(third), s.third);
        }
    }
}
