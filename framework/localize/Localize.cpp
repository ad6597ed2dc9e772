/*
 * Serves texts by key for one active language, all loaded from a single JSON resource on first
 * use. The static Localize calls go through LocalizeInPlaying::Instance, which creates the
 * persistent holder and has LocalizeImpl parse the resource and choose a language. A lookup passes
 * from the raw texts through a cache of unescaped texts and, for formatting, a cache of split
 * fragments, both filled on demand. Loading a language empties these maps, so a text reference
 * returned by Get lasts only until the next load.
 */
#include "framework/localize/Localize.h"

#include <charconv>

#include "engine/assets/Assets.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Figment.h"
#include "engine/storage/Storage.h"
#include "framework/common/Errors.h"

VESSA_FIELDS(BrindleLocalize::LocalizeAllInOne, (Keys, DataDictionary))

namespace BrindleLocalize {

namespace {
// Get hands this out by reference for a key without a text, so it has to outlive the call.
const std::string kUnknown = "#unknown#";
const char* kResource = "BrindleLocalize_AllInOne";
vessa::Ref<LocalizeInPlaying> g_instance;
// The variable exists so that AddHook runs during static initialization; after a Reset the next
// Instance call creates a new holder.
[[maybe_unused]] const int g_resetHook = vessa::Engine::AddHook(vessa::Hook::Reset, [] { g_instance.Reset(); });

std::string Shortest(double v) {
    char buf[64];
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, p) : std::to_string(v);
}

// Steps past each replacement, so inserted text is not searched again. The pattern must not be
// empty: it would match at every position and the loop would not end.
void ReplaceAll(std::string& s, std::string_view from, std::string_view to) {
    for (size_t pos = 0; (pos = s.find(from, pos)) != std::string::npos; pos += to.size()) s.replace(pos, from.size(), to);
}

LocalizeImpl& Impl() { return *LocalizeInPlaying::Instance().Impl; }
}  // namespace

// Widening 0.1f directly would print 0.10000000149011612, hence the detour through ShortestFloat.
FormatArg::FormatArg(float v) : text(Shortest(static_cast<double>(vessa::json::ShortestFloat(v)))) {}
FormatArg::FormatArg(double v) : text(Shortest(v)) {}

// ---- LocalizeImpl --------------------------------------------------------------------------

void LocalizeImpl::Initialize() {
    auto* text = vessa::Resources::Load<vessa::TextAsset>(kResource);
    if (!text) throw std::runtime_error("未找到 BrindleLocalize_AllInOne.json 请执行'Brindle/Localize/一键导出localize'");
    LocalizeAllInOne loaded;
    // Parsing goes into a local first, so an exception here leaves AllInOne as it was.
    vessa::json::FromJsonOverwrite(text->text, loaded);
    AllInOne = std::move(loaded);
    if (AllInOne.DataDictionary.empty()) throw std::runtime_error("Localize 初始化失败，至少需要有一种语言类型");
    const std::string first = AllInOne.DataDictionary.begin()->first;
    std::string chosen = vessa::PlayerPrefs::GetString(PLAYER_PREF_BRINDLE_LOCALIZE_LANGUAGE_NAME_KEY, "");
    if (chosen.empty()) {
        vessa::Debug::Log("语言未进行设置,使用第一顺位语言:" + first);
        chosen = first;
    }
    // A saved language that the resource no longer has is replaced for this run only; the stored
    // preference is not rewritten here.
    if (!AllInOne.DataDictionary.Contains(chosen)) {
        vessa::Debug::Log("当前语言：" + chosen + " 无效,改为第一顺位语言:" + first);
        chosen = first;
    }
    LoadLanguage(chosen);
}

// Pairs Keys[i] with the language's text i. The caches must be emptied too, or they would keep
// answering in the previous language.
void LocalizeImpl::LoadLanguage(const std::string& language) {
    LanguageName = language;
    InitialDataMap.clear();
    FinalDataMap.clear();
    FormatFragmentMap.clear();
    const auto* texts = AllInOne.DataDictionary.Find(language);
    const size_t count = AllInOne.Keys.size();
    // Surplus texts are tolerated and ignored; too few would make the loop below read past the
    // end.
    if (!texts || texts->size() < count)
        throw Brindle::ArgumentOutOfRangeException("index");  // the language lacks texts for some keys
    InitialDataMap.reserve(count);
    for (size_t i = 0; i < count; ++i)
        if (!InitialDataMap.emplace(AllInOne.Keys[i], (*texts)[i]).second)
            throw Brindle::DuplicateKeyException(AllInOne.Keys[i]);
}

void LocalizeImpl::Switch(const std::string& language, bool force) {
    if (!AllInOne.DataDictionary.Contains(language)) throw std::invalid_argument("找不到匹配语言：" + language);
    // Saved before the early return, so picking the language that is already active as a fallback
    // still records it as the player's choice.
    vessa::PlayerPrefs::SetString(PLAYER_PREF_BRINDLE_LOCALIZE_LANGUAGE_NAME_KEY, language);
    vessa::PlayerPrefs::Save();
    if (language == LanguageName && !force) return;
    LoadLanguage(language);
    // Raised after loading, so listeners that call Get already receive the new texts.
    Localize::OnLanguageChanged.Invoke();
}

