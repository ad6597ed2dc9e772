#pragma once
// The scene object: name, tag, layer, active flags, parent and children (through its Transform),
// components, and the kept-across-scene-loads flag.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace vessa {

class Scene;

class Figment : public Object {
public:
    // A new active root figment in the active scene.
    static Figment* Create(std::string name = "New Figment");
    ~Figment() override;

    Transform& transform() const { return *transform_; }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    // Counts the changes that can make a component live or not: any object activated or
    // deactivated in its hierarchy, any destruction begun. Lists of live components compare it.
    static uint64_t activationVersion() { return activationVersion_; }
    static void NoteActivationChange() { ++activationVersion_; }
    Scene* scene() const { return scene_; }
    bool keptAcrossScenes() const;

    template <class T> T& AddComponent() {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>();
        T& ref = *owned;
        Attach(std::move(owned));
        return ref;
    }
    // By registered type name; nullptr when the name is unknown or not a component.
    Component* AddComponent(std::string_view typeName);

    template <class T> T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = ComponentCast<T>(c.get())) return t;
        return nullptr;
    }
    template <class T> bool TryGetComponent(T*& out) const { return (out = GetComponent<T>()) != nullptr; }
    template <class T> std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
        return out;
    }
    // Self first, then the children depth-first in sibling order.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (Transform* c : transform_->children())
            if (auto* t = c->figment().GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    // Self first, then each parent up to the root.
    template <class T> T* GetComponentInParent(bool includeInactive = false) const {
        for (const Figment* f = this; f; f = f->transform_->parent() ? &f->transform_->parent()->figment() : nullptr) {
            if (!includeInactive && !f->activeInHierarchy_) continue;
            if (auto* t = f->GetComponent<T>()) return t;
        }
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponentsInParent(bool includeInactive = false) const {
        std::vector<T*> out;
        for (const Figment* f = this; f; f = f->transform_->parent() ? &f->transform_->parent()->figment() : nullptr) {
            if (!includeInactive && !f->activeInHierarchy_) continue;
            for (auto* t : f->GetComponents<T>()) out.push_back(t);
        }
        return out;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Swaps in a transform of another kind (the UI's rect transform), keeping pose and hierarchy.
    Transform& ReplaceTransform(std::unique_ptr<Transform> replacement);

    // An active figment by name, or by a path of names from a root ("Canvas/Panel").
    static Figment* Find(std::string_view nameOrPath);
    static Figment* FindWithTag(std::string_view tag);
    static std::vector<Figment*> FindFigmentsWithTag(std::string_view tag);

    // Recomputes the cached active-in-hierarchy flag of this subtree and delivers the callbacks.
    void RefreshActiveInHierarchy();

private:
    friend class Engine;
    friend void CompactLists();
    friend class Transform;
    friend class Object;
    Figment();
    void Attach(std::unique_ptr<Component> component);
    template <class T> void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto& c : components_)
            if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
        for (Transform* c : transform_->children()) c->figment().CollectInChildren(out, includeInactive);
    }

    std::vector<std::unique_ptr<Component>> components_;
    Transform* transform_ = nullptr;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool keptAcrossScenes_ = false;
    Scene* scene_ = nullptr;
    size_t slot_ = 0;  // index in the engine's figment list
    static inline uint64_t activationVersion_ = 0;
};

// Every live object of type T (components, or figments when T is Figment), in creation order.
template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false);
template <class T> T* FindObjectOfType(bool includeInactive = false);

inline Transform& Component::transform() const { return figment_->transform(); }
inline bool Behaviour::isActiveAndEnabled() const { return enabled_ && figment().activeInHierarchy(); }

template <class T> T* Component::GetComponent() const { return figment_->GetComponent<T>(); }
template <class T> T* Component::GetComponentInChildren(bool inc) const { return figment_->GetComponentInChildren<T>(inc); }
template <class T> T* Component::GetComponentInParent(bool inc) const { return figment_->GetComponentInParent<T>(inc); }
template <class T> std::vector<T*> Component::GetComponents() const { return figment_->GetComponents<T>(); }
template <class T> std::vector<T*> Component::GetComponentsInChildren(bool inc) const {
    return figment_->GetComponentsInChildren<T>(inc);
}

}  // namespace vessa

#include "engine/core/Engine.h"

namespace vessa {
template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    Engine::ForEachFigment([&](Figment& f) {
        if (f.IsDestroying() || (!includeInactive && !f.activeInHierarchy())) return;
        if constexpr (std::is_same_v<T, Figment>) out.push_back(&f);
        else
            for (auto& c : f.components())
                if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
    });
    return out;
}
template <class T> T* FindObjectOfType(bool includeInactive) {
    T* found = nullptr;
    Engine::ForEachFigment([&](Figment& f) {
        if (found || f.IsDestroying() || (!includeInactive && !f.activeInHierarchy())) return;
        if constexpr (std::is_same_v<T, Figment>) found = &f;
        else found = f.GetComponent<T>();
    });
    return found;
}
}  // namespace vessa
