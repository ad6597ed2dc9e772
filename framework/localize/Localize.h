#pragma once
// Localized texts: one resource with every key and, per language, one text per key. The service
// picks the saved language (else the resource's first), answers texts by key, fills "%s"
// placeholders by position, switches languages, saves the choice and announces each switch.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/json/Json.h"
#include "framework/common/Delegate.h"

namespace BrindleLocalize {

struct LocalizeAllInOne {
    std::vector<std::string> Keys;
    vessa::json::OrderedMap<std::string, std::vector<std::string>> DataDictionary;
};

using ParserSystemLanguageToLanguageNameFunc = std::function<std::string(vessa::SystemLanguage)>;

// One argument of GetFormat, in its default text form; none adds nothing.
struct FormatArg {
    std::optional<std::string> text;
    FormatArg(std::nullptr_t) {}
    FormatArg(const char* s) : text(s ? std::optional<std::string>(s) : std::nullopt) {}
    FormatArg(std::string s) : text(std::move(s)) {}
    FormatArg(int v) : text(std::to_string(v)) {}
    FormatArg(long v) : text(std::to_string(v)) {}
    FormatArg(long long v) : text(std::to_string(v)) {}
    FormatArg(unsigned v) : text(std::to_string(v)) {}
    FormatArg(float v);
    FormatArg(double v);
    FormatArg(bool v) : text(v ? "True" : "False") {}
};

class LocalizeImpl {
public:
    static constexpr const char* PLAYER_PREF_BRINDLE_LOCALIZE_LANGUAGE_NAME_KEY =
        "PLAYER_PREF_BRINDLE_LOCALIZE_LANGUAGE_NAME_KEY";

    std::string LanguageName;
    std::unordered_map<std::string, std::string> InitialDataMap;
    std::unordered_map<std::string, std::optional<std::string>> FinalDataMap;
    std::unordered_map<std::string, std::optional<std::vector<std::string>>> FormatFragmentMap;
    LocalizeAllInOne AllInOne;

    // Loads the resource and picks the language; throws when the resource is missing or empty.
    void Initialize();
    void LoadLanguage(const std::string& language);
    void Switch(const std::string& language, bool force);
    const std::string& Get(const std::string& key);
    std::string GetFormat(const std::string& key, const std::vector<FormatArg>& args);

private:
    const std::optional<std::string>& Final(const std::string& key);
    std::string _stringBuilder;
};

// The holder on the persistent object "Localize".
class LocalizeInPlaying : public vessa::Behaviour {
public:
    std::unique_ptr<LocalizeImpl> Impl;
    static LocalizeInPlaying& Instance();
    static bool HasInstance();
    static void SetNull();
    void OnDestroy() override;
};

class Localize {
public:
    static inline Brindle::Event<> OnLanguageChanged;

    static void Build();
    static void FollowSystem(const ParserSystemLanguageToLanguageNameFunc& func);
    static const std::string& LanguageName();
    static const std::string& Get(const std::string& key);
    static std::string GetFormat(const std::string& key, const std::vector<FormatArg>& args);
    static void ChangeLanguage(const std::string& language);
};

}  // namespace BrindleLocalize
