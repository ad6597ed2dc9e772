/*
 * Runs HTTP requests through one libcurl multi handle, shared by the whole process. Send passes a
 * request to WebDriver::Start, which sets up an easy handle and stores the request in `active`;
 * that shared pointer keeps it alive while curl writes into it through raw pointers. Poll advances
 * the transfers, Finish or Abort records the outcome and moves the request to `finished`, and Poll
 * then runs the callbacks. A result can therefore be set before isDone() turns true. Nothing here
 * locks, so all calls belong on the thread that runs the engine hooks.
 */
#include "engine/net/WebRequest.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <map>

#include "engine/core/Engine.h"

namespace vessa {

namespace {
bool SameName(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // tolower is undefined for negative values, so a char above 127 has to pass through
               // unsigned char first.
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}
std::string Trim(std::string s) {
    while (!s.empty() && (s.back() == '\r' || s.back() == '\n' || s.back() == ' ' || s.back() == '\t')) s.pop_back();
    size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    return s.substr(i);
}
}  // namespace

// Owns the multi handle and the transfers in flight; advanced by the engine's completions hook.
struct WebDriver {
    CURLM* multi = nullptr;
    std::map<CURL*, std::shared_ptr<WebRequest>> active;
    std::vector<std::shared_ptr<WebRequest>> finished;  // waiting for their callback
    uint64_t nextOrder = 1;
    bool hooked = false;

    static WebDriver& Get() {
        static WebDriver* d = new WebDriver();  // lives for the process
        return *d;
    }

    // Runs on the first Send. `multi` is never reset, not even by DropAll, so global
    // initialisation and the two hooks happen once per process.
    void EnsureStarted() {
        if (multi) return;
        curl_global_init(CURL_GLOBAL_DEFAULT);
        multi = curl_multi_init();
        if (!hooked) {
            hooked = true;
            Engine::AddHook(Hook::Completions, [] { Get().Poll(); });
            Engine::AddHook(Hook::Reset, [] { Get().DropAll(); });
        }
    }

    // curl takes a return value other than the byte count it passed as a write error and fails the
    // transfer. The data has no terminating zero, so the length must come from size * count.
    static size_t OnBody(char* data, size_t size, size_t count, void* user) {
        static_cast<WebRequest*>(user)->response_.append(data, size * count);
        return size * count;
    }
    static size_t OnHeader(char* data, size_t size, size_t count, void* user) {
        auto* r = static_cast<WebRequest*>(user);
        std::string line(data, size * count);
        // Clearing here leaves only the headers of the last response. For a 302 followed by a 200,
        // the Location header of the 302 is gone once the second status line arrives.
        if (line.rfind("HTTP/", 0) == 0) {  // a new response begins (redirects, 100 Continue)
            r->responseHeaders_.clear();
            r->statusLine_ = Trim(line);
        } else if (auto colon = line.find(':'); colon != std::string::npos) {
            r->responseHeaders_.emplace_back(Trim(line.substr(0, colon)), Trim(line.substr(colon + 1)));
        }
        return size * count;
    }

