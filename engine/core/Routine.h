#pragma once
// Routines: C++20 coroutines started on a Behaviour. The first step runs at once, before the
// start returns; each `co_await` names where the routine resumes:
//   WaitForNextFrame   - in the next frame, after the Updates
//   WaitForSeconds     - in the first frame, after the Updates, when the scaled seconds have passed
//   WaitForSecondsRealtime - likewise in unscaled seconds
//   WaitForFrames      - after the Updates of the frame that many frames later
//   WaitForEndOfFrame  - at the end of the current frame, after rendering
//   WaitUntil          - after the Updates of the first frame in which the predicate holds
//   another Routine    - started at once; resumes the awaiting routine when it finishes
// A routine stops when its object is deactivated or destroyed, or by StopRoutine/StopAllRoutines.
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace vessa {

class Behaviour;

enum class WaitKind { None, NextFrame, Seconds, SecondsRealtime, Frames, EndOfFrame, Until, Child };

class Routine {
public:
    struct promise_type {
        WaitKind wait = WaitKind::None;
        double waitValue = 0;         // seconds, or the frame to resume in
        std::function<bool()> until;
        std::coroutine_handle<promise_type> child;  // a nested routine to run first
        std::exception_ptr error;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
        // Frames are reused between routines (see Engine.cpp): starting one allocates nothing
        // once a routine of its size has ended before.
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }
    Handle Release() { return std::exchange(handle_, {}); }

    // co_await of a routine inside a routine: runs it as a nested step.
    bool await_ready() const noexcept { return false; }
    void await_suspend(Handle parent) {
        parent.promise().wait = WaitKind::Child;
        parent.promise().child = Release();
    }
    void await_resume() const noexcept {}

private:
    Handle handle_;
};

// Identifies a started routine; stays valid (and harmless) after the routine ends.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

namespace detail {
template <WaitKind K> struct SimpleWait {
    double value = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = K;
        h.promise().waitValue = value;
    }
    void await_resume() const noexcept {}
};
}  // namespace detail

struct WaitForNextFrame : detail::SimpleWait<WaitKind::NextFrame> {};
struct WaitForEndOfFrame : detail::SimpleWait<WaitKind::EndOfFrame> {};
struct WaitForSeconds : detail::SimpleWait<WaitKind::Seconds> {
    explicit WaitForSeconds(double seconds) { value = seconds; }
};
struct WaitForSecondsRealtime : detail::SimpleWait<WaitKind::SecondsRealtime> {
    explicit WaitForSecondsRealtime(double seconds) { value = seconds; }
};
struct WaitForFrames : detail::SimpleWait<WaitKind::Frames> {
    explicit WaitForFrames(int frames) { value = frames; }
};
// g++ 12 destroys a capturing lambda written inside the co_await expression twice: name the
// predicate first (auto ready = [..] {..}; co_await WaitUntil(ready);).
struct WaitUntil {
    std::function<bool()> predicate;
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    bool await_ready() const { return predicate && predicate(); }
    void await_suspend(Routine::Handle h) {
        h.promise().wait = WaitKind::Until;
        h.promise().until = std::move(predicate);
    }
    void await_resume() const noexcept {}
};

}  // namespace vessa
