/*
 * Makes and destroys pool instances through registered handlers, falling back to the engine's own
 * calls when the matching list is empty. Once a handler is registered it has the whole job, as the
 * fallback is then skipped.
 */
#include "game/racing/track/InstanceHandler.h"

#include <algorithm>

#include "engine/assets/Assets.h"
#include "game/racing/track/PrefabPool.h"

namespace Harrowdale {

int InstanceHandler::AddInstantiateDelegate(InstantiateDelegate fn) {
    InstantiateDelegates.emplace_back(++nextId_, std::move(fn));
    return nextId_;
}

int InstanceHandler::AddDestroyDelegate(DestroyDelegate fn) {
    DestroyDelegates.emplace_back(++nextId_, std::move(fn));
    return nextId_;
}

// Both lists draw their ids from one counter, so a single call serves either kind; an id found in
// neither changes nothing.
void InstanceHandler::RemoveDelegates(int id) {
    std::erase_if(InstantiateDelegates, [id](const auto& d) { return d.first == id; });
    std::erase_if(DestroyDelegates, [id](const auto& d) { return d.first == id; });
}

vessa::Figment* InstanceHandler::InstantiatePrefab(PrefabPool& prefabPool) {
    if (!InstantiateDelegates.empty()) {
        vessa::Figment* result = nullptr;
        auto handlers = InstantiateDelegates;  // a handler may add or remove handlers
        // Each handler runs in order of registration and the last result counts, even if it is
        // null.
        for (auto& [id, fn] : handlers) result = fn(prefabPool);
        return result;
    }
    if (!prefabPool.prefab) return nullptr;
    return vessa::Instantiate(*prefabPool.prefab);
}

void InstanceHandler::DestroyInstance(vessa::Figment* instance, PrefabPool& prefabPool) {
    if (!DestroyDelegates.empty()) {
        auto handlers = DestroyDelegates;
        for (auto& [id, fn] : handlers) fn(instance, prefabPool);
        return;
    }
    vessa::Object::Destroy(instance);
}

}  // namespace Harrowdale
