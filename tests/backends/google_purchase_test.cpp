// Purchases on the Google-store channel end to end: the store's buy tap, the payment on the
// stand-in Android side, its reply, the pending purchase in the save record and the delivery into
// the archive, across restarts and across a process killed at random moments.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <random>
#include <thread>

#include "tests/backends/GoogleFixture.h"

#include "engine/storage/Storage.h"
#include "framework/event/EventKit.h"
#include "game/screens/UIMessage.h"
#include "game/services/ArchiveKit.h"
#include "game/services/BuyProductSystem.h"
#include "game/services/IAPShipping.h"
#include "game/services/ShippingSystem.h"
#include "tests/game/GameTestSupport.h"

// The kill test copies this list into the child's environment; POSIX leaves the declaration of
// environ to the program.
extern char** environ;

using namespace google_test;
using Harrowdale::ArchiveKit;
using Harrowdale::IAPShipping;

namespace {

// Holds only the two systems a purchase passes through. Until StartWorld creates this world, a
// published buy tap has no one to handle it.
class ShopWorld : public BrindleEntitySystem::World {
public:
    std::vector<std::unique_ptr<BrindleEntitySystem::ISystem>> InjectSystems() override {
        std::vector<std::unique_ptr<BrindleEntitySystem::ISystem>> systems;
        systems.push_back(std::make_unique<Project_Assets::Scripts::System::ShippingSystem>());
        systems.push_back(std::make_unique<Project_Assets::Scripts::System::BuyProductSystem>());
        return systems;
    }
};

// One run of the game on this channel over the Android side kept in `dataDir`, as start-up
// drives it: the SDK and login first, then the archive and its gate, then the world.
struct Session {
    // Lets a test read the recorded calls and change the payment outcome after construction.
    std::shared_ptr<vessa::AndroidStandIn> android;

    // The order matters: the data folder is set before anything reads from it, and the channel is
    // chosen before Instance() builds the SDK. Dropping the old instance first makes a second
    // Session in the same process start like a fresh launch. With the default delay a payment is
    // answered on the third frame after the tap.
    explicit Session(const std::string& dataDir, int payDelayFrames = 3) {
        vessa::Application::SetPersistentDataPath(dataDir);
        vessa::Application::SetDeviceUniqueIdentifier("device-0001");
        gametest::LoadTables();
        auto settings = QuickSettings(dataDir);
        settings.payDelayFrames = payDelayFrames;
        android = vessa::AndroidStandIn::Install(settings);
        Ostra::SdkSettings::Reset();
        Ostra::SdkSettings::Get().channel = Ostra::AppChannel::TarnGoogle;
        Ostra::OstraSdk::SetInstanceNull();
        Ostra::OstraSdk::Instance();
    }
    ~Session() {
        Ostra::OstraSdk::SetInstanceNull();
        Ostra::SdkSettings::Reset();
        vessa::HostPlatform::Install(nullptr);
    }
    // The two frames let the login's work run while the archive is still closed, which is the
    // order of a real start.
    void Login() {
        Ostra::OstraSdk::Instance()->Login(nullptr, nullptr);
        vessa::Engine::Step(2);
    }
    // The shipping gate opens only once the archive is open and saved, because a delivery changes
    // that record.
    void OpenArchive() {
        gametest::OpenArchive();
        ArchiveKit::Save();
        IAPShipping::Instance().ChangeToArchiveLoaded();
    }
    // Purchases left pending by an earlier run are delivered inside this call: the restart tests
    // read the coins straight after it, with no frame in between.
    void StartWorld() {
        BrindleEntitySystem::ESContext::CreateWorld<ShopWorld>(true);
        IAPShipping::Instance().ChangeToCanShipping();
        IAPShipping::Instance().TryFixIAPShipping();
    }
    // Takes the game's short product name, such as coins_medium, and not the store id
    // com.harrowdale.coins.medium that the payment carries.
    void Buy(const std::string& productName) {
        BrindleEvent::EventKit::Publish(Harrowdale::UI::UIMessage::ClickProductBtnBuy{productName});
    }
};

// The game closed and started again in the same data folder.
void Restart() {
    // Queued writes must reach the folder before the reset, or the next Session would read an
    // older record.
    gametest::FlushWrites();
    vessa::Engine::Reset();
}

// Keyed by store id, as the ledger writes it. The kill test looks products up with at(), so an id
// not listed here throws instead of counting as zero coins.
const std::map<std::string, int> kCoins = {{"com.harrowdale.coins.small", 2000},
                                          {"com.harrowdale.coins.medium", 6500},
                                          {"com.harrowdale.coins.large", 15000},
                                          {"com.harrowdale.coins.huge", 40000}};
// Each name must lead to a product listed in kCoins, because the kill test buys from this list and
// adds up the coins from that map.
const char* const kCoinProducts[] = {"coins_small", "coins_medium", "coins_large", "coins_huge"};

std::vector<std::pair<std::string, std::string>> Ledger(const std::string& dataDir) {
    std::vector<std::pair<std::string, std::string>> out;
    const std::string path = dataDir + "/" + vessa::AndroidStandIn::kOrdersFile;
    if (!vessa::File::Exists(path)) return out;
    for (auto& o : vessa::json::Parse(vessa::File::ReadAllText(path)))
        out.emplace_back(o["cpOrderId"].get<std::string>(), o["productId"].get<std::string>());
    return out;
}

}  // namespace

