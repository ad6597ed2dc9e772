#include "engine/core/Engine.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>
#include <type_traits>
#include <unordered_map>

#include "engine/core/Debug.h"
#include "engine/core/Figment.h"

namespace vessa {
void CompactLists();
void RemoveFromPasses(Behaviour* b);
namespace {

struct RoutineState {
    uint64_t id = 0;
    Behaviour* owner = nullptr;
    Routine::Handle handle;
    uint64_t parent = 0;   // routine waiting for this one to finish
    uint64_t child = 0;    // routine this one waits for
    bool stopped = false;
    bool running = false;
    bool queued = false;   // in a waiter list, which frees it once it is dead
    bool dead = false;
    WaitKind wait = WaitKind::None;
    int64_t sinceFrame = 0;
    double due = 0;
};

struct InvokeState {
    Behaviour* owner;
    std::shared_ptr<detail::Life> life;
    std::function<void()> call;
    double due;
    double rate;
    int64_t sinceFrame;
};

struct DelayedDestroy {
    Object* obj;
    std::shared_ptr<detail::Life> life;
    double due;
};

struct State {
    float frameDelta = 1.f / 60.f;
    std::function<double()> realClock;
    bool inFrame = false;

    std::vector<std::unique_ptr<Figment>> figments;
    std::vector<Behaviour*> behaviours;
    uint64_t behavioursMade = 0;
    // Per-frame passes (FixedUpdate, Update, LateUpdate, OnGUI): a behaviour leaves a pass once
    // it turns out not to implement that callback.
    std::vector<Behaviour*> pass[4];
    // Beside each pass, one bit per entry: set while the behaviour there runs (started, enabled,
    // active), so that a pass steps over the behaviours that do not run 64 entries at a time.
    std::vector<uint64_t> passRun[4];
    // Counts changes to the passes' running bits and entries. Each pass keeps the indices of its
    // running entries as they were at a count; while the count stays, a pass walks that list.
    uint64_t passEdits = 0;
    struct Running {
        Behaviour* b;
        size_t index;  // in the pass
    };
    std::vector<Running> passOrder[4];
    uint64_t passOrderEdits[4] = {~uint64_t{0}, ~uint64_t{0}, ~uint64_t{0}, ~uint64_t{0}};
    bool needCompact = false;
    std::vector<Behaviour*> startQueue;
    std::vector<Ref<Behaviour>> startRefs;  // scratch of the starts pass

    std::unordered_map<uint64_t, RoutineState*> routines;  // live routines by id (owned)
    // Freed routine states and map nodes, reused by the next routines (a start allocates nothing
    // once as many routines have run at once before).
    std::vector<RoutineState*> freeStates;
    std::vector<decltype(routines)::node_type> freeNodes;
    std::vector<RoutineState*> frameWaiters, endWaiters, scratch;
    uint64_t nextRoutineId = 1;

    std::vector<InvokeState> invokes;
    std::vector<DelayedDestroy> delayedDestroys;
    std::vector<std::pair<Object*, std::shared_ptr<detail::Life>>> pendingDestroy;

    std::mutex postMutex;
    std::vector<std::function<void()>> posts, runningPosts;
    // Whether `posts` holds any, set and cleared under the mutex: a frame with nothing posted
    // does not take the lock.
    std::atomic<bool> postsWaiting{false};

    // Hooks of each kind in the order they were added. A pass runs the hooks there when it began;
    // one removed during a pass is skipped and erased once no pass runs (its function lives until
    // then).
    struct HookEntry {
        int id;
        Hook hook;
        std::function<void()> fn;
        bool removed = false;
    };
    static constexpr int kHookKinds = static_cast<int>(Hook::Quit) + 1;
    std::vector<std::unique_ptr<HookEntry>> hooks[kHookKinds];
    int nextHook = 1;
    int hookPasses = 0;  // passes running now (a hook may run another pass)
    bool hooksRemoved = false;

    int batchDepth = 0;
    std::vector<Behaviour*> batchPending;

    Scene active, kept;
};

// Made on first use, out of line, so that S() itself stays a load and a test wherever it is called.
[[gnu::noinline, gnu::cold]] State* MakeState() {
    return new State();  // lives for the whole process; static destruction order is not ours
}
inline State& S() {
    static State* s = MakeState();
    return *s;
}

template <class F> void Guarded(F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Debug::LogException(e);
    }
}

}  // namespace

// The running bit of entry `i` of a pass. Writing the bit it already has is no change: the
// passes keep their lists of running entries.
inline void SetRunBit(std::vector<uint64_t>& run, size_t i, bool on) {
    uint64_t& word = run[i >> 6];
    const uint64_t bit = uint64_t{1} << (i & 63);
    const uint64_t next = on ? (word | bit) : (word & ~bit);
    if (next == word) return;
    word = next;
    ++S().passEdits;
}
// A new entry at the end of a pass that holds `size` entries before it.
inline void PushRunBit(std::vector<uint64_t>& run, size_t size, bool on) {
    if ((size & 63) == 0) run.push_back(0);
    SetRunBit(run, size, on);
}

