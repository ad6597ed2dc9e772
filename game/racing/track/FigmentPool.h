#pragma once
// The pool facade: preloads, hands out and takes back objects by pool group id and pool name.
#include <map>
#include <memory>
#include <string>

#include "engine/assets/Assets.h"
#include "game/racing/track/SpawnPool.h"

namespace Harrowdale {

class FigmentPool {
public:
    std::map<SpawnPoolId, SpawnPoolEntity> spawnPoolDic;
    // Pool name -> pool; written whenever a pool makes an object, read by Despawn.
    std::map<std::string, std::shared_ptr<PrefabPool>> instanceIdPoolIdDic;

    // Builds the global groups of GameEntry's configuration and installs the creation hooks.
    FigmentPool();
    ~FigmentPool();
    FigmentPool(const FigmentPool&) = delete;
    FigmentPool& operator=(const FigmentPool&) = delete;

    vessa::Figment* KestroObjPool() const { return kestroObjPool_.get(); }
    void InitScenePool();

    void PreloadObj(std::shared_ptr<vessa::Template> prefab, const std::string& poolName, SpawnPoolId poolId,
                    bool cullDespawned, int32_t cullAbove, int32_t cullDelay, int32_t cullMaxPerPass);
    vessa::Figment* Spawn(const std::string& poolName, SpawnPoolId poolId);
    void Despawn(vessa::Figment* inst, const std::string& poolName);
    void DespawnAll() {}
    void Destroy(vessa::Figment* inst);

    vessa::Figment* InstantiateDelegate(PrefabPool& prefabPool);
    void DestroyDelegate(vessa::Figment* inst, PrefabPool& prefabPool);

    // The object name of a template's root node.
    static std::string TemplateName(const vessa::Template& prefab);

private:
    void BuildGroup(SpawnPoolEntity& row, vessa::Transform& parent);
    vessa::Ref<vessa::Figment> kestroObjPool_;
    int instantiateHook_ = 0, destroyHook_ = 0;
};

}  // namespace Harrowdale
