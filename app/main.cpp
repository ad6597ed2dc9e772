// harrowdale: starts the game. Headless runs step a fixed frame clock and exit after --frames.
#include <cstdio>
#include <filesystem>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/Options.h"
#include "app/RaceHarness.h"
#include "app/RaceSession.h"
#include "app/StandInAndroid.h"
#include "app/ScreenAutoplay.h"
#include "app/StartupFlow.h"
#include "game/racing/track/GameEntry.h"
#include "app/WindowedRun.h"
#include "engine/assets/Assets.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "game/services/GameConfig.h"
#include "sdk/core/AppConfig.h"

namespace {
// The pools unhook themselves from the instance handler, whose static lists must still exist:
// they go when main returns, on every path.
struct PoolRelease {
    ~PoolRelease() { Harrowdale::GameEntry::Pool.reset(); }
};
}  // namespace

int main(int argc, char** argv) {
    using namespace vessa;
    PoolRelease poolRelease;
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    // Bad arguments, an unusable data folder or an unknown channel exit with 2; a run that fails
    // later exits with 1.
    auto options = Harrowdale::App::ParseOptions(args, error);
    if (!options) {
        std::fprintf(stderr, "harrowdale: %s\n%s\n", error.c_str(), Harrowdale::App::Usage());
        return 2;
    }
    if (options->help) {
        std::fputs(Harrowdale::App::Help(), stdout);
        return 0;
    }
    Harrowdale::GameConfig::ShowDebugButton = options->dev;
    if (!options->dataDir.empty()) {
        std::error_code ec;
        // The error_code form reports a failure instead of throwing, and a folder that already
        // exists is no error.
        std::filesystem::create_directories(options->dataDir, ec);
        if (ec) {
            std::fprintf(stderr, "harrowdale: cannot use the data folder \"%s\": %s\n", options->dataDir.c_str(),
                         ec.message().c_str());
            return 2;
        }
        Application::SetPersistentDataPath(options->dataDir);
    }
    if (!options->assetDir.empty()) Application::SetContentPath(options->assetDir);
    Ostra::SdkSettings::LoadFromEnvironment();
    // Applied after the environment, so a channel given as an option wins; without one the
    // environment's settings stay.
    if (!options->channel.empty() && !Ostra::SdkSettings::SetChannel(options->channel)) {
        std::fprintf(stderr, "harrowdale: unknown channel \"%s\"\n%s\n", options->channel.c_str(), Harrowdale::App::Usage());
        return 2;
    }

    // No device here: the Android side is the in-process stand-in, keeping its files in the data folder.
    auto android = Harrowdale::App::InstallStandInAndroid(Application::generatedPath(), Application::persistentDataPath());

    // A negative count means no limit: the run then lasts until a quit request or, in a window,
    // until that closes.
    int64_t frames = options->frames.value_or(-1);
    // Headless is the starting state for every mode; RunWindowed turns it off when its window is
    // up.
    Application::SetHeadless(true);
    Random::InitState(options->seed);
    Debug::SetFilter(LogLevel::Warning);

    // The modes are tried in order: headless autoplay through the screens, then through the
    // harness, the same two in a window, the plain window, and last the plain headless run. Later
    // branches rely on the earlier ones having returned.
    if (options->autoplay && options->headless && Harrowdale::App::ScreenAutoplay::ScreensPresent()) {
        // Races back to back through the screens, from the splash on, one JSON line each.
        Harrowdale::App::StartupFlow::Begin();
        // The scene load completes during a frame, so one step has to run before its error is
        // asked for.
        Engine::Step(1);
        if (std::string why = Harrowdale::App::StartupFlow::SceneError(); !why.empty()) {
            std::fprintf(stderr, "harrowdale: cannot load the start scene \"%s\": %s\n",
                         Harrowdale::App::StartupFlow::kStartScene, why.c_str());
            return 1;
        }
        int rc = 0;
        {
            // The inner scope destroys the autoplay before the quit broadcast, and its destructor
            // lifts a finger that is still down.
            Harrowdale::App::ScreenAutoplay autoplay(options->races);
            autoplay.onRace = [](const Harrowdale::App::RaceSummary& s) {
                std::printf("%s\n", s.Json().c_str());
                // Flushed per race, so a reader on a pipe gets each line at once and not when the
                // buffer fills.
                std::fflush(stdout);
            };
            // AfterFrame must follow each step, because it looks at the screens that frame left
            // and sets the input for the next one. A quit request also ends the loop; the exit
            // code depends on Error() alone.
            while (!autoplay.Done() && !Application::quitRequested()) {
                Engine::Step(1);
                autoplay.AfterFrame();
            }
            if (!autoplay.Error().empty()) {
                std::fprintf(stderr, "harrowdale: %s\n", autoplay.Error().c_str());
                rc = 1;
            }
        }
        Engine::BroadcastQuit();
        return rc;
    }

    if (options->autoplay && options->headless) {
        // Races back to back through the next-level path, one JSON line each.
        try {
            Harrowdale::App::HarnessOptions ho;
            ho.assetDir = options->assetDir.empty() ? Application::contentPath() : options->assetDir;
            ho.dataDir = Application::persistentDataPath();
            Harrowdale::App::RaceHarness harness(ho);
            harness.Boot();
            for (int32_t i = 0; i < options->races; ++i) {
                // Only the first race goes through RunFirst: 3 races make one RunFirst and two
                // RunNext calls.
                auto summary = i == 0 ? harness.RunFirst() : harness.RunNext();
                std::printf("%s\n", summary.Json().c_str());
                std::fflush(stdout);
            }
        } catch (const std::exception& e) {
            std::fprintf(stderr, "harrowdale: %s\n", e.what());
            Engine::BroadcastQuit();  // what the races saved so far still reaches the disk
            return 1;
        }
        Engine::BroadcastQuit();
        return 0;
    }

    if (!options->headless && options->autoplay && Harrowdale::App::ScreenAutoplay::ScreensPresent()) {
        // The bot plays through the screens in a window (--screenshot: a hidden one).
        Harrowdale::App::WindowHooks hooks;
        // Lives outside the hooks because start creates it and beforeFrame uses it; both capture
        // it by reference, so it has to outlast RunWindowed.
        std::unique_ptr<Harrowdale::App::ScreenAutoplay> autoplay;
        hooks.start = [&] {
            Harrowdale::App::StartupFlow::Begin();
            // In effect no race limit: the window, the frame count, a quit request or an error
            // ends the run.
            autoplay = std::make_unique<Harrowdale::App::ScreenAutoplay>(std::numeric_limits<int32_t>::max());
            autoplay->onRace = [](const Harrowdale::App::RaceSummary& s) {
                std::printf("%s\n", s.Json().c_str());
                std::fflush(stdout);
            };
        };
        hooks.beforeFrame = [&] {
            // AfterFrame needs a finished frame to look at. Called ahead of a frame, it sees the
            // previous one, so the first pass is skipped.
            if (Engine::FrameCount() < 1) return;
            autoplay->AfterFrame();
            // RunWindowed catches this, broadcasts the quit and returns 1 with the message in
            // error.
            if (!autoplay->Error().empty()) throw std::runtime_error(autoplay->Error());
        };
        int rc = Harrowdale::App::RunWindowed(frames, options->screenshot, error, hooks);
        if (rc != 0) std::fprintf(stderr, "harrowdale: %s\n", error.c_str());
        autoplay.reset();
        return rc;
    }

    if (!options->headless && options->autoplay) {
        // The bot rides the races of the current level on in a window (--screenshot: a hidden one).
        Harrowdale::App::HarnessOptions ho;
        ho.assetDir = Application::contentPath();
        ho.dataDir = Application::persistentDataPath();
        ho.user = "player";
        ho.headless = false;
        ho.autoplay = true;
        int rc = 0;
        {
            // The session keeps a reference to the harness, so the harness is declared first and
            // destroyed last.
            Harrowdale::App::RaceHarness harness(ho);
            Harrowdale::App::RaceSession session(harness, ho.autoplay);
            Harrowdale::App::WindowHooks hooks;
            hooks.start = [&] {
                auto* overlay = Figment::Create("StandInAdOverlay");
                overlay->AddComponent<Harrowdale::App::StandInAdOverlay>();
                // Loading a level replaces the scene, and the overlay has to survive that to cover
                // ads in later races.
                Object::DontDestroyOnLoad(overlay);
                // Boot comes before Begin, which already builds the first level through the
                // harness.
                harness.Boot();
                session.Begin();
            };
            hooks.beforeFrame = [&] { session.BeforeFrame(); };
            hooks.pointerDown = [&] { session.OnPointerDown(); };
            rc = Harrowdale::App::RunWindowed(frames, options->screenshot, error, hooks);
            if (rc != 0) std::fprintf(stderr, "harrowdale: %s\n", error.c_str());
        }
        return rc;
    }

    if (!options->headless) {
        // The game in a window: start-up behind the splash, then the home screen.
        Harrowdale::App::WindowHooks hooks;
        bool checked = false;
        hooks.start = [] { Harrowdale::App::StartupFlow::Begin(); };
        hooks.beforeFrame = [&] {
            // Waits until two frames have been counted, so the load started in the hook has had
            // its frame. The flag then keeps the check to a single time.
            if (checked || Engine::FrameCount() < 2) return;
            checked = true;
            std::string why = Harrowdale::App::StartupFlow::SceneError();
            if (!why.empty()) throw std::runtime_error("cannot load the start scene \"" +
                                                       std::string(Harrowdale::App::StartupFlow::kStartScene) + "\": " + why);
        };
        int rc = Harrowdale::App::RunWindowed(frames, options->screenshot, error, hooks);
        if (rc != 0) std::fprintf(stderr, "harrowdale: %s\n", error.c_str());
        return rc;
    }
    // Headless: start-up behind the splash, then the home screen, on the fixed frame clock.
    Harrowdale::App::StartupFlow::Begin();
    Engine::Step(1);
    if (std::string why = Harrowdale::App::StartupFlow::SceneError(); !why.empty()) {
        std::fprintf(stderr, "harrowdale: cannot load the start scene \"%s\": %s\n", Harrowdale::App::StartupFlow::kStartScene,
                     why.c_str());
        return 1;
    }
    // Counts from 1 because the step above was already the first frame: with 3 frames, i runs over
    // 1 and 2. A count of 0 or 1 adds no further step.
    for (int64_t i = 1; frames < 0 || i < frames; ++i) {
        if (Application::quitRequested()) break;
        Engine::Step(1);
    }
    Engine::BroadcastQuit();
    return 0;
}