TEST(GooglePurchase, BuyTapPaysOnTheStandInAndTheReplyDeliversIntoTheArchive) {
    vessa::testing::World world;
    Session s(world.dataDir());
    s.Login();
    s.OpenArchive();
    s.StartWorld();
    s.Buy("coins_medium");
    auto pays = s.android->CallsOf("pay");
    ASSERT_EQ(pays.size(), 1u);
    // The argument is compared as text, so the order of the fields counts as well as their values.
    EXPECT_EQ(vessa::HostValueText(pays[0].args[0]),
              R"({"productId":"com.harrowdale.coins.medium","productName":"Bag of Coins","productDesc":"6,500 coins",)"
              R"("price":18,"currency":"CNY"})");
    EXPECT_EQ(ArchiveKit::money(), 0);  // the payment sheet is still open
    world.Step(3);
    EXPECT_EQ(ArchiveKit::money(), 6500);
    ASSERT_TRUE(ArchiveKit::database().ReceivedIAPOrders);
    // The record keeps order ids, not product ids, so two purchases of the same product remain two
    // entries.
    EXPECT_EQ(*ArchiveKit::database().ReceivedIAPOrders, std::vector<std::string>{"GPA.STANDIN-1"});
}

TEST(GooglePurchase, FailedAndCancelledPaymentsDeliverNothing) {
    for (auto outcome : {vessa::AndroidStandIn::PayOutcome::Fail, vessa::AndroidStandIn::PayOutcome::Cancel}) {
        vessa::testing::World world;
        Session s(world.dataDir());
        s.android->settings().payOutcome = outcome;
        s.Login();
        s.OpenArchive();
        s.StartWorld();
        s.Buy("coins_large");
        // Five frames outlast the three-frame delay, so the failed or cancelled reply has come in
        // by the time of the checks.
        world.Step(5);
        EXPECT_EQ(ArchiveKit::money(), 0);
        EXPECT_FALSE(ArchiveKit::HasUnShippingIAP());
        EXPECT_TRUE(Ledger(world.dataDir()).empty());
    }
}

TEST(GooglePurchase, PendingPurchaseInTheRecordIsDeliveredOnceAcrossRestarts) {
    vessa::testing::World world;
    const std::string dir = world.dataDir();
    {
        Session s(dir);
        s.Login();
        s.OpenArchive();  // the world never starts in this run
        s.Buy("coins_small");  // nothing handles the tap before the world runs...
        Ostra::OstraSdk::Instance()->Pay(18, "com.harrowdale.coins.medium", "Bag of Coins", "6,500 coins");
        world.Step(3);
        // Only the medium bag is listed: the earlier tap on the small one left no trace, while the
        // direct payment waits in the record because no world could deliver it.
        EXPECT_EQ(*ArchiveKit::database().UnShippingIAP, std::vector<std::string>{"com.harrowdale.coins.medium"});
        Restart();
    }
    // The first run delivers the waiting purchase and the second must add nothing. A repeated
    // delivery would show as 13000 coins.
    for (int run = 0; run < 2; ++run) {
        Session s(dir);
        s.Login();  // the store reports its orders again; the record knows this one
        s.OpenArchive();
        s.StartWorld();
        EXPECT_EQ(ArchiveKit::money(), 6500) << "run " << run;
        EXPECT_FALSE(ArchiveKit::HasUnShippingIAP());
        Restart();
    }
}

TEST(GooglePurchase, PaymentWhoseReplyNeverArrivedIsDeliveredAtTheNextStart) {
    vessa::testing::World world;
    const std::string dir = world.dataDir();
    {
        // With a delay of 30 frames and only two steps, the reply is still 28 frames away when the
        // game closes.
        Session s(dir, 30);
        s.Login();
        s.OpenArchive();
        s.StartWorld();
        s.Buy("coins_huge");
        world.Step(2);
        EXPECT_EQ(ArchiveKit::money(), 0);
        Restart();  // closed while the payment sheet was still open
    }
    Session s(dir);
    s.Login();
    s.OpenArchive();
    s.StartWorld();
    // Nothing is bought in this run, so the coins can come only from the order the store kept in
    // the data folder.
    EXPECT_EQ(ArchiveKit::money(), 40000);
}

