#pragma once
// The race in a window, standing where the main and settlement panels will be: the level waits
// at its start line until a click (the main panel's start area), the finish shows the place and
// the reward, and the next click builds and waits at the next level. With the bot driving, races
// start and follow each other by themselves.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"

namespace Harrowdale::App {

class RaceHarness;

// The line of text over the race: what a click does now.
class RacePrompt : public vessa::Behaviour {
public:
    std::string text;
    void OnGUI() override;
};

class RaceSession {
public:
    RaceSession(RaceHarness& harness, bool botDrives);
    // Sounds and the first level (the saved current one); throws what the harness throws.
    void Begin();
    // A click or touch anywhere on the window.
    void OnPointerDown() { clicked_ = true; }
    // Between two frames: starts a waiting race, notices the finish, builds the next level.
    void BeforeFrame();

    enum class Phase { Waiting, Racing, Finished };
    Phase phase() const { return phase_; }

private:
    void Start();
    void ShowWaiting();

    RaceHarness& harness_;
    bool botDrives_;
    bool clicked_ = false;
    Phase phase_ = Phase::Waiting;
    int64_t finishedFrames_ = 0;
    RacePrompt* prompt_ = nullptr;
};

}  // namespace Harrowdale::App
