#include "sdk/backends/h5audio/WechatH5Audio.h"

#include "engine/core/ComponentRegistration.h"
#include "engine/host/Host.h"

namespace {
[[maybe_unused]] const bool kReplies = [] {
    vessa::HostMessages::Register<Ostra::WechatH5Audio>("OnPreDownloadAudioFilesCallBack",
                                                      &Ostra::WechatH5Audio::OnPreDownloadAudioFilesCallBack);
    return true;
}();
}  // namespace

VESSA_COMPONENT(Ostra::WechatH5Audio, "Ostra.WechatH5Audio")