// A destroyed behaviour leaves every list that holds it by pointer.
void RemoveFromPasses(Behaviour* b) {
    auto& s = S();
    if (b->startQueued_) {
        std::replace(s.startQueue.begin(), s.startQueue.end(), b, static_cast<Behaviour*>(nullptr));
        b->startQueued_ = false;
    }
    if (s.batchDepth > 0) std::replace(s.batchPending.begin(), s.batchPending.end(), b, static_cast<Behaviour*>(nullptr));
    for (int k = 0; k < 4; ++k)
        if (b->passSlot_[k] != UINT32_MAX) {
            s.pass[k][b->passSlot_[k]] = nullptr;
            SetRunBit(s.passRun[k], b->passSlot_[k], false);
            b->passSlot_[k] = UINT32_MAX;
        }
}

constexpr size_t kPassAhead = 8;
constexpr size_t kFetchAheadFrom = 512;  // running entries

// One per-frame pass over the behaviours that implement it, in creation order. Every call may
// change the lists (behaviours enabled, disabled, created or destroyed): the entries visited are
// those whose running bit is set when the pass reaches them. While no call changes any bit or
// entry, the pass walks its list of running entries; after a change it reads the bits afresh
// from the entry after the last one visited.
template <int K, uint8_t Skip, class Call> void RunPass(Call call) {
    auto& s = S();
    auto& list = s.pass[K];
    auto& run = s.passRun[K];
    auto& order = s.passOrder[K];
    // One entry: a behaviour that turns out not to implement the callback leaves the pass; a
    // running one is called. Returns whether it was called.
    auto runEntry = [&](Behaviour* b, size_t i) {
        const uint8_t st = b->frameState_;
        if ((st & (Skip | Behaviour::kRunning)) == Behaviour::kRunning) {
            Guarded([&] { call(b); });
            return true;
        }
        if (st & Skip) {
            list[i] = nullptr;
            run[i >> 6] &= ~(uint64_t{1} << (i & 63));
            b->passSlot_[K] = UINT32_MAX;
            s.needCompact = true;
        }
        return false;
    };
    if (s.passOrderEdits[K] != s.passEdits) {
        order.clear();
        for (size_t w = 0; w < run.size(); ++w)
            for (uint64_t word = run[w]; word != 0; word &= word - 1) {
                const size_t i = (w << 6) + static_cast<size_t>(__builtin_ctzll(word));
                order.push_back({list[i], i});
            }
        s.passOrderEdits[K] = s.passEdits;
    }
    const uint64_t edits = s.passEdits;
    size_t next = SIZE_MAX;  // where the bits are read afresh, after a change
    {
        // Unchanged while the count stays: no entry is added or moved, no list grows.
        const State::Running* entry = order.data();
        const State::Running* const end = entry + order.size();
        bool left = false;
        auto walk = [&](auto fetchAhead) {
            for (; entry != end; ++entry) {
                // Behaviours lie apart in memory: fetch the head of one a few places ahead while
                // this one runs (its vtable pointer and frame state, and the first fields of its
                // subclass).
                if (fetchAhead && end - entry > static_cast<std::ptrdiff_t>(kPassAhead)) {
                    const Behaviour* ahead = entry[kPassAhead].b;
                    __builtin_prefetch(ahead);
                    __builtin_prefetch(reinterpret_cast<const char*>(ahead) + sizeof(Behaviour));
                }
                const size_t i = entry->index;  // read before the call, which may rebuild the list
                if (!runEntry(entry->b, i)) {
                    left = true;
                } else if (s.passEdits != edits) {
                    next = i + 1;
                    break;
                }
            }
        };
        // A short pass finds its behaviours in the cache from the frame before.
        if (order.size() > kFetchAheadFrom) walk(std::true_type{});
        else walk(std::false_type{});
        if (next == SIZE_MAX) {
            // A behaviour that left the pass changes what the list of running entries holds.
            if (left) ++s.passEdits;
            return;
        }
    }
    for (size_t w = next >> 6; w < run.size();) {
        uint64_t word = run[w] & (~uint64_t{0} << (next & 63));
        if (word == 0) {
            next = (++w) << 6;
            continue;
        }
        const size_t i = (w << 6) + static_cast<size_t>(__builtin_ctzll(word));
        runEntry(list[i], i);
        next = i + 1;
        w = next >> 6;
    }
}

// Scene's private fields are set from here.
struct SceneAccess {
    static void Set(Scene& s, std::string n, std::string p) {
        s.name_ = std::move(n);
        s.path_ = std::move(p);
    }
};

// Whether pass `k` calls the behaviour: it runs, and for the update pass, it is not idle.
inline bool RunsInPass(const Behaviour* b, int k) {
    const uint8_t st = b->frameState();
    return (st & Behaviour::kRunning) && !(k == 1 && (st & Behaviour::kUpdateIdle));
}

