// Racer contacts: traps, the shield, belts and breakable pieces, the crash reported once and the
// automatic revive a little way back, contacts between the player and computer riders, side bumps.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/game/racing/racers/RacersTestSupport.h"
#include "tests/game/ScriptedSdk.h"
#include "game/services/GameMessage.h"

using namespace racingtest;
using namespace racerstest;
using Harrowdale::GameMessage;
using Harrowdale::TaskMessage;

namespace {

// One list for the whole program, because the tests do not hold the backend object that writes to
// it. ContactRace empties it so that counts start at 0 in each test.
std::vector<std::string>& Vibrations() {
    static std::vector<std::string> v;
    return v;
}

// The scripted backend, also recording phone vibrations.
class VibratingSdk : public gametest::ScriptedSdk {
public:
    void PhoneVibrate(const std::string& type) override { Vibrations().push_back(type); }
};

// Matches the whole string, since vibration strengths arrive as text such as "200". The cast gives
// an int to compare with the plain numbers in the tests.
int Count(const std::vector<std::string>& v, const std::string& s) {
    return static_cast<int>(std::count(v.begin(), v.end(), s));
}

// Counts the tracked calls whose level_status item is "die", which is how a crash shows up in the
// reported statistics.
int DieEvents() {
    int n = 0;
    for (const auto& call : gametest::SdkScript::Get().tracks)
        if (gametest::Value(call.items, "level_status") == "die") ++n;
    return n;
}

// Setup and Launch are separate steps, so a test can place traps, belts and riders on the track
// before the player moves.
struct ContactRace {
    vessa::testing::World world;
    vessa::SplineComputer* track = nullptr;
    TestPlayer* player = nullptr;
    LevelManager* manager = nullptr;

    explicit ContactRace(float length = 1000.f) {
        UseShippedContent();
        // Has to come before the first step, in which the facade binds its backend; a later choice
        // would miss that moment.
        gametest::UseScriptedSdk(Ostra::AppChannel::Android_Light);
        Vibrations().clear();
        world.Step();  // the facade binds its backend
        track = &StraightTrack(world, length);
        player = &SpawnRider<TestPlayer>(world, "Player", "MainCharacter", "Player");
        manager = &Racing(world, player);
    }
    // With the default numbers the player starts at 0.1 of a 1000-unit track and needs about a
    // second to reach 100. The fields are set before Initialize, which reads them.
    void Launch(float bornZ = 100.f, float top = 100.f, float acceleration = 100.f) {
        player->bornPosition = {0, 0, bornZ};
        player->topSpeed = top;
        player->acceleration = acceleration;
        player->Initialize(track);
        player->LaunchGo();
    }
    double Percent() const { return player->ActiveFollower()->GetPercent(); }
};

}  // namespace

// Registers the class under a type name, so the backend can be created by name and the tests need
// not pass an object in.
VESSA_TYPE(VibratingSdk, "Ostra.NetherbySdk")

