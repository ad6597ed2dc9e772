#pragma once
// Run-time type registry: types by full name ("Namespace.Type") and short name, creation by name,
// derives-from and implements tests, and enumeration name tables.
#include <boost/preprocessor/seq/for_each.hpp>
#include <boost/preprocessor/tuple/to_seq.hpp>
#include <boost/preprocessor/stringize.hpp>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace vessa::reflect {

// Polymorphic root of every type that can be created by name.
class Dynamic {
public:
    virtual ~Dynamic() = default;
};

struct TypeInfo {
    std::string fullName;
    std::string shortName;
    std::type_index type = typeid(void);
    std::function<Dynamic*()> create;                    // empty when not default-constructible
    std::function<bool(const Dynamic*)> isInstance;      // dynamic_cast test
    // Filled by the JSON binder for record and component types: read into and write from an
    // instance (json::Value*, json::Context* behind the void pointers).
    std::function<void(Dynamic*, const void* value, void* ctx)> readJson;
    std::function<void(const Dynamic*, void* value, void* ctx)> writeJson;
    // False when readJson is known to ignore a member named "type" (no field of that name, in
    // any letter case): a template's component record, whose "type" names the component, can then
    // be read as it stands.
    bool readJsonTakesType = true;
};

class Registry {
public:
    static Registry& Get();

    // Registers (or completes) the entry of C++ type `type` under `fullName`.
    TypeInfo& Add(std::type_index type, std::string_view fullName);

    // By full name first, then by short name when it is unambiguous.
    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* FindFull(std::string_view fullName) const;
    const TypeInfo* Find(std::type_index type) const;
    template <class T> const TypeInfo* Find() const { return Find(std::type_index(typeid(T))); }

    // Creates an instance of the named type; nullptr when unknown or not creatable.
    std::unique_ptr<Dynamic> Create(std::string_view name) const;
    template <class Base> std::unique_ptr<Base> CreateAs(std::string_view name) const {
        auto obj = Create(name);
        if (auto* b = dynamic_cast<Base*>(obj.get())) {
            obj.release();
            return std::unique_ptr<Base>(b);
        }
        return nullptr;
    }

    // True when instances of `derived` are instances of `base` (classes and interfaces alike).
    bool DerivesFrom(std::string_view derived, std::string_view base) const;
    static bool IsInstance(const Dynamic* obj, std::string_view typeName);

    std::vector<const TypeInfo*> All() const;

private:
    std::map<std::string, TypeInfo, std::less<>> byFull_;
    std::unordered_map<std::type_index, const TypeInfo*> byType_;  // entries of byFull_ (its nodes stay put)
    mutable std::map<std::pair<std::string, std::string>, bool> derivesCache_;
};

template <class T> TypeInfo& RegisterType(std::string_view fullName) {
    TypeInfo& info = Registry::Get().Add(std::type_index(typeid(T)), fullName);
    if constexpr (std::is_base_of_v<Dynamic, T>) {
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
            info.create = [] { return static_cast<Dynamic*>(new T()); };
        }
        info.isInstance = [](const Dynamic* d) { return dynamic_cast<const T*>(d) != nullptr; };
    }
    return info;
}

// ---- fields -------------------------------------------------------------------------------

template <class T, class M> struct Field {
    const char* name;
    M T::*ptr;
    using Owner = T;
    using Type = M;
};
template <class T, class M> constexpr Field<T, M> MakeField(const char* name, M T::*ptr) { return {name, ptr}; }

// Specialised by VESSA_FIELDS / VESSA_RECORD / VESSA_COMPONENT: the declared fields of T,
// base fields first.
template <class T> struct Fields {
    static constexpr bool described = false;
};
template <class T> inline constexpr bool HasFields = Fields<T>::described;

template <class T, class F> void ForEachField(F&& f) {
    if constexpr (HasFields<T>) {
        std::apply([&](auto... field) { (f(field), ...); }, Fields<T>::list());
    }
}

// ---- enumerations -------------------------------------------------------------------------

struct EnumTable {
    std::string fullName;
    std::vector<std::pair<int64_t, std::string>> entries;  // ascending by value
    // The name of `value`, or its decimal number when it has no name.
    std::string Name(int64_t value) const;
    std::optional<int64_t> Value(std::string_view name) const;
};

