/*
 * Packs audio operations into JSON text, sends them through _vessaToJs and receives the page's
 * pre-download reply. The two halves of a pre-download meet through the handler's id: it goes out
 * in the message, comes back in the reply and selects the handler to run. Create stores the bridge
 * before it calls Init, and the methods here rely on that without testing the pointer.
 */
#include "sdk/backends/h5audio/H5AudioScriptBridge.h"

#include "engine/core/Debug.h"
#include "sdk/backends/h5audio/H5AudioResultHandlers.h"
#include "sdk/backends/h5audio/H5AudioStrings.h"
#include "sdk/core/SdkJson.h"

namespace Ostra {

using Json = vessa::json::Value;

// INIT carries an empty string, not an empty JSON object.
void H5AudioScriptBridge::Init() { _vessaToJs->JS_CallMethod(H5AudioStrings::INIT, ""); }

void H5AudioScriptBridge::Send(const std::string& command, const Json& json) {
    _vessaToJs->JS_CallMethod(command, json.dump());
}

void H5AudioScriptBridge::SendUrl(const std::string& command, const std::string& url) {
    Json j = Json::object();
    j[H5AudioStrings::url] = url;
    Send(command, j);
}

void H5AudioScriptBridge::PreDownloadAudioFiles(const UrlArray& urls, Action success, Fn<const std::string&> fail) {
    auto handler = CallBackHandler::Create<PreDownloadAudioFilesResultHandler>(std::move(success), std::move(fail));
    Json j = Json::object();
    // An absent list and an empty one look the same to the page: both arrive as [].
    j[H5AudioStrings::urls] = urls ? Json(*urls) : Json::array();
    j[H5AudioStrings::call_back_id] = handler->GetCallBackID();
    Send(H5AudioStrings::PRE_DOWNLOAD_AUDIO_FILES, j);
}

void H5AudioScriptBridge::PrepareAudioInstance(const std::vector<H5AudioPrepareData>& arr) {
    Json options = Json::array();
    // The key "isLong" has no constant in H5AudioStrings, so the page must match this literal. One
    // long clip gives [{"url":"a.mp3","isLong":true}].
    for (auto& d : arr) options.push_back(Json{{"url", d.url}, {"isLong", d.isLong}});
    Json j = Json::object();
    j[H5AudioStrings::options] = std::move(options);
    Send(H5AudioStrings::PREPARE_AUDIO_INSTANCE, j);
}

void H5AudioScriptBridge::ClearCacheAudioFiles(const UrlArray& ignores) {
    Json j = Json::object();
    j[H5AudioStrings::ignores] = ignores ? Json(*ignores) : Json::array();
    Send(H5AudioStrings::CLEAR_CACHE_AUDIO, j);
}

void H5AudioScriptBridge::SetVolume(const std::string& url, float volume) {
    Json j = Json::object();
    j[H5AudioStrings::url] = url;
    // Widening is exact, so 0.5f stays 0.5 while 0.1f goes out as roughly 0.100000001.
    j[H5AudioStrings::volume] = double(volume);
    Send(H5AudioStrings::SET_VOLUME, j);
}

void H5AudioScriptBridge::SetLoop(const std::string& url, bool loop) {
    Json j = Json::object();
    j[H5AudioStrings::url] = url;
    j[H5AudioStrings::loop] = loop;
    Send(H5AudioStrings::SET_LOOP, j);
}

void H5AudioScriptBridge::Seek(const std::string& url, float position) {
    Json j = Json::object();
    j[H5AudioStrings::url] = url;
    j[H5AudioStrings::position] = double(position);
    Send(H5AudioStrings::SEEK, j);
}

void H5AudioScriptBridge::StopBgm() { _vessaToJs->JS_CallMethod(H5AudioStrings::STOP_BGM, ""); }

void H5AudioScriptBridge::OnPreDownloadAudioFilesCallBack(const std::string& json) {
    try {
        auto obj = ZJsonObject::FromJson(json);
        const SdkValue* id = obj.Find(H5AudioStrings::call_back_id);
        const SdkValue* ok = obj.Find(H5AudioStrings::success);
        // Both keys are required: the id finds the handler and the flag picks its callback. A
        // missing one ends in the catch below.
        if (!id || !ok) throw ConversionError("Object reference not set to an instance of an object");
        int64_t callbackId = Extension::ToZLong(*id);
        bool success = Extension::ToZBool(*ok);
        // The error text is passed on success too; the handler ignores it then.
        CallBackHandler::Run(callbackId, PreDownloadAudioFilesResultHandler::ResultData{success, PRE_DOWNLOAD_ERROR});
    } catch (const std::exception& e) {
        vessa::Debug::LogException(e);  // a malformed reply calls no callback
    }
}

}  // namespace Ostra
