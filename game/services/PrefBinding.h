/*
 * Gives typed access to vessa::PlayerPrefs through enumeration members instead of raw strings. The
 * static calls go to one lazily created instance per concrete class, which builds the key name and
 * passes it to that class's HowToGet or HowToSet, where the store's typed call is made. Writes
 * reach PlayerPrefs at once, but Save is called only when the caller asks for it. Defaults live in
 * a separate in-memory map, read through GetDefault.
 */
#pragma once
// Typed player preferences keyed by enumeration members: "#key_" + value type name + "_" + "_" +
// member name.
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "engine/reflect/Reflect.h"
#include "engine/storage/Storage.h"

namespace Brindle {

// Has no general body, so a new value type needs its own specialization. The returned text becomes
// part of the stored key, and changing it would cut existing players off from their saved values.
template <class V> constexpr const char* PrefTypeName();
template <> constexpr const char* PrefTypeName<int32_t>() { return "Int32"; }
template <> constexpr const char* PrefTypeName<float>() { return "Single"; }
template <> constexpr const char* PrefTypeName<std::string>() { return "String"; }
template <> constexpr const char* PrefTypeName<bool>() { return "Boolean"; }

// B is the concrete class itself, which lets the base create and return it; K must have reflected
// names, because the key is built from them.
template <class K, class V, class B> class PrefBinding {
public:
    std::map<K, V> OverrideValuesDictionary;

    PrefBinding() = default;
    virtual ~PrefBinding() = default;

    static B& Instance() {
        if (B* b = Stored().get()) return *b;
        std::lock_guard lock(Lock());
        if (!Stored()) {
            Stored() = std::make_unique<B>();
            // Called after construction rather than from the base constructor, where a virtual
            // call would not reach B's override.
            Stored()->AddDefaultValues();
        }
        return *Stored();
    }

    static V Get(K key) { return Instance()._Get(key); }
    static void Set(K key, const V& value, bool save) {
        Instance()._Set(key, value);
        // Passing false lets several writes share one later Save.
        if (save) vessa::PlayerPrefs::Save();
    }
    // Tells a missing key from a stored zero, which Get cannot do because the classes below fall
    // back to 0, an empty string or false.
    static bool Has(K key) { return vessa::PlayerPrefs::HasKey(Instance().GetKeyName(key)); }
    static void Delete(K key, bool save) {
        vessa::PlayerPrefs::DeleteKey(Instance().GetKeyName(key));
        if (save) vessa::PlayerPrefs::Save();
    }
    static V GetDefault(K key) { return Instance().GetDefaultValue(key); }

    virtual V DefaultValue() { return V{}; }
    virtual V HowToGet(const std::string& keyName) = 0;
    virtual void HowToSet(const std::string& keyName, const V& value) = 0;
    virtual const std::string& Prefix() {
        // Built on first use and then kept, as the value type never changes for an instance.
        if (_prefix.empty()) _prefix = std::string("#key_") + PrefTypeName<V>() + "_";
        return _prefix;
    }
    virtual void AddDefault(K enumValue, const V& value) { OverrideValuesDictionary[enumValue] = value; }
    virtual void AddDefaultValues() {}

    // For IntPrefKey::max_level this yields "#key_Int32__max_level": the prefix already ends in
    // one underscore and a second is added.
    std::string GetKeyName(K key) { return Prefix() + "_" + vessa::reflect::EnumName(key); }
    // Answers from the registered overrides, else from DefaultValue(), without looking at what is
    // stored.
    V GetDefaultValue(K key) {
        auto it = OverrideValuesDictionary.find(key);
        return it == OverrideValuesDictionary.end() ? DefaultValue() : it->second;
    }
    V _Get(K key) { return HowToGet(GetKeyName(key)); }
    void _Set(K key, const V& value) { HowToSet(GetKeyName(key), value); }

private:
    std::string _prefix;
    static std::unique_ptr<B>& Stored() {
        static std::unique_ptr<B> instance;
        return instance;
    }
    static std::mutex& Lock() {
        static std::mutex lock;
        return lock;
    }
};

}  // namespace Brindle