TEST(RacerContacts, BigTrapCrashIsReportedOnceAndTheRacerRevivesALittleWayBack) {
    ContactRace race;
    // Listens from before the launch, so that the crash message cannot be missed.
    Listen<GameMessage::GameStatistics> stats;
    // Two trap colliders in one place: both are seen by the same check.
    SpawnTrigger(race.world, "Trap_A", {0, 0, 300}, nullptr, "BigTrap");
    SpawnTrigger(race.world, "Trap_B", {0.5f, 0, 300.5f}, nullptr, "BigTrap");
    race.Launch();
    // FramesUntil gives -1 when the condition never held, so this stops the test if there was no
    // crash.
    ASSERT_GE(FramesUntil(race.world, [&] { return race.player->isAccidented; }), 0);
    const double death = race.player->deathPercent;
    // The trap is 2 deep, so its near face is at 299 and the first touch comes with the racer's
    // centre at 296. One frame at 100 a second covers about 1.7 units, well inside the tolerance
    // of 10.
    EXPECT_NEAR(death, 0.297, 0.01);  // the box's front reaches the trap 3 units early
    race.world.Step(30);               // lying on the road, still touching the traps
    // Counts just the statistics messages flagged as a crash, so other statistics do not disturb
    // the number.
    auto crashes = [&] {
        int n = 0;
        for (auto& s : stats.got) n += s.isAccidented;
        return n;
    };
    EXPECT_EQ(crashes(), 1);
    EXPECT_EQ(Count(Vibrations(), "500"), 1);
    // "200" belongs to lighter contacts, such as breakable pieces; a crash must not set off both.
    EXPECT_EQ(Count(Vibrations(), "200"), 0);
    EXPECT_EQ(DieEvents(), 1);
    // While the racer lies there, following and steering are off and the collider is solid. Each
    // of these has to be undone by the revive, which is checked below.
    EXPECT_TRUE(race.player->InImpact());
    EXPECT_FALSE(race.player->ActiveFollower()->follow);
    EXPECT_FALSE(race.player->boxCollider->isTrigger);
    EXPECT_FALSE(race.player->baseCharacterMovingX->IsOn);

    // Two seconds after the crash: back on the route 60 to 139 units behind, from speed 0.
    ASSERT_GE(FramesUntil(race.world, [&] { return !race.player->isAccidented; }, 150), 0);
    // From 0.297 on this track the range is about 0.158 to 0.237. The 1e-6 allows for rounding at
    // the ends.
    EXPECT_GE(race.Percent(), death - 139.0 / 1000.0 - 1e-6);
    EXPECT_LE(race.Percent(), death - 60.0 / 1000.0 + 1e-6);
    EXPECT_EQ(race.player->CurrentSpeed(), 0.f);
    EXPECT_TRUE(race.player->ActiveFollower()->follow);
    EXPECT_TRUE(race.player->boxCollider->isTrigger);
    EXPECT_TRUE(race.player->baseCharacterMovingX->IsOn);
    EXPECT_FALSE(race.player->InImpact());
    // isReviving outlasts isAccidented by about half a second, so the two flags must not be
    // treated as one.
    EXPECT_TRUE(race.player->isReviving);
    race.world.Step(31);
    EXPECT_FALSE(race.player->isReviving);
    EXPECT_EQ(crashes(), 1);
}

TEST(RacerContacts, ReviveNeverGoesBeforeTheStartAndReenablesTheCollider) {
    ContactRace race(200.f);
    // Starting 2 units in, even the smallest step back of 60 would end before the track begins, so
    // the place is held at 0.
    race.Launch(2.f);
    race.world.Step();
    // Switched off by hand, so that finding it on again can only be the revive's work.
    race.player->boxCollider->SetEnabled(false);
    race.player->CollisionAccidented();
    race.world.Step(121);  // 2 s and the revive
    EXPECT_FALSE(race.player->isAccidented);
    EXPECT_EQ(race.Percent(), 0.0);
    race.world.Step();
    EXPECT_TRUE(race.player->boxCollider->enabled());
}

TEST(RacerContacts, ShieldAbsorbsOneTrapAndTheNextOneCrashes) {
    ContactRace race;
    vessa::Figment& shield = race.world.Spawn("Shield");
    shield.transform().SetParent(&race.player->transform(), false);
    // The shield object has to be known before the racer's start, which hides it.
    race.player->shieldObj = &shield.transform();
    vessa::BoxCollider& first = SpawnTrigger(race.world, "Trap_1", {0, 0, 200}, nullptr, "BigTrap");
    SpawnTrigger(race.world, "Trap_2", {0, 0, 260}, nullptr, "BigTrap");
    race.Launch();
    race.world.Step();  // the racer's start registers its messages
    EXPECT_FALSE(shield.activeSelf());
    BrindleEvent::EventKit::Publish(GameMessage::OpenShield{});
    EXPECT_EQ(race.player->currentShieldState, ShieldState::Activing);
    EXPECT_TRUE(shield.activeSelf());
    ASSERT_GE(FramesUntil(race.world, [&] { return race.player->currentShieldState == ShieldState::Closed; }), 0);
    // The used trap's collider is switched off. Otherwise the racer, still inside the trap's box,
    // would crash on it in the next frame without a shield.
    EXPECT_FALSE(first.enabled());
    EXPECT_FALSE(shield.activeSelf());
    EXPECT_FALSE(race.player->isAccidented);
    ASSERT_GE(FramesUntil(race.world, [&] { return race.player->isAccidented; }), 0);
    // The second trap's near face is at 259, less 3 for half the racer's length: 256, plus up to a
    // frame of travel.
    EXPECT_NEAR(race.Percent(), 0.257, 0.01);
}

