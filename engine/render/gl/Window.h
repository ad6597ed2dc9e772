#pragma once
// The desktop window: SDL2 with an OpenGL 3.3 core context, resizable and high-DPI aware.
#include <functional>
#include <memory>
#include <string>

namespace vessa::gl {

struct PointerEvent {
    enum class Kind { Down, Move, Up } kind;
    int fingerId;  // the mouse is finger 0
    float x, y;    // drawable pixels, origin top-left
};

class Window {
public:
    struct Settings {
        int width = 720, height = 1280;
        std::string title = "Harrowdale";
        bool hidden = false;  // for screenshots without showing anything
    };
    // Opens the window; throws std::runtime_error with SDL's reason when it cannot.
    explicit Window(const Settings& settings);
    // A hidden window of that size (screenshots, tests, benchmarks) on X11 unless SDL_VIDEODRIVER
    // says otherwise; null with SDL's reason in `why` when there is no display.
    static std::unique_ptr<Window> OpenHidden(int width, int height, std::string& why);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Pumps the event queue; false once the window has been asked to close.
    bool PollEvents();
    void Swap();
    int drawableWidth() const { return drawableW_; }
    int drawableHeight() const { return drawableH_; }

    std::function<void(const PointerEvent&)> onPointer;
    std::function<void(bool)> onFocus;
    std::function<void(int, int)> onResize;

private:
    void RefreshSize();
    void* window_ = nullptr;
    void* context_ = nullptr;
    int drawableW_ = 0, drawableH_ = 0;
    bool mouseDown_ = false;
};

}  // namespace vessa::gl
