#pragma once
// Replaceable creation and destruction of pooled objects. The pool facade fills both hooks so
// that new objects are placed under their group's object; with no handler the hooks fall back
// to a plain instantiation and destruction.
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Figment.h"

namespace Harrowdale {

class PrefabPool;

class InstanceHandler {
public:
    using InstantiateDelegate = std::function<vessa::Figment*(PrefabPool&)>;
    using DestroyDelegate = std::function<void(vessa::Figment*, PrefabPool&)>;

    // Multicast hooks; each handler is kept with the id it was added under.
    static inline std::vector<std::pair<int, InstantiateDelegate>> InstantiateDelegates;
    static inline std::vector<std::pair<int, DestroyDelegate>> DestroyDelegates;

    static int AddInstantiateDelegate(InstantiateDelegate fn);
    static int AddDestroyDelegate(DestroyDelegate fn);
    static void RemoveDelegates(int id);

    // The result of the last creation handler, or a plain copy of the pool's template.
    static vessa::Figment* InstantiatePrefab(PrefabPool& prefabPool);
    static void DestroyInstance(vessa::Figment* instance, PrefabPool& prefabPool);

private:
    static inline int nextId_ = 0;
};

}  // namespace Harrowdale
