#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Tween.h"
#include "engine/core/Figment.h"
#include "engine/core/Time.h"
#include "engine/testing/World.h"

using namespace vessa;

TEST(Easing, EachCurveAgainstItsFormula) {
    // Expected values computed separately from the published formulas, at t = 0.1, 0.25, 0.5, 0.75, 0.9.
    struct Row { Ease ease; float v[5]; };
    const Row rows[] = {
        {Ease::Linear, {0.1000000f, 0.2500000f, 0.5000000f, 0.7500000f, 0.9000000f}},
        {Ease::InSine, {0.0123117f, 0.0761205f, 0.2928932f, 0.6173166f, 0.8435655f}},
        {Ease::OutSine, {0.1564345f, 0.3826834f, 0.7071068f, 0.9238795f, 0.9876883f}},
        {Ease::InOutSine, {0.0244717f, 0.1464466f, 0.5000000f, 0.8535534f, 0.9755283f}},
        {Ease::InQuad, {0.0100000f, 0.0625000f, 0.2500000f, 0.5625000f, 0.8100000f}},
        {Ease::OutQuad, {0.1900000f, 0.4375000f, 0.7500000f, 0.9375000f, 0.9900000f}},
        {Ease::InOutQuad, {0.0200000f, 0.1250000f, 0.5000000f, 0.8750000f, 0.9800000f}},
        {Ease::InCubic, {0.0010000f, 0.0156250f, 0.1250000f, 0.4218750f, 0.7290000f}},
        {Ease::OutCubic, {0.2710000f, 0.5781250f, 0.8750000f, 0.9843750f, 0.9990000f}},
        {Ease::InOutCubic, {0.0040000f, 0.0625000f, 0.5000000f, 0.9375000f, 0.9960000f}},
        {Ease::InQuart, {0.0001000f, 0.0039062f, 0.0625000f, 0.3164062f, 0.6561000f}},
        {Ease::OutQuart, {0.3439000f, 0.6835938f, 0.9375000f, 0.9960938f, 0.9999000f}},
        {Ease::InOutQuart, {0.0008000f, 0.0312500f, 0.5000000f, 0.9687500f, 0.9992000f}},
        {Ease::InQuint, {0.0000100f, 0.0009766f, 0.0312500f, 0.2373047f, 0.5904900f}},
        {Ease::OutQuint, {0.4095100f, 0.7626953f, 0.9687500f, 0.9990234f, 0.9999900f}},
        {Ease::InOutQuint, {0.0001600f, 0.0156250f, 0.5000000f, 0.9843750f, 0.9998400f}},
        {Ease::InExpo, {0.0019531f, 0.0055243f, 0.0312500f, 0.1767767f, 0.5000000f}},
        {Ease::OutExpo, {0.5000000f, 0.8232233f, 0.9687500f, 0.9944757f, 0.9980469f}},
        {Ease::InOutExpo, {0.0019531f, 0.0156250f, 0.5000000f, 0.9843750f, 0.9980469f}},
        {Ease::InCirc, {0.0050126f, 0.0317542f, 0.1339746f, 0.3385622f, 0.5641101f}},
        {Ease::OutCirc, {0.4358899f, 0.6614378f, 0.8660254f, 0.9682458f, 0.9949874f}},
        {Ease::InOutCirc, {0.0101021f, 0.0669873f, 0.5000000f, 0.9330127f, 0.9898979f}},
        {Ease::InElastic, {0.0019531f, -0.0055243f, -0.0156250f, 0.0883883f, -0.2500000f}},
        {Ease::OutElastic, {1.2500000f, 0.9116117f, 1.0156250f, 1.0055243f, 0.9980469f}},
        {Ease::InOutElastic, {0.0003392f, 0.0119694f, 0.5000000f, 0.9880306f, 0.9996608f}},
        {Ease::InBack, {-0.0143142f, -0.0641366f, -0.0876975f, 0.1825903f, 0.5911720f}},
        {Ease::OutBack, {0.4088280f, 0.8174097f, 1.0876975f, 1.0641366f, 1.0143142f}},
        {Ease::InOutBack, {-0.0375186f, -0.0996818f, 0.5000000f, 1.0996818f, 1.0375186f}},
        {Ease::InBounce, {0.0118750f, 0.0273438f, 0.2343750f, 0.5273438f, 0.9243750f}},
        {Ease::OutBounce, {0.0756250f, 0.4726562f, 0.7656250f, 0.9726562f, 0.9881250f}},
        {Ease::InOutBounce, {0.0300000f, 0.1171875f, 0.5000000f, 0.8828125f, 0.9700000f}},
    };
    const float ts[5] = {0.1f, 0.25f, 0.5f, 0.75f, 0.9f};
    for (const Row& r : rows) {
        std::string name(Easing::Name(r.ease));
        for (int i = 0; i < 5; ++i) EXPECT_NEAR(Easing::Evaluate(r.ease, ts[i]), r.v[i], 2e-6f) << name << " at " << ts[i];
        EXPECT_EQ(Easing::Evaluate(r.ease, 0.f), 0.f) << name;
        EXPECT_EQ(Easing::Evaluate(r.ease, 1.f), 1.f) << name;
        EXPECT_EQ(Easing::Evaluate(r.ease, -3.f), 0.f) << name;  // progress is clamped
        EXPECT_EQ(Easing::Evaluate(r.ease, 7.f), 1.f) << name;
        // Names parse back, without regard to letter case.
        ASSERT_TRUE(Easing::Parse(name).has_value()) << name;
        EXPECT_EQ(*Easing::Parse(name), r.ease);
        std::string lower = name;
        for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        EXPECT_EQ(Easing::Parse(lower), r.ease);
    }
    EXPECT_FALSE(Easing::Parse("OutWobble").has_value());
    EXPECT_EQ(Easing::Evaluate(Ease::Unset, 0.5f), Easing::Evaluate(Ease::OutQuad, 0.5f));
}

