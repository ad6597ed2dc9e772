/*
 * Forwards method calls to the Java object found in the player class's static "currentActivity".
 * In the first class each overload logs before it calls, so a call that throws is still named in
 * the log. The second class makes the same lookup only when it is enabled.
 */
#include "sdk/core/AndroidVessaPlayerInstance.h"

#include "engine/core/Debug.h"
#include "sdk/core/OstraSdk.h"

namespace Ostra {

// Members are initialised in declaration order, so AndroidJavaClass must stay declared before
// AndroidJavaObject, whose initialiser dereferences it. The activity is read just this once; if
// the host later switches to another activity, this instance keeps calling the old one.
AndroidVessaPlayerInstance::AndroidVessaPlayerInstance()
    : AndroidJavaClass(std::make_shared<vessa::AndroidJavaClass>(ANDROID_JAVE_CLASS_NAME)),
      AndroidJavaObject(AndroidJavaClass->GetStaticObject("currentActivity")) {}

void AndroidVessaPlayerInstance::DebugLog(const std::string& log) { OstraSdk::Log("[AndroidVessaPlayerInstance] " + log); }

void AndroidVessaPlayerInstance::Call(const std::string& methodName) {
    DebugLog("Call methodName:" + methodName);
    AndroidJavaObject.Call(methodName);
}
// Only the method name is logged for a single argument, while the overloads with two and three
// arguments also write the values out in full.
void AndroidVessaPlayerInstance::Call(const std::string& methodName, const std::string& param) {
    DebugLog("Call methodName:" + methodName);
    AndroidJavaObject.Call(methodName, param);
}
void AndroidVessaPlayerInstance::Call(const std::string& methodName, const std::string& param1, const std::string& param2) {
    DebugLog(Format("Call methodName:{0} param1:{1} param2:{2}", {methodName, param1, param2}));
    AndroidJavaObject.Call(methodName, param1, param2);
}
void AndroidVessaPlayerInstance::Call(const std::string& methodName, const std::string& param1, const std::string& param2,
                                      const std::string& param3) {
    DebugLog(Format("Call methodName:{0} param1:{1} param2:{2} param3：{3}", {methodName, param1, param2, param3}));
    AndroidJavaObject.Call(methodName, param1, param2, param3);
}
// Static methods are also reached through the activity object, not through the AndroidJavaClass
// member. Logging follows the same pattern as in Call.
void AndroidVessaPlayerInstance::CallStatic(const std::string& methodName) {
    DebugLog("CallStatic methodName:" + methodName);
    AndroidJavaObject.CallStatic(methodName);
}
void AndroidVessaPlayerInstance::CallStatic(const std::string& methodName, const std::string& param) {
    DebugLog("CallStatic methodName:" + methodName);
    AndroidJavaObject.CallStatic(methodName, param);
}
void AndroidVessaPlayerInstance::CallStatic(const std::string& methodName, const std::string& param1,
                                            const std::string& param2) {
    DebugLog(Format("CallStatic methodName:{0} param1:{1} param2:{2}", {methodName, param1, param2}));
    AndroidJavaObject.CallStatic(methodName, param1, param2);
}
void AndroidVessaPlayerInstance::CallStatic(const std::string& methodName, const std::string& param1,
                                            const std::string& param2, const std::string& param3) {
    DebugLog(Format("CallStatic methodName:{0} param1:{1} param2:{2} param3：{3}", {methodName, param1, param2, param3}));
    AndroidJavaObject.CallStatic(methodName, param1, param2, param3);
}

AndroidSdk::AndroidSdk(bool isEnable) : IsEnable(isEnable) {
    // A disabled instance makes no host lookup and keeps a null AndroidJavaClass, so it can be
    // created where the player class does not exist.
    if (!isEnable) return;
    AndroidJavaClass = std::make_shared<vessa::AndroidJavaClass>(ANDROID_JAVE_CLASS_NAME);
    AndroidJavaObject = AndroidJavaClass->GetStaticObject("currentActivity");
    OstraSdk::Log("AndroidSdk instance 创建成功");
}
// Writes straight to the engine log with its own prefix, and does so even when the instance is
// disabled.
void AndroidSdk::DebugLog(const std::string& log) { vessa::Debug::Log("@@##ostrasdk:" + log); }

}  // namespace Ostra