    void Start(const std::shared_ptr<WebRequest>& r) {
        EnsureStarted();
        CURL* e = curl_easy_init();
        r->easy_ = e;
        r->order_ = nextOrder++;
        curl_easy_setopt(e, CURLOPT_URL, r->url_.c_str());
        // Keeps curl from using signals for time-outs, which would affect the whole process.
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(e, CURLOPT_MAXREDIRS, 10L);
        curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
        curl_easy_setopt(e, CURLOPT_ERRORBUFFER, r->errorBuffer_);
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &WebDriver::OnBody);
        // curl holds this raw pointer for the whole transfer; the entry in `active` is what keeps
        // it valid.
        curl_easy_setopt(e, CURLOPT_WRITEDATA, r.get());
        curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &WebDriver::OnHeader);
        curl_easy_setopt(e, CURLOPT_HEADERDATA, r.get());
        if (r->method_ == "POST") {
            curl_easy_setopt(e, CURLOPT_POST, 1L);
            // The explicit size lets the body contain zero bytes; without it curl would measure
            // the data with strlen.
            curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r->body_.size()));
            // curl does not copy this buffer, so body_ must stay unchanged until the transfer
            // ends.
            curl_easy_setopt(e, CURLOPT_POSTFIELDS, r->body_.data());
        }
        if (r->timeout_ > 0) curl_easy_setopt(e, CURLOPT_TIMEOUT, static_cast<long>(r->timeout_));
        // curl reads "Name: value" as a header to send, but "Name:" as an order to drop that
        // header. A header with an empty value must therefore be written "Name;". The list is
        // built here once, so headers set after Send have no effect on the transfer.
        curl_slist* list = nullptr;
        for (auto& [name, value] : r->requestHeaders_)
            list = curl_slist_append(list, (name + (value.empty() ? ";" : ": " + value)).c_str());
        // Drops the "Expect: 100-continue" header that curl may add to a POST, which would make it
        // wait for the server before sending the body.
        if (r->method_ == "POST") list = curl_slist_append(list, "Expect:");
        r->headerList_ = list;
        if (list) curl_easy_setopt(e, CURLOPT_HTTPHEADER, list);
        active[e] = r;
        curl_multi_add_handle(multi, e);
    }

    // Clears both pointers after freeing, so the later call from the destructor does nothing. The
    // easy handle goes first because it still refers to the header list. A handle in the multi
    // must be removed from it before this call.
    static void Release(WebRequest& r) {
        if (r.easy_) curl_easy_cleanup(static_cast<CURL*>(r.easy_));
        if (r.headerList_) curl_slist_free_all(static_cast<curl_slist*>(r.headerList_));
        r.easy_ = nullptr;
        r.headerList_ = nullptr;
    }

    void Finish(CURL* e, CURLcode code) {
        auto it = active.find(e);
        if (it == active.end()) return;
        // This copy keeps the request alive once its map entry is erased.
        auto r = it->second;
        active.erase(it);
        curl_multi_remove_handle(multi, e);
        long status = 0;
        // The status has to be read before Release frees the easy handle.
        curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &status);
        r->responseCode_ = status;
        // The transfer code is checked before the status: a connection lost halfway through a 200
        // response is a ConnectionError, though responseCode_ is still 200.
        if (code != CURLE_OK) {
            r->result_ = WebRequest::Result::ConnectionError;
            r->error_ = r->errorBuffer_[0] ? std::string(r->errorBuffer_) : curl_easy_strerror(code);
        } else if (status >= 400) {
            r->result_ = WebRequest::Result::ProtocolError;
            // The error is the server's own status line, such as "HTTP/1.1 404 Not Found", or one
            // built from the number when none was received.
            r->error_ = r->statusLine_.empty() ? "HTTP/1.1 " + std::to_string(status) : r->statusLine_;
        } else {
            r->result_ = WebRequest::Result::Success;
        }
        Release(*r);
        finished.push_back(r);
    }

    void Poll() {
        if (multi && !active.empty()) {
            int running = 0;
            curl_multi_perform(multi, &running);
            int left = 0;
            // Removing a handle from the multi invalidates its message, so the handle and result
            // are passed to Finish by value and `m` is not used afterwards.
            while (CURLMsg* m = curl_multi_info_read(multi, &left))
                if (m->msg == CURLMSG_DONE) Finish(m->easy_handle, m->data.result);
        }
        if (finished.empty()) return;
        // Callbacks may call Send or Abort, which can change `finished`. Working on a moved-out
        // batch keeps the loop valid, and anything they add waits for the next Poll.
        auto batch = std::move(finished);
        finished.clear();
        // Transfers end in any order; if the second and then the first request sent end in the
        // same Poll, the first is still reported first.
        std::stable_sort(batch.begin(), batch.end(), [](auto& a, auto& b) { return a->order_ < b->order_; });
        for (auto& r : batch) {
            r->finished_ = true;
            // Taking the callback out of the request frees its captures after the call, even when
            // it captured a shared pointer to the request itself.
            auto done = std::move(r->done_);
            r->done_ = nullptr;
            if (done) done(*r);
        }
    }

    // A request that was never sent or has already ended is not in `active`, so the call does
    // nothing and an existing result stands. The callback does not run here but in a later Poll.
    void Abort(WebRequest& r) {
        auto it = active.find(static_cast<CURL*>(r.easy_));
        if (it == active.end()) return;
        auto keep = it->second;
        active.erase(it);
        curl_multi_remove_handle(multi, static_cast<CURL*>(r.easy_));
        Release(r);
        r.result_ = WebRequest::Result::ConnectionError;
        r.error_ = "Request aborted";
        finished.push_back(keep);
    }

    // The engine reset: transfers in flight end without callbacks.
    void DropAll() {
        for (auto& [e, r] : active) {
            curl_multi_remove_handle(multi, e);
            // Dropped requests never get finished_ set, so isDone() stays false for them.
            r->done_ = nullptr;
            Release(*r);
        }
        active.clear();
        for (auto& r : finished) r->done_ = nullptr;
        finished.clear();
    }
};

WebRequest::WebRequest(std::string method, std::string url, std::string body)
    : method_(std::move(method)), url_(std::move(url)), body_(std::move(body)) {}

// Frees nothing after a normal end, since Release has already cleared the pointers.
WebRequest::~WebRequest() { WebDriver::Release(*this); }

std::shared_ptr<WebRequest> WebRequest::Get(std::string url) {
    return std::shared_ptr<WebRequest>(new WebRequest("GET", std::move(url), ""));
}
std::shared_ptr<WebRequest> WebRequest::Post(std::string url, std::string body) {
    return std::shared_ptr<WebRequest>(new WebRequest("POST", std::move(url), std::move(body)));
}

void WebRequest::SetRequestHeader(const std::string& name, const std::string& value) {
    for (auto& h : requestHeaders_)
        if (SameName(h.first, name)) {
            h.second = value;
            return;
        }
    requestHeaders_.emplace_back(name, value);
}

// A request can be sent once; a second call is ignored together with its callback.
// shared_from_this needs a shared owner, which Get and Post provide.
void WebRequest::Send(Done done) {
    if (sent_) return;
    sent_ = true;
    done_ = std::move(done);
    WebDriver::Get().Start(shared_from_this());
}

void WebRequest::Abort() { WebDriver::Get().Abort(*this); }

std::string WebRequest::GetResponseHeader(const std::string& name) const {
    for (auto& h : responseHeaders_)
        if (SameName(h.first, name)) return h.second;
    return "";
}
bool WebRequest::HasResponseHeader(const std::string& name) const {
    for (auto& h : responseHeaders_)
        if (SameName(h.first, name)) return true;
    return false;
}

// Poll empties `finished` before it runs callbacks, so a request is no longer counted inside its
// own callback.
size_t WebRequest::InFlight() {
    auto& d = WebDriver::Get();
    return d.active.size() + d.finished.size();
}

}  // namespace vessa
