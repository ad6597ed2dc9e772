// Player preferences: one JSON file in the persistent data folder,
//   {"entries":[{"key":"coins","int":30},{"key":"volume","float":0.5},{"key":"lang","string":"English"}]}
// sorted by key. A key or text that is not valid UTF-8 is kept as "keyHex" / "stringHex" (the
// bytes in hexadecimal), and a float that is not finite as "NaN", "Infinity" or "-Infinity", so
// that every value set comes back as it was.
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <variant>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/storage/Storage.h"

namespace vessa {
namespace {

using Value = std::variant<int, float, std::string>;
using json = nlohmann::json;
using ordered = nlohmann::ordered_json;  // written members keep their order: key first

// Shared state behind all the preference calls, guarded by the mutex. Values and path are filled
// by the first load, and dirty marks changes that Save has yet to write.
struct PrefsState {
    std::recursive_mutex mutex;
    bool loaded = false;
    bool dirty = false;
    bool blocked = false;  // the file on disk could neither be read nor set aside: never overwrite it
    std::string path;
    std::map<std::string, Value> values;
};

// Allocated once and never freed, so hooks and late callers can still use it while statics are
// being destroyed.
PrefsState& P() {
    static PrefsState* s = new PrefsState();
    return *s;
}

// dump() throws on text that is not valid UTF-8, so a trial dump serves as the check.
bool ValidUtf8(const std::string& s) {
    try {
        (void)json(s).dump();
        return true;
    } catch (const json::exception&) {
        return false;
    }
}

std::string ToHex(const std::string& s) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    out.reserve(s.size() * 2);
    // The unsigned type keeps bytes from 0x80 up positive; a negative value would index outside
    // the digits. Byte 0xC3 splits into 12 and 3 and gives "c3".
    for (unsigned char c : s) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

// Reverses ToHex and also accepts capitals: "c3" gives 12 * 16 + 3 = 195. An odd length or any
// other character throws, which makes Parse reject the whole file.
std::string FromHex(const std::string& hex) {
    if (hex.size() % 2) throw std::runtime_error("odd hexadecimal text");
    auto nibble = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        throw std::runtime_error("bad hexadecimal digit");
    };
    std::string out;
    out.reserve(hex.size() / 2);
    for (size_t i = 0; i < hex.size(); i += 2) out += static_cast<char>(nibble(hex[i]) * 16 + nibble(hex[i + 1]));
    return out;
}

// The float as the shortest decimal that reads back as the same float.
ordered FloatToJson(float f) {
    if (std::isnan(f)) return "NaN";
    if (std::isinf(f)) return f > 0 ? "Infinity" : "-Infinity";
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, f);
    *r.ptr = '\0';
    // JSON numbers are written from a double, so the short decimal is read back as one: 0.1f is
    // stored as 0.1, not 0.10000000149011612.
    double d = std::strtod(buf, nullptr);
    // Falls back to the exact value when the short decimal does not survive the trip. The largest
    // float prints as 3.4028235e+38, which as a double lies just above the float limit and would
    // be refused by FloatFromJson.
    if (std::fabs(d) > std::numeric_limits<float>::max() || static_cast<float>(d) != f) d = f;
    return d;
}

float FloatFromJson(const json& v) {
    if (v.is_number()) {
        double d = v.get<double>();
        // Tested before the cast, because converting a double beyond the float range is undefined
        // behaviour.
        if (std::fabs(d) > std::numeric_limits<float>::max()) throw std::runtime_error("a float entry is out of range");
        return static_cast<float>(d);
    }
    if (v.is_string()) {
        const auto& s = v.get_ref<const std::string&>();
        if (s == "NaN") return std::numeric_limits<float>::quiet_NaN();
        if (s == "Infinity") return std::numeric_limits<float>::infinity();
        if (s == "-Infinity") return -std::numeric_limits<float>::infinity();
    }
    throw std::runtime_error("a float entry holds " + v.dump());
}

std::string Serialize(const std::map<std::string, Value>& values) {
    ordered entries = ordered::array();
    for (const auto& [key, value] : values) {
        ordered e = ordered::object();
        if (ValidUtf8(key))
            e["key"] = key;
        else
            e["keyHex"] = ToHex(key);
        if (auto* i = std::get_if<int>(&value))
            e["int"] = *i;
        else if (auto* f = std::get_if<float>(&value))
            e["float"] = FloatToJson(*f);
        else if (auto& s = std::get<std::string>(value); ValidUtf8(s))
            e["string"] = s;
        else
            e["stringHex"] = ToHex(s);
        entries.push_back(std::move(e));
    }
    ordered doc = ordered::object();
    doc["entries"] = std::move(entries);
    return doc.dump();
}

