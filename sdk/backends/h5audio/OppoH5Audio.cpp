/*
 * Registers the component with the engine and, during static initialization, binds the page's
 * pre-download reply to the method that handles it.
 */
#include "sdk/backends/h5audio/OppoH5Audio.h"

#include "engine/core/ComponentRegistration.h"
#include "engine/host/Host.h"

namespace {
[[maybe_unused]] const bool kReplies = [] {
    vessa::HostMessages::Register<Ostra::OppoH5Audio>("OnPreDownloadAudioFilesCallBack",
                                                      &Ostra::OppoH5Audio::OnPreDownloadAudioFilesCallBack);
    return true;
}();
}  // namespace

VESSA_COMPONENT(Ostra::OppoH5Audio, "Ostra.OppoH5Audio")