namespace {
struct Probe {
    float value = 0;
    std::vector<std::string> log;
};
Tween FloatTween(Probe& p, float end, float duration) {
    return Tweens::To([&p] { return p.value; }, [&p](float v) { p.value = v; }, end, duration);
}
}  // namespace

TEST(Tween, FloatAndIntTweensStartWhereTheValueStandsAndEndExactly) {
    vessa::testing::World world;
    Probe p;
    p.value = 2;
    Tween t = FloatTween(p, 10, 0.5f).SetEase(Ease::Linear).OnComplete([&] { p.log.push_back("done"); });
    p.value = 4;  // read when the tween starts, in the next frame
    EXPECT_TRUE(t.IsActive());
    world.Step(15);
    EXPECT_NEAR(p.value, 7, 1e-4f);
    world.Step(15);
    EXPECT_EQ(p.value, 10.f);
    EXPECT_EQ(p.log, std::vector<std::string>{"done"});
    EXPECT_FALSE(t.IsActive());
    world.Step(5);
    EXPECT_EQ(p.log.size(), 1u);

    // The default ease is out-quad; integers are rounded and reach the end value.
    Probe q;
    Tween d = FloatTween(q, 1, 1);
    EXPECT_EQ(d.ease(), Ease::OutQuad);
    world.Step(30);
    EXPECT_NEAR(q.value, 0.75f, 1e-4f);

    int shown = 0;
    std::vector<int> seen;
    Tweens::To([&] { return shown; }, [&](int v) { shown = v; seen.push_back(v); }, 1000, 0.2f).SetEase("linear");
    world.Step(12);
    EXPECT_EQ(shown, 1000);
    ASSERT_EQ(seen.size(), 12u);
    EXPECT_EQ(seen[5], 500);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));

    // Delay: nothing moves, and the start value is read only when the delay is over.
    Probe r;
    FloatTween(r, 1, 0.1f).SetDelay(0.5f).SetEase(Ease::Linear);
    world.Step(29);
    EXPECT_EQ(r.value, 0);
    r.value = 0.5f;
    world.Step(4);  // 0.05 s into the tween
    EXPECT_NEAR(r.value, 0.75f, 0.02f);
    world.Step(4);
    EXPECT_EQ(r.value, 1.f);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST(Tween, ScaleAndPathTweensMoveTheTransform) {
    vessa::testing::World world;
    Transform& box = world.Spawn("box").transform();
    Tweens::Scale(box, 2, 0.5f).SetEase(Ease::Linear);
    world.Step(15);
    EXPECT_NEAR(box.localScale().x, 1.5f, 1e-4f);
    EXPECT_TRUE(Tweens::IsTweening(&box));
    world.Step(15);
    EXPECT_EQ(box.localScale(), Vector3(2));

    // The path starts where the object stands and keeps a steady speed: 3 + 4 units long.
    Transform& icon = world.Spawn("icon").transform();
    Tweens::Path(icon, {{3, 0, 0}, {3, 4, 0}}, 0.7f).SetEase(Ease::Linear);
    world.Step(18);  // 0.3 s: 3 units in, at the corner
    EXPECT_NEAR(glm::length(icon.position() - Vector3(3, 0, 0)), 0, 1e-3f);
    world.Step(12);  // 0.5 s: 5 units
    EXPECT_NEAR(glm::length(icon.position() - Vector3(3, 2, 0)), 0, 1e-3f);
    world.Step(12);
    EXPECT_EQ(icon.position(), Vector3(3, 4, 0));

    // A smoothed path passes through its waypoints and ends on the last.
    icon.SetPosition({0, 0, 0});
    std::vector<Vector3> trail;
    Tweens::Path(icon, {{1, 1, 0}, {2, 0, 0}}, 0.5f, PathType::CatmullRom, 10)
        .SetEase(Ease::Linear)
        .OnUpdate([&] { trail.push_back(icon.position()); });
    world.Step(30);
    EXPECT_EQ(icon.position(), Vector3(2, 0, 0));
    float highest = 0;
    for (auto& v : trail) highest = std::max(highest, v.y);
    EXPECT_NEAR(highest, 1, 0.02f);
}

