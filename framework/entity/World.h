#pragma once
// Worlds own a fixed set of systems keyed by type, awaken them at creation and tick them each
// frame and each physics step while running.
#include <memory>
#include <typeindex>
#include <vector>

#include "framework/entity/ESContext.h"
#include "framework/event/EventOperation.h"

namespace BrindleEntitySystem {

class ISystem {
public:
    virtual ~ISystem() = default;
    virtual void OnAwake() = 0;
    virtual void OnUpdate() = 0;
    virtual void OnFixedUpdate() = 0;
    virtual void OnDestroy() = 0;
};

// Base of the game's systems: subscribes its event proxies when awakened, releases them when
// destroyed.
class BaseSystem : public ISystem, public BrindleEvent::IEventOperation {
public:
    void OnAwake() final;
    void OnDestroy() override;
    void OnUpdate() override {}
    void OnFixedUpdate() override {}
    BrindleEvent::EventOperation eventOperation() const override { return eventOperation_; }
    void SetEventOperation(BrindleEvent::EventOperation op) override { eventOperation_ = op; }
    std::vector<BrindleEvent::ProxyPtr> eventProxies() override { return {}; }

private:
    BrindleEvent::EventOperation eventOperation_;
};

class World : public vessa::Behaviour, public IEntity {
public:
    void SetEntityOperation(EntityOperationHandle handle) override { entityOperation_ = std::move(handle); }
    const EntityOperationHandle& entityOperation() const { return entityOperation_; }
    bool IsRunning() const { return isRunning_; }
    void SetIsRunning(bool on) { isRunning_ = on; }

    virtual std::vector<std::unique_ptr<ISystem>> InjectSystems() = 0;
    template <class T> void RegisterSystem(std::unique_ptr<T> system) { RegisterSystemUntyped(std::move(system)); }
    void RegisterSystemUntyped(std::unique_ptr<ISystem> system);
    // The system stored under exactly T; fails with "找不到System:" and T's full name.
    template <class T> T& GetSystem() {
        for (auto& [type, s] : systems_)
            if (type == std::type_index(typeid(T))) return static_cast<T&>(*s);
        throw Brindle::KeyNotFoundException::Custom("找不到System:" + Brindle::FullTypeName<T>());
    }
    size_t SystemCount() const { return systems_.size(); }
    void StartRunning() { isRunning_ = true; }
    void Stop() { isRunning_ = false; }
    void DestroyWorld();

    void Awake() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    EntityOperationHandle entityOperation_;
    std::vector<std::pair<std::type_index, std::unique_ptr<ISystem>>> systems_;  // in storing order
    bool isRunning_ = false;
};

template <class T> T& ESContext::CreateWorld(bool running) {
    static_assert(std::is_base_of_v<World, T>);
    vessa::Figment* host = vessa::Figment::Create(Brindle::ShortTypeName<T>());
    T& world = host->AddComponent<T>();
    if (running) world.StartRunning();
    return world;
}

}  // namespace BrindleEntitySystem
