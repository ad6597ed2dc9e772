/*
 * Keeps the play state and clock of particle systems. Each system enters a common registry when
 * constructed and leaves it when destroyed, and AdvanceAll walks that registry to move the clocks.
 * Play, Stop, Pause and Clear go through ForEach, which applies one change to this system alone or
 * to those found below its object too.
 */
#include "engine/render/ParticleSystem.h"
#include "engine/core/ComponentRegistration.h"

#include "engine/core/Figment.h"

namespace vessa {

namespace {
std::vector<ParticleSystem*>& Registry() {
    static auto* all = new std::vector<ParticleSystem*>;  // outlives the systems destroyed at exit
    return *all;
}
}  // namespace

ParticleSystem::ParticleSystem() { Registry().push_back(this); }
ParticleSystem::~ParticleSystem() { std::erase(Registry(), this); }

void ParticleSystem::AdvanceAll(float dt) {
    auto& all = Registry();
    for (size_t i = 0; i < all.size(); ++i)
        if (all[i]->figment().activeInHierarchy() && !all[i]->IsDestroying()) all[i]->Advance(dt);
}

template <class F> void ParticleSystem::ForEach(bool withChildren, F&& f) {
    if (!withChildren) {
        f(*this);
        return;
    }
    for (ParticleSystem* p : figment().GetComponentsInChildren<ParticleSystem>(true)) f(*p);
}

void ParticleSystem::Play(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& p) {
        // A fresh start rewinds the clock, while resuming from a pause keeps it; both count as a
        // play. Calling Play on a running system changes nothing.
        if (!p.playing_ || p.paused_) {
            if (!p.paused_) p.time_ = 0;
            p.plays_++;
        }
        p.playing_ = true;
        p.paused_ = false;
    });
}
void ParticleSystem::Stop(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& p) {
        // The clock keeps its value until the next Play rewinds it.
        p.playing_ = false;
        p.paused_ = false;
    });
}
void ParticleSystem::Pause(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& p) {
        // Pausing only a playing system keeps the rule that paused_ implies playing_.
        if (p.playing_) p.paused_ = true;
    });
}
void ParticleSystem::Clear(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& p) { p.time_ = 0; });
}

void ParticleSystem::Start() {
    // A system paused before Start has playing_ set, so it is not resumed here.
    if (playOnAwake && !playing_) Play(false);
}

void ParticleSystem::Advance(float dt) {
    if (!isPlaying()) return;
    time_ += dt;
    // With duration 5, a clock at 4.9 advanced by 0.2 is set to 5 and stops. A looping clock is
    // not wrapped and runs on past duration.
    if (!loop && time_ >= duration) {
        time_ = duration;
        playing_ = false;
    }
}

}  // namespace vessa

VESSA_FIELDS(vessa::ParticleSystem::EmissionModule, (enabled, rateOverTime))
VESSA_COMPONENT(vessa::ParticleSystem, "vessa.ParticleSystem", (duration, loop, playOnAwake, emission))
