/*
 * Opens an SDL2 window with an OpenGL context and turns its event queue into callbacks. The
 * constructor makes the context current and stores the drawable size; PollEvents uses that size to
 * convert mouse and touch positions into the same drawable pixels, and refreshes it when the
 * window changes size. A frame loop calls PollEvents, draws, then calls Swap.
 */
#include "engine/render/gl/Window.h"

#include <cstdlib>

#include <SDL.h>
#include <epoxy/gl.h>

#include <stdexcept>

namespace vessa::gl {

std::unique_ptr<Window> Window::OpenHidden(int width, int height, std::string& why) {
    // The last argument 0 keeps a value the user has already set. This has to come before video
    // starts, since SDL picks its driver then; once video is running it changes nothing.
    setenv("SDL_VIDEODRIVER", "x11", 0);
    Settings s;
    s.width = width;
    s.height = height;
    s.hidden = true;
    try {
        return std::make_unique<Window>(s);
    } catch (const std::exception& e) {
        why = e.what();
        return nullptr;
    }
}

Window::Window(const Settings& s) {
    // Video stays initialised for the rest of the process once started: starting it again for
    // each window is slow, and a busy X server can refuse the new connection for a moment.
    static bool videoStarted = false;
    // Five tries with four waits of 200 ms, so it gives up after about 0.8 seconds of waiting. The
    // flag is set only on success, so a later window starts over after a failure.
    for (int attempt = 0; !videoStarted; ++attempt) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
            videoStarted = true;
        } else if (attempt == 4) {
            throw std::runtime_error(std::string("cannot start video: ") + SDL_GetError());
        } else {
            SDL_Delay(200);
        }
    }
    // SDL applies these attributes when it creates the window and context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (s.hidden) flags |= SDL_WINDOW_HIDDEN;
    window_ = SDL_CreateWindow(s.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, s.width, s.height, flags);
    if (!window_) throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
    context_ = SDL_GL_CreateContext(static_cast<SDL_Window*>(window_));
    if (!context_) {
        // The destructor does not run when a constructor throws, so the window has to be destroyed
        // here.
        SDL_DestroyWindow(static_cast<SDL_Window*>(window_));
        throw std::runtime_error(std::string("cannot create an OpenGL 3.3 context: ") + SDL_GetError());
    }
    SDL_GL_SetSwapInterval(1);
    RefreshSize();
}

Window::~Window() {
    // The context goes first, while the window it was created for still exists.
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(static_cast<SDL_Window*>(window_));
}

void Window::RefreshSize() { SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(window_), &drawableW_, &drawableH_); }

bool Window::PollEvents() {
    SDL_Event e;
    bool open = true;
    int winW = 1, winH = 1;
    SDL_GetWindowSize(static_cast<SDL_Window*>(window_), &winW, &winH);
    // SDL reports the mouse in window units, which differ from pixels on high-DPI screens: a 720
    // wide window with 1440 pixels scales x 100 to 200.
    float sx = static_cast<float>(drawableW_) / static_cast<float>(winW);
    float sy = static_cast<float>(drawableH_) / static_cast<float>(winH);
    auto pointer = [&](PointerEvent::Kind k, int finger, float x, float y) {
        if (onPointer) onPointer(PointerEvent{k, finger, x, y});
    };
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            // Only noted here: the rest of the queue is still delivered before the caller sees
            // false.
            case SDL_QUIT: open = false; break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    // Refreshed before the callback, so that drawableWidth and drawableHeight
                    // already agree with its arguments.
                    RefreshSize();
                    if (onResize) onResize(drawableW_, drawableH_);
                } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED && onFocus) {
                    onFocus(true);
                } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && onFocus) {
                    onFocus(false);
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
                // SDL also sends touches as mouse events; without this check each touch would be
                // reported twice, once as the mouse and once as a finger.
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
                mouseDown_ = true;
                pointer(PointerEvent::Kind::Down, 0, e.button.x * sx, e.button.y * sy);
                break;
            case SDL_MOUSEMOTION:
                // Moves count only while the left button is held, so hovering never reaches
                // onPointer.
                if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
                pointer(PointerEvent::Kind::Move, 0, e.motion.x * sx, e.motion.y * sy);
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
                mouseDown_ = false;
                pointer(PointerEvent::Kind::Up, 0, e.button.x * sx, e.button.y * sy);
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                auto kind = e.type == SDL_FINGERDOWN ? PointerEvent::Kind::Down
                            : e.type == SDL_FINGERUP ? PointerEvent::Kind::Up
                                                     : PointerEvent::Kind::Move;
                // Touch positions come as fractions of the window, so 0.5 on a 1440 pixel width is
                // 720. Adding 1 to the low 16 bits of the id keeps fingers in 1..65536, clear of
                // the mouse's 0.
                pointer(kind, 1 + static_cast<int>(e.tfinger.fingerId & 0xFFFF), e.tfinger.x * drawableW_,
                        e.tfinger.y * drawableH_);
                break;
            }
            default: break;
        }
    }
    return open;
}

void Window::Swap() { SDL_GL_SwapWindow(static_cast<SDL_Window*>(window_)); }

}  // namespace vessa::gl
