#include "sdk/backends/h5audio/VivoH5Audio.h"

#include "engine/core/ComponentRegistration.h"
#include "engine/core/Debug.h"
#include "engine/host/Host.h"
#include "sdk/backends/h5audio/H5AudioResultHandlers.h"
#include "sdk/backends/h5audio/H5AudioStrings.h"
#include "sdk/core/SdkJson.h"

namespace Ostra {

void VivoH5Audio::GetCacheSizeAsync(Fn<int64_t> callback) {
    auto handler = CallBackHandler::Create<GetCacheSizeResultHandler>(std::move(callback));
    vessa::json::Value j = vessa::json::Value::object();
    j[H5AudioStrings::call_back_id] = handler->GetCallBackID();
    Send(H5AudioStrings::GET_CACHE_SIZE, j);
}

void VivoH5Audio::OnGetCacheSizeCallBack(const std::string& json) {
    try {
        auto obj = ZJsonObject::FromJson(json);
        const SdkValue* id = obj.Find(H5AudioStrings::call_back_id);
        const SdkValue* size = obj.Find(H5AudioStrings::size);
        if (!id || !size) throw ConversionError("Object reference not set to an instance of an object");
        int64_t callbackId = Extension::ToZLong(*id);
        CallBackHandler::Run(callbackId, GetCacheSizeResultHandler::ResultData{Extension::ToZLong(*size)});
    } catch (const std::exception& e) {
        vessa::Debug::LogException(e);
    }
}

}  // namespace Ostra

namespace {
[[maybe_unused]] const bool kReplies = [] {
    vessa::HostMessages::Register<Ostra::VivoH5Audio>("OnPreDownloadAudioFilesCallBack",
                                                      &Ostra::VivoH5Audio::OnPreDownloadAudioFilesCallBack);
    vessa::HostMessages::Register<Ostra::VivoH5Audio>("OnGetCacheSizeCallBack", &Ostra::VivoH5Audio::OnGetCacheSizeCallBack);
    return true;
}();
}  // namespace

VESSA_COMPONENT(Ostra::VivoH5Audio, "Ostra.VivoH5Audio")
