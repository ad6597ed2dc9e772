/*
 * Runs races one after another for a caller that draws the frames, moving from waiting to racing
 * to finished and back. Begin must be called once before BeforeFrame, because it creates the
 * prompt and prepares the first level. BeforeFrame then makes at most one phase change per call,
 * driven by a click, the bot or the harness reporting a settlement.
 */
#include "app/RaceSession.h"

#include <algorithm>
#include <memory>

#include "app/RaceHarness.h"
#include "engine/assets/Assets.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Figment.h"
#include "engine/core/Screen.h"
#include "engine/gui/GUI.h"
#include "engine/reflect/Reflect.h"
#include "game/services/Blackboard.h"
#include "game/services/SoundName.h"
#include "game/services/Sounds.h"

namespace Harrowdale::App {

namespace {
// Frames the bot lets the finish stand before the next race.
constexpr int64_t kBotPause = 180;

constexpr const char* kSoundGroup = "Assets/GameData/AssetGroup/SoundGroup/SoundGroup.asset";
}  // namespace

void RacePrompt::OnGUI() {
    if (text.empty()) return;
    vessa::GUIStyle style;
    // One fortieth of the height, but at least 16: a 1080 pixel window gives 27, and one of 600
    // would give 15 and gets 16.
    style.fontSize = std::max(16, vessa::Screen::height() / 40);
    style.alignment = vessa::TextAnchor::MiddleCenter;
    style.normal.textColor = vessa::Color{1, 1, 1, 1};
    float w = static_cast<float>(vessa::Screen::width()), h = static_cast<float>(vessa::Screen::height());
    vessa::GUI::Label(vessa::Rect{0, h * 0.12f, w, h * 0.08f}, text, style);
}

RaceSession::RaceSession(RaceHarness& harness, bool botDrives) : harness_(harness), botDrives_(botDrives) {}

void RaceSession::Begin() {
    // The sounds are set up before any race can start, since Start plays the background track
    // through them.
    auto group = vessa::Assets::LoadNow<BrindleAssetsGroup::AudioClipGrouping>(kSoundGroup);
    Sounds::Instance().Initialize(*group, 1.f);
    prompt_ = &vessa::Figment::Create("RacePrompt")->AddComponent<RacePrompt>();
    harness_.PrepareFirst();
    ShowWaiting();
}

void RaceSession::ShowWaiting() {
    phase_ = Phase::Waiting;
    prompt_->text = "Level " + std::to_string(harness_.CurrentLevel()) + " - tap to start, hold to ride, drag to steer";
}

void RaceSession::Start() {
    prompt_->text.clear();
    phase_ = Phase::Racing;
    harness_.StartRace();
    // One background track per level, stopped by the finish.
    if (auto* board = vessa::FindObjectOfType<Blackboard>()) {
        // Nine tracks repeat over the levels: level 1 gives 0, level 9 gives 8 and level 10 gives
        // 0 again.
        board->currentBgm = static_cast<SoundName>((harness_.CurrentLevel() - 1) % 9);
        Sounds::Instance().Play(board->currentBgm);
    }
}

void RaceSession::BeforeFrame() {
    // The click is taken and cleared in every phase, so a tap during the race is dropped and does
    // not skip the result screen.
    bool clicked = clicked_;
    clicked_ = false;
    switch (phase_) {
    case Phase::Waiting:
        if (clicked || botDrives_) Start();
        break;
    case Phase::Racing:
        if (harness_.Settled()) {
            phase_ = Phase::Finished;
            finishedFrames_ = 0;
            RaceSummary s = harness_.Summary();
            prompt_->text = "Place " + std::to_string(s.place) + ", reward " + std::to_string(s.reward) +
                            " - tap for the next race";
        }
        break;
    case Phase::Finished:
        // The counter moves only when the bot drives, so a human can read the result for as long
        // as they like. A click also ends the bot's pause early.
        if (clicked || (botDrives_ && ++finishedFrames_ >= kBotPause)) {
            // Steps the engine itself until the next race is built, so this call can take many
            // frames.
            harness_.PrepareNext();
            ShowWaiting();
        }
        break;
    }
}

}  // namespace Harrowdale::App
