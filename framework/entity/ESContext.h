#pragma once
// The entity registry: long-lived objects get a 64-bit id and are grouped by tag and by type;
// worlds own systems keyed by type and tick them. The registry lives on the persistent object
// "ESContext", created on first use.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Figment.h"
#include "framework/common/Delegate.h"
#include "framework/common/Errors.h"
#include "framework/common/SlotTable.h"
#include "framework/common/TypeName.h"
#include "framework/event/EventOperation.h"

namespace BrindleEntitySystem {

class IEntity;

// An entity's registration (EntityID 0: none).
struct EntityOperationHandle {
    int64_t EntityID = 0;
    std::optional<std::type_index> EntityType;
    std::vector<std::string> Tags;

    EntityOperationHandle() = default;
    EntityOperationHandle(int64_t id, std::type_index type, std::vector<std::string> tags)
        : EntityID(id), EntityType(type), Tags(std::move(tags)) {}
    bool IsValid() const;
    void Release() const;
    // Registers the entity; fails while this handle is still registered. Owners call it on a copy
    // of their own handle.
    void Generate(IEntity& entity, const std::vector<std::string>& tags) const;
};

class IEntity {
public:
    virtual ~IEntity() = default;
    virtual void SetEntityOperation(EntityOperationHandle handle) = 0;
};

// The members of one tag or one type, in slot order (registration order while only adds happen).
class EntityGrouping {
public:
    std::string Alias;
    bool Changed = false;
    std::optional<int64_t> FirstCode;

    explicit EntityGrouping(std::string alias) : Alias(std::move(alias)) {}
    void Add(int64_t id);
    void Remove(int64_t id);
    IEntity& GetEntity(int64_t id) const;
    IEntity& First();
    // The first member, or nullptr when the grouping is empty.
    IEntity* FindFirst();
    void RefreshFirst();
    size_t Count() const { return codes_.Count(); }
    std::vector<int64_t> Codes() const { return codes_.ToVector(); }
    // The members in order, each as T; one that is not a T fails with an invalid cast.
    template <class T> std::vector<T*> ToArrayAs() const;
    // Calls fn for each member in order; changing the grouping meanwhile fails.
    void ForEach(const std::function<void(IEntity&)>& fn) const;

private:
    Brindle::SlotTable<int64_t> codes_;
    uint64_t version_ = 0;
};

class ESContextImpl : public vessa::Behaviour {
public:
    static ESContextImpl& Impl();
    static bool HasInstance();
    static int64_t& IdCounter();

    std::unordered_map<int64_t, IEntity*> Entities;
    std::map<std::string, std::unique_ptr<EntityGrouping>, std::less<>> TagGroups;
    std::unordered_map<std::type_index, std::unique_ptr<EntityGrouping>> TypeGroups;

    EntityOperationHandle GenerateEntity(IEntity& entity, const std::vector<std::string>& tags);
    void Register(const EntityOperationHandle& handle, IEntity& entity);
    void Release(const EntityOperationHandle& handle);
    bool IsValid(const EntityOperationHandle& handle) const { return handle.EntityID != 0 && Contains(handle.EntityID); }
    bool Contains(int64_t id) const { return Entities.count(id) != 0; }
    IEntity& GetEntity(int64_t id) const;
    IEntity* GetEntityOrDefault(int64_t id) const;
    template <class T> T& GetEntityAs(int64_t id) const {
        auto* t = dynamic_cast<T*>(&GetEntity(id));
        if (!t) throw Brindle::InvalidCastException();
        return *t;
    }
    template <class T> T* GetEntityOrDefaultAs(int64_t id) const { return dynamic_cast<T*>(GetEntityOrDefault(id)); }
    template <class T> EntityGrouping& GetEntities() { return GetOrCreateGrouping(std::type_index(typeid(T))); }
    EntityGrouping& GetEntities(const std::string& tag) { return GetOrCreateGrouping(tag); }
    template <class T> std::vector<T*> GetEntitiesToArray() { return GetEntities<T>().template ToArrayAs<T>(); }
    EntityGrouping& GetOrCreateGrouping(const std::string& tag);
    EntityGrouping& GetOrCreateGrouping(std::type_index type);

    void OnDestroy() override;
};

class ESContext {
public:
    static inline Brindle::Event<IEntity&> OnEntityAdded;
    static inline Brindle::Event<int64_t> OnEntityRemoved;

    static EntityOperationHandle GenerateEntity(IEntity& entity, const std::vector<std::string>& tags) {
        return ESContextImpl::Impl().GenerateEntity(entity, tags);
    }
    static void Release(const EntityOperationHandle& handle) { ESContextImpl::Impl().Release(handle); }
    static bool IsValid(const EntityOperationHandle& handle) { return ESContextImpl::Impl().IsValid(handle); }
    static IEntity& GetEntity(int64_t id) { return ESContextImpl::Impl().GetEntity(id); }
    // The first member of T's own grouping (an entity of a subclass of T is not in it).
    template <class T> static T& GetFirstEntityAs() {
        auto* t = dynamic_cast<T*>(&ESContextImpl::Impl().GetEntities<T>().First());
        if (!t) throw Brindle::InvalidCastException();
        return *t;
    }
    // The same member, or nullptr while the grouping is empty.
    template <class T> static T* FindFirstEntityAs() {
        IEntity* first = ESContextImpl::Impl().GetEntities<T>().FindFirst();
        if (!first) return nullptr;
        auto* t = dynamic_cast<T*>(first);
        if (!t) throw Brindle::InvalidCastException();
        return t;
    }
    // Creates a world on a new object named after T; starts it when `running`.
    template <class T> static T& CreateWorld(bool running);
    static void InvokeEntityAdded(IEntity& entity) { OnEntityAdded.Invoke(entity); }
    static void InvokeEntityRemoved(int64_t id) { OnEntityRemoved.Invoke(id); }
};

template <class T> std::vector<T*> EntityGrouping::ToArrayAs() const {
    std::vector<T*> out;
    out.reserve(codes_.Count());
    ForEach([&](IEntity& e) {
        auto* t = dynamic_cast<T*>(&e);
        if (!t) throw Brindle::InvalidCastException();
        out.push_back(t);
    });
    return out;
}

}  // namespace BrindleEntitySystem
