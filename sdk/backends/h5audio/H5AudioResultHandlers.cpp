/*
 * Unpacks a type-erased page reply and passes its content to the callbacks stored in the handler.
 */
#include "sdk/backends/h5audio/H5AudioResultHandlers.h"

namespace Ostra {

void PreDownloadAudioFilesResultHandler::OnExecute(const std::any& data) {
    // Both callbacks leave the members before either runs, so a repeated or nested reply finds
    // nothing to call.
    auto success = std::move(_success);
    auto fail = std::move(_fail);
    _success = nullptr;
    _fail = nullptr;
    const auto* r = std::any_cast<ResultData>(&data);
    if (r && r->Success) {
        if (success) success();
    } else if (fail) {
        fail(r ? r->Error : std::string("unexpected reply"));
    }
}

void GetCacheSizeResultHandler::OnExecute(const std::any& data) {
    auto complete = std::move(Complete);
    Complete = nullptr;
    const auto* r = std::any_cast<ResultData>(&data);
    if (complete && r) complete(r->Size);
}

}  // namespace Ostra