TEST(Tween, SequenceRunsCallbacksAndTweensInTimeOrder) {
    vessa::testing::World world;
    Probe p;
    auto mark = [&p](std::string s) { return [&p, s] { p.log.push_back(s + "@" + std::to_string(Time::frameCount())); }; };
    Sequence s = Tweens::NewSequence();
    s.AppendCallback(mark("start"));
    s.Append(FloatTween(p, 1, 0.1f).OnComplete(mark("first")));  // ends at 0.1 s
    s.AppendInterval(0.2f);
    s.AppendCallback(mark("after-interval"));                        // 0.3 s
    s.Append(FloatTween(p, 3, 0.1f).SetEase(Ease::Linear));          // 0.3 .. 0.4 s
    s.InsertCallback(0.05f, mark("inserted"));
    s.Join(Tweens::DelayedCall(0.05f, mark("joined")));              // 0.35 s
    s.OnComplete(mark("sequence"));
    EXPECT_EQ(Tweens::ActiveCount(), 1);  // the parts belong to the sequence

    world.Step(21);  // 0.35 s
    EXPECT_NEAR(p.value, 2, 0.02f);
    world.Step(10);
    EXPECT_EQ(p.value, 3.f);
    const std::vector<std::string> expected = {"start@1", "inserted@3", "first@6", "after-interval@18", "joined@21",
                                               "sequence@24"};
    EXPECT_EQ(p.log, expected);

    // One long step keeps the same order.
    Probe q;
    Sequence big = Tweens::NewSequence();
    big.Append(FloatTween(q, 1, 1).OnComplete([&] { q.log.push_back("a"); }));
    big.AppendCallback([&] { q.log.push_back("b"); });
    big.Append(FloatTween(q, 2, 1).OnStart([&] { q.log.push_back("c-start"); }));
    big.AppendCallback([&] { q.log.push_back("d"); });
    big.OnComplete([&] { q.log.push_back("end"); });
    Tweens::Update(10, 10);
    EXPECT_EQ(q.log, (std::vector<std::string>{"a", "b", "c-start", "d", "end"}));
    EXPECT_EQ(q.value, 2.f);
}

