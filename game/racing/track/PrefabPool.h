#pragma once
// One pool of a group: the objects made from one template, those that are out and those that
// wait (inactive, oldest first), and the timed culling of surplus waiting objects.
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/Figment.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace Harrowdale {

class SpawnPool;

class PrefabPool {
public:
    std::shared_ptr<vessa::Template> prefab;
    bool cullDespawned = false;
    int32_t cullAbove = 0;       // keep count; also the number made at preloading
    int32_t cullDelay = 0;       // seconds of game time between culling passes
    int32_t cullMaxPerPass = 0;  // most objects destroyed in one pass
    vessa::Ref<SpawnPool> spawnPool;
    bool cullingActive = false;
    std::list<vessa::Ref<vessa::Figment>> spawnedList;
    std::list<vessa::Ref<vessa::Figment>> despawnedList;
    std::string poolName;

    PrefabPool(std::shared_ptr<vessa::Template> prefab, std::string poolName, bool cullDespawned, int32_t cullAbove,
               int32_t cullDelay, int32_t cullMaxPerPass);

    int TotalCount() const { return static_cast<int>(spawnedList.size() + despawnedList.size()); }

    void PreloadPool();
    // The oldest waiting object (restored to its authored state), or a new one when none waits;
    // nullptr when the next waiting object was destroyed outside the pool.
    vessa::Figment* SpawnInstance();
    vessa::Figment* SpawnNew();
    bool DespawnInstance(vessa::Figment* inst);
    void Destroy(vessa::Figment* inst);
    void SelfDestruct();
    bool IsSpawned(const vessa::Figment* inst) const;
    bool IsDespawned(const vessa::Figment* inst) const;

    vessa::Routine CullDespawned();

private:
    // The authored state of an object's tree, taken when the pool made it and put back each time
    // the object is handed out again: a shield-absorbed trap has its collider disabled and trap
    // pieces are pushed around by physics while out.
    struct PooledState {
        struct Node {
            vessa::Vector3 position, scale;
            vessa::Quaternion rotation;
            bool active = true;
        };
        struct Body {
            vessa::Ref<vessa::Rigidbody> body;
            bool isKinematic = false, useGravity = true;
            vessa::RigidbodyConstraints constraints = vessa::RigidbodyConstraints::None;
        };
        std::vector<Node> nodes;  // descendants in pre-order, the object itself left out
        std::vector<std::pair<vessa::Ref<vessa::Collider>, bool>> colliders;
        std::vector<Body> bodies;
    };
    vessa::Figment* Track(vessa::Figment* made);
    void Restore(vessa::Figment& inst) const;
    void Forget(const vessa::Figment* inst);
    std::unordered_map<uint64_t, PooledState> states_;
};

}  // namespace Harrowdale
