#pragma once
// Start-up from the first scene, headless: the shipped content with the start-up fixtures laid
// under it, a scripted SDK, and what the splash showed frame by frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/testing/World.h"
#include "framework/utils/TaskCommand.h"
#include "game/screens/UIPanelType.h"
#include "game/startup/SplashStartIn.h"
#include "tests/game/ScriptedSdk.h"

namespace startuptest {

constexpr const char* kSplashScene = "Assets/Project_Assets/Scenes/Splash.vessa";

struct Sample {
    int64_t frame;
    int32_t commandsDone;  // of the start-up queue; -1 before it exists
    float bar;             // the bar's value
    std::string percent;   // the percentage label
};

class StartupRun {
public:
    explicit StartupRun(Ostra::AppChannel channel = Ostra::AppChannel::Lark);
    ~StartupRun();

    // Loads the first scene; the driver starts in the frame after.
    void Start();
    // Steps frames, sampling the splash after each, until `done` or `maxFrames`.
    template <class F> bool StepUntil(F&& done, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            Step();
        }
        return done();
    }
    void Step(int frames = 1);

    Harrowdale::SplashStartIn* Driver() const;
    Harrowdale::SplashPanelController* Splash() const;
    int32_t CommandsDone() const;  // -1 before the queue exists
    bool SplashVisible() const;
    // The panels opened so far, in order.
    const std::vector<Harrowdale::UI::UIPanelType>& OpenedPanels() const { return opened_; }
    bool MainPanelOpened() const;

    vessa::testing::World world;
    gametest::SdkScript& sdk;
    std::vector<Sample> samples;
    struct Call {
        int64_t frame;
        std::string name;
    };
    std::vector<Call> calls;  // the scripted SDK's calls with the frame they were made in
    int64_t frame = 0;
    // Frames of the calls named `name`, in order.
    std::vector<int64_t> FramesOf(const std::string& name) const;

private:
    std::vector<Harrowdale::UI::UIPanelType> opened_;
};

}  // namespace startuptest
