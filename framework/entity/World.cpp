/*
 * Stores a world's systems by dynamic type, awakens them in injection order and passes on each
 * tick while the world runs. Awake ends by registering the world as an entity. Destruction
 * releases that registration first, then shuts the systems down and frees them.
 */
#include "framework/entity/World.h"

namespace BrindleEntitySystem {

void BaseSystem::OnAwake() { BrindleEvent::EventOperation(eventOperation_).Register(*this); }
void BaseSystem::OnDestroy() { BrindleEvent::EventOperation(eventOperation_).Release(); }

void World::RegisterSystemUntyped(std::unique_ptr<ISystem> system) {
    std::type_index type(typeid(*system));
    for (auto& [t, s] : systems_)
        if (t == type) throw Brindle::DuplicateKeyException(Brindle::FullTypeName(type));
    systems_.emplace_back(type, std::move(system));
}

void World::Awake() {
    auto systems = InjectSystems();
    std::vector<ISystem*> injected;
    for (auto& s : systems) {
        if (!s) continue;
        injected.push_back(s.get());
        RegisterSystemUntyped(std::move(s));
    }
    // All injected systems are stored before the first one awakes, so OnAwake can reach a system
    // injected later.
    for (ISystem* s : injected) s->OnAwake();
    EntityOperationHandle(entityOperation_).Generate(*this, {});
}

void World::Update() {
    if (!isRunning_) return;
    // Indexing stays valid if OnUpdate registers another system and the vector reallocates.
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i].second->OnUpdate();
}

void World::FixedUpdate() {
    if (!isRunning_) return;
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i].second->OnFixedUpdate();
}

void World::OnDestroy() {
    if (ESContextImpl::HasInstance()) ESContext::Release(entityOperation_);  // not rebuilt at shutdown
    for (auto& [type, s] : systems_) s->OnDestroy();
    systems_.clear();
}

void World::DestroyWorld() { vessa::Object::Destroy(&figment()); }

}  // namespace BrindleEntitySystem