TEST(RacerContacts, BeltBoostsAndABreakablePieceSlowsAndBuzzes) {
    ContactRace race;
    // The belt is known by its layer alone and the crates by their tag alone, so each leaves the
    // other argument null.
    SpawnTrigger(race.world, "Belt", {0, 0, 150}, "Accelerate", nullptr);
    SpawnTrigger(race.world, "Crates", {0, 0, 800}, nullptr, "Impact");
    race.Launch();
    ASSERT_GE(FramesUntil(race.world, [&] { return race.player->isAccelerateBuffVaild; }), 0);
    // Waits for the boost to run out, so that the drop in speed further on can only come from the
    // crates.
    ASSERT_GE(FramesUntil(race.world, [&] { return !race.player->isAccelerateBuffVaild; }), 0);
    race.world.Step(20);
    ASSERT_EQ(race.player->CurrentSpeed(), 100.f);
    // 99 and not 100, so that a small rounding difference does not count as slowing down.
    ASSERT_GE(FramesUntil(race.world, [&] { return race.player->CurrentSpeed() < 99.f; }), 0);
    EXPECT_EQ(Count(Vibrations(), "200"), 1);
    // Braking toward 0.9 of the speed, then the held throttle takes it back up.
    EXPECT_GE(FramesUntil(race.world, [&] { return race.player->CurrentSpeed() == 100.f; }, 300), 0);
    EXPECT_FALSE(race.player->isAccidented);
}

TEST(RacerContacts, FastPlayerWrecksAComputerRiderOnceAndIsUnhurt) {
    ContactRace race;
    Listen<TaskMessage::MotorCollision> collisions;
    TestAi& rider = SpawnRider<TestAi>(race.world, "aiCharacter_C_0", "AICar", "AICar");
    rider.bornPosition = {0, 0, 130};
    rider.Initialize(race.track);
    race.manager->aiCharacterControllerArray.push_back(&rider);
    race.manager->allBaseCharacterControllerArray.push_back(&rider);
    // Slower than the player, who starts 30 units behind and catches up; the speed difference
    // decides who is wrecked.
    rider.SetFollowSpeed(30, true, true, true);
    race.Launch(100.f, 100.f, 100.f);
    ASSERT_GE(FramesUntil(race.world, [&] { return rider.isAccidented; }), 0);
    // The two may still overlap during these frames, yet there must be one message and one
    // vibration, not one per frame.
    race.world.Step(20);
    EXPECT_EQ(collisions.got.size(), 1u);
    EXPECT_EQ(Count(Vibrations(), "200"), 1);
    EXPECT_FALSE(race.player->isAccidented);
}

TEST(RacerContacts, SlowPlayerAgainstAFastRiderCrashesBothUnlessTheRiderIsBoosted) {
    for (bool boosted : {false, true}) {
        ContactRace race;
        TestAi& rider = SpawnRider<TestAi>(race.world, "aiCharacter_A_0", "AICar", "AICar");
        rider.topSpeed = 60;
        // 2 units ahead with boxes 6 long, so the two overlap from the start and two frames are
        // enough.
        rider.bornPosition = {0, 0, 102};
        rider.Initialize(race.track);
        // Both ride at 60, so the player has no advantage in speed and crashes in either round.
        // The boost protects only the rider.
        rider.SetFollowSpeed(60, true, true, true);
        rider.isAccelerateBuffVaild = boosted;
        race.player->bornPosition = {0, 0, 100};
        race.player->topSpeed = 60;
        race.player->Initialize(race.track);
        race.player->SetFollowSpeed(60, true, true, true);
        race.world.Step(2);
        EXPECT_TRUE(race.player->isAccidented) << boosted;
        EXPECT_EQ(rider.isAccidented, !boosted);
    }
}

