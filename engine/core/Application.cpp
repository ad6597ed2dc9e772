/*
 * Holds the application's settings in one shared struct behind static getters and setters. The
 * language and the paths are worked out from the environment at first read and then kept, so a
 * setter called earlier takes their place and later changes to the environment go unseen. Quitting
 * is just a flag to be polled, while a change of focus is passed on to the engine.
 */
#include "engine/core/Application.h"

#include <cstdlib>

#include "engine/core/Engine.h"

// The build names where its content lies; other builds look beside the working folder.
#ifndef HARROWDALE_ASSET_DIR
#define HARROWDALE_ASSET_DIR "assets"
#endif
#ifndef HARROWDALE_GENERATED_DIR
#define HARROWDALE_GENERATED_DIR "generated"
#endif

namespace vessa {
namespace {
// An empty path or device id means not yet worked out, so setting one to "" makes its getter
// derive it afresh. The language has a flag of its own, because no value of it is free to mean
// unset.
struct AppState {
    RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
    bool languageSet = false;
    SystemLanguage language = SystemLanguage::English;
    std::string dataPath;
    std::string contentPath;
    std::string generatedPath;
    int targetFrameRate = -1;
    NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    std::string deviceId;
    bool focused = true;
    bool quit = false;
    // Stays true until SetHeadless turns it off.
    bool headless = true;
};
AppState& A() {
    // Built at the first call, so static initialisers in other source files can use it before
    // main.
    static AppState a;
    return a;
}
std::string Env(const char* name) {
    const char* v = std::getenv(name);
    // getenv gives null for an unset variable, which must not reach a std::string. Unset and empty
    // look the same to callers.
    return v ? v : "";
}
std::string EnvOr(const char* name, const char* fallback) {
    std::string v = Env(name);
    return v.empty() ? std::string(fallback) : v;
}
}  // namespace

SystemLanguage LanguageFromLocale(const std::string& locale) {
    // Drops the encoding: "de_DE.UTF-8" becomes "de_DE". A locale without a dot is kept whole.
    std::string l = locale.substr(0, locale.find('.'));
    auto starts = [&](const char* p) { return l.rfind(p, 0) == 0; };
    // Must come before the plain "zh" test, which would match these as well.
    if (starts("zh_TW") || starts("zh_HK") || starts("zh_Hant")) return SystemLanguage::ChineseTraditional;
    if (starts("zh")) return SystemLanguage::ChineseSimplified;
    static const std::pair<const char*, SystemLanguage> table[] = {
        {"af", SystemLanguage::Afrikaans}, {"ar", SystemLanguage::Arabic}, {"eu", SystemLanguage::Basque},
        {"be", SystemLanguage::Belarusian}, {"bg", SystemLanguage::Bulgarian}, {"ca", SystemLanguage::Catalan},
        {"cs", SystemLanguage::Czech}, {"da", SystemLanguage::Danish}, {"nl", SystemLanguage::Dutch},
        {"en", SystemLanguage::English}, {"et", SystemLanguage::Estonian}, {"fo", SystemLanguage::Faroese},
        {"fi", SystemLanguage::Finnish}, {"fr", SystemLanguage::French}, {"de", SystemLanguage::German},
        {"el", SystemLanguage::Greek}, {"he", SystemLanguage::Hebrew}, {"hu", SystemLanguage::Hungarian},
        {"is", SystemLanguage::Icelandic}, {"id", SystemLanguage::Indonesian}, {"it", SystemLanguage::Italian},
        {"ja", SystemLanguage::Japanese}, {"ko", SystemLanguage::Korean}, {"lv", SystemLanguage::Latvian},
        {"lt", SystemLanguage::Lithuanian}, {"nb", SystemLanguage::Norwegian}, {"no", SystemLanguage::Norwegian},
        {"pl", SystemLanguage::Polish}, {"pt", SystemLanguage::Portuguese}, {"ro", SystemLanguage::Romanian},
        {"ru", SystemLanguage::Russian}, {"sr", SystemLanguage::SerboCroatian}, {"hr", SystemLanguage::SerboCroatian},
        {"sk", SystemLanguage::Slovak}, {"sl", SystemLanguage::Slovenian}, {"es", SystemLanguage::Spanish},
        {"sv", SystemLanguage::Swedish}, {"th", SystemLanguage::Thai}, {"tr", SystemLanguage::Turkish},
        {"uk", SystemLanguage::Ukrainian}, {"vi", SystemLanguage::Vietnamese}};
    for (auto& [prefix, lang] : table)
        if (l.rfind(prefix, 0) == 0 && (l.size() == 2 || l[2] == '_' || l[2] == '-')) return lang;
    return SystemLanguage::Unknown;
}

RuntimePlatform Application::platform() { return A().platform; }
void Application::SetPlatform(RuntimePlatform p) { A().platform = p; }
bool Application::isEditor() {
    auto p = A().platform;
    return p == RuntimePlatform::OSXEditor || p == RuntimePlatform::WindowsEditor || p == RuntimePlatform::LinuxEditor;
}
bool Application::isMobilePlatform() { return A().platform == RuntimePlatform::Android || A().platform == RuntimePlatform::IPhonePlayer; }

SystemLanguage Application::systemLanguage() {
    if (!A().languageSet) {
        // The order follows POSIX: LC_ALL overrides LC_MESSAGES, which overrides LANG. No locale
        // at all, "C" and "POSIX" count as English.
        std::string loc = Env("LC_ALL");
        if (loc.empty()) loc = Env("LC_MESSAGES");
        if (loc.empty()) loc = Env("LANG");
        A().language = loc.empty() || loc == "C" || loc == "POSIX" ? SystemLanguage::English : LanguageFromLocale(loc);
        A().languageSet = true;
    }
    return A().language;
}
void Application::SetSystemLanguage(SystemLanguage l) {
    A().language = l;
    // Keeps the first read from replacing this choice with the environment's.
    A().languageSet = true;
}

// Prefers XDG_DATA_HOME, then HOME. With HOME "/home/me" the result is
// "/home/me/.local/share/harrowdale"; with neither set it lies under the working folder. The
// reference is to the stored string, so a later SetPersistentDataPath changes what it shows.
const std::string& Application::persistentDataPath() {
    if (A().dataPath.empty()) {
        std::string xdg = Env("XDG_DATA_HOME");
        if (xdg.empty()) {
            std::string home = Env("HOME");
            xdg = (home.empty() ? std::string(".") : home) + "/.local/share";
        }
        A().dataPath = xdg + "/harrowdale";
    }
    return A().dataPath;
}
// Trailing slashes are cut, so "saves//" becomes "saves"; a lone "/" stays.
void Application::SetPersistentDataPath(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    A().dataPath = std::move(path);
}

const std::string& Application::contentPath() {
    // The environment variable wins over the folder fixed at build time, provided it is set before
    // the first read.
    if (A().contentPath.empty()) A().contentPath = EnvOr("VESSA_ASSET_DIR", HARROWDALE_ASSET_DIR);
    return A().contentPath;
}
void Application::SetContentPath(std::string path) { A().contentPath = std::move(path); }

const std::string& Application::generatedPath() {
    if (A().generatedPath.empty()) A().generatedPath = EnvOr("VESSA_GENERATED_DIR", HARROWDALE_GENERATED_DIR);
    return A().generatedPath;
}
void Application::SetGeneratedPath(std::string path) { A().generatedPath = std::move(path); }

int Application::targetFrameRate() { return A().targetFrameRate; }
void Application::SetTargetFrameRate(int fps) { A().targetFrameRate = fps; }
NetworkReachability Application::internetReachability() { return A().reachability; }
void Application::SetInternetReachability(NetworkReachability r) { A().reachability = r; }
std::string Application::deviceUniqueIdentifier() {
    // Each installation reports this same id until another is set.
    if (A().deviceId.empty()) A().deviceId = "desktop-player";
    return A().deviceId;
}
void Application::SetDeviceUniqueIdentifier(std::string id) { A().deviceId = std::move(id); }
bool Application::isFocused() { return A().focused; }
const std::string& Application::version() {
    static const std::string v = "1.0.0";
    return v;
}
// Nothing stops here; the flag stays up until ClearQuit.
void Application::Quit() { A().quit = true; }
bool Application::quitRequested() { return A().quit; }
void Application::ClearQuit() { A().quit = false; }
void Application::SetFocus(bool focused) {
    if (A().focused == focused) return;
    // Stored before the broadcast, so a listener that asks isFocused gets the new state. A
    // repeated value has already returned above and is not broadcast.
    A().focused = focused;
    Engine::BroadcastFocus(focused);
}
bool Application::headless() { return A().headless; }
void Application::SetHeadless(bool on) { A().headless = on; }

}  // namespace vessa
