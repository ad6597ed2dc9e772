#pragma once
// Headless world for tests: a fresh engine, the fixed frame clock, seed 0, a temporary data
// folder and captured logs. Modules drop their state through the engine's reset hook.
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Figment.h"

namespace vessa::testing {

class World {
public:
    explicit World(bool silenceLogs = true);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    Figment& Spawn(std::string name = "New Figment");
    void Step(int frames = 1) { Engine::Step(frames); }
    // Steps until `done` holds, at most `maxFrames` frames; false when it never held.
    template <class F> bool StepUntil(F&& done, int maxFrames = 600) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            Engine::Step(1);
        }
        return done();
    }
    const std::string& dataDir() const { return dataDir_; }
    LogCapture& logs() { return logs_; }

private:
    std::string dataDir_;
    LogCapture logs_;
};

// A fresh temporary folder, removed with the object.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

}  // namespace vessa::testing