TEST(RacerContacts, SideBumpHalvesTheSteeringOnceAndItRecoversWithTheBody) {
    ContactRace race;
    auto moto = vessa::Assets::LoadNow<VehicleDetailsSO>(MotoAddress(1));
    TestAi& a = SpawnRider<TestAi>(race.world, "aiCharacter_B_0", "AICar", "AICar");
    TestAi& b = SpawnRider<TestAi>(race.world, "aiCharacter_B_1", "AICar", "AICar");
    for (TestAi* r : {&a, &b}) {
        // Fixed numbers mean that InitalizeVehicle builds no motorcycle, so one is generated by
        // hand below; the steering's recovery hangs on its OnRecover.
        r->useRoster = false;
        // Same distance along the track and 0.5 apart sideways, while the boxes are 2.4 wide, so
        // they touch at once.
        r->bornPosition = {r == &a ? 0.f : 0.5f, 0, 100};
        r->Initialize(race.track);
        r->StartRoutine(r->GeneratVehicle(moto.get()));
        r->baseCharacterMovingX->Initialize(nullptr, r->ActiveFollower(), 500);
    }
    a.SetFollowSpeed(40, true, true, true);
    b.SetFollowSpeed(20, true, true, true);
    // b's steering takes the push but has no sensitivity left; a's steering holds still.
    b.baseCharacterMovingX->SetAxiSensitive(0);
    a.baseCharacterMovingX->SwitchOff();
    race.world.Step();
    // Working with a sensitivity of 0 must not produce infinity or NaN, which would stay in the
    // rider's position from then on.
    EXPECT_TRUE(std::isfinite(b.ActiveFollower()->motion.offset.x));
    EXPECT_TRUE(std::isfinite(b.baseCharacterMovingX->TargetX));
    EXPECT_FLOAT_EQ(a.CurrentSpeed(), b.CurrentSpeed());
    // Riders at 40 and 20 both leave the bump at the average, 30.
    EXPECT_FLOAT_EQ(a.CurrentSpeed(), 30.f);
    // Side by side for 2.5 s: the bump repeats every frame.
    b.baseCharacterMovingX->SwitchOff();
    b.ActiveFollower()->motion.offset.x = 0.5f;
    race.world.Step(150);
    const float origin = a.baseCharacterMovingX->originSensitive;
    EXPECT_FLOAT_EQ(origin, 20.f);
    // Half of the original 20, so 10, after 150 frames of contact. Halving the current value each
    // time would have brought it close to 0.
    EXPECT_FLOAT_EQ(a.baseCharacterMovingX->AxiSensitive(), origin * 0.5f);
    EXPECT_TRUE(std::isfinite(a.ActiveFollower()->motion.offset.x));
    EXPECT_EQ(a.activeVehicle->OnRecover.Count(), 1u);  // one handler however long the bump
    // Apart again: the bodies recover and the steering comes back to its own value.
    b.ActiveFollower()->motion.offset.x = 4.5f;
    // 9 units between the centres is far more than the 2.4 of a box's width, so the bump really
    // ends.
    a.ActiveFollower()->motion.offset.x = -4.5f;
    race.world.Step(200);
    EXPECT_FLOAT_EQ(a.baseCharacterMovingX->AxiSensitive(), origin);
}

TEST(RacerContacts, TrapPiecesAreFreedAndPushedAside) {
    ContactRace race;
    vessa::Figment& group = race.world.Spawn("TrapGroup");
    group.transform().SetPosition({0, 0, 200});
    std::vector<vessa::Rigidbody*> pieces;
    for (int i = 0; i < 2; ++i) {
        vessa::Figment& piece = race.world.Spawn("Piece_" + std::to_string(i));
        piece.transform().SetParent(&group.transform(), false);
        piece.transform().SetLocalPosition({static_cast<float>(i) * 0.3f, 0, 0});
        piece.SetTag("CanHitTrap");
        auto& body = piece.AddComponent<vessa::Rigidbody>();
        // Without gravity, any speed measured at the end comes from the push and not from falling.
        body.useGravity = false;
        body.constraints = vessa::RigidbodyConstraints::FreezeAll;
        piece.AddComponent<vessa::BoxCollider>().size = {0.3f, 0.6f, 0.3f};
        pieces.push_back(&body);
    }
    race.Launch();
    ASSERT_GE(FramesUntil(race.world, [&] { return pieces[0]->constraints == vessa::RigidbodyConstraints::None; }), 0);
    // Checked without another step: piece 1 is already free in the frame in which piece 0 is first
    // seen free.
    EXPECT_EQ(pieces[1]->constraints, vessa::RigidbodyConstraints::None);
    race.world.Step(2);
    // The sum is above 0 as soon as one piece moves, so the test does not depend on which one is
    // pushed.
    EXPECT_GT(glm::length(pieces[0]->velocity()) + glm::length(pieces[1]->velocity()), 0.f);
    EXPECT_FALSE(race.player->isAccidented);
}