// A behaviour's running flag changes here only; the passes' lists of running entries follow it.
void Engine::RefreshRunning(Behaviour* b) {
    b->RefreshRunning();
    auto& s = S();
    for (int k = 0; k < 4; ++k)
        if (b->passSlot_[k] != UINT32_MAX) SetRunBit(s.passRun[k], b->passSlot_[k], RunsInPass(b, k));
}

void Engine::SetUpdateIdle(Behaviour* b, bool idle) {
    const uint8_t was = b->frameState_;
    b->frameState_ = idle ? (was | Behaviour::kUpdateIdle) : (was & ~Behaviour::kUpdateIdle);
    if (b->frameState_ != was && b->passSlot_[1] != UINT32_MAX)
        SetRunBit(S().passRun[1], b->passSlot_[1], RunsInPass(b, 1));
}

float Engine::FrameDelta() { return S().frameDelta; }
void Engine::SetFrameDelta(float seconds) { S().frameDelta = seconds; }
void Engine::SetRealClock(std::function<double()> clock) { S().realClock = std::move(clock); }
int64_t Engine::FrameCount() { return clock().frameCount; }
bool Engine::InFrame() { return S().inFrame; }
size_t Engine::RoutineCount() { return S().routines.size(); }
size_t Engine::FigmentCount() {
    size_t n = 0;
    for (auto& f : S().figments) n += f != nullptr;
    return n;
}

void Engine::Post(std::function<void()> fn) {
    std::lock_guard lock(S().postMutex);
    S().posts.push_back(std::move(fn));
    S().postsWaiting.store(true, std::memory_order_release);
}
size_t Engine::PendingPosts() {
    std::lock_guard lock(S().postMutex);
    return S().posts.size();
}

int Engine::AddHook(Hook hook, std::function<void()> fn) {
    int id = S().nextHook++;
    S().hooks[static_cast<int>(hook)].push_back(std::make_unique<State::HookEntry>(State::HookEntry{id, hook, std::move(fn)}));
    return id;
}
void Engine::RemoveHook(int id) {
    auto& s = S();
    for (auto& list : s.hooks) {
        auto it = std::find_if(list.begin(), list.end(), [&](const auto& e) { return e->id == id && !e->removed; });
        if (it == list.end()) continue;
        if (s.hookPasses > 0) {
            (*it)->removed = true;
            s.hooksRemoved = true;
        } else {
            list.erase(it);
        }
        return;
    }
}
void Engine::RunHooks(Hook hook) {
    auto& s = S();
    auto& list = s.hooks[static_cast<int>(hook)];
    // Removals are swept when the outermost pass ends; a pass over no hooks removes none.
    if (list.empty()) return;
    ++s.hookPasses;
    // Hooks added by a hook wait for the next pass; entries stay put (each is its own allocation).
    for (size_t i = 0, n = list.size(); i < n; ++i) {
        State::HookEntry* e = list[i].get();
        if (!e->removed) Guarded(e->fn);
    }
    if (--s.hookPasses == 0 && s.hooksRemoved) {
        for (auto& l : s.hooks) std::erase_if(l, [](const auto& e) { return e->removed; });
        s.hooksRemoved = false;
    }
}

Scene& Engine::ActiveScene() { return S().active; }
Scene& Engine::KeptScene() {
    static bool named = [] {
        SceneAccess::Set(S().kept, "DontDestroyOnLoad", "");
        return true;
    }();
    (void)named;
    return S().kept;
}
void Engine::SetActiveScene(std::string name, std::string path) { SceneAccess::Set(S().active, std::move(name), std::move(path)); }

std::vector<Figment*> Scene::GetRootFigments() const {
    std::vector<Figment*> out;
    Engine::ForEachFigment([&](Figment& f) {
        if (!f.transform().parent() && f.scene() == this && !f.IsDestroying()) out.push_back(&f);
    });
    return out;
}

void Engine::ForEachFigment(const std::function<void(Figment&)>& fn) {
    auto& figs = S().figments;
    for (size_t i = 0; i < figs.size(); ++i)
        if (figs[i]) fn(*figs[i]);
}

void Engine::Register(Figment* f) {
    f->slot_ = S().figments.size();
    S().figments.emplace_back(f);
}

uint64_t Engine::BehavioursMade() { return S().behavioursMade; }

void Engine::RegisterBehaviour(Behaviour* b) {
    ++S().behavioursMade;
    b->slot_ = S().behaviours.size();
    S().behaviours.push_back(b);
    for (int k = 0; k < 4; ++k) {
        const size_t at = S().pass[k].size();
        b->passSlot_[k] = static_cast<uint32_t>(at);
        S().pass[k].push_back(b);
        PushRunBit(S().passRun[k], at, RunsInPass(b, k));
    }
    if (S().batchDepth > 0) S().batchPending.push_back(b);
}

