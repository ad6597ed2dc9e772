#pragma once
// Whole races headless: the services, the save archive in a data folder, the blackboard and the
// level scene; a level loaded, planned and started; frames stepped until the settlement call, under
// a frame cap that fails with a dump of the race state. Races after the first take the next-level
// path. The engine must be fresh (a test's World, or the program's start).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Object.h"

namespace vessa {
class AndroidStandIn;
}
namespace Harrowdale::UI {
class MainPanelMediator;
}

namespace Harrowdale::App {

class AutoplayBot;

struct RaceSummary {
    int32_t level = 0;
    int32_t place = 0;
    int32_t reward = 0;
    int64_t frames = 0;    // frames from the start of the race to the settlement
    int32_t crashes = 0;
    int32_t revives = 0;
    double distance = 0;   // world units the player covered along the route
    // One line of JSON, keys in this order, numbers printed the same way every run.
    std::string Json() const;
};

struct HarnessOptions {
    std::string assetDir;    // the shipped content folder
    std::string packDir;     // a content pack over the shipped content (its catalog, tables, level scene); empty for none
    std::string dataDir;     // the archive and preferences; written there
    std::string user = "autoplay";
    int64_t frameCap = 60 * 60 * 10;  // frames one race may take
    bool autoplay = true;             // the bot drives the touch input
    bool headless = true;             // false when a window draws the race
};

class RaceHarness {
public:
    explicit RaceHarness(HarnessOptions options);
    ~RaceHarness();
    RaceHarness(const RaceHarness&) = delete;
    RaceHarness& operator=(const RaceHarness&) = delete;

    // Loads the level scene, the blackboard and the pools; throws on anything missing.
    void Boot();
    // The first race at `level` (loaded directly), or with level 0 the saved current level.
    RaceSummary RunFirst(int32_t level = 0);
    // The next race, through the settlement's next-level path (game over, then the next level).
    RaceSummary RunNext();
    // The same steps one at a time, for a window that draws the frames between them: a level
    // built and waiting for its start (first or next-level path), the start, and whether the
    // settlement has been called since.
    void PrepareFirst(int32_t level = 0);
    void PrepareNext();
    void StartRace();
    bool Settled() const { return settled_; }
    // The race started last: its level, frames stepped by RunRace, place and reward once settled.
    RaceSummary Summary() const;
    int32_t CurrentLevel() const;
    // A text dump of the race state: level state, racers with percent, speed, place.
    std::string Dump() const;
    int64_t LiveObjects() const;
    int64_t PooledObjects() const;
    AutoplayBot* bot() const { return bot_.get(); }
    // Called once per stepped frame of a race (benchmarks time it, tests probe it).
    std::function<void()> onFrame;

private:
    RaceSummary RunRace();
    void WaitForRace();
    void PassStartGate(UI::MainPanelMediator& main);
    std::string MergedCatalog() const;

    HarnessOptions options_;
    std::shared_ptr<vessa::AndroidStandIn> android_;  // installed by Boot when there was no host side
    vessa::Ref<AutoplayBot> bot_;  // the bot of autoplay runs; empty once its object is gone
    bool settled_ = false;
    int32_t settledPlace_ = 0, settledReward_ = 0;
    int32_t level_ = 0;
    int64_t frames_ = 0;
    double startDistance_ = 0;
};

}  // namespace Harrowdale::App
