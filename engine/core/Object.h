#pragma once
// Base of every engine object, and the reference that reads empty once its object is destroyed.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/reflect/Reflect.h"

namespace vessa {

class Figment;
class Component;

namespace detail {
// Shared between an object and the references to it; outlives the object.
struct Life {
    bool alive = true;
};
}  // namespace detail

class Object : public reflect::Dynamic {
public:
    Object();
    ~Object() override;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    virtual const std::string& name() const { return name_; }
    virtual void SetName(std::string n) { name_ = std::move(n); }
    uint64_t GetInstanceID() const { return id_; }
    // True from Destroy (or DestroyImmediate) on, until the object is gone.
    bool IsDestroying() const { return destroying_; }

    // Takes effect at the end of the frame (after `delay` scaled seconds when given).
    static void Destroy(Object* obj, float delay = 0.f);
    static void DestroyImmediate(Object* obj);
    // The object's root figment and its subtree survive scene loads.
    static void DontDestroyOnLoad(Object* obj);

    const std::shared_ptr<detail::Life>& life() const { return life_; }

protected:
    // Frame-loop flags of behaviours, kept next to the vtable pointer so that a per-frame pass
    // touches one cache line per behaviour.
    uint8_t frameState_ = 0;
    std::string name_;

private:
    friend class Engine;
    std::shared_ptr<detail::Life> life_;
    uint64_t id_;
    bool destroying_ = false;
};

// Weak handle to an engine object. Reads as empty once the object is destroyed; never touches a
// destroyed object's memory.
template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* obj) : ptr_(obj), life_(obj ? obj->life() : nullptr) {}
    Ref(T& obj) : Ref(&obj) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : ptr_(other.get()), life_(other.get() ? other.get()->life() : nullptr) {}

    // Assigned the object it already holds, a reference stays as it is (its shared life record
    // is not taken again).
    Ref& operator=(T* obj) {
        if (obj && obj == get()) return *this;
        ptr_ = obj;
        life_ = obj ? obj->life() : nullptr;
        return *this;
    }

    T* get() const { return life_ && life_->alive ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool IsAlive() const { return get() != nullptr; }
    void Reset() {
        ptr_ = nullptr;
        life_.reset();
    }
    template <class U> Ref<U> As() const { return Ref<U>(dynamic_cast<U*>(get())); }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

private:
    T* ptr_ = nullptr;
    std::shared_ptr<detail::Life> life_;
};

template <class T> Ref<T> MakeRef(T* obj) { return Ref<T>(obj); }

}  // namespace vessa