void Engine::ActivateBehaviour(Behaviour* b) {
    auto& s = S();
    if (s.batchDepth > 0 && !b->awoken_) return;  // the batch activates it when it closes
    Ref<Behaviour> alive(b);
    if (!b->awoken_) {
        b->awoken_ = true;
        Guarded([&] { b->Awake(); });
        if (!alive || !b->figment().activeInHierarchy()) return;
    }
    if (b->enabled_ && !b->enabledCalled_) {
        b->enabledCalled_ = true;
        RefreshRunning(b);
        Guarded([&] { b->OnEnable(); });
        if (!alive) return;
        if (!b->started_ && !b->startQueued_) {
            b->startQueued_ = true;
            s.startQueue.push_back(b);
        }
    }
}

void Engine::DeactivateBehaviour(Behaviour* b, bool stopRoutines) {
    if (b->enabledCalled_) {
        b->enabledCalled_ = false;
        RefreshRunning(b);
        Guarded([&] { b->OnDisable(); });
    }
    if (stopRoutines) StopAllRoutines(b);
}

Engine::AwakeBatch::AwakeBatch() { S().batchDepth++; }
Engine::AwakeBatch::~AwakeBatch() {
    auto& s = S();
    if (--s.batchDepth > 0) return;
    auto pending = std::move(s.batchPending);
    s.batchPending.clear();
    std::vector<Ref<Behaviour>> refs;
    for (Behaviour* b : pending)
        if (b) refs.emplace_back(b);
    for (auto& r : refs)
        if (Behaviour* b = r.get(); b && !b->IsDestroying() && b->figment().activeInHierarchy()) ActivateBehaviour(b);
}

void Engine::OnRootChanged(Figment&, bool) {}

int Engine::RootIndex(const Figment& f) {
    int i = 0;
    for (auto& other : S().figments) {
        if (!other || other->transform().parent() || other->scene() != f.scene()) continue;
        if (other.get() == &f) return i;
        ++i;
    }
    return -1;
}

// ---- routines ---------------------------------------------------------------------------
// A routine's state is owned through the id map while it lives. A waiter list holds it by
// pointer; a routine that dies while queued is freed by the list's next sweep.


struct RoutineCounter {
    static uint32_t& Of(Behaviour* b) { return b->routineCount_; }
};

// Routine frames: a freed frame waits for the next routine of its size. Routines run on the main
// thread only. Under AddressSanitizer every frame is its own allocation, so a frame used after
// its routine ended is still caught.
namespace {
std::vector<std::pair<size_t, std::vector<void*>>>& FreeFrames() {
    static auto* pool = new std::vector<std::pair<size_t, std::vector<void*>>>;
    return *pool;
}
// Gives the pooled frames back (the engine's reset): frames taken afresh lie in the order their
// routines start, as the pool's order after a reset of many routines would not.
void ReleaseFreeFrames() {
    for (auto& [size, free] : FreeFrames())
        for (void* frame : free) ::operator delete(frame);
    FreeFrames().clear();
}
}  // namespace
void* Routine::promise_type::operator new(std::size_t size) {
#ifndef __SANITIZE_ADDRESS__
    for (auto& [n, free] : FreeFrames())
        if (n == size) {
            if (free.empty()) break;
            void* frame = free.back();
            free.pop_back();
            return frame;
        }
#endif
    return ::operator new(size);
}
void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
#ifndef __SANITIZE_ADDRESS__
    try {
        auto& pool = FreeFrames();
        auto it = std::find_if(pool.begin(), pool.end(), [&](const auto& e) { return e.first == size; });
        if (it == pool.end()) it = pool.insert(pool.end(), {size, {}});
        it->second.push_back(frame);
        return;
    } catch (...) {
    }
#endif
    ::operator delete(frame, size);  // made by ::operator new(size)
}

static RoutineState* NewRoutineState() {
    auto& s = S();
    if (s.freeStates.empty()) return new RoutineState();
    RoutineState* st = s.freeStates.back();
    s.freeStates.pop_back();
    return st;
}
static void FreeRoutineState(RoutineState* st) {
    *st = RoutineState{};
    S().freeStates.push_back(st);
}
static void AddRoutine(RoutineState* st) {
    auto& s = S();
    if (s.freeNodes.empty()) {
        s.routines.emplace(st->id, st);
        return;
    }
    auto node = std::move(s.freeNodes.back());
    s.freeNodes.pop_back();
    node.key() = st->id;
    node.mapped() = st;
    s.routines.insert(std::move(node));
}
static void EraseRoutine(uint64_t id) {
    auto& s = S();
    if (auto node = s.routines.extract(id)) s.freeNodes.push_back(std::move(node));
}

