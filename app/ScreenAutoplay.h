#pragma once
// Autoplay through the screens, as a finger would: once the home screen shows, a press on its
// start area (a pre-race offer that opens instead is closed), the bot rides the race, and at the
// result screen a press on the next-level button; one summary per race. Every press goes where a
// raycast at the widget's centre reaches that widget, or the run stops with the reason.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "app/RaceHarness.h"
#include "engine/core/Math.h"

namespace Harrowdale::App {

class AutoplayBot;

class ScreenAutoplay {
public:
    static constexpr const char* kStartArea = "StartTouchArea";
    static constexpr const char* kNextLevel = "BtnNextLevel";
    static constexpr const char* kCloseOffer = "BtnClose";
    static constexpr int kFingerId = 9;          // apart from the bot's finger
    static constexpr int64_t kWaitCap = 60 * 60;  // frames a screen may take to offer its button

    explicit ScreenAutoplay(int32_t races, int64_t raceFrameCap = 60 * 60 * 10);
    ~ScreenAutoplay();

    // After each frame: looks at the screens and presses or releases for the next frame.
    void AfterFrame();
    bool Done() const { return finished_ >= races_ || !error_.empty(); }
    const std::string& Error() const { return error_; }
    // Called with each race's summary when its result screen shows.
    std::function<void(const RaceSummary&)> onRace;

    // Whether the content holds the UI packages start-up loads, so that races can be played through
    // the screens (without them the bot races through the race harness).
    static bool ScreensPresent();
    // Where a raycast at the centre of the active widget `name` reaches it (or a child), or none
    // when there is no such widget or something else lies over it.
    static std::optional<vessa::Vector2> PressPoint(const std::string& name);

private:
    enum class Step { Home, Released, Racing };
    void Press(const vessa::Vector2& p);
    void BeginRace();
    RaceSummary Finish() const;

    int32_t races_;
    int64_t raceFrameCap_;
    int32_t finished_ = 0;
    Step step_ = Step::Home;
    bool fingerDown_ = false;
    int64_t waited_ = 0, raceFrames_ = 0;
    int32_t level_ = 0, moneyBefore_ = 0;
    double startDistance_ = 0;
    AutoplayBot* bot_ = nullptr;
    std::string error_;
};

}  // namespace Harrowdale::App
