#pragma once
// A running download of one URL with its completion events, and the tracker of one pre-download
// call over several URLs.
#include <set>
#include <string>

#include "sdk/core/OstraSdk.h"

namespace Ostra {

class H5AudioDownloadTask {
public:
    std::string Url;
    SdkEvent<> OnSuccessEvent;
    SdkEvent<std::string> OnFailEvent;

    explicit H5AudioDownloadTask(std::string url) : Url(std::move(url)) {}
    // Raises the success or the failure event, then drops every subscriber of both.
    void InvokeComplete(bool success, const std::string& error);
};

class H5AudioPreDownloadInstance {
public:
    H5AudioPreDownloadInstance(std::set<std::string> downloading, Action success, Fn<const std::string&> fail)
        : _success(std::move(success)), _fail(std::move(fail)), _downloading(std::move(downloading)) {}
    void OnDownloadTaskSuccess(const std::string& url);
    void OnDownloadTaskFail(const std::string& url, const std::string& error);
    void Complete();

private:
    Action _success;
    Fn<const std::string&> _fail;
    std::set<std::string> _downloading;
};

}  // namespace Ostra
