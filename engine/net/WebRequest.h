#pragma once
// Web requests over libcurl's multi interface. Transfers advance once per frame (completions
// phase) without blocking; every completion callback runs on the main thread, in the order the
// requests were sent.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace vessa {

class WebRequest : public std::enable_shared_from_this<WebRequest> {
public:
    enum class Result {
        InProgress,
        Success,
        ConnectionError,  // no connection, name resolution, time-out, aborted
        ProtocolError,    // the server answered with status 400 or above
    };
    using Headers = std::vector<std::pair<std::string, std::string>>;
    using Done = std::function<void(WebRequest&)>;

    static std::shared_ptr<WebRequest> Get(std::string url);
    // A POST whose body is `body` sent as form data (content type
    // "application/x-www-form-urlencoded" unless a header says otherwise).
    static std::shared_ptr<WebRequest> Post(std::string url, std::string body);

    ~WebRequest();
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    const std::string& url() const { return url_; }
    const std::string& method() const { return method_; }
    // Replaces the body with these raw bytes (no encoding).
    void SetRawBody(std::string bytes) { body_ = std::move(bytes); }
    const std::string& body() const { return body_; }
    // Adds a request header; a later one of the same name replaces the earlier.
    void SetRequestHeader(const std::string& name, const std::string& value);
    const Headers& requestHeaders() const { return requestHeaders_; }
    // Seconds; 0 or less leaves the transfer without a time-out of its own.
    void SetTimeout(int seconds) { timeout_ = seconds; }
    int timeout() const { return timeout_; }

    // Starts the transfer; `done` runs on the main thread in a later frame. The request keeps
    // itself alive until then.
    void Send(Done done = {});
    // Ends a transfer in flight as a connection error "Request aborted"; `done` still runs.
    void Abort();

    bool isDone() const { return result_ != Result::InProgress && finished_; }
    Result result() const { return result_; }
    long responseCode() const { return responseCode_; }
    const std::string& text() const { return response_; }
    // The error text of a failed request ("" on success).
    const std::string& error() const { return error_; }
    // Response headers in the order received (of the last response when redirected).
    const Headers& responseHeaders() const { return responseHeaders_; }
    // Case-insensitive lookup; "" when absent.
    std::string GetResponseHeader(const std::string& name) const;
    bool HasResponseHeader(const std::string& name) const;

    // Transfers started and not yet reported.
    static size_t InFlight();

private:
    friend struct WebDriver;
    WebRequest(std::string method, std::string url, std::string body);

    std::string method_, url_, body_;
    Headers requestHeaders_;
    int timeout_ = 0;
    Done done_;
    void* easy_ = nullptr;
    void* headerList_ = nullptr;
    char errorBuffer_[256] = {};
    uint64_t order_ = 0;
    bool sent_ = false, finished_ = false, aborted_ = false;
    Result result_ = Result::InProgress;
    long responseCode_ = 0;
    std::string response_, error_, statusLine_;
    Headers responseHeaders_;
};

}  // namespace vessa
