/*
 * Drives the engine from a window: each pass polls events, runs the beforeFrame hook, steps one
 * frame, then renders the scene, the GUI pass and the canvases from one snapshot. Pointer
 * callbacks turn window events into mouse or finger input. A screenshot run takes the same path
 * with a hidden window, the engine's own delta and no SDL sound.
 */
#include "app/WindowedRun.h"

#include <chrono>
#include <memory>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/gui/GUI.h"
#include "engine/input/Input.h"
#include "engine/render/gl/Renderer.h"
#include "engine/render/gl/SceneSnapshot.h"
#include "engine/render/gl/Window.h"

namespace Harrowdale::App {

namespace {
// The immediate-mode GUI pass of the frame as screen quads and labels.
void AddGuiDraws(vessa::gl::FrameSnapshot& f) {
    using vessa::GUIDraw;
    for (const GUIDraw& d : vessa::GUI::DrawList()) {
        if (d.kind == GUIDraw::Kind::Texture) {
            f.quads.push_back({d.rect.x, d.rect.y, d.rect.width, d.rect.height, d.color});
            continue;
        }
        vessa::gl::Text2D t;
        t.text = d.text;
        t.size = static_cast<float>(d.fontSize > 0 ? d.fontSize : 14);
        t.color = d.color;
        int a = static_cast<int>(d.alignment);
        // The alignment counts along rows of three: a value of 5 gives column 2 and row 1, so
        // right-aligned at mid-height.
        int column = a % 3, row = a / 3;
        t.align = column == 0 ? vessa::gl::TextAlign::Left : column == 1 ? vessa::gl::TextAlign::Center : vessa::gl::TextAlign::Right;
        t.x = column == 0 ? d.rect.x : column == 1 ? d.rect.x + d.rect.width / 2 : d.rect.x + d.rect.width;
        // Text is placed by its baseline, taken as 0.8 of the size below the top. Size 20 in a
        // rect at y 100 with height 40 gives 116 for the top row, 128 for the middle and 140 for
        // the bottom.
        float baseline = t.size * 0.8f;
        t.y = row == 0 ? d.rect.y + baseline : row == 1 ? d.rect.y + (d.rect.height + baseline) / 2 : d.rect.y + d.rect.height;
        f.texts.push_back(std::move(t));
    }
}
}  // namespace

int RunWindowed(int64_t frames, const std::string& screenshot, std::string& error, const WindowHooks& hooks) {
    using namespace vessa;
    bool capture = !screenshot.empty();
    std::unique_ptr<gl::Window> window;
    std::unique_ptr<gl::Renderer> renderer;
    try {
        gl::Window::Settings settings;
        settings.hidden = capture;
        window = std::make_unique<gl::Window>(settings);
        renderer = std::make_unique<gl::Renderer>();
    } catch (const std::exception& e) {
        error = std::string(e.what()) + " (use --headless to run without a window)";
        return 1;
    }
    // Headless mode, set by main, ends only once both the window and the renderer exist.
    Application::SetHeadless(false);
    if (!capture) Audio::UseSdlDevice();
    // Flipping y uses the current height: at 720 pixels, an event at y 100 becomes 620.
    window->onPointer = [&](const gl::PointerEvent& e) {
        // The window's pixels start at the top; touches start at the bottom.
        Vector2 p{e.x, static_cast<float>(window->drawableHeight()) - e.y};
        if (e.kind == gl::PointerEvent::Kind::Down && hooks.pointerDown) hooks.pointerDown();
        // Finger 0 drives the mouse; other fingers keep their own id. Whatever is neither Down nor
        // Move counts as a release.
        if (e.fingerId == 0) {
            if (e.kind == gl::PointerEvent::Kind::Down) Input::PressMouse(0, p);
            else if (e.kind == gl::PointerEvent::Kind::Move) Input::MoveMouse(p);
            else Input::ReleaseMouse(0);
        } else {
            if (e.kind == gl::PointerEvent::Kind::Down) Input::PressFinger(e.fingerId, p);
            else if (e.kind == gl::PointerEvent::Kind::Move) Input::MoveFinger(e.fingerId, p);
            else Input::ReleaseFinger(e.fingerId);
        }
    };
    window->onFocus = [](bool focused) { Application::SetFocus(focused); };
    Screen::SetSize(window->drawableWidth(), window->drawableHeight());
    try {
        if (hooks.start) hooks.start();
    } catch (const std::exception& e) {
        error = e.what();
        return 1;
    }

    gl::FrameSnapshot snapshot;
    // Taken after the start hook, so the time spent loading there does not enter the first delta.
    auto last = std::chrono::steady_clock::now();
    for (int64_t i = 0; frames < 0 || i < frames; ++i) {
        if (!window->PollEvents() || Application::quitRequested()) break;
        Screen::SetSize(window->drawableWidth(), window->drawableHeight());
        float delta = Engine::FrameDelta();
        // A capture keeps the engine's fixed delta, so its frames do not depend on how fast the
        // machine draws.
        if (!capture) {
            auto now = std::chrono::steady_clock::now();
            delta = std::chrono::duration<float>(now - last).count();
            last = now;
        }
        try {
            if (hooks.beforeFrame) hooks.beforeFrame();
        } catch (const std::exception& e) {
            error = e.what();
            Engine::BroadcastQuit();  // what the game saved so far still reaches the disk
            return 1;
        }
        Engine::Frame(delta);
        // This goes first, as the GUI and canvas passes add to the snapshot it builds.
        gl::BuildSceneSnapshot(snapshot, window->drawableWidth(), window->drawableHeight());
        AddGuiDraws(snapshot);
        gl::AddCanvasSnapshot(snapshot);
        renderer->Render(snapshot);
        // With 3 frames the picture is taken in the pass where i is 2. It is read before Swap,
        // after which the back buffer's contents are no longer defined.
        if (capture && i + 1 == frames) {
            auto pixels = renderer->ReadPixels(snapshot.width, snapshot.height);
            if (!gl::WritePng(screenshot, snapshot.width, snapshot.height, pixels)) {
                error = "cannot write the screenshot \"" + screenshot + "\"";
                return 1;
            }
        }
        window->Swap();
    }
    Engine::BroadcastQuit();
    return 0;
}

}  // namespace Harrowdale::App