template <class E> struct EnumNames {
    static constexpr bool described = false;
};

template <class E> const EnumTable& Enum() {
    static_assert(EnumNames<E>::described, "enumeration not described with VESSA_ENUM");
    return EnumNames<E>::table();
}
template <class E> std::string EnumName(E value) {
    return Enum<E>().Name(static_cast<int64_t>(value));
}
template <class E> std::optional<E> EnumParse(std::string_view name) {
    auto v = Enum<E>().Value(name);
    if (!v) return std::nullopt;
    return static_cast<E>(*v);
}
template <class E> std::vector<E> EnumValues() {
    std::vector<E> out;
    for (auto& [v, n] : Enum<E>().entries) out.push_back(static_cast<E>(v));
    return out;
}

EnumTable MakeEnumTable(std::string_view fullName, std::vector<std::pair<int64_t, std::string>> entries);
const EnumTable* FindEnum(std::string_view fullName);
void RegisterEnum(const EnumTable* table);

}  // namespace vessa::reflect

#define VESSA_DETAIL_FIELD(r, T, name) , std::make_tuple(::vessa::reflect::MakeField(BOOST_PP_STRINGIZE(name), &T::name))
#define VESSA_DETAIL_FIELD_TUPLES(T, fields) BOOST_PP_SEQ_FOR_EACH(VESSA_DETAIL_FIELD, T, BOOST_PP_TUPLE_TO_SEQ(fields))
#define VESSA_DETAIL_CAT_NAME(a, b) a##b
#define VESSA_DETAIL_UNIQUE(a, b) VESSA_DETAIL_CAT_NAME(a, b)

// Declares the serialised fields of T in declared order: VESSA_FIELDS(T, (a, b, c)).
// Use at global scope. Fields not listed are not serialised.
#define VESSA_FIELDS(T, fields)                                                                   \
    template <> struct vessa::reflect::Fields<T> {                                                \
        static constexpr bool described = true;                                                   \
        static auto list() { return std::tuple_cat(std::tuple<>{} VESSA_DETAIL_FIELD_TUPLES(T, fields)); } \
    };

// Declares the fields of T after those of its described base: VESSA_FIELDS_BASE(T, Base, (a, b)).
#define VESSA_FIELDS_BASE(T, Base, fields)                                                        \
    template <> struct vessa::reflect::Fields<T> {                                                \
        static constexpr bool described = true;                                                   \
        static auto list() {                                                                      \
            return std::tuple_cat(::vessa::reflect::Fields<Base>::list() VESSA_DETAIL_FIELD_TUPLES(T, fields)); \
        }                                                                                         \
    };

// Registers T in the type registry under its full name ("Namespace.Type"). Use at global scope,
// in a source file of the library that defines T.
#define VESSA_TYPE(T, fullName)                                                                   \
    namespace {                                                                                   \
    [[maybe_unused]] const bool VESSA_DETAIL_UNIQUE(vessa_type_registered_, __LINE__) =           \
        (::vessa::reflect::RegisterType<T>(fullName), true);                                      \
    }

#define VESSA_DETAIL_ENUM_ENTRY(r, E, name) {static_cast<int64_t>(E::name), BOOST_PP_STRINGIZE(name)},

// Describes an enumeration: VESSA_ENUM(Ns::Color, "Ns.Color", (Red, Green)). Use at global scope.
#define VESSA_ENUM(E, fullName, names)                                                            \
    template <> struct vessa::reflect::EnumNames<E> {                                             \
        static constexpr bool described = true;                                                   \
        static const ::vessa::reflect::EnumTable& table() {                                       \
            static const ::vessa::reflect::EnumTable t = [] {                                     \
                auto tbl = ::vessa::reflect::MakeEnumTable(                                       \
                    fullName, {BOOST_PP_SEQ_FOR_EACH(VESSA_DETAIL_ENUM_ENTRY, E, BOOST_PP_TUPLE_TO_SEQ(names))}); \
                return tbl;                                                                       \
            }();                                                                                  \
            return t;                                                                             \
        }                                                                                         \
    };