static void DestroyRoutine(RoutineState* st) {
    auto& s = S();
    if (st->dead) return;
    EraseRoutine(st->id);
    st->dead = true;
    if (st->owner) RoutineCounter::Of(st->owner)--;
    if (st->child) {
        // A stopped routine takes the routine it waits for with it.
        if (auto c = s.routines.find(st->child); c != s.routines.end()) {
            RoutineState* child = c->second;
            child->parent = 0;
            child->stopped = true;
            if (!child->running) DestroyRoutine(child);
        }
    }
    if (st->handle) st->handle.destroy();
    st->handle = {};
    if (!st->queued && !st->running) FreeRoutineState(st);
}

static void ResumeState(RoutineState* st);

// A step that stopped or ended the routine: it goes, and the routine waiting for it resumes.
[[gnu::noinline]] static void EndStep(RoutineState* st) {
    auto& s = S();
    if (st->stopped) {
        DestroyRoutine(st);
        return;
    }
    if (auto err = st->handle.promise().error) {
        try {
            std::rethrow_exception(err);
        } catch (const std::exception& e) {
            Debug::LogException(e);
        } catch (...) {
            Debug::LogError("routine ended with an unknown exception");
        }
    }
    uint64_t parent = st->parent;
    DestroyRoutine(st);
    if (parent) {
        if (auto p = s.routines.find(parent); p != s.routines.end()) {
            p->second->child = 0;
            ResumeState(p->second);
        }
    }
}

// A step that awaits a nested routine: it starts at once.
[[gnu::noinline]] static void StartChild(RoutineState& st) {
    auto& s = S();
    auto& pr = st.handle.promise();
    auto* child = NewRoutineState();
    child->id = s.nextRoutineId++;
    child->owner = st.owner;
    child->handle = pr.child;
    child->parent = st.id;
    pr.child = {};
    st.child = child->id;
    RoutineCounter::Of(st.owner)++;
    AddRoutine(child);
    ResumeState(child);
}

static void ScheduleAfterStep(RoutineState& st) {
    auto& s = S();
    auto& pr = st.handle.promise();
    st.sinceFrame = Engine::clock().frameCount;
    st.wait = pr.wait;
    auto queue = [&](std::vector<RoutineState*>& list) {
        st.queued = true;
        list.push_back(&st);
    };
    switch (pr.wait) {
        case WaitKind::EndOfFrame: queue(s.endWaiters); break;
        case WaitKind::Seconds: st.due = Engine::clock().time + pr.waitValue; queue(s.frameWaiters); break;
        case WaitKind::SecondsRealtime: st.due = Engine::clock().realtime + pr.waitValue; queue(s.frameWaiters); break;
        case WaitKind::Frames: st.due = static_cast<double>(Engine::clock().frameCount) + std::max(1.0, pr.waitValue); queue(s.frameWaiters); break;
        case WaitKind::Child: StartChild(st); break;
        case WaitKind::NextFrame:
        case WaitKind::Until:
        case WaitKind::None:
        default: queue(s.frameWaiters); break;
    }
}

// One step of a routine. The usual one leaves it waiting again; the rest is out of line.
static inline void ResumeState(RoutineState* st) {
    if (st->stopped) {
        DestroyRoutine(st);
        return;
    }
    st->handle.promise().wait = WaitKind::None;
    st->running = true;
    st->handle.resume();
    st->running = false;
    if (st->stopped || st->handle.done()) [[unlikely]] {
        EndStep(st);
        return;
    }
    ScheduleAfterStep(*st);
}

static bool Due(const RoutineState& st) {
    auto& c = Engine::clock();
    if (c.frameCount <= st.sinceFrame) return false;
    switch (st.wait) {
        case WaitKind::Seconds: return c.time >= st.due;
        case WaitKind::SecondsRealtime: return c.realtime >= st.due;
        case WaitKind::Frames: return static_cast<double>(c.frameCount) >= st.due;
        case WaitKind::Until: {
            auto& until = st.handle.promise().until;
            return !until || until();
        }
        default: return true;
    }
}

static void RunWaiters(std::vector<RoutineState*>& list, bool endOfFrame) {
    auto& s = S();
    std::vector<RoutineState*> current;
    current.swap(s.scratch);
    current.clear();
    current.swap(list);  // `list` takes the scratch capacity; routines queue into it afresh
    for (RoutineState* st : current) {
        st->queued = false;
        if (st->dead) {
            FreeRoutineState(st);
            continue;
        }
        if (st->stopped) {
            DestroyRoutine(st);
            continue;
        }
        if (!endOfFrame && !Due(*st)) {
            st->queued = true;
            list.push_back(st);
            continue;
        }
        ResumeState(st);
    }
    current.clear();
    s.scratch.swap(current);
}