// Throws with the reason when the text is not a preferences file as Serialize writes it.
std::map<std::string, Value> Parse(const std::string& text) {
    json doc = json::parse(text);
    if (!doc.is_object() || !doc.contains("entries") || !doc["entries"].is_array())
        throw std::runtime_error("no \"entries\" list");
    std::map<std::string, Value> values;
    for (const json& e : doc["entries"]) {
        if (!e.is_object()) throw std::runtime_error("an entry is not an object: " + e.dump());
        std::string key;
        if (e.contains("key") && e["key"].is_string())
            key = e["key"].get<std::string>();
        else if (e.contains("keyHex") && e["keyHex"].is_string())
            key = FromHex(e["keyHex"].get<std::string>());
        else
            throw std::runtime_error("an entry has no key: " + e.dump());
        // Counts the value members so that an entry with none or with two is refused instead of
        // one being picked silently.
        int kinds = int(e.contains("int")) + int(e.contains("float")) + int(e.contains("string")) +
                    int(e.contains("stringHex"));
        if (kinds != 1) throw std::runtime_error("entry \"" + key + "\" does not hold exactly one value");
        if (e.contains("int")) {
            const json& v = e["int"];
            if (!v.is_number_integer()) throw std::runtime_error("entry \"" + key + "\" holds a bad int");
            // An unsigned number above INT64_MAX is clamped so that it fails the range test below.
            // Converted directly, 18446744073709551615 would become -1 and pass as a valid int.
            int64_t n = v.is_number_unsigned() && v.get<uint64_t>() > uint64_t(INT64_MAX) ? INT64_MAX : v.get<int64_t>();
            if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
                throw std::runtime_error("entry \"" + key + "\" holds an int out of range");
            // Assignment by key means that a later entry with the same key replaces an earlier
            // one.
            values[key] = static_cast<int>(n);
        } else if (e.contains("float")) {
            values[key] = FloatFromJson(e["float"]);
        } else if (e.contains("string")) {
            if (!e["string"].is_string()) throw std::runtime_error("entry \"" + key + "\" holds a bad string");
            values[key] = e["string"].get<std::string>();
        } else {
            if (!e["stringHex"].is_string()) throw std::runtime_error("entry \"" + key + "\" holds a bad string");
            values[key] = FromHex(e["stringHex"].get<std::string>());
        }
    }
    return values;
}

// Returns to the unloaded state without saving, so unsaved changes are lost and the next access
// reads the file again, from a path worked out afresh.
void DropState() {
    std::lock_guard lock(P().mutex);
    auto& p = P();
    p.loaded = p.dirty = p.blocked = false;
    p.path.clear();
    p.values.clear();
}

// The static initialiser registers the hooks once, however often and from whichever thread this is
// called. Quit saves pending changes; Reset discards them.
void EnsureHooks() {
    static bool hooked = [] {
        Engine::AddHook(Hook::Quit, [] { PlayerPrefs::Save(); });
        Engine::AddHook(Hook::Reset, DropState);
        return true;
    }();
    (void)hooked;
}

// Moves a file that cannot be read out of the way, to a name no earlier damaged copy holds.
void SetAside(PrefsState& p, const std::string& reason) {
    std::error_code ec;
    std::string target = p.path + ".damaged";
    // symlink_status does not follow links, so even a dangling link counts as a taken name. The
    // names tried are ".damaged", ".damaged.2", ".damaged.3" and so on.
    for (int n = 2; std::filesystem::exists(std::filesystem::symlink_status(target, ec)); ++n)
        target = p.path + ".damaged." + std::to_string(n);
    if (::rename(p.path.c_str(), target.c_str()) == 0) {
        Debug::LogError("PlayerPrefs: \"" + p.path + "\" is damaged (" + reason + "); kept as \"" + target +
                        "\", starting with no preferences");
        return;
    }
    // The file stays where it is, so Save must refuse to write until a reset clears this flag.
    // Values can still be set and read in memory.
    p.blocked = true;
    Debug::LogError("PlayerPrefs: \"" + p.path + "\" is damaged (" + reason + ") and cannot be set aside (" +
                    std::strerror(errno) + "); preferences will not be saved over it");
}