// The body of the child process the kill test starts; it does nothing in an ordinary run.
TEST(GooglePurchaseKill, DISABLED_ChildSession) {
    const char* dir = std::getenv("HARROWDALE_KILL_DIR");
    const char* mode = std::getenv("HARROWDALE_KILL_MODE");
    const char* seed = std::getenv("HARROWDALE_KILL_SEED");
    ASSERT_TRUE(dir && mode && seed);
    vessa::testing::World world;
    vessa::AsyncWrites::SetManual(false);
    std::mt19937 rng(static_cast<uint32_t>(std::atoll(seed)));
    // The reply takes one to four frames. At four, the next tap comes while the previous payment
    // is still open.
    Session s(dir, 1 + static_cast<int>(rng() % 4));
    s.Login();
    s.OpenArchive();
    s.StartWorld();
    if (std::string(mode) == "buy") {
        for (int frame = 0;; ++frame) {  // until killed
            if (frame % 3 == 0) s.Buy(kCoinProducts[rng() % std::size(kCoinProducts)]);
            world.Step(1);
            // A frame lasts at least 0.3 ms, so 150 ms hold at most 500 frames and about 167 taps.
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
    }
    world.Step(10);
    // The parent reads the record from disk after this process ends, so the last writes must be
    // finished here.
    gametest::FlushWrites();
}

TEST(GooglePurchaseKill, EveryPaidProductIsDeliveredExactlyOnceWhenTheGameIsKilledAtRandomMoments) {
    vessa::testing::World world;
    const std::string dir = world.dataDir();
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    auto run = [&](const char* mode, int killAfterMs) {
        std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
        std::vector<std::string> args = {self, "--gtest_also_run_disabled_tests",
                                         "--gtest_filter=GooglePurchaseKill.DISABLED_ChildSession"};
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e) env.emplace_back(*e);
        env.push_back(std::string("HARROWDALE_KILL_DIR=") + dir);
        env.push_back(std::string("HARROWDALE_KILL_MODE=") + mode);
        env.push_back("HARROWDALE_KILL_SEED=" + std::to_string(rng()));
        // These arrays point into the strings of args and env, which must not change until the
        // spawn. Both need a closing null pointer.
        std::vector<char*> argv, envp;
        for (auto& a : args) argv.push_back(a.data());
        for (auto& e : env) envp.push_back(e.data());
        argv.push_back(nullptr);
        envp.push_back(nullptr);
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
        pid_t pid = 0;
        int rc = posix_spawn(&pid, self.c_str(), &files, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&files);
        EXPECT_EQ(rc, 0);
        // Zero lets the child run to its own end, which only the settle mode reaches. SIGKILL
        // cannot be caught, so a killed child runs no destructor and no final flush.
        if (killAfterMs > 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(killAfterMs));
            kill(pid, SIGKILL);
        }
        int status = 0;
        // Waiting for the child's end keeps two sessions from ever using the folder at once.
        waitpid(pid, &status, 0);
        return status;
    };
    for (int round = 0; round < 12; ++round) run("buy", 150 + static_cast<int>(rng() % 400));
    // One last start without purchases delivers whatever the killed runs left behind.
    int status = run("settle", 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the last start did not finish cleanly";

    const auto ledger = Ledger(dir);
    ASSERT_GT(ledger.size(), 12u) << "too few payments to say anything";
    int64_t expected = 0;
    std::vector<std::string> orders;
    for (auto& [order, product] : ledger) {
        expected += kCoins.at(product);
        orders.push_back(order);
    }
    const auto stored = vessa::json::FromJson(vessa::File::ReadAllText(dir + "/__brindle.archive.player.bin"),
                                              "BrindleArchive.ArchiveVer1001");
    const auto& record = *dynamic_cast<BrindleArchive::ArchiveVer1001*>(stored.get());
    // A missing list and an empty one both mean that nothing is waiting.
    EXPECT_FALSE(record.UnShippingIAP && !record.UnShippingIAP->empty());
    ASSERT_TRUE(record.ReceivedIAPOrders);
    auto received = *record.ReceivedIAPOrders;
    std::sort(received.begin(), received.end());
    std::sort(orders.begin(), orders.end());
    // Sorting allows for deliveries in another order than the payments. A lost order leaves an id
    // missing here, and one recorded twice adds an extra.
    EXPECT_EQ(received, orders);
    // The ids alone would not show coins added twice for one recorded order; the sum does.
    EXPECT_EQ(record.money, expected) << ledger.size() << " payments";
}