RoutineHandle Engine::StartRoutine(Behaviour* owner, Routine routine) {
    auto& s = S();
    Routine::Handle h = routine.Release();
    if (!h) return {};
    if (!owner || owner->IsDestroying() || !owner->figment().activeInHierarchy()) {
        Debug::LogWarning("a routine cannot start on an inactive or destroyed object: " + (owner ? owner->name() : std::string()));
        h.destroy();
        return {};
    }
    auto* st = NewRoutineState();
    st->id = s.nextRoutineId++;
    st->owner = owner;
    st->handle = h;
    uint64_t id = st->id;
    RoutineCounter::Of(owner)++;
    AddRoutine(st);
    ResumeState(st);
    return RoutineHandle{id};
}

void Engine::StopRoutine(Behaviour* owner, const RoutineHandle& handle) {
    auto& s = S();
    auto it = s.routines.find(handle.id);
    if (it == s.routines.end() || it->second->owner != owner) return;
    RoutineState* st = it->second;
    st->stopped = true;
    if (st->parent) {
        // The routine waiting for this one stops with it.
        if (auto p = s.routines.find(st->parent); p != s.routines.end()) p->second->stopped = true;
    }
    if (!st->running) DestroyRoutine(st);
}

void Engine::StopAllRoutines(Behaviour* owner) {
    auto& s = S();
    if (RoutineCounter::Of(owner) == 0) return;
    std::vector<uint64_t> mine;
    for (auto& [id, st] : s.routines)
        if (st->owner == owner) {
            st->stopped = true;
            mine.push_back(id);
        }
    // Destroying one may free another (a routine takes its nested one along): look each up again.
    for (uint64_t id : mine)
        if (auto it = s.routines.find(id); it != s.routines.end() && !it->second->running) DestroyRoutine(it->second);
}

bool Engine::IsRoutineRunning(const RoutineHandle& handle) {
    auto it = S().routines.find(handle.id);
    return it != S().routines.end() && !it->second->stopped;
}

// ---- delayed calls ----------------------------------------------------------------------

void Engine::Invoke(Behaviour* owner, std::function<void()> call, double delay, double rate) {
    auto& s = S();
    s.invokes.push_back({owner, owner->life(), std::move(call), Engine::clock().time + std::max(0.0, delay), rate, Engine::clock().frameCount});
}
void Engine::CancelInvoke(Behaviour* owner) {
    for (auto& inv : S().invokes)
        if (inv.owner == owner) inv.call = nullptr;
}
bool Engine::IsInvoking(const Behaviour* owner) {
    for (auto& inv : S().invokes)
        if (inv.owner == owner && inv.call && inv.life->alive) return true;
    return false;
}

static void RunInvokes() {
    auto& s = S();
    auto& c = Engine::clock();
    size_t n = s.invokes.size();
    for (size_t i = 0; i < n; ++i) {
        if (!s.invokes[i].call || !s.invokes[i].life->alive) continue;
        if (!(c.frameCount > s.invokes[i].sinceFrame && c.time >= s.invokes[i].due)) continue;
        Behaviour* owner = s.invokes[i].owner;
        std::function<void()> call = s.invokes[i].call;
        if (s.invokes[i].rate > 0) {
            s.invokes[i].due += s.invokes[i].rate;
            s.invokes[i].sinceFrame = c.frameCount;
        } else {
            s.invokes[i].call = nullptr;
        }
        if (owner->figment().activeInHierarchy()) Guarded(call);
    }
    std::erase_if(s.invokes, [](const InvokeState& inv) { return !inv.call || !inv.life->alive; });
    for (auto& d : s.delayedDestroys)
        if (d.life->alive && c.time >= d.due) {
            s.pendingDestroy.emplace_back(d.obj, d.life);
            d.life = nullptr;
        }
    std::erase_if(s.delayedDestroys, [](const DelayedDestroy& d) { return !d.life || !d.life->alive; });
}

// ---- destruction ------------------------------------------------------------------------

void Engine::QueueDestroy(Object* obj, float delay) {
    auto& s = S();
    if (obj->destroying_) return;
    if (delay > 0) s.delayedDestroys.push_back({obj, obj->life(), Engine::clock().time + delay});
    else s.pendingDestroy.emplace_back(obj, obj->life());
}

