#pragma once
// The frame loop and the registries behind it. One frame, in this fixed order:
//   1. completions posted earlier (loads, writes, requests), in the order they were posted
//   2. input (hooks of the input module)
//   3. fixed steps, as many as the frame's scaled time allows: FixedUpdate, then physics and its
//      trigger callbacks (hooks of the physics module)
//   4. Start of behaviours enabled and active since the last frame
//   5. Update, in creation order
//   6. routines waiting for a frame, for seconds or for frames, in the order they began waiting
//   7. delayed calls (Invoke) and delayed destruction that have come due
//   8. LateUpdate, in creation order
//   9. render hooks, then OnGUI of every active behaviour
//  10. routines waiting for the end of the frame
//  11. deferred destruction (Destroy)
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace vessa {

class Figment;
class Behaviour;
class Scene;
struct SceneAccess;

enum class Hook {
    Completions,  // after the posted completions of the frame
    Input,
    PhysicsStep,  // once per fixed step, after FixedUpdate
    Render,       // before OnGUI
    GUI,          // after OnGUI
    EndOfFrame,   // after the end-of-frame routines, before destruction
    Reset,        // Engine::Reset: modules drop their state
    Quit,         // the application is quitting (preferences flush)
};

class Engine {
public:
    // Runs one frame. `delta` is the unscaled frame time; headless runs pass the fixed delta.
    static void Frame(float delta);
    // Runs frames on the fixed clock (FrameDelta()).
    static void Step(int frames = 1);
    static float FrameDelta();
    static void SetFrameDelta(float seconds);
    // Wall-clock seconds since start-up for realtime figures; frame-counted when not set.
    static void SetRealClock(std::function<double()> clock);

    // Runs `fn` at the start of a later frame (the next one, unless posted during the completions
    // phase, which leaves it for the one after). Callable from any thread.
    static void Post(std::function<void()> fn);
    static size_t PendingPosts();

    static int AddHook(Hook hook, std::function<void()> fn);
    static void RemoveHook(int id);
    static void RunHooks(Hook hook);

    // Destroys every object at once (OnDisable, OnDestroy), clears routines, hooks' state and the
    // clock. The test world calls it before and after each test.
    static void Reset();
    // Destroys the roots of the active scene that are not kept across scene loads.
    static void UnloadSceneObjects();

    static Scene& ActiveScene();
    static Scene& KeptScene();
    static void SetActiveScene(std::string name, std::string path);

    static void ForEachFigment(const std::function<void(Figment&)>& fn);
    static size_t FigmentCount();
    // Behaviours created so far, destroyed ones included: unchanged means no new behaviour.
    static uint64_t BehavioursMade();
    static size_t RoutineCount();
    static int64_t FrameCount();
    static bool InFrame();

    // Suspends Awake/OnEnable of new components until the batch closes (instantiation).
    class AwakeBatch {
    public:
        AwakeBatch();
        ~AwakeBatch();
        AwakeBatch(const AwakeBatch&) = delete;
        AwakeBatch& operator=(const AwakeBatch&) = delete;
    };

    // ---- used by the engine's own classes ----
    static void Register(Figment* f);
    static void RegisterBehaviour(Behaviour* b);
    static void ActivateBehaviour(Behaviour* b);   // Awake if due, OnEnable if enabled, queue Start
    static void DeactivateBehaviour(Behaviour* b, bool stopRoutines);
    static void QueueDestroy(Object* obj, float delay);
    static void DestroyNow(Object* obj);
    static void OnRootChanged(Figment& f, bool isRoot);
    static int RootIndex(const Figment& f);
    static RoutineHandle StartRoutine(Behaviour* owner, Routine routine);
    static void StopRoutine(Behaviour* owner, const RoutineHandle& handle);
    static void StopAllRoutines(Behaviour* owner);
    static bool IsRoutineRunning(const RoutineHandle& handle);
    static void Invoke(Behaviour* owner, std::function<void()> call, double delay, double rate);
    static void CancelInvoke(Behaviour* owner);
    static bool IsInvoking(const Behaviour* owner);
    static void BroadcastFocus(bool focused);
    static void BroadcastQuit();
    // Sets a behaviour's running flag from its state, in the behaviour and in the frame passes.
    static void RefreshRunning(Behaviour* b);
    // A behaviour whose Update has nothing to do until something wakes it says so: the update
    // pass steps over it while it is idle, as if its Update had returned at once.
    static void SetUpdateIdle(Behaviour* b, bool idle);

    struct Clock {
        double time = 0, unscaledTime = 0, fixedTime = 0, realtime = 0;
        float delta = 0, unscaledDelta = 0, timeScale = 1, fixedDelta = 0.02f, maxDelta = 1.f / 3.f;
        double fixedAccumulator = 0;
        int64_t frameCount = 0;
        bool inFixedStep = false;
    };
    static Clock& clock() { return clock_; }

private:
    static Clock clock_;
};

// Set up before any code runs (constant initialization), so that reading it is one load.
constinit inline Engine::Clock Engine::clock_{};

class Scene {
public:
    const std::string& name() const { return name_; }
    const std::string& path() const { return path_; }
    bool isLoaded() const { return loaded_; }
    std::vector<Figment*> GetRootFigments() const;

private:
    friend struct SceneAccess;
    std::string name_, path_;
    bool loaded_ = true;
};

}  // namespace vessa
