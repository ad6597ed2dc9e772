#pragma once
// Base of components placed in a scene that must exist once: the first one created wins and
// survives scene loads; a later duplicate removes its own object.
#include "engine/core/Component.h"
#include "engine/core/Figment.h"

template <class T> class SingletonMono : public vessa::Behaviour {
public:
    // The stored instance; nullptr until a T has been created. Never creates one.
    static T* Instance() {
        T* t = Stored().get();
        return t && !t->IsDestroying() ? t : nullptr;
    }

    // Subclasses that override Awake call this first.
    void Awake() override {
        T* live = Instance();
        if (live && live != this) {
            vessa::Object::Destroy(&figment());
            return;
        }
        Stored() = vessa::Ref<T>(GetComponent<T>());
        vessa::Object::DontDestroyOnLoad(&figment());
    }

private:
    static vessa::Ref<T>& Stored() {
        static vessa::Ref<T> instance;
        return instance;
    }
};
