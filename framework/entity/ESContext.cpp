/*
 * Hands out entity ids and finds entities by id, tag or concrete type. Registering sets the handle
 * on the entity, stores its pointer and adds its id to the groupings before the added event goes
 * out; releasing undoes this by id. Groupings store ids, not pointers, so reading a member goes
 * back through the id map. The registry does not own entities: an owner must release its handle
 * before the entity dies.
 */
#include "framework/entity/ESContext.h"

#include <mutex>

#include "engine/core/Engine.h"

namespace BrindleEntitySystem {

namespace {
vessa::Ref<ESContextImpl> g_impl;
std::mutex g_lock;
int64_t g_idCounter = 0;
// A fresh engine is a fresh run: ids count from 1 again.
[[maybe_unused]] const int g_resetHook = vessa::Engine::AddHook(vessa::Hook::Reset, [] {
    g_idCounter = 0;
    g_impl.Reset();
});
}  // namespace

// ---- EntityOperationHandle -----------------------------------------------------------------

bool EntityOperationHandle::IsValid() const { return ESContextImpl::Impl().IsValid(*this); }
void EntityOperationHandle::Release() const { ESContextImpl::Impl().Release(*this); }
void EntityOperationHandle::Generate(IEntity& entity, const std::vector<std::string>& tags) const {
    if (IsValid())
        throw Brindle::InvalidOperationException(
            "operation 已被注册，请勿重复注册！如需重新注册请先使用Release进行释放");
    ESContext::GenerateEntity(entity, tags);
}

// ---- EntityGrouping ------------------------------------------------------------------------

void EntityGrouping::Add(int64_t id) {
    // An id already present changes nothing, so a tag listed twice adds one member and one version
    // step.
    if (codes_.Add(id)) {
        Changed = true;
        ++version_;
    }
}
void EntityGrouping::Remove(int64_t id) {
    if (codes_.Remove(id)) {
        Changed = true;
        ++version_;
    }
}
IEntity& EntityGrouping::GetEntity(int64_t id) const { return ESContext::GetEntity(id); }

void EntityGrouping::RefreshFirst() {
    if (!Changed) return;
    // The first id is kept until an add or remove sets Changed, so repeated First() calls do not
    // ask the table again.
    FirstCode = codes_.First();
    Changed = false;
}

IEntity& EntityGrouping::First() {
    if (IEntity* first = FindFirst()) return *first;
    throw Brindle::InvalidOperationException("无有效匹配项！ Alias：" + Alias);
}

IEntity* EntityGrouping::FindFirst() {
    RefreshFirst();
    return FirstCode ? &GetEntity(*FirstCode) : nullptr;
}

void EntityGrouping::ForEach(const std::function<void(IEntity&)>& fn) const {
    const uint64_t version = version_;
    for (const auto& slot : codes_.Slots()) {
        if (version != version_)
            throw Brindle::InvalidOperationException("Collection was modified; enumeration operation may not execute.");
        if (slot) fn(GetEntity(*slot));
    }
    // Catches a change made by fn on the last member, after which no slot is left to check; the
    // calls already made are not undone.
    if (version != version_)
        throw Brindle::InvalidOperationException("Collection was modified; enumeration operation may not execute.");
}

// ---- ESContextImpl -------------------------------------------------------------------------

ESContextImpl& ESContextImpl::Impl() {
    if (ESContextImpl* live = g_impl.get(); live && !live->IsDestroying()) return *live;
    std::lock_guard lock(g_lock);
    // Another thread may have built the registry between the first check and taking the lock.
    if (ESContextImpl* live = g_impl.get(); live && !live->IsDestroying()) return *live;
    vessa::Figment* host = vessa::Figment::Create("ESContext");
    auto& impl = host->AddComponent<ESContextImpl>();
    g_impl = vessa::Ref<ESContextImpl>(&impl);
    vessa::Object::DontDestroyOnLoad(host);
    return impl;
}

bool ESContextImpl::HasInstance() {
    ESContextImpl* live = g_impl.get();
    return live && !live->IsDestroying();
}

int64_t& ESContextImpl::IdCounter() { return g_idCounter; }

EntityOperationHandle ESContextImpl::GenerateEntity(IEntity& entity, const std::vector<std::string>& tags) {
    // typeid sees the object's dynamic type, so a World subclass is grouped under that subclass
    // and not under World.
    std::type_index type(typeid(entity));
    // Incremented before use: from 0 the first entity gets 1, and 0 stays free to mean no
    // registration.
    int64_t id = ++g_idCounter;
    EntityOperationHandle handle(id, type, tags);
    entity.SetEntityOperation(handle);
    Register(handle, entity);
    // Sent last, so a listener can already find the entity by id, tag and type.
    ESContext::InvokeEntityAdded(entity);
    return handle;
}

void ESContextImpl::Register(const EntityOperationHandle& handle, IEntity& entity) {
    Entities[handle.EntityID] = &entity;
    for (const auto& tag : handle.Tags) GetOrCreateGrouping(tag).Add(handle.EntityID);
    if (handle.EntityType) GetOrCreateGrouping(*handle.EntityType).Add(handle.EntityID);
}

void ESContextImpl::Release(const EntityOperationHandle& handle) {
    // A second release of the same id stops here, so listeners hear of the removal once.
    if (Entities.erase(handle.EntityID) == 0) return;
    for (const auto& tag : handle.Tags) GetOrCreateGrouping(tag).Remove(handle.EntityID);
    if (handle.EntityType) GetOrCreateGrouping(*handle.EntityType).Remove(handle.EntityID);
    ESContext::InvokeEntityRemoved(handle.EntityID);
}

IEntity& ESContextImpl::GetEntity(int64_t id) const {
    auto it = Entities.find(id);
    if (it == Entities.end()) throw Brindle::KeyNotFoundException(std::to_string(id));
    return *it->second;
}

IEntity* ESContextImpl::GetEntityOrDefault(int64_t id) const {
    auto it = Entities.find(id);
    return it == Entities.end() ? nullptr : it->second;
}

EntityGrouping& ESContextImpl::GetOrCreateGrouping(const std::string& tag) {
    auto it = TagGroups.find(tag);
    if (it == TagGroups.end()) it = TagGroups.emplace(tag, std::make_unique<EntityGrouping>(tag)).first;
    return *it->second;
}

EntityGrouping& ESContextImpl::GetOrCreateGrouping(std::type_index type) {
    auto it = TypeGroups.find(type);
    if (it == TypeGroups.end())
        it = TypeGroups.emplace(type, std::make_unique<EntityGrouping>(Brindle::FullTypeName(type))).first;
    return *it->second;
}

void ESContextImpl::OnDestroy() {
    // Impl() may already have built a successor while this one was being destroyed; that reference
    // must stay.
    if (g_impl.get() == this) g_impl.Reset();
}

}  // namespace BrindleEntitySystem
