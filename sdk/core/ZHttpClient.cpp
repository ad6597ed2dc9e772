/*
 * Sends GET and POST requests without blocking the caller: each call starts a routine that sets up
 * its own request, sends it and then waits frame by frame until it is done. At the end one
 * callback runs, if it was given: fail with the error text, or success with the body, headers and
 * response code. Requests share no state in this class, so several can be under way at once.
 */
#include "sdk/core/ZHttpClient.h"
#include "engine/core/ComponentRegistration.h"

#include "engine/core/Figment.h"
#include "engine/net/WebRequest.h"

namespace Ostra {

namespace {
// Both routines treat every other result as a success.
bool Failed(const vessa::WebRequest& r) {
    return r.result() == vessa::WebRequest::Result::ConnectionError ||
           r.result() == vessa::WebRequest::Result::ProtocolError;
}
HeaderMap Headers(const vessa::WebRequest& r) {
    HeaderMap h;
    for (auto& [k, v] : r.responseHeaders()) h[k] = v;
    return h;
}
}  // namespace

ZHttpClient* ZHttpClient::CreateInstance() {
    return &vessa::Figment::Create("ZHttpClient")->AddComponent<ZHttpClient>();
}

void ZHttpClient::Get(const std::string& url, Fn<const HttpGetSuccessResult&> success, Fn<const std::string&> fail,
                      const HeaderMap& header, int32_t timeOut) {
    StartRoutine(GetRoutine(url, std::move(success), std::move(fail), header, timeOut));
}

void ZHttpClient::Post(const std::string& url, const std::string& postData, Fn<const HttpPostSuccessResult&> success,
                       Fn<const std::string&> fail, const HeaderMap& header, int32_t timeOut) {
    StartRoutine(PostRoutine(url, postData, std::move(success), std::move(fail), header, timeOut));
}

// The parameters are taken by value because the routine outlives the call that started it;
// references to the caller's strings or headers could dangle after the first wait.
vessa::Routine ZHttpClient::GetRoutine(std::string url, Fn<const HttpGetSuccessResult&> success,
                                       Fn<const std::string&> fail, HeaderMap header, int32_t timeOut) {
    auto request = vessa::WebRequest::Get(url);
    for (auto& [k, v] : header) request->SetRequestHeader(k, v);
    // Zero, the default, or a negative value leaves the request's own timeout as it is.
    if (timeOut > 0) request->SetTimeout(timeOut);
    request->Send();
    while (!request->isDone()) co_await vessa::WaitForNextFrame{};
    if (Failed(*request)) {
        if (fail) fail(request->error());
    } else if (success) {
        HttpGetSuccessResult r;
        r.Data = request->text();
        r.Header = Headers(*request);
        r.StatusCode = request->responseCode();
        success(r);
    }
}

vessa::Routine ZHttpClient::PostRoutine(std::string url, std::string postData, Fn<const HttpPostSuccessResult&> success,
                                        Fn<const std::string&> fail, HeaderMap header, int32_t timeOut) {
    auto request = vessa::WebRequest::Post(url, postData);
    request->SetRawBody(postData);  // raw UTF-8 bytes, not form-encoded
    if (timeOut > 0) request->SetTimeout(timeOut);
    for (auto& [k, v] : header) request->SetRequestHeader(k, v);  // after the body: a Content-Type here wins
    request->Send();
    while (!request->isDone()) co_await vessa::WaitForNextFrame{};
    if (Failed(*request)) {
        if (fail) fail(request->error());
    } else if (success) {
        HttpPostSuccessResult r;
        r.Data = request->text();
        r.Header = Headers(*request);
        // This record calls the field StateCode, while the GET record has StatusCode.
        r.StateCode = request->responseCode();
        success(r);
    }
}

}  // namespace Ostra

VESSA_COMPONENT(Ostra::ZHttpClient, "Ostra.ZHttpClient")
