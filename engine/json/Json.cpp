/*
 * Holds the non-template half of the JSON binder: parsing and dumping text, comparing member
 * names, reporting clamped numbers, and reading or writing records whose type is known only at run
 * time. A clamp becomes a note that goes to the innermost collector on the current thread, or to
 * one process-wide handler when there is none. Reads by type name open a collector first, so their
 * notes gain a field path before the handler sees them.
 */
#include "engine/json/Json.h"

#include <cctype>
#include <cstdlib>

namespace vessa::json {

bool NameEquals(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // Only A-Z are folded, whatever the locale; bytes of 0x80 and above must match exactly.
    auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c + ('a' - 'A')) : c; };
    for (size_t i = 0; i < a.size(); ++i) {
        const auto x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
        if (x != y && lower(x) != lower(y)) return false;
    }
    return true;
}

// Widening 0.1f directly would write 0.10000000149011612; going through the text "0.1" gives the
// double that prints as 0.1.
double ShortestFloat(float f) {
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, f);
    *res.ptr = '\0';
    return std::strtod(buf, nullptr);
}

const char* KindName(const Value& v) {
    switch (v.type()) {
        case Value::value_t::null: return "null";
        case Value::value_t::object: return "object";
        case Value::value_t::array: return "array";
        case Value::value_t::string: return "string";
        case Value::value_t::boolean: return "boolean";
        case Value::value_t::number_integer:
        case Value::value_t::number_unsigned:
        case Value::value_t::number_float: return "number";
        default: return "value";
    }
}

namespace {
std::function<void(const std::string&)>& RangeHandler() {
    static std::function<void(const std::string&)> handler;
    return handler;
}
}  // namespace

// Collectors nest like a stack through previous_, so they must be destroyed in reverse order on
// the thread that made them.
RangeNotes::RangeNotes() : previous_(detail::rangeNotes) { detail::rangeNotes = &notes_; }
RangeNotes::~RangeNotes() { detail::rangeNotes = previous_; }

std::function<void(const std::string&)> SetRangeHandler(std::function<void(const std::string&)> handler) {
    return std::exchange(RangeHandler(), std::move(handler));
}

namespace detail {
void TypeMismatch(const char* expected, const Value& v) {
    throw JsonError(std::string("expected ") + expected + ", found " + KindName(v));
}

// The note has no path yet; callers prepend it with PrefixNotes as the read unwinds, which works
// only on collected notes.
void NoteClamped(const Value& v, const std::string& kept) {
    std::string note = Dump(v) + " is out of range, kept " + kept;
    if (rangeNotes) rangeNotes->push_back(std::move(note));
    else if (RangeHandler()) RangeHandler()(note);
}
// Also runs when the read throws, so notes gathered before the failure are still delivered.
TopLevelNotes::~TopLevelNotes() {
    if (!own_ || !RangeHandler()) return;
    for (const std::string& note : own_->notes()) RangeHandler()(note);
}
}  // namespace detail

Value Parse(std::string_view text) {
    // A byte-order mark is tolerated on input; we never write one.
    if (text.size() >= 3 && static_cast<unsigned char>(text[0]) == 0xEF && static_cast<unsigned char>(text[1]) == 0xBB &&
        static_cast<unsigned char>(text[2]) == 0xBF)
        text.remove_prefix(3);
    try {
        return Value::parse(text.begin(), text.end());
    } catch (const nlohmann::json::parse_error& e) {
        throw JsonError(std::string("malformed JSON at byte ") + std::to_string(e.byte) + ": " + e.what());
    }
}

// Invalid UTF-8 is written as U+FFFD, where the library's default would throw.
std::string Dump(const Value& v) { return v.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace); }

std::unique_ptr<reflect::Dynamic> FromJson(std::string_view text, std::string_view typeName) {
    const reflect::TypeInfo* info = reflect::Registry::Get().Find(typeName);
    if (!info || !info->create || !info->readJson) throw JsonError("unknown record type " + std::string(typeName));
    std::unique_ptr<reflect::Dynamic> obj(info->create());
    detail::TopLevelNotes notes;
    Value v = Parse(text);
    info->readJson(obj.get(), &v, nullptr);
    return obj;
}

std::string ToJson(const reflect::Dynamic& obj) {
    for (const reflect::TypeInfo* info : reflect::Registry::Get().All()) {
        // Matches the exact dynamic type: an unregistered subclass of a registered record ends in
        // the throw below.
        if (info->type == std::type_index(typeid(obj)) && info->writeJson) {
            Value v;
            info->writeJson(&obj, &v, nullptr);
            return Dump(v);
        }
    }
    throw JsonError(std::string("no record type registered for ") + typeid(obj).name());
}

}  // namespace vessa::json