// Temporaries of atomic saves that a crash interrupted; the file itself is whole either way.
void RemoveStaleTemporaries(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // Matches the names that TempNameFor in Storage.cpp builds, here "playerprefs.json.tmp-" and a
    // suffix. If one pattern changes, the other must follow.
    const std::string prefix = fs::path(path).filename().string() + ".tmp-";
    for (fs::directory_iterator it(fs::path(path).parent_path(), ec), end; !ec && it != end; it.increment(ec))
        if (it->path().filename().string().rfind(prefix, 0) == 0) fs::remove(it->path(), ec);
}

// Loads the file on first use and returns the state. The caller must already hold the mutex and
// keep it while using the reference.
PrefsState& Loaded() {
    EnsureHooks();
    auto& p = P();
    if (p.loaded) return p;
    // Set before reading, so a damaged file is handled and logged once and not again on each
    // access.
    p.loaded = true;
    p.path = Application::persistentDataPath() + "/playerprefs.json";
    RemoveStaleTemporaries(p.path);
    std::error_code ec;
    auto st = std::filesystem::symlink_status(p.path, ec);
    // No file is the normal first run: the values stay empty and nothing is logged. Anything else
    // at the path goes through the reader, and its failure leads to SetAside.
    if (st.type() == std::filesystem::file_type::not_found) return p;
    try {
        p.values = Parse(File::ReadAllText(p.path));
    } catch (const std::exception& e) {
        p.values.clear();
        SetAside(p, e.what());
    }
    return p;
}

// A key stored with another type yields the fallback, with no conversion: after SetInt("coins",
// 30), GetFloat("coins", 1) returns 1. The result is a copy made under the lock.
template <class T> T Get(const std::string& key, const T& fallback) {
    std::lock_guard lock(P().mutex);
    auto& p = Loaded();
    auto it = p.values.find(key);
    if (it == p.values.end()) return fallback;
    if (auto* v = std::get_if<T>(&it->second)) return *v;
    return fallback;
}

// Replaces an earlier value whatever its type was. Setting an equal value still marks the state
// dirty, and the disk is not touched until Save.
void Set(const std::string& key, Value value) {
    std::lock_guard lock(P().mutex);
    auto& p = Loaded();
    p.values[key] = std::move(value);
    p.dirty = true;
}

}  // namespace

void PlayerPrefs::SetInt(const std::string& key, int value) { Set(key, value); }
int PlayerPrefs::GetInt(const std::string& key, int defaultValue) { return Get<int>(key, defaultValue); }
void PlayerPrefs::SetFloat(const std::string& key, float value) { Set(key, value); }
float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) { return Get<float>(key, defaultValue); }
void PlayerPrefs::SetString(const std::string& key, const std::string& value) { Set(key, value); }
std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    return Get<std::string>(key, defaultValue);
}

// Ignores the type of the value, so this can be true while a getter of another type returns its
// default.
bool PlayerPrefs::HasKey(const std::string& key) {
    std::lock_guard lock(P().mutex);
    return Loaded().values.count(key) > 0;
}

void PlayerPrefs::DeleteKey(const std::string& key) {
    std::lock_guard lock(P().mutex);
    auto& p = Loaded();
    // Deleting an absent key leaves the state clean and causes no write.
    if (p.values.erase(key)) p.dirty = true;
}

void PlayerPrefs::DeleteAll() {
    std::lock_guard lock(P().mutex);
    auto& p = Loaded();
    if (!p.values.empty()) p.dirty = true;
    p.values.clear();
}

// Writes the whole set of values, not just the changes. Failures are logged and not thrown, so
// callers, the Quit hook among them, get no exception from a failed write.
void PlayerPrefs::Save() {
    EnsureHooks();
    std::lock_guard lock(P().mutex);
    auto& p = P();
    // Before the first load there is neither a path nor a value to write, and saving then would
    // replace the stored file with an empty list.
    if (!p.loaded || !p.dirty) return;
    if (p.blocked) {
        Debug::LogError("PlayerPrefs: not saved, \"" + p.path + "\" is damaged and still in the way");
        return;
    }
    try {
        // The folder must exist first, because ReplaceAtomic creates its temporary file there.
        Directory::CreateDirectory(std::filesystem::path(p.path).parent_path().string());
        File::ReplaceAtomic(p.path, Serialize(p.values));
        // Cleared only after the replacement succeeded; if it throws, the changes stay dirty and
        // the next Save tries again.
        p.dirty = false;
    } catch (const std::exception& e) {
        Debug::LogError(std::string("PlayerPrefs: cannot save: ") + e.what());
    }
}

}  // namespace vessa
