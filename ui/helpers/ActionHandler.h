#pragma once
// Holds one callback; with AutoRelease it is forgotten after its first call.
#include <functional>
#include <utility>

namespace BrindleUI {

template <class... T> class ActionHandler {
public:
    std::function<void(T...)> Handler;

    ActionHandler() = default;
    ActionHandler(std::function<void(T...)> handler, bool autoRelease) : Handler(std::move(handler)), autoRelease_(autoRelease) {}
    bool AutoRelease() const { return autoRelease_; }
    void SetAutoRelease(bool on) { autoRelease_ = on; }
    void Invoke(T... value) {
        if (Handler) {
            auto call = Handler;  // the callback may clear or replace its holder
            call(value...);
        }
        if (autoRelease_) Handler = nullptr;
    }
    void Clear() { Handler = nullptr; }

private:
    bool autoRelease_ = false;
};

}  // namespace BrindleUI
