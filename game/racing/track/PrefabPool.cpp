/*
 * Keeps pooled objects in two lists, out and waiting, and moves them between the two as they are
 * spawned and despawned. Objects made here get a record of their authored state under their
 * instance id, which is applied again on reuse and erased before destruction. Returning an object
 * can start a culling routine, which runs on the owning group, so a pool without a group does not
 * cull.
 */
#include "game/racing/track/PrefabPool.h"

#include <algorithm>

#include "game/racing/track/InstanceHandler.h"
#include "game/racing/track/SpawnPool.h"

namespace Harrowdale {

namespace {
// Visits a parent before its children and leaves out the root. Track and Restore both walk this
// way, so the n-th visit means the same node in each.
template <class F> void PreOrder(vessa::Transform& t, F&& visit) {
    for (vessa::Transform* child : t.children()) {
        visit(*child);
        PreOrder(*child, visit);
    }
}

std::list<vessa::Ref<vessa::Figment>>::iterator FindIn(std::list<vessa::Ref<vessa::Figment>>& list,
                                                      const vessa::Figment* inst) {
    return std::find_if(list.begin(), list.end(), [inst](const auto& r) { return r.get() == inst; });
}
}  // namespace

PrefabPool::PrefabPool(std::shared_ptr<vessa::Template> prefab_, std::string poolName_, bool cullDespawned_,
                       int32_t cullAbove_, int32_t cullDelay_, int32_t cullMaxPerPass_)
    : prefab(std::move(prefab_)),
      cullDespawned(cullDespawned_),
      cullAbove(cullAbove_),
      cullDelay(cullDelay_),
      cullMaxPerPass(cullMaxPerPass_),
      poolName(std::move(poolName_)) {}

void PrefabPool::PreloadPool() {
    // A failed instantiation is skipped and not retried, so fewer than cullAbove objects may end
    // up waiting.
    for (int i = 0; i < cullAbove; ++i) {
        vessa::Figment* inst = Track(InstanceHandler::InstantiatePrefab(*this));
        if (!inst) continue;
        inst->SetActive(false);
        despawnedList.emplace_back(inst);
    }
}

vessa::Figment* PrefabPool::SpawnInstance() {
    if (despawnedList.empty()) return SpawnNew();
    auto first = despawnedList.begin();
    vessa::Figment* inst = first->get();
    if (!inst || inst->IsDestroying()) {
        // Only this one dead entry is dropped; the next call tries the entry after it.
        despawnedList.erase(first);
        return nullptr;
    }
    // Splicing moves the list node itself, so the object is never in both lists or in neither. The
    // state is restored while the object is still inactive, so it does not come back to life with
    // leftovers from its last use.
    spawnedList.splice(spawnedList.end(), despawnedList, first);
    Restore(*inst);
    inst->SetActive(true);
    return inst;
}

vessa::Figment* PrefabPool::SpawnNew() {
    vessa::Figment* inst = Track(InstanceHandler::InstantiatePrefab(*this));
    if (inst) spawnedList.emplace_back(inst);
    return inst;
}

bool PrefabPool::DespawnInstance(vessa::Figment* inst) {
    auto it = FindIn(spawnedList, inst);
    // An object that is out moves to the back of the waiting list. One in neither list is adopted,
    // though without a state record Restore will leave it as it is. One already waiting is not
    // added twice. The pointer must not be null.
    if (it != spawnedList.end()) despawnedList.splice(despawnedList.end(), spawnedList, it);
    else if (!IsDespawned(inst)) despawnedList.emplace_back(inst);
    inst->SetActive(false);
    // The total counts objects that are out as well: with cullAbove 5, 4 out and 2 waiting start
    // culling. The flag keeps a second routine from running beside the first.
    if (!cullingActive && cullDespawned && TotalCount() > cullAbove) {
        if (SpawnPool* group = spawnPool.get()) {
            cullingActive = true;
            group->StartRoutine(CullDespawned());
        }
    }
    return true;
}

void PrefabPool::Destroy(vessa::Figment* inst) {
    auto it = FindIn(spawnedList, inst);
    if (it != spawnedList.end()) spawnedList.erase(it);
    // The record is found through the instance id, so it is erased while the object can still be
    // asked for it.
    Forget(inst);
    InstanceHandler::DestroyInstance(inst, *this);
}

void PrefabPool::SelfDestruct() {
    // Destroy edits spawnedList, so the loop runs over a copy. The prefab is released only
    // afterwards, because InstanceHandler is handed this pool for each object.
    std::vector<vessa::Ref<vessa::Figment>> all(despawnedList.begin(), despawnedList.end());
    all.insert(all.end(), spawnedList.begin(), spawnedList.end());
    despawnedList.clear();
    spawnedList.clear();
    for (auto& r : all)
        if (vessa::Figment* inst = r.get(); inst && !inst->IsDestroying()) Destroy(inst);
    states_.clear();
    prefab.reset();
    spawnPool.Reset();
}

bool PrefabPool::IsSpawned(const vessa::Figment* inst) const {
    return inst && std::any_of(spawnedList.begin(), spawnedList.end(), [inst](const auto& r) { return r.get() == inst; });
}

bool PrefabPool::IsDespawned(const vessa::Figment* inst) const {
    return inst &&
           std::any_of(despawnedList.begin(), despawnedList.end(), [inst](const auto& r) { return r.get() == inst; });
}

vessa::Routine PrefabPool::CullDespawned() {
    // With cullAbove 5, cullMaxPerPass 2 and 9 waiting objects, the first pass leaves 7, the
    // second 5, and the routine ends. If everything is out, it keeps waiting until objects return.
    while (TotalCount() > cullAbove) {
        co_await vessa::WaitForSeconds(cullDelay);
        for (int i = 0; i < cullMaxPerPass && TotalCount() > cullAbove && !despawnedList.empty(); ++i) {
            // Takes the most recently returned object, the opposite end from the one SpawnInstance
            // uses. A dead reference is removed too and counts towards the pass.
            vessa::Ref<vessa::Figment> last = despawnedList.back();
            despawnedList.pop_back();
            if (vessa::Figment* inst = last.get()) {
                Forget(inst);
                InstanceHandler::DestroyInstance(inst, *this);
            }
        }
    }
    // Lets a later despawn start culling again.
    cullingActive = false;
}

vessa::Figment* PrefabPool::Track(vessa::Figment* made) {
    if (!made) return nullptr;
    PooledState& state = states_[made->GetInstanceID()];
    PreOrder(made->transform(), [&](vessa::Transform& t) {
        state.nodes.push_back({t.localPosition(), t.localScale(), t.localRotation(), t.figment().activeSelf()});
    });
    for (auto* c : made->GetComponentsInChildren<vessa::Collider>(true)) state.colliders.emplace_back(c, c->enabled());
    for (auto* b : made->GetComponentsInChildren<vessa::Rigidbody>(true))
        state.bodies.push_back({b, b->isKinematic, b->useGravity, b->constraints});
    return made;
}

// Puts back what Track recorded. Nodes are matched by visiting order, so the descendants must keep
// their order while the object is out; nodes beyond the recorded count are left alone. Colliders
// and bodies are matched by reference, so destroyed ones are skipped.
void PrefabPool::Restore(vessa::Figment& inst) const {
    auto it = states_.find(inst.GetInstanceID());
    if (it == states_.end()) return;
    const PooledState& state = it->second;
    size_t index = 0;
    PreOrder(inst.transform(), [&](vessa::Transform& t) {
        if (index >= state.nodes.size()) return;
        const auto& n = state.nodes[index++];
        t.SetLocalPosition(n.position);
        t.SetLocalRotation(n.rotation);
        t.SetLocalScale(n.scale);
        if (t.figment().activeSelf() != n.active) t.figment().SetActive(n.active);
    });
    for (auto& [collider, enabled] : state.colliders)
        if (vessa::Collider* c = collider.get()) c->SetEnabled(enabled);
    for (auto& b : state.bodies) {
        vessa::Rigidbody* body = b.body.get();
        if (!body) continue;
        body->isKinematic = b.isKinematic;
        body->useGravity = b.useGravity;
        body->constraints = b.constraints;
        // Velocities are not part of the record; without this reset, a reused object would carry
        // on with its earlier motion.
        body->SetVelocity({0, 0, 0});
        body->SetAngularVelocity({0, 0, 0});
    }
}

void PrefabPool::Forget(const vessa::Figment* inst) {
    if (inst) states_.erase(inst->GetInstanceID());
}

}  // namespace Harrowdale
