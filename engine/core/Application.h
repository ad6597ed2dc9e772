#pragma once
// What the program knows of where it runs: platform, language, data folder, focus, quitting.
#include <cstdint>
#include <string>

namespace vessa {

enum class RuntimePlatform {
    OSXEditor = 0, OSXPlayer = 1, WindowsPlayer = 2, WindowsEditor = 7, IPhonePlayer = 8, Android = 11,
    LinuxPlayer = 13, LinuxEditor = 16, WebGLPlayer = 17
};

enum class SystemLanguage {
    Afrikaans = 0, Arabic, Basque, Belarusian, Bulgarian, Catalan, Chinese, Czech, Danish, Dutch, English,
    Estonian, Faroese, Finnish, French, German, Greek, Hebrew, Hungarian, Icelandic, Indonesian, Italian,
    Japanese, Korean, Latvian, Lithuanian, Norwegian, Polish, Portuguese, Romanian, Russian, SerboCroatian,
    Slovak, Slovenian, Spanish, Swedish, Thai, Turkish, Ukrainian, Vietnamese, ChineseSimplified,
    ChineseTraditional, Unknown
};

enum class NetworkReachability { NotReachable = 0, ReachableViaCarrierDataNetwork = 1, ReachableViaLocalAreaNetwork = 2 };

class Application {
public:
    static RuntimePlatform platform();
    static void SetPlatform(RuntimePlatform p);  // tests and ports
    static bool isEditor();
    static bool isMobilePlatform();
    static SystemLanguage systemLanguage();
    static void SetSystemLanguage(SystemLanguage l);
    // The persistent data folder: --data-dir, else $XDG_DATA_HOME/harrowdale, else ~/.local/share/harrowdale.
    static const std::string& persistentDataPath();
    static void SetPersistentDataPath(std::string path);
    // Folder of the shipped content (assets/): $VESSA_ASSET_DIR or the build's source tree.
    static const std::string& contentPath();
    static void SetContentPath(std::string path);
    // Folder of the content the build makes from the shipped content (data tables, texts):
    // $VESSA_GENERATED_DIR or the build folder's. Catalog entries marked "generated" live there.
    static const std::string& generatedPath();
    static void SetGeneratedPath(std::string path);
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
    static NetworkReachability internetReachability();
    static void SetInternetReachability(NetworkReachability r);
    static std::string deviceUniqueIdentifier();
    static void SetDeviceUniqueIdentifier(std::string id);
    static bool isFocused();
    static bool isPlaying() { return true; }
    static const std::string& version();
    static void Quit();
    static bool quitRequested();
    static void ClearQuit();
    // Sends OnApplicationFocus to every active behaviour (the window and tests call this).
    static void SetFocus(bool focused);
    static bool headless();
    static void SetHeadless(bool on);
};

SystemLanguage LanguageFromLocale(const std::string& locale);

}  // namespace vessa
