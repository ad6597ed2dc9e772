#pragma once
// Base of service components that exist once, created on first use on an object of their own
// named after the type.
#include <mutex>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Figment.h"
#include "framework/common/TypeName.h"

namespace BrindleUtils {

template <class T> class MonoSingleton : public vessa::Behaviour {
public:
    // The live instance; creates it (and runs its Init) when there is none.
    static T& Instance() {
        if (T* live = Live()) return *live;
        std::lock_guard<std::recursive_mutex> lock(Lock());
        if (T* live = Live()) return *live;
        vessa::Figment* host = vessa::Figment::Create(Brindle::ShortTypeName<T>());
        T& created = host->template AddComponent<T>();
        Stored() = vessa::Ref<T>(&created);
        created.Init();
        return created;
    }
    static bool HasInstance() { return Live() != nullptr; }
    static void SetInstanceNull() { Stored().Reset(); }

    virtual void Init() {}
    virtual void Build() {}

private:
    static T* Live() {
        T* t = Stored().get();
        return t && !t->IsDestroying() ? t : nullptr;
    }
    static vessa::Ref<T>& Stored() {
        static vessa::Ref<T> instance;
        return instance;
    }
    static std::recursive_mutex& Lock() {
        static std::recursive_mutex lock;
        return lock;
    }
};

}  // namespace BrindleUtils