void Engine::DestroyNow(Object* obj) {
    auto& s = S();
    if (!obj || obj->destroying_ || !obj->life_->alive) return;
    if (auto* c = dynamic_cast<Component*>(obj)) {
        Figment& f = c->figment();
        if (dynamic_cast<Transform*>(c)) {
            Debug::LogError("a Transform cannot be destroyed on its own: destroy its figment (" + f.name() + ")");
            return;
        }
        c->destroying_ = true;
        Figment::NoteActivationChange();
        if (auto* b = dynamic_cast<Behaviour*>(c)) {
            DeactivateBehaviour(b, true);
            CancelInvoke(b);
            if (b->awoken_) Guarded([&] { b->OnDestroy(); });
            StopAllRoutines(b);
            s.behaviours[b->slot_] = nullptr;
            RemoveFromPasses(b);
            s.needCompact = true;
        }
        c->life_->alive = false;
        auto& comps = f.components_;
        for (auto it = comps.begin(); it != comps.end(); ++it)
            if (it->get() == c) {
                comps.erase(it);
                break;
            }
        return;
    }
    auto* root = dynamic_cast<Figment*>(obj);
    if (!root) return;
    // The subtree in pre-order.
    std::vector<Figment*> subtree;
    std::vector<Figment*> stack{root};
    while (!stack.empty()) {
        Figment* f = stack.back();
        stack.pop_back();
        if (f->destroying_) continue;
        subtree.push_back(f);
        auto& ch = f->transform().children();
        for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back(&(*it)->figment());
    }
    Figment::NoteActivationChange();
    for (Figment* f : subtree) {
        f->destroying_ = true;
        for (auto& c : f->components_) c->destroying_ = true;
    }
    for (Figment* f : subtree)
        for (size_t i = 0; i < f->components_.size(); ++i)
            if (auto* b = dynamic_cast<Behaviour*>(f->components_[i].get())) {
                DeactivateBehaviour(b, true);
                CancelInvoke(b);
            }
    for (Figment* f : subtree)
        for (size_t i = 0; i < f->components_.size(); ++i)
            if (auto* b = dynamic_cast<Behaviour*>(f->components_[i].get())) {
                if (b->awoken_) Guarded([&] { b->OnDestroy(); });
                StopAllRoutines(b);
            }
    // Detach the subtree from whatever parent survives it.
    if (Transform* p = root->transform().parent()) {
        auto& sib = p->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), &root->transform()), sib.end());
        root->transform().parent_ = nullptr;
        root->transform().Dirty(true);
    }
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
        Figment* f = *it;
        for (auto& c : f->components_) {
            c->life_->alive = false;
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) {
                s.behaviours[b->slot_] = nullptr;
                RemoveFromPasses(b);
            }
        }
        f->life_->alive = false;
        s.figments[f->slot_].reset();  // deletes the figment and its components
    }
    s.needCompact = true;
}

void CompactLists() {
    auto& s = S();
    if (!s.needCompact) return;
    s.needCompact = false;
    ++s.passEdits;
    size_t w = 0;
    for (size_t r = 0; r < s.figments.size(); ++r) {
        if (!s.figments[r]) continue;
        if (w != r) s.figments[w] = std::move(s.figments[r]);
        s.figments[w]->slot_ = w;
        ++w;
    }
    s.figments.resize(w);
    w = 0;
    for (size_t r = 0; r < s.behaviours.size(); ++r) {
        Behaviour* b = s.behaviours[r];
        if (!b) continue;
        s.behaviours[w] = b;
        b->slot_ = w;
        ++w;
    }
    s.behaviours.resize(w);
    for (int k = 0; k < 4; ++k) {
        auto& list = s.pass[k];
        auto& run = s.passRun[k];
        w = 0;
        // Bits move down only (w <= r): each is read before its word can be written over.
        for (size_t r = 0; r < list.size(); ++r) {
            Behaviour* b = list[r];
            if (!b) continue;
            const bool on = (run[r >> 6] >> (r & 63)) & 1;
            list[w] = b;
            SetRunBit(run, w, on);
            b->passSlot_[k] = static_cast<uint32_t>(w);
            ++w;
        }
        list.resize(w);
        run.resize((w + 63) >> 6);
        if (w & 63) run.back() &= (uint64_t{1} << (w & 63)) - 1;
    }
    std::erase_if(s.startQueue, [](Behaviour* b) { return b == nullptr; });
}

static void RunPendingDestroys() {
    auto& s = S();
    while (!s.pendingDestroy.empty()) {
        auto batch = std::move(s.pendingDestroy);
        s.pendingDestroy.clear();
        for (auto& [obj, life] : batch)
            if (life->alive) Engine::DestroyNow(obj);
    }
}

// ---- the frame --------------------------------------------------------------------------

void Engine::Step(int frames) {
    for (int i = 0; i < frames; ++i) Frame(S().frameDelta);
}