// Misses are cached as an empty optional, so an unknown key is searched in the raw texts once per
// loaded language.
const std::optional<std::string>& LocalizeImpl::Final(const std::string& key) {
    auto it = FinalDataMap.find(key);
    if (it != FinalDataMap.end()) return it->second;
    std::optional<std::string> text;
    if (auto raw = InitialDataMap.find(key); raw != InitialDataMap.end()) {
        std::string s = raw->second;
        // The longer escape goes first; replacing \n first would break up \r\n and leave a literal
        // \r in the text.
        ReplaceAll(s, "\\r\\n", "\r\n");
        ReplaceAll(s, "\\n", "\n");
        text = std::move(s);
    }
    return FinalDataMap.emplace(key, std::move(text)).first->second;
}

const std::string& LocalizeImpl::Get(const std::string& key) {
    const auto& text = Final(key);
    return text ? *text : kUnknown;
}

// Splits the text at each %s once and reuses the pieces: "HP %s/%s" becomes "HP ", "/" and "", so
// n placeholders give n + 1 fragments. Arguments are joined in afterwards, so a %s inside an
// argument stays literal.
std::string LocalizeImpl::GetFormat(const std::string& key, const std::vector<FormatArg>& args) {
    auto it = FormatFragmentMap.find(key);
    if (it == FormatFragmentMap.end()) {
        std::optional<std::vector<std::string>> fragments;
        if (const auto& text = Final(key)) {
            fragments.emplace();
            size_t start = 0;
            for (size_t pos; (pos = text->find("%s", start)) != std::string::npos; start = pos + 2)
                fragments->push_back(text->substr(start, pos - start));
            fragments->push_back(text->substr(start));
        }
        it = FormatFragmentMap.emplace(key, std::move(fragments)).first;
    }
    if (!it->second) return kUnknown;
    const auto& fragments = *it->second;
    _stringBuilder.clear();
    for (size_t i = 0; i < fragments.size(); ++i) {
        _stringBuilder += fragments[i];
        // No placeholder follows the last fragment, so surplus arguments are dropped; a missing or
        // null argument leaves its place empty.
        if (i < args.size() && i + 1 < fragments.size() && args[i].text) _stringBuilder += *args[i].text;
    }
    return _stringBuilder;
}

// ---- LocalizeInPlaying ---------------------------------------------------------------------

LocalizeInPlaying& LocalizeInPlaying::Instance() {
    // A holder that is being destroyed counts as absent, so a call during its teardown creates a
    // new one.
    if (LocalizeInPlaying* live = g_instance.get(); live && !live->IsDestroying()) return *live;
    vessa::Figment* host = vessa::Figment::Create("Localize");
    auto& holder = host->AddComponent<LocalizeInPlaying>();
    g_instance = vessa::Ref<LocalizeInPlaying>(&holder);
    vessa::Object::DontDestroyOnLoad(host);
    holder.Impl = std::make_unique<LocalizeImpl>();
    holder.Impl->Initialize();  // a failure reaches the first caller; the holder stays without texts
    return holder;
}

bool LocalizeInPlaying::HasInstance() {
    LocalizeInPlaying* live = g_instance.get();
    return live && !live->IsDestroying();
}

void LocalizeInPlaying::SetNull() { g_instance.Reset(); }

void LocalizeInPlaying::OnDestroy() {
    // An old holder may be destroyed after its successor was registered; the comparison keeps it
    // from clearing the new reference.
    if (g_instance.get() == this) g_instance.Reset();
}

// ---- Localize ------------------------------------------------------------------------------

void Localize::Build() { LocalizeInPlaying::Instance(); }

// Acts only while no language is saved, and Switch saves one, so later calls do nothing. The name
// func returns must exist in the resource, or Switch throws. Forcing raises the event even when
// that language is already loaded.
void Localize::FollowSystem(const ParserSystemLanguageToLanguageNameFunc& func) {
    LocalizeImpl& impl = Impl();
    if (!vessa::PlayerPrefs::GetString(LocalizeImpl::PLAYER_PREF_BRINDLE_LOCALIZE_LANGUAGE_NAME_KEY, "").empty()) return;
    impl.Switch(func(vessa::Application::systemLanguage()), true);
}

const std::string& Localize::LanguageName() { return Impl().LanguageName; }
const std::string& Localize::Get(const std::string& key) { return Impl().Get(key); }
std::string Localize::GetFormat(const std::string& key, const std::vector<FormatArg>& args) {
    return Impl().GetFormat(key, args);
}
void Localize::ChangeLanguage(const std::string& language) { Impl().Switch(language, false); }

}  // namespace BrindleLocalize