TEST(Tween, KillWithAndWithoutCompleting) {
    vessa::testing::World world;
    Probe a, b, c;
    Tween ta = FloatTween(a, 1, 1).SetEase(Ease::Linear).OnComplete([&] { a.log.push_back("complete"); })
                   .OnKill([&] { a.log.push_back("kill"); });
    Tween tb = FloatTween(b, 1, 1).SetEase(Ease::Linear).OnComplete([&] { b.log.push_back("complete"); });
    world.Step(30);
    ta.Kill();
    tb.Kill(true);
    EXPECT_NEAR(a.value, 0.5f, 1e-4f);  // left where it stood
    EXPECT_EQ(a.log, std::vector<std::string>{"kill"});
    EXPECT_EQ(b.value, 1.f);  // jumped to the end
    EXPECT_EQ(b.log, std::vector<std::string>{"complete"});
    world.Step(60);
    EXPECT_NEAR(a.value, 0.5f, 1e-4f);
    EXPECT_EQ(b.log.size(), 1u);
    ta.Kill(true);  // a dead handle does nothing
    Tween().Kill();
    EXPECT_EQ(a.log.size(), 1u);

    // Completing a sequence runs what is left of it, in order; a tween not started yet jumps too.
    Sequence s = Tweens::NewSequence();
    s.Append(FloatTween(c, 5, 1));
    s.AppendCallback([&] { c.log.push_back("cb"); });
    s.OnComplete([&] { c.log.push_back("done"); });
    s.Kill(true);
    EXPECT_EQ(c.value, 5.f);
    EXPECT_EQ(c.log, (std::vector<std::string>{"cb", "done"}));

    // Kill by target: only that target's tweens, with or without completing.
    Transform& one = world.Spawn("one").transform();
    Transform& two = world.Spawn("two").transform();
    Tweens::Scale(one, 3, 1);
    Tweens::Scale(one, 3, 1);
    Tweens::Scale(two, 3, 1).SetEase(Ease::Linear);
    world.Step(30);
    EXPECT_EQ(Tweens::Kill(&one, true), 2);
    EXPECT_EQ(one.localScale(), Vector3(3));
    EXPECT_EQ(Tweens::Kill(&one), 0);
    EXPECT_TRUE(Tweens::IsTweening(&two));
    EXPECT_EQ(Tweens::Kill(&two), 1);
    EXPECT_NEAR(two.localScale().x, 2, 1e-4f);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST(Tween, DestroyedTargetStopsItsTween) {
    vessa::testing::World world;
    Figment& box = world.Spawn("box");
    bool completed = false;
    Tween t = Tweens::Scale(box.transform(), 2, 1).OnComplete([&] { completed = true; });
    world.Step(10);
    Object::Destroy(&box);
    world.Step();  // destroyed at the end of this frame
    world.Step(60);
    EXPECT_FALSE(t.IsActive());
    EXPECT_FALSE(completed);
    t.Kill(true);  // nothing of the destroyed object is touched
    EXPECT_FALSE(completed);

    // A getter and setter tween on a target component, and a sequence whose icon goes away mid-flight.
    Figment& label = world.Spawn("label");
    Probe p;
    FloatTween(p, 1, 1).SetTarget(&label.transform());
    Figment& icon = world.Spawn("icon");
    bool landed = false;
    Sequence s = Tweens::NewSequence();
    s.Append(Tweens::Path(icon.transform(), {{0, 5, 0}}, 0.5f));
    s.AppendCallback([&] { landed = true; });
    world.Step(10);
    float reached = p.value;
    Object::DestroyImmediate(&label);
    Object::DestroyImmediate(&icon);
    world.Step(60);
    EXPECT_EQ(p.value, reached);
    EXPECT_FALSE(landed);
    EXPECT_FALSE(s.IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST(Tween, UnscaledTimeIgnoresTimeScale) {
    vessa::testing::World world;
    Probe scaled, unscaled;
    FloatTween(scaled, 1, 0.5f).SetEase(Ease::Linear);
    FloatTween(unscaled, 1, 0.5f).SetEase(Ease::Linear).SetUpdate(true);
    Time::SetTimeScale(0);
    world.Step(30);
    EXPECT_EQ(scaled.value, 0.f);
    EXPECT_EQ(unscaled.value, 1.f);
    Time::SetTimeScale(0.5f);
    world.Step(30);
    EXPECT_NEAR(scaled.value, 0.5f, 1e-4f);
    world.Step(30);
    EXPECT_EQ(scaled.value, 1.f);
    Time::SetTimeScale(1);

    // Pause holds a tween where it stands.
    Probe paused;
    Tween t = FloatTween(paused, 1, 0.5f).SetEase(Ease::Linear);
    world.Step(15);
    t.Pause();
    world.Step(30);
    EXPECT_NEAR(paused.value, 0.5f, 1e-4f);
    t.Play();
    world.Step(15);
    EXPECT_EQ(paused.value, 1.f);
}

TEST(Tween, CallbacksMayStartAndKillTweens) {
    vessa::testing::World world;
    Probe p;
    Tween second;
    // A new tween started from a completion runs from the next frame; a restart kills the old one.
    FloatTween(p, 1, 0.1f).SetEase(Ease::Linear).OnComplete([&] {
        second = FloatTween(p, 0, 0.1f).SetEase(Ease::Linear).OnComplete([&] { p.log.push_back("back"); });
    });
    world.Step(6);
    EXPECT_EQ(p.value, 1.f);
    EXPECT_TRUE(second.IsActive());
    world.Step(6);
    EXPECT_EQ(p.value, 0.f);
    EXPECT_EQ(p.log, std::vector<std::string>{"back"});

    Tween self;
    self = FloatTween(p, 9, 1).OnUpdate([&] { self.Kill(true); });
    world.Step(3);
    EXPECT_FALSE(self.IsActive());

    FloatTween(p, 1, 1).OnUpdate([] { throw std::runtime_error("broken step"); });
    world.Step(2);
    EXPECT_TRUE(world.logs().Contains("broken step"));
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST(Tween, EngineResetDropsEveryTween) {
    {
        vessa::testing::World world;
        Probe p;
        FloatTween(p, 1, 10);
        world.Step();
        EXPECT_EQ(Tweens::ActiveCount(), 1);
    }
    vessa::testing::World world;
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST(Tween, KeptTweenRestartsUntilKilled) {
    vessa::testing::World world;
    Probe p, q;
    // A tween made before the kept one completes during an update and restarts it from its
    // completion: the kept tween, later in the list, waits for the next update.
    Tween trigger = Tweens::Value(0, 1, 0.25f, [](float) {});
    Tween kept = FloatTween(p, 1, 0.1f).SetEase(Ease::Linear).SetAutoKill(false).OnComplete([&] { p.log.push_back("done"); });
    world.Step(10);
    EXPECT_EQ(p.value, 1.f);
    EXPECT_EQ(p.log, std::vector<std::string>{"done"});
    EXPECT_FALSE(kept.IsActive());  // resting at its end, not counted as running
    EXPECT_EQ(Tweens::ActiveCount(), 1);

    // Played again from where the value stands now, with its callbacks.
    p.value = 3;
    bool restarted = false;
    trigger.OnComplete([&] { restarted = kept.Restart(0.1f); });
    world.Step(6);  // the trigger completes in this stretch
    ASSERT_TRUE(restarted);
    EXPECT_TRUE(kept.IsActive());
    world.Step(3);
    EXPECT_GT(p.value, 1.f);
    EXPECT_LT(p.value, 3.f);
    world.Step(10);
    EXPECT_EQ(p.value, 1.f);
    EXPECT_EQ(p.log, (std::vector<std::string>{"done", "done"}));

    // Restarted from a tween earlier in the list, during the same update: it waits for the next
    // update, as a tween made there would.
    Tween early = Tweens::Value(0, 1, 1.5f / 60.f, [](float) {});
    Tween late = FloatTween(q, 1, 1.f).SetEase(Ease::Linear).SetAutoKill(false);
    early.OnComplete([&] { late.Restart(1.f); });
    world.Step();
    EXPECT_GT(late.Elapsed(), 0.f);
    world.Step();  // `early` completes and restarts `late` before `late` is reached
    EXPECT_EQ(late.Elapsed(), 0.f);
    world.Step();
    EXPECT_GT(late.Elapsed(), 0.f);

    // Killed, or with its target destroyed, it is gone for good.
    kept.Kill();
    EXPECT_FALSE(kept.Restart(0.1f));
    Figment& box = world.Spawn("box");
    Tween targeted = FloatTween(q, 5, 0.05f).SetTarget(&box).SetAutoKill(false);
    world.Step(5);
    Object::Destroy(&box);
    world.Step();
    EXPECT_FALSE(targeted.Restart(0.1f));
    late.Kill();
    world.Step();
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}
