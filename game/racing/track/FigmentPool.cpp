/*
 * Connects callers to the pools through two maps, one from group id to group and one from pool
 * name to prefab pool. Global groups are built on construction and the scene's own groups by
 * InitScenePool; PreloadObj then adds pools to a group, and Spawn draws from them. New objects are
 * made through the hooks installed in InstanceHandler, and making one also records its pool by
 * name, which is how Despawn finds the way back.
 */
#include "game/racing/track/FigmentPool.h"

#include "game/racing/track/GameEntry.h"
#include "game/racing/track/InstanceHandler.h"

namespace Harrowdale {

FigmentPool::FigmentPool() {
    // Both hooks capture this object, so they must be gone before it is; the destructor removes
    // them by the ids kept here.
    instantiateHook_ = InstanceHandler::AddInstantiateDelegate([this](PrefabPool& p) { return InstantiateDelegate(p); });
    destroyHook_ = InstanceHandler::AddDestroyDelegate([this](vessa::Figment* f, PrefabPool& p) { DestroyDelegate(f, p); });
    GameEntry* entry = GameEntry::Instance.get();
    if (!entry) return;
    for (auto& row : entry->FigmentPoolGroups)
        if (row.IsGlobal) BuildGroup(row, entry->transform());
}

FigmentPool::~FigmentPool() {
    InstanceHandler::RemoveDelegates(instantiateHook_);
    InstanceHandler::RemoveDelegates(destroyHook_);
}

void FigmentPool::BuildGroup(SpawnPoolEntity& row, vessa::Transform& parent) {
    vessa::Figment* group = vessa::Figment::Create(row.PoolName + "Pool");
    auto& pool = group->AddComponent<SpawnPool>();
    group->transform().SetParent(&parent, true);
    group->transform().SetLocalPosition({0, 0, 0});
    // Set before the row is copied into the map, since Spawn and PreloadObj read the pool from
    // that copy. A later row with the same id replaces the earlier one.
    row.Pool = &pool;
    spawnPoolDic[row.PoolId] = row;
}

void FigmentPool::InitScenePool() {
    if (!kestroObjPool_) kestroObjPool_ = vessa::Figment::Create("ObjPool");
    GameEntry* entry = GameEntry::Instance.get();
    if (!entry) return;
    for (auto& row : entry->FigmentPoolGroups)
        if (!row.IsGlobal) BuildGroup(row, kestroObjPool_->transform());
}

void FigmentPool::PreloadObj(std::shared_ptr<vessa::Template> prefab, const std::string& poolName, SpawnPoolId poolId,
                             bool cullDespawned, int32_t cullAbove, int32_t cullDelay, int32_t cullMaxPerPass) {
    auto it = spawnPoolDic.find(poolId);
    if (it == spawnPoolDic.end()) return;
    SpawnPool* group = it->second.Pool.get();
    // A pool that already exists under this name is kept, so preloading it again has no effect,
    // even with other cull settings.
    if (!group || group->GetPrefabPool(poolName)) return;
    auto pool = std::make_shared<PrefabPool>(std::move(prefab), poolName, cullDespawned, cullAbove, cullDelay,
                                             cullMaxPerPass);
    // The pool joins its group before it is filled, because InstantiateDelegate records a pool by
    // name only if the group can already find it.
    group->AddPrefabPool(pool);
    pool->PreloadPool();
}

// Gives null for an unknown group, a group that is gone or an unknown pool name. It doesn't create
// a missing pool, so PreloadObj has to come first.
vessa::Figment* FigmentPool::Spawn(const std::string& poolName, SpawnPoolId poolId) {
    auto it = spawnPoolDic.find(poolId);
    if (it == spawnPoolDic.end()) return nullptr;
    SpawnPool* group = it->second.Pool.get();
    if (!group) return nullptr;
    auto pool = group->GetPrefabPool(poolName);
    return pool ? pool->SpawnInstance() : nullptr;
}

// No group id is passed, so pool names have to be unique across groups: of two pools with one
// name, the map holds the one that last made an object.
void FigmentPool::Despawn(vessa::Figment* inst, const std::string& poolName) {
    // An object on its way out (its track being torn down) is not taken back.
    if (!inst || inst->IsDestroying()) return;
    auto it = instanceIdPoolIdDic.find(poolName);
    if (it == instanceIdPoolIdDic.end()) return;
    PrefabPool& pool = *it->second;
    SpawnPool* group = pool.spawnPool.get();
    // Without the spawned test, returning an object a second time would move it and hand it to the
    // pool again.
    if (!group || !pool.IsSpawned(inst)) return;
    inst->transform().SetParent(&group->transform(), false);
    inst->transform().SetLocalPosition({0, 0, 0});
    inst->transform().SetLocalRotation({1, 0, 0, 0});
    pool.DespawnInstance(inst);
}

void FigmentPool::Destroy(vessa::Figment* inst) {
    if (!inst) return;
    auto it = instanceIdPoolIdDic.find(inst->name());
    if (it != instanceIdPoolIdDic.end()) it->second->Destroy(inst);
}

vessa::Figment* FigmentPool::InstantiateDelegate(PrefabPool& prefabPool) {
    if (!prefabPool.prefab) return nullptr;
    SpawnPool* group = prefabPool.spawnPool.get();
    vessa::Figment* inst = vessa::Instantiate(*prefabPool.prefab, group ? &group->transform() : nullptr, false);
    // Entries stay while their pool exists, so objects that are out remain returnable by name.
    if (auto shared = group ? group->GetPrefabPool(prefabPool.poolName) : nullptr) instanceIdPoolIdDic[prefabPool.poolName] = shared;
    return inst;
}

void FigmentPool::DestroyDelegate(vessa::Figment* inst, PrefabPool&) { vessa::Object::Destroy(inst); }

std::string FigmentPool::TemplateName(const vessa::Template& prefab) {
    const auto& tree = prefab.tree;
    // Falls back to a fixed name when the template's root is no object or has no name of string
    // type.
    if (tree.is_object() && tree.contains("name") && tree["name"].is_string()) return tree["name"].get<std::string>();
    return "New Figment";
}

}  // namespace Harrowdale
