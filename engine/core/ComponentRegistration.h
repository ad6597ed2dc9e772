#pragma once
// The component registration macros (VESSA_COMPONENT and its forms) and the JSON bindings their
// fields need. Include it only in the sources that register components.
#include <boost/preprocessor/facilities/overload.hpp>

#include "engine/core/Figment.h"
#include "engine/core/MathJson.h"
#include "engine/core/RefJson.h"
#include "engine/json/Json.h"

// Registers a component type by full name with its serialised fields:
//   VESSA_COMPONENT(Ns::Type, "Ns.Type")                     no fields
//   VESSA_COMPONENT(Ns::Type, "Ns.Type", (speed, target))    fields in declared order
//   VESSA_COMPONENT_BASE(Ns::Type, Ns::Base, "Ns.Type", (more))  base fields first
#define VESSA_DETAIL_COMPONENT_REGISTER(T, fullName)                                              \
    namespace {                                                                                   \
    [[maybe_unused]] const bool VESSA_DETAIL_UNIQUE(vessa_component_registered_, __LINE__) =      \
        (::vessa::json::RegisterJsonHooks<T>(::vessa::reflect::RegisterType<T>(fullName)), true); \
    }
namespace vessa::detail {
// Registers T as VESSA_COMPONENT does; `afterRead` runs after every record read into its fields
// (which sets them past their setters), also when the read stops half way with an error.
template <class T> bool RegisterComponentNotingReads(std::string_view fullName, void (*afterRead)()) {
    reflect::TypeInfo& info = reflect::RegisterType<T>(fullName);
    json::RegisterJsonHooks<T>(info);
    info.readJson = [read = info.readJson, afterRead](reflect::Dynamic* obj, const void* value, void* ctx) {
        struct Noted {
            void (*run)();
            ~Noted() { run(); }
        } noted{afterRead};
        read(obj, value, ctx);
    };
    return true;
}
}  // namespace vessa::detail
// A component whose caches must hear of records read into its fields:
//   VESSA_COMPONENT_NOTING_READS(Ns::Type, "Ns.Type", (fields), [] { NoteChange(); })
#define VESSA_COMPONENT_NOTING_READS(T, fullName, fields, afterRead)                             \
    VESSA_FIELDS(T, fields)                                                                       \
    namespace {                                                                                   \
    [[maybe_unused]] const bool VESSA_DETAIL_UNIQUE(vessa_component_registered_, __LINE__) =      \
        ::vessa::detail::RegisterComponentNotingReads<T>(fullName, afterRead);                   \
    }
#define VESSA_DETAIL_COMPONENT_2(T, fullName)                                                     \
    template <> struct vessa::reflect::Fields<T> {                                                \
        static constexpr bool described = true;                                                   \
        static auto list() { return std::tuple<>{}; }                                             \
    };                                                                                            \
    VESSA_DETAIL_COMPONENT_REGISTER(T, fullName)
#define VESSA_DETAIL_COMPONENT_3(T, fullName, fields) VESSA_FIELDS(T, fields) VESSA_DETAIL_COMPONENT_REGISTER(T, fullName)
#define VESSA_COMPONENT(...) BOOST_PP_OVERLOAD(VESSA_DETAIL_COMPONENT_, __VA_ARGS__)(__VA_ARGS__)
#define VESSA_COMPONENT_BASE(T, Base, fullName, fields) \
    VESSA_FIELDS_BASE(T, Base, fields) VESSA_DETAIL_COMPONENT_REGISTER(T, fullName)
#define VESSA_COMPONENT_BASE_NOFIELDS(T, Base, fullName)                                          \
    template <> struct vessa::reflect::Fields<T> {                                                \
        static constexpr bool described = true;                                                   \
        static auto list() { return ::vessa::reflect::Fields<Base>::list(); }                     \
    };                                                                                            \
    VESSA_DETAIL_COMPONENT_REGISTER(T, fullName)
