#pragma once
// Game helpers of the race. For now only the entity lookup the services use.
#include "engine/core/Object.h"
#include "framework/entity/ESContext.h"

namespace Harrowdale {

class RuntimeKit {
public:
    // The cached reference when it is still alive, else the first registered entity of T, which is
    // then cached. Fails like the registry when none is registered.
    template <class T> static T& GetEntityRef(vessa::Ref<T>& cache) {
        if (T* live = cache.get()) return *live;
        T& found = BrindleEntitySystem::ESContext::GetFirstEntityAs<T>();
        cache = vessa::Ref<T>(&found);
        return found;
    }
};

}  // namespace Harrowdale
