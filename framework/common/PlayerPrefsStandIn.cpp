// Built only while the engine's storage module is missing (see CMakeLists.txt): preferences kept
// in memory for the running engine, so that the framework links and its tests run. The engine's
// file-backed preferences take its place as soon as they exist.
#include <map>
#include <string>
#include <variant>

#include "engine/core/Engine.h"
#include "engine/storage/Storage.h"

namespace vessa {
namespace {
using Value = std::variant<int, float, std::string>;
std::map<std::string, Value>& Prefs() {
    static std::map<std::string, Value> prefs;
    return prefs;
}
[[maybe_unused]] const int g_reset = Engine::AddHook(Hook::Reset, [] { Prefs().clear(); });
template <class T> T Read(const std::string& key, const T& fallback) {
    auto it = Prefs().find(key);
    if (it == Prefs().end()) return fallback;
    if (auto* v = std::get_if<T>(&it->second)) return *v;
    return fallback;
}
}  // namespace

void PlayerPrefs::SetInt(const std::string& key, int value) { Prefs()[key] = value; }
int PlayerPrefs::GetInt(const std::string& key, int d) { return Read(key, d); }
void PlayerPrefs::SetFloat(const std::string& key, float value) { Prefs()[key] = value; }
float PlayerPrefs::GetFloat(const std::string& key, float d) { return Read(key, d); }
void PlayerPrefs::SetString(const std::string& key, const std::string& value) { Prefs()[key] = value; }
std::string PlayerPrefs::GetString(const std::string& key, const std::string& d) { return Read(key, d); }
bool PlayerPrefs::HasKey(const std::string& key) { return Prefs().count(key) != 0; }
void PlayerPrefs::DeleteKey(const std::string& key) { Prefs().erase(key); }
void PlayerPrefs::DeleteAll() { Prefs().clear(); }
void PlayerPrefs::Save() {}
}  // namespace vessa