void Engine::Frame(float delta) {
    auto& s = S();
    auto& c = Engine::clock();
    s.inFrame = true;
    c.frameCount++;
    c.unscaledDelta = delta;
    c.delta = std::min(delta, c.maxDelta) * c.timeScale;
    c.unscaledTime += delta;
    c.time += c.delta;
    c.realtime = s.realClock ? s.realClock() : c.realtime + delta;

    // 1. completions
    if (s.postsWaiting.load(std::memory_order_acquire)) {
        std::lock_guard lock(s.postMutex);
        s.runningPosts.swap(s.posts);
        s.postsWaiting.store(false, std::memory_order_relaxed);
    }
    for (auto& fn : s.runningPosts) Guarded(fn);
    s.runningPosts.clear();
    RunHooks(Hook::Completions);

    // 2. input
    RunHooks(Hook::Input);

    // 3. fixed steps
    c.fixedAccumulator += c.delta;
    while (c.fixedDelta > 0 && c.fixedAccumulator + 1e-9 >= c.fixedDelta) {
        c.fixedAccumulator -= c.fixedDelta;
        c.fixedTime += c.fixedDelta;
        c.inFixedStep = true;
        RunPass<0, Behaviour::kNoFixedUpdate>([](Behaviour* b) { b->FixedUpdate(); });
        RunHooks(Hook::PhysicsStep);
        c.inFixedStep = false;
    }

    // 4. starts
    if (!s.startQueue.empty()) {
        // The queue's buffer and the list of references are kept for the next frame's starts.
        auto& refs = s.startRefs;
        refs.clear();
        for (Behaviour* b : s.startQueue)
            if (b) refs.emplace_back(b);
        s.startQueue.clear();
        for (auto& r : refs) {
            Behaviour* b = r.get();
            if (!b) continue;
            b->startQueued_ = false;
            if (b->started_ || b->IsDestroying() || !b->isActiveAndEnabled()) continue;
            b->started_ = true;
            RefreshRunning(b);
            Guarded([&] { b->Start(); });
        }
    }

    // 5. updates
    RunPass<1, Behaviour::kNoUpdate>([](Behaviour* b) { b->Update(); });

    // 6. routines waiting for a frame or for time
    RunWaiters(s.frameWaiters, false);

    // 7. delayed calls and delayed destruction
    RunInvokes();

    // 8. late updates
    RunPass<2, Behaviour::kNoLateUpdate>([](Behaviour* b) { b->LateUpdate(); });

    // 9. render and immediate-mode GUI
    RunHooks(Hook::Render);
    RunPass<3, Behaviour::kNoOnGUI>([](Behaviour* b) { b->OnGUI(); });
    RunHooks(Hook::GUI);

    // 10. end of frame
    RunWaiters(s.endWaiters, true);
    RunHooks(Hook::EndOfFrame);

    // 11. deferred destruction
    RunPendingDestroys();
    CompactLists();
    s.inFrame = false;
}

void Engine::BroadcastFocus(bool focused) {
    auto& s = S();
    for (size_t i = 0; i < s.behaviours.size(); ++i)
        if (Behaviour* b = s.behaviours[i]; b && b->isActiveAndEnabled() && !b->IsDestroying())
            Guarded([&] { b->OnApplicationFocus(focused); });
}

void Engine::BroadcastQuit() {
    auto& s = S();
    for (size_t i = 0; i < s.behaviours.size(); ++i)
        if (Behaviour* b = s.behaviours[i]; b && b->isActiveAndEnabled() && !b->IsDestroying())
            Guarded([&] { b->OnApplicationQuit(); });
    RunHooks(Hook::Quit);
}

void Engine::UnloadSceneObjects() {
    for (Figment* f : S().active.GetRootFigments())
        if (!f->keptAcrossScenes()) DestroyNow(f);
    std::erase_if(S().pendingDestroy, [](auto& p) { return !p.second->alive; });
    CompactLists();
}

void Engine::Reset() {
    auto& s = S();
    std::vector<Figment*> roots;
    for (auto& f : s.figments)
        if (f && !f->transform().parent()) roots.push_back(f.get());
    for (Figment* f : roots) DestroyNow(f);
    // Callbacks may have created more; destroy until none is left.
    for (int guard = 0; guard < 8 && FigmentCount() > 0; ++guard) {
        roots.clear();
        for (auto& f : s.figments)
            if (f && !f->transform().parent()) roots.push_back(f.get());
        for (Figment* f : roots) DestroyNow(f);
    }
    for (auto& [id, st] : s.routines) {
        if (st->handle) st->handle.destroy();
        if (st->owner) RoutineCounter::Of(st->owner) = 0;
        st->handle = {};
        st->dead = true;
        if (!st->queued) delete st;
    }
    s.routines.clear();
    for (RoutineState* st : s.freeStates) delete st;
    s.freeStates.clear();
    s.freeNodes.clear();
    ReleaseFreeFrames();
    for (auto* list : {&s.frameWaiters, &s.endWaiters}) {
        for (RoutineState* st : *list)
            if (st->dead) delete st;
        list->clear();
    }
    s.invokes.clear();
    s.delayedDestroys.clear();
    s.pendingDestroy.clear();
    s.startQueue.clear();
    s.batchPending.clear();
    s.batchDepth = 0;
    {
        std::lock_guard lock(s.postMutex);
        s.posts.clear();
        s.postsWaiting.store(false, std::memory_order_relaxed);
    }
    s.needCompact = true;
    CompactLists();
    RunHooks(Hook::Reset);
    float fixed = 0.02f;
    clock() = Clock{};
    clock().fixedDelta = fixed;
    s.frameDelta = 1.f / 60.f;
    s.realClock = nullptr;
    SceneAccess::Set(s.active, "", "");
}

}  // namespace vessa
