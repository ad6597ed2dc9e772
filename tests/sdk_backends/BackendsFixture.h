#pragma once
// Shared pieces of the backend-service tests: the SDK world, and a loopback server that records
// every request and answers through a function the test sets (slow, failing, malformed...).
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tests/sdk/SdkFixture.h"
#include "tests/support/LoopbackServer.h"

namespace backends_test {

struct Seen {
    std::string method, path, body;
};

class RecordingServer {
public:
    using Answer = std::function<void(const httplib::Request&, httplib::Response&)>;

    harrowdale_test::LoopbackServer srv;

    RecordingServer() {
        auto handle = [this](const httplib::Request& req, httplib::Response& res) {
            Answer a;
            {
                std::lock_guard lock(mutex_);
                seen_.push_back({req.method, req.path, req.body});
                a = answer_;
            }
            if (a) a(req, res);
            else res.set_content("{\"ret\":\"ok\"}", "application/json");
        };
        srv.server.Get(".*", handle);
        srv.server.Post(".*", handle);
        srv.Start();
    }
    ~RecordingServer() {
        Release();
        srv.Stop();
    }

    void SetAnswer(Answer a) {
        std::lock_guard lock(mutex_);
        answer_ = std::move(a);
    }
    std::vector<Seen> Requests() {
        std::lock_guard lock(mutex_);
        return seen_;
    }
    size_t Count() {
        std::lock_guard lock(mutex_);
        return seen_.size();
    }
    std::string Host() const { return "http://127.0.0.1:" + std::to_string(srv.port()); }

    // Holds an answer until Release (at most `seconds`), for slow-server tests.
    void Hold(double seconds = 10) {
        std::unique_lock lock(holdMutex_);
        holdCv_.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return released_; });
    }
    void Release() {
        {
            std::lock_guard lock(holdMutex_);
            released_ = true;
        }
        holdCv_.notify_all();
    }

private:
    std::mutex mutex_;
    std::vector<Seen> seen_;
    Answer answer_;
    std::mutex holdMutex_;
    std::condition_variable holdCv_;
    bool released_ = false;
};

// A JSON reply of status `status`.
inline RecordingServer::Answer Reply(int status, std::string body) {
    return [status, body](const httplib::Request&, httplib::Response& res) {
        res.status = status;
        res.set_content(body, "application/json");
    };
}

}  // namespace backends_test
