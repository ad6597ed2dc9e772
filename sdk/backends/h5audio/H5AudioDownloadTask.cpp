/*
 * Raises a download's outcome to its subscribers, and joins several downloads into one result:
 * success after the last URL, or failure at the first error.
 */
#include "sdk/backends/h5audio/H5AudioDownloadTask.h"

namespace Ostra {

void H5AudioDownloadTask::InvokeComplete(bool success, const std::string& error) {
    if (success) OnSuccessEvent.Raise();
    else OnFailEvent.Raise(error);
    OnSuccessEvent.Clear();
    OnFailEvent.Clear();
}

void H5AudioPreDownloadInstance::OnDownloadTaskSuccess(const std::string& url) {
    _downloading.erase(url);
    if (!_downloading.empty()) return;
    auto success = std::move(_success);
    Complete();
    if (success) success();
}

void H5AudioPreDownloadInstance::OnDownloadTaskFail(const std::string&, const std::string& error) {
    _downloading.clear();
    // Both callbacks are emptied before this one runs, so later reports for the same batch call
    // nothing.
    auto fail = std::move(_fail);
    Complete();
    if (fail) fail(error);
}

void H5AudioPreDownloadInstance::Complete() {
    _success = nullptr;
    _fail = nullptr;
}

}  // namespace Ostra
