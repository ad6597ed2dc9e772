#pragma once
// The SDK layer's HTTP client: GET and POST run as routines of this component and report through
// a success callback (result record) or a failure callback (the web layer's error text).
#include <string>

#include "engine/core/Component.h"
#include "sdk/core/BaseSdk.h"

namespace Ostra {

class ZHttpClient : public vessa::Behaviour {
public:
    // A new scene object "ZHttpClient" carrying a client.
    static ZHttpClient* CreateInstance();

    void Get(const std::string& url, Fn<const HttpGetSuccessResult&> success, Fn<const std::string&> fail,
             const HeaderMap& header = {}, int32_t timeOut = 0);
    void Post(const std::string& url, const std::string& postData, Fn<const HttpPostSuccessResult&> success,
              Fn<const std::string&> fail, const HeaderMap& header = {}, int32_t timeOut = 0);

private:
    vessa::Routine GetRoutine(std::string url, Fn<const HttpGetSuccessResult&> success, Fn<const std::string&> fail,
                              HeaderMap header, int32_t timeOut);
    vessa::Routine PostRoutine(std::string url, std::string postData, Fn<const HttpPostSuccessResult&> success,
                               Fn<const std::string&> fail, HeaderMap header, int32_t timeOut);
};

}  // namespace Ostra