// The member names, not their numbers, go into the stored keys. Renaming a member here and in its
// VESSA_ENUM list orphans the value saved under the old name.
enum class IntPrefKey : int32_t {
    PopUpReview = 0, NewMotorDeliveryAskPopUpCount = 1, max_level = 2, user_lifenum = 3, fire_base_version = 4,
    usercoin_num_level = 5, sum_coin_from_level = 6, sum_coin_from_ad = 7, inters_pop_up_times = 8
};
enum class FloatPrefKey : int32_t { DynamicObstacleCountWeight = 0, DynamicObstacleDoubleSideWeight = 1 };
enum class StringPrefKey : int32_t {
    test_sdk_user_id = 0, main_playing_music_id = 1, firebaseData = 2, last_login_day = 3, is_shake = 4
};
enum class BoolPrefKey : int32_t {};

VESSA_ENUM(IntPrefKey, "IntPrefKey",
           (PopUpReview, NewMotorDeliveryAskPopUpCount, max_level, user_lifenum, fire_base_version, usercoin_num_level,
            sum_coin_from_level, sum_coin_from_ad, inters_pop_up_times))
VESSA_ENUM(FloatPrefKey, "FloatPrefKey", (DynamicObstacleCountWeight, DynamicObstacleDoubleSideWeight))
VESSA_ENUM(StringPrefKey, "StringPrefKey", (test_sdk_user_id, main_playing_music_id, firebaseData, last_login_day, is_shake))
template <> struct vessa::reflect::EnumNames<BoolPrefKey> {
    // Written by hand with an empty list because BoolPrefKey has no members; it supplies the
    // reflection data that key names are built from.
    static constexpr bool described = true;
    static const ::vessa::reflect::EnumTable& table() {
        static const ::vessa::reflect::EnumTable t = ::vessa::reflect::MakeEnumTable("BoolPrefKey", {});
        return t;
    }
};

class IntPlayerPref : public Brindle::PrefBinding<IntPrefKey, int32_t, IntPlayerPref> {
public:
    int32_t HowToGet(const std::string& keyName) override { return vessa::PlayerPrefs::GetInt(keyName, 0); }
    void HowToSet(const std::string& keyName, const int32_t& value) override { vessa::PlayerPrefs::SetInt(keyName, value); }
    // Adds `modify` to the stored value, saves at once and returns the new value.
    static int32_t Modify(IntPrefKey key, int32_t modify) {
        // A missing key reads as 0, so the first call with 1 stores 1; a stored 3 with -1 becomes
        // 2.
        const int32_t value = Get(key) + modify;
        Set(key, value, true);
        return value;
    }
};

class FloatPlayerPref : public Brindle::PrefBinding<FloatPrefKey, float, FloatPlayerPref> {
public:
    float HowToGet(const std::string& keyName) override { return vessa::PlayerPrefs::GetFloat(keyName, 0.f); }
    void HowToSet(const std::string& keyName, const float& value) override { vessa::PlayerPrefs::SetFloat(keyName, value); }
};

class StringPlayerPref : public Brindle::PrefBinding<StringPrefKey, std::string, StringPlayerPref> {
public:
    std::string HowToGet(const std::string& keyName) override { return vessa::PlayerPrefs::GetString(keyName, ""); }
    void HowToSet(const std::string& keyName, const std::string& value) override {
        vessa::PlayerPrefs::SetString(keyName, value);
    }
};

class BoolPlayerPref : public Brindle::PrefBinding<BoolPrefKey, bool, BoolPlayerPref> {
public:
    // Booleans are kept as integers, and exactly 1 means true: a missing key or any other number
    // reads as false.
    bool HowToGet(const std::string& keyName) override { return vessa::PlayerPrefs::GetInt(keyName, 0) == 1; }
    void HowToSet(const std::string& keyName, const bool& value) override {
        vessa::PlayerPrefs::SetInt(keyName, value ? 1 : 0);
    }
};
