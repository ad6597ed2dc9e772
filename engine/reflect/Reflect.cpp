/*
 * Keeps two process-wide tables: types with their factories and instance tests, and enumerations
 * with their value names. Add hands back an entry that its caller then completes; creation and
 * derivation tests go through Find, so they accept full or short names alike. Enumeration tables
 * are sorted once when built, which the search by value depends on.
 */
#include "engine/reflect/Reflect.h"

#include <algorithm>
#include <mutex>

namespace vessa::reflect {

Registry& Registry::Get() {
    static Registry registry;
    return registry;
}

// A known name keeps its entry and callbacks; the type index gains a pointer to it, while
// info.type stays the type given first.
TypeInfo& Registry::Add(std::type_index type, std::string_view fullName) {
    auto it = byFull_.find(fullName);
    if (it == byFull_.end()) {
        TypeInfo info;
        info.fullName = std::string(fullName);
        auto dot = info.fullName.find_last_of('.');
        info.shortName = dot == std::string::npos ? info.fullName : info.fullName.substr(dot + 1);
        info.type = type;
        it = byFull_.emplace(info.fullName, std::move(info)).first;
    }
    byType_[type] = &it->second;
    // An answer cached while create or isInstance was still empty could be wrong once the type is
    // completed.
    derivesCache_.clear();
    return it->second;
}

const TypeInfo* Registry::FindFull(std::string_view fullName) const {
    auto it = byFull_.find(fullName);
    return it == byFull_.end() ? nullptr : &it->second;
}

const TypeInfo* Registry::Find(std::string_view name) const {
    if (auto* t = FindFull(name)) return t;
    const TypeInfo* found = nullptr;
    for (auto& [full, info] : byFull_) {
        if (info.shortName == name) {
            if (found) return nullptr;  // ambiguous short name
            found = &info;
        }
    }
    return found;
}

const TypeInfo* Registry::Find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

std::unique_ptr<Dynamic> Registry::Create(std::string_view name) const {
    const TypeInfo* info = Find(name);
    if (!info || !info->create) return nullptr;
    return std::unique_ptr<Dynamic>(info->create());
}

bool Registry::DerivesFrom(std::string_view derived, std::string_view base) const {
    const TypeInfo* d = Find(derived);
    const TypeInfo* b = Find(base);
    if (!d || !b) return false;
    if (d == b) return true;
    // Keyed by full names, so short and full spellings share one result.
    auto key = std::make_pair(d->fullName, b->fullName);
    if (auto it = derivesCache_.find(key); it != derivesCache_.end()) return it->second;
    bool result = false;
    // The test builds a real instance of the derived type, running its constructor and destructor;
    // without a factory, as for an abstract class, the answer is false.
    if (d->create && b->isInstance) {
        std::unique_ptr<Dynamic> probe(d->create());
        result = b->isInstance(probe.get());
    }
    derivesCache_[key] = result;
    return result;
}

bool Registry::IsInstance(const Dynamic* obj, std::string_view typeName) {
    const TypeInfo* info = Get().Find(typeName);
    return obj && info && info->isInstance && info->isInstance(obj);
}

std::vector<const TypeInfo*> Registry::All() const {
    std::vector<const TypeInfo*> out;
    for (auto& [k, v] : byFull_) out.push_back(&v);
    return out;
}

std::string EnumTable::Name(int64_t value) const {
    auto it = std::lower_bound(entries.begin(), entries.end(), value,
                               [](const auto& e, int64_t v) { return e.first < v; });
    if (it != entries.end() && it->first == value) return it->second;
    return std::to_string(value);
}

std::optional<int64_t> EnumTable::Value(std::string_view name) const {
    for (auto& [v, n] : entries)
        if (n == name) return v;
    return std::nullopt;
}

namespace {
std::map<std::string, const EnumTable*, std::less<>>& EnumRegistry() {
    // Built on first use, so a registration running during static initialisation finds it ready.
    static std::map<std::string, const EnumTable*, std::less<>> m;
    return m;
}
}  // namespace

EnumTable MakeEnumTable(std::string_view fullName, std::vector<std::pair<int64_t, std::string>> entries) {
    EnumTable t;
    t.fullName = std::string(fullName);
    // Ascending by value; the first name wins for a duplicated value.
    std::stable_sort(entries.begin(), entries.end(), [](auto& a, auto& b) { return a.first < b.first; });
    // With (1, A), (1, B), (2, C) the table keeps A and C, so B cannot be looked up by name
    // either.
    for (auto& e : entries)
        if (t.entries.empty() || t.entries.back().first != e.first) t.entries.push_back(std::move(e));
    return t;
}

const EnumTable* FindEnum(std::string_view fullName) {
    auto& m = EnumRegistry();
    auto it = m.find(fullName);
    return it == m.end() ? nullptr : it->second;
}

// Stores the pointer alone, so the table must outlive its use through the registry; a repeated
// full name replaces the earlier table.
void RegisterEnum(const EnumTable* table) { EnumRegistry()[table->fullName] = table; }

}  // namespace vessa::reflect
