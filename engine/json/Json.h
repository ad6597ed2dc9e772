#pragma once
// The one JSON binder of the project (data tables, texts, save archive, SDK records, templates):
// - member names match without regard to letter case; absent members keep constructor values;
//   unknown members are ignored; only declared fields are bound (others are excluded);
// - enumerations are integers; integer-keyed maps are objects with decimal-text keys;
// - empty references (unique_ptr, shared_ptr, optional) are null;
// - fields are written in declared order, without indentation; OrderedMap keeps member order;
// - floats are written as the shortest text that reads back to the same value;
// - a number outside the range of its field is clamped to the nearest value the field holds and
//   reported (RangeNotes, or the range handler when no collector is active), never cast blindly.
#include <nlohmann/json.hpp>

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/reflect/Reflect.h"

namespace vessa::json {

using Value = nlohmann::ordered_json;

class JsonError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Passed through a bind so that adapters of references can resolve them (templates, scenes).
class Context {
public:
    virtual ~Context() = default;
};

// Map that keeps insertion order (written and read in member order).
template <class K, class V> class OrderedMap {
public:
    using value_type = std::pair<K, V>;
    V& operator[](const K& key) {
        for (auto& e : items_)
            if (e.first == key) return e.second;
        items_.emplace_back(key, V{});
        return items_.back().second;
    }
    V* Find(const K& key) {
        for (auto& e : items_)
            if (e.first == key) return &e.second;
        return nullptr;
    }
    const V* Find(const K& key) const { return const_cast<OrderedMap*>(this)->Find(key); }
    bool Contains(const K& key) const { return Find(key) != nullptr; }
    bool Erase(const K& key) {
        for (auto it = items_.begin(); it != items_.end(); ++it)
            if (it->first == key) { items_.erase(it); return true; }
        return false;
    }
    size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    void clear() { items_.clear(); }
    auto begin() { return items_.begin(); }
    auto end() { return items_.end(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }
    bool operator==(const OrderedMap&) const = default;

private:
    std::vector<value_type> items_;
};

// Customisation point: specialise for a type the binder does not know.
//   static void Read(const Value&, T&, Context*);  static Value Write(const T&, Context*);
template <class T, class Enable = void> struct Adapter;

bool NameEquals(std::string_view a, std::string_view b);  // case-insensitive ASCII
double ShortestFloat(float f);                            // float widened through its shortest text
const char* KindName(const Value& v);

template <class T> void Read(const Value& v, T& out, Context* ctx = nullptr);
template <class T> Value Write(const T& v, Context* ctx = nullptr);

// Collects, while alive on this thread, one note per number clamped by reads: the field path,
// the stored number and the value kept (".money: 15000000000 is out of range, kept 2147483647").
class RangeNotes {
public:
    RangeNotes();
    ~RangeNotes();
    RangeNotes(const RangeNotes&) = delete;
    RangeNotes& operator=(const RangeNotes&) = delete;
    const std::vector<std::string>& notes() const { return notes_; }

private:
    std::vector<std::string> notes_;
    std::vector<std::string>* previous_;
};
// Receives the notes of clamps made while no RangeNotes is alive (the engine logs them as errors).
// Returns the handler it replaces.
std::function<void(const std::string&)> SetRangeHandler(std::function<void(const std::string&)> handler);

namespace detail {
template <class T> struct IsVector : std::false_type {};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T> struct IsArray : std::false_type {};
template <class T, size_t N> struct IsArray<std::array<T, N>> : std::true_type {};
template <class T> struct IsMap : std::false_type {};
template <class K, class V, class C, class A> struct IsMap<std::map<K, V, C, A>> : std::true_type {};
template <class K, class V, class H, class E, class A> struct IsMap<std::unordered_map<K, V, H, E, A>> : std::true_type {};
template <class K, class V> struct IsMap<OrderedMap<K, V>> : std::true_type {};
template <class T> struct IsOptional : std::false_type {};
template <class T> struct IsOptional<std::optional<T>> : std::true_type {};
template <class T> struct IsPtr : std::false_type {};
template <class T> struct IsPtr<std::unique_ptr<T>> : std::true_type {};
template <class T> struct IsPtr<std::shared_ptr<T>> : std::true_type {};
template <class T, class = void> struct HasAdapter : std::false_type {};
template <class T> struct HasAdapter<T, std::void_t<decltype(Adapter<T>::Write(std::declval<const T&>(), nullptr))>>
    : std::true_type {};

[[noreturn]] void TypeMismatch(const char* expected, const Value& v);

inline thread_local std::vector<std::string>* rangeNotes = nullptr;
void NoteClamped(const Value& v, const std::string& kept);
// Prefixes the notes added since `from` with a field name or an index (".name" or "[3]").
inline void PrefixNotes(size_t from, const std::string& step) {
    if (!rangeNotes) return;
    for (size_t i = from; i < rangeNotes->size(); ++i) {
        std::string& note = (*rangeNotes)[i];
        note.insert(0, step + (note[0] == '.' || note[0] == '[' ? "" : ": "));
    }
}
inline size_t NoteCount() { return rangeNotes ? rangeNotes->size() : 0; }

template <class I> std::string IntText(I v) {
    if constexpr (std::is_same_v<I, bool>) return v ? "true" : "false";
    else return std::to_string(static_cast<std::conditional_t<std::is_signed_v<I>, int64_t, uint64_t>>(v));
}
// The stored number as the integer type I, clamped to I's range (fractions cut toward zero).
template <class I> I ReadInteger(const Value& v) {
    using L = std::numeric_limits<I>;
    // Unsigned first: the parser counts unsigned numbers as integers too.
    if (v.is_number_unsigned()) {
        const uint64_t x = v.get<uint64_t>();
        if (x <= uint64_t(L::max())) return static_cast<I>(x);
        NoteClamped(v, IntText(L::max()));
        return L::max();
    }
    if (v.is_number_integer()) {
        const int64_t x = v.get<int64_t>();
        if constexpr (std::is_signed_v<I>) {
            if (x >= int64_t(L::min()) && x <= int64_t(L::max())) return static_cast<I>(x);
        } else {
            if (x >= 0 && uint64_t(x) <= uint64_t(L::max())) return static_cast<I>(x);
        }
        const I kept = x < 0 ? L::min() : L::max();
        NoteClamped(v, IntText(kept));
        return kept;
    }
    const double x = v.get<double>();
    // Bounds as doubles: min is a power of two (exact); max + 1 is one too.
    const double lo = double(L::min()), hiExclusive = (double(L::max()) + 1.0);
    if (x >= lo && x < hiExclusive) return static_cast<I>(x);
    const I kept = x < 0 ? L::min() : L::max();
    NoteClamped(v, IntText(kept));
    return kept;
}
template <class F> F ReadFloating(const Value& v) {
    const double x = v.get<double>();
    if constexpr (sizeof(F) < sizeof(double)) {
        using L = std::numeric_limits<F>;
        if (std::fabs(x) > double(L::max())) {
            const F kept = x < 0 ? -L::max() : L::max();
            char buf[32];
            auto res = std::to_chars(buf, buf + sizeof buf, kept);
            NoteClamped(v, std::string(buf, res.ptr));
            return kept;
        }
    }
    return static_cast<F>(x);
}

template <class K> std::string KeyText(const K& k) {
    if constexpr (std::is_same_v<K, std::string>) return k;
    else if constexpr (std::is_enum_v<K>) return std::to_string(static_cast<int64_t>(k));
    else return std::to_string(k);
}
template <class K> K KeyValue(const std::string& s) {
    if constexpr (std::is_same_v<K, std::string>) return s;
    else {
        using I = std::conditional_t<std::is_enum_v<K>, int64_t, K>;
        I v{};
        auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
        if (ec != std::errc() || p != s.data() + s.size()) throw JsonError("map key \"" + s + "\" is not a number");
        return static_cast<K>(v);
    }
}
template <class M> void MapInsert(M& m, typename M::value_type::first_type k, typename M::value_type::second_type v) {
    if constexpr (requires { m.insert_or_assign(k, std::move(v)); }) m.insert_or_assign(std::move(k), std::move(v));
    else m[k] = std::move(v);
}
}  // namespace detail

template <class T> Value Write(const T& v, Context* ctx) {
    if constexpr (detail::HasAdapter<T>::value) {
        return Adapter<T>::Write(v, ctx);
    } else if constexpr (std::is_same_v<T, bool>) {
        return Value(v);
    } else if constexpr (std::is_enum_v<T>) {
        return Value(static_cast<std::underlying_type_t<T>>(v));
    } else if constexpr (std::is_integral_v<T>) {
        return Value(v);
    } else if constexpr (std::is_same_v<T, float>) {
        return Value(ShortestFloat(v));
    } else if constexpr (std::is_floating_point_v<T>) {
        return Value(static_cast<double>(v));
    } else if constexpr (std::is_same_v<T, std::string>) {
        return Value(v);
    } else if constexpr (detail::IsOptional<T>::value || detail::IsPtr<T>::value) {
        if (!v) return Value(nullptr);
        return Write(*v, ctx);
    } else if constexpr (detail::IsVector<T>::value || detail::IsArray<T>::value) {
        Value arr = Value::array();
        for (const auto& e : v) arr.push_back(Write(e, ctx));
        return arr;
    } else if constexpr (detail::IsMap<T>::value) {
        Value obj = Value::object();
        for (const auto& [k, e] : v) obj[detail::KeyText(k)] = Write(e, ctx);
        return obj;
    } else if constexpr (reflect::HasFields<T>) {
        Value obj = Value::object();
        reflect::ForEachField<T>([&](auto field) { obj[field.name] = Write(v.*(field.ptr), ctx); });
        return obj;
    } else {
        static_assert(sizeof(T) == 0, "type has no JSON binding: describe it with VESSA_FIELDS or add an Adapter");
    }
}

template <class T> void Read(const Value& v, T& out, Context* ctx) {
    if constexpr (detail::HasAdapter<T>::value) {
        Adapter<T>::Read(v, out, ctx);
    } else if constexpr (std::is_same_v<T, bool>) {
        if (v.is_null()) return;
        if (!v.is_boolean()) detail::TypeMismatch("boolean", v);
        out = v.get<bool>();
    } else if constexpr (std::is_enum_v<T>) {
        if (v.is_null()) return;
        if (v.is_number_integer()) out = static_cast<T>(detail::ReadInteger<std::underlying_type_t<T>>(v));
        else detail::TypeMismatch("integer", v);
    } else if constexpr (std::is_integral_v<T>) {
        if (v.is_null()) return;
        if (!v.is_number()) detail::TypeMismatch("number", v);
        out = detail::ReadInteger<T>(v);
    } else if constexpr (std::is_floating_point_v<T>) {
        if (v.is_null()) return;
        if (!v.is_number()) detail::TypeMismatch("number", v);
        out = detail::ReadFloating<T>(v);
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (v.is_null()) { out.clear(); return; }
        if (!v.is_string()) detail::TypeMismatch("string", v);
        out = v.get<std::string>();
    } else if constexpr (detail::IsOptional<T>::value) {
        if (v.is_null()) { out.reset(); return; }
        typename T::value_type e{};
        Read(v, e, ctx);
        out = std::move(e);
    } else if constexpr (detail::IsPtr<T>::value) {
        if (v.is_null()) { out.reset(); return; }
        using E = typename T::element_type;
        if (!out) out = T(new E());
        Read(v, *out, ctx);
    } else if constexpr (detail::IsVector<T>::value) {
        if (v.is_null()) { out.clear(); return; }
        if (!v.is_array()) detail::TypeMismatch("array", v);
        T result;
        result.reserve(v.size());
        size_t i = 0;
        for (const auto& e : v) {
            typename T::value_type item{};
            const size_t notes = detail::NoteCount();
            try {
                Read(e, item, ctx);
                if (detail::NoteCount() != notes) detail::PrefixNotes(notes, "[" + std::to_string(i) + "]");
            } catch (const JsonError& err) {
                throw JsonError("[" + std::to_string(i) + "]" + (err.what()[0] == '[' || err.what()[0] == '.' ? "" : ": ") + err.what());
            }
            result.push_back(std::move(item));
            ++i;
        }
        out = std::move(result);
    } else if constexpr (detail::IsArray<T>::value) {
        if (v.is_null()) return;
        if (!v.is_array()) detail::TypeMismatch("array", v);
        for (size_t i = 0; i < out.size() && i < v.size(); ++i) {
            const size_t notes = detail::NoteCount();
            Read(v[i], out[i], ctx);
            if (detail::NoteCount() != notes) detail::PrefixNotes(notes, "[" + std::to_string(i) + "]");
        }
    } else if constexpr (detail::IsMap<T>::value) {
        if (v.is_null()) { out.clear(); return; }
        if (!v.is_object()) detail::TypeMismatch("object", v);
        using K = std::remove_const_t<typename T::value_type::first_type>;
        using V = typename T::value_type::second_type;
        T result;
        for (const auto& [k, e] : v.items()) {
            V item{};
            const size_t notes = detail::NoteCount();
            Read(e, item, ctx);
            if (detail::NoteCount() != notes) detail::PrefixNotes(notes, "[" + k + "]");
            detail::MapInsert(result, detail::KeyValue<K>(k), std::move(item));
        }
        out = std::move(result);
    } else if constexpr (reflect::HasFields<T>) {
        if (v.is_null()) return;
        if (!v.is_object()) detail::TypeMismatch("object", v);
        reflect::ForEachField<T>([&](auto field) {
            for (auto it = v.begin(); it != v.end(); ++it) {
                if (!NameEquals(it.key(), field.name)) continue;
                const size_t notes = detail::NoteCount();
                try {
                    Read(it.value(), out.*(field.ptr), ctx);
                    if (detail::NoteCount() != notes) detail::PrefixNotes(notes, std::string(".") + field.name);
                } catch (const JsonError& err) {
                    std::string inner = err.what();
                    throw JsonError(std::string(".") + field.name + (inner[0] == '.' || inner[0] == '[' ? "" : ": ") + inner);
                }
                break;
            }
        });
    } else {
        static_assert(sizeof(T) == 0, "type has no JSON binding: describe it with VESSA_FIELDS or add an Adapter");
    }
}

Value Parse(std::string_view text);  // throws JsonError with the parser's position
std::string Dump(const Value& v);    // no indentation

namespace detail {
// Gives the notes of one whole read to the range handler, unless an outer collector takes them.
class TopLevelNotes {
public:
    TopLevelNotes() { if (!rangeNotes) own_.emplace(); }
    ~TopLevelNotes();
private:
    std::optional<RangeNotes> own_;
};
}  // namespace detail

template <class T> std::string ToJson(const T& v) { return Dump(Write(v)); }
template <class T> T FromJson(std::string_view text) {
    T out{};
    detail::TopLevelNotes notes;
    Read(Parse(text), out);
    return out;
}
template <class T> void FromJsonOverwrite(std::string_view text, T& out) {
    detail::TopLevelNotes notes;
    Read(Parse(text), out);
}

// Reads into a new instance of the type registered under `typeName` (VESSA_RECORD).
std::unique_ptr<reflect::Dynamic> FromJson(std::string_view text, std::string_view typeName);
std::string ToJson(const reflect::Dynamic& obj);  // by the object's registered type

template <class T> void RegisterJsonHooks(reflect::TypeInfo& info) {
    static_assert(std::is_base_of_v<reflect::Dynamic, T>, "records read by name derive from vessa::reflect::Dynamic");
    info.readJson = [](reflect::Dynamic* obj, const void* v, void* ctx) {
        Read(*static_cast<const Value*>(v), *dynamic_cast<T*>(obj), static_cast<Context*>(ctx));
    };
    info.writeJson = [](const reflect::Dynamic* obj, void* v, void* ctx) {
        *static_cast<Value*>(v) = Write(*dynamic_cast<const T*>(obj), static_cast<Context*>(ctx));
    };
    // A record read through its declared fields skips every member no field is named after.
    bool takesType = true;
    if constexpr (reflect::HasFields<T> && !detail::HasAdapter<T>::value) {
        takesType = false;
        reflect::ForEachField<T>([&](auto field) { takesType = takesType || NameEquals(field.name, "type"); });
    }
    info.readJsonTakesType = takesType;
}

}  // namespace vessa::json

// A record that can be created and read by name: fields plus type registration.
#define VESSA_RECORD(T, fullName, fields)                                                         \
    VESSA_FIELDS(T, fields)                                                                       \
    namespace {                                                                                   \
    [[maybe_unused]] const bool VESSA_DETAIL_UNIQUE(vessa_record_registered_, __LINE__) =         \
        (::vessa::json::RegisterJsonHooks<T>(::vessa::reflect::RegisterType<T>(fullName)), true); \
    }
#define VESSA_RECORD_BASE(T, Base, fullName, fields)                                              \
    VESSA_FIELDS_BASE(T, Base, fields)                                                            \
    namespace {                                                                                   \
    [[maybe_unused]] const bool VESSA_DETAIL_UNIQUE(vessa_record_registered_, __LINE__) =         \
        (::vessa::json::RegisterJsonHooks<T>(::vessa::reflect::RegisterType<T>(fullName)), true); \
    }
