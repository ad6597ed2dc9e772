/*
 * Two wrappers around one cached activity object. The first does its lookup on construction and
 * takes string arguments only; the second takes arguments of any type, and its lookup and calls
 * depend on a flag. The templates sit in the header because callers instantiate them with their
 * own result types.
 */
#pragma once
// Calls methods of the current Android activity with up to three arguments and typed results;
// each call is logged first. Host errors reach the caller as vessa::HostException.
#include <string>

#include "engine/host/Host.h"

namespace Ostra {

class AndroidVessaPlayerInstance {
public:
    static constexpr const char* ANDROID_JAVE_CLASS_NAME = vessa::kHostPlayerClass;
    // Shares its name with the vessa type, so inside the class the type has to be written with its
    // namespace. Keep it above AndroidJavaObject, which is initialised from it.
    std::shared_ptr<vessa::AndroidJavaClass> AndroidJavaClass;
    vessa::AndroidJavaObject AndroidJavaObject;

    // Looks the player class up and reads its "currentActivity" once.
    AndroidVessaPlayerInstance();

    void Call(const std::string& methodName);
    void Call(const std::string& methodName, const std::string& param);
    void Call(const std::string& methodName, const std::string& param1, const std::string& param2);
    void Call(const std::string& methodName, const std::string& param1, const std::string& param2, const std::string& param3);
    void CallStatic(const std::string& methodName);
    void CallStatic(const std::string& methodName, const std::string& param);
    void CallStatic(const std::string& methodName, const std::string& param1, const std::string& param2);
    void CallStatic(const std::string& methodName, const std::string& param1, const std::string& param2,
                    const std::string& param3);
    // T appears only in the result, so it cannot be deduced and must be named, as in
    // CallReturn<int>("getCount").
    template <class T> T CallReturn(const std::string& methodName) {
        DebugLog("CallReturn methodName:" + methodName);
        return AndroidJavaObject.CallReturn<T>(methodName);
    }
    // Unlike Call with one argument, this also logs the argument's value.
    template <class T> T CallReturn(const std::string& methodName, const std::string& param1) {
        DebugLog("CallReturn methodName:" + methodName + " param1:" + param1);
        return AndroidJavaObject.CallReturn<T>(methodName, param1);
    }
    template <class T> T CallReturn(const std::string& methodName, const std::string& param1, const std::string& param2) {
        DebugLog("CallReturn methodName:" + methodName + " param1:" + param1 + "  param2:" + param2);
        return AndroidJavaObject.CallReturn<T>(methodName, param1, param2);
    }
    void DebugLog(const std::string& log);
};

// The older variant behind an on/off switch; writes no per-call line.
class AndroidSdk {
public:
    static constexpr const char* ANDROID_JAVE_CLASS_NAME = vessa::kHostPlayerClass;
    // Null while the instance is disabled.
    std::shared_ptr<vessa::AndroidJavaClass> AndroidJavaClass;
    vessa::AndroidJavaObject AndroidJavaObject;
    // Decides on each call whether anything is forwarded. Switching it to true on an instance
    // built disabled does not perform the lookup, so AndroidJavaObject would still be the default
    // one; construct with true instead.
    bool IsEnable = false;

    // Leaves the instance disabled, the same state as passing false.
    AndroidSdk() = default;
    explicit AndroidSdk(bool isEnable);

    // When disabled, the call is dropped without a log line or an error. Otherwise the arguments
    // keep their own types: Call("setMode", 2, true) passes an int and a bool.
    template <class... A> void Call(const std::string& methodName, A&&... args) {
        if (IsEnable) AndroidJavaObject.Call(methodName, std::forward<A>(args)...);
    }
    template <class... A> void CallStatic(const std::string& methodName, A&&... args) {
        if (IsEnable) AndroidJavaObject.CallStatic(methodName, std::forward<A>(args)...);
    }
    template <class T, class... A> T CallReturn(const std::string& methodName, A&&... args) {
        // Gives 0, false or an empty string when disabled, which a caller cannot tell from a real
        // result of that value. T must therefore be default constructible.
        if (!IsEnable) return T{};
        return AndroidJavaObject.CallReturn<T>(methodName, std::forward<A>(args)...);
    }
    void DebugLog(const std::string& log);
};

}  // namespace Ostra
