/*
 * A handler keeps its caller's callbacks until OnExecute gets a std::any that holds its own nested
 * ResultData; a payload of another type fails the cast.
 */
#pragma once
// One-shot handlers of the page's replies to a pre-download and to a cache-size request.
#include <cstdint>
#include <string>

#include "sdk/core/CallBackHandler.h"

namespace Ostra {

class PreDownloadAudioFilesResultHandler : public CallBackHandler {
public:
    struct ResultData {
        bool Success = false;
        // Read only when Success is false, as the argument of the fail callback.
        std::string Error;
    };
    PreDownloadAudioFilesResultHandler(Action success, Fn<const std::string&> fail)
        : _success(std::move(success)), _fail(std::move(fail)) {}

protected:
    void OnExecute(const std::any& data) override;

private:
    Action _success;
    Fn<const std::string&> _fail;
};

class GetCacheSizeResultHandler : public CallBackHandler {
public:
    struct ResultData {
        // Passed unchanged to Complete, which gets no call for a mismatched payload.
        int64_t Size = 0;
    };
    explicit GetCacheSizeResultHandler(Fn<int64_t> complete) : Complete(std::move(complete)) {}
    Fn<int64_t> Complete;

protected:
    void OnExecute(const std::any& data) override;
};

}  // namespace Ostra
