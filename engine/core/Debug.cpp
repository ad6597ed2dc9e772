/*
 * Sends a log line to stderr and to the registered sinks if its level reaches the filter. The Log
 * functions funnel into Write, which shares one process-wide LogState with the setters; these
 * change it under its mutex, while the filter is atomic and can also be read without the lock.
 * LogCapture is itself a sink, gathering lines from its construction to its destruction.
 */
#include "engine/core/Debug.h"

#include <atomic>
#include <cstdio>
#include <map>
#include <mutex>

#include "engine/json/Json.h"

namespace vessa {
namespace {
struct LogState {
    std::mutex mutex;
    std::atomic<LogLevel> filter{LogLevel::Info};  // read without the lock by IsEnabled
    bool console = true;
    int nextId = 1;
    std::map<int, Debug::Sink> sinks;
};
LogState& State() {
    // Built on first use, so code that logs during static initialisation finds it ready.
    static LogState s;
    return s;
}
const char* Tag(LogLevel l) {
    switch (l) {
        case LogLevel::Info: return "I";
        case LogLevel::Warning: return "W";
        case LogLevel::Error: return "E";
        case LogLevel::Exception: return "X";
        default: return "?";
    }
}
// Numbers the JSON binder had to clamp are errors in the data: say so in the log.
[[maybe_unused]] const bool g_rangeHandler = (json::SetRangeHandler([](const std::string& note) {
    Debug::LogError("[Json] a number did not fit its field: " + note);
}), true);
}  // namespace

void Debug::Write(LogLevel level, std::string_view message) {
    auto& s = State();
    // With the filter at Warning (1), Info (0) stops here without taking the lock.
    if (level < s.filter.load(std::memory_order_relaxed)) return;
    std::map<int, Sink> sinks;
    {
        std::lock_guard lock(s.mutex);
        // Tested again because SetFilter may have raised the filter before the lock was taken.
        if (level < s.filter) return;
        if (s.console) std::fprintf(stderr, "[%s] %.*s\n", Tag(level), static_cast<int>(message.size()), message.data());
        // The copy lets sinks run after the lock is released: a sink that logs or removes itself
        // would otherwise deadlock on this non-recursive mutex.
        sinks = s.sinks;
    }
    std::string text(message);
    for (auto& [id, sink] : sinks) sink(level, text);
}

void Debug::Log(std::string_view m) { Write(LogLevel::Info, m); }
void Debug::LogWarning(std::string_view m) { Write(LogLevel::Warning, m); }
void Debug::LogError(std::string_view m) { Write(LogLevel::Error, m); }
void Debug::LogException(const std::exception& e) { Write(LogLevel::Exception, e.what()); }
void Debug::SetFilter(LogLevel level) {
    std::lock_guard lock(State().mutex);
    State().filter = level;
}
LogLevel Debug::Filter() { return State().filter.load(std::memory_order_relaxed); }
bool Debug::IsEnabled(LogLevel level) { return level >= State().filter.load(std::memory_order_relaxed); }
void Debug::SetConsole(bool on) {
    std::lock_guard lock(State().mutex);
    State().console = on;
}

int Debug::AddSink(Sink sink) {
    std::lock_guard lock(State().mutex);
    // Ids only count up, so a stale id cannot remove a later sink.
    int id = State().nextId++;
    State().sinks[id] = std::move(sink);
    return id;
}
void Debug::RemoveSink(int id) {
    std::lock_guard lock(State().mutex);
    State().sinks.erase(id);
}

// The console flag is saved before silencing, so nested captures restore it correctly when
// destroyed in reverse order.
LogCapture::LogCapture(bool silence) : restoreConsole_(State().console) {
    sink_ = Debug::AddSink([this](LogLevel l, const std::string& t) { lines_.push_back({l, t}); });
    if (silence) Debug::SetConsole(false);
}
LogCapture::~LogCapture() {
    Debug::RemoveSink(sink_);
    Debug::SetConsole(restoreConsole_);
}
bool LogCapture::Contains(std::string_view fragment, LogLevel level) const {
    for (auto& l : lines_)
        if (l.level == level && l.text.find(fragment) != std::string::npos) return true;
    return false;
}
bool LogCapture::Contains(std::string_view fragment) const {
    for (auto& l : lines_)
        if (l.text.find(fragment) != std::string::npos) return true;
    return false;
}
size_t LogCapture::Count(LogLevel level) const {
    size_t n = 0;
    for (auto& l : lines_) n += l.level == level;
    return n;
}

}  // namespace vessa
