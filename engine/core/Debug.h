#pragma once
// The engine log: levels, a minimum-level filter, and sinks (stderr by default; tests capture).
#include <concepts>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vessa {

enum class LogLevel { Info = 0, Warning = 1, Error = 2, Exception = 3, None = 4 };

class Debug {
public:
    using Sink = std::function<void(LogLevel, const std::string&)>;

    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);
    static void LogException(const std::exception& e);
    static void Write(LogLevel level, std::string_view message);
    // Lines built only when their level passes the filter: `Debug::Log([&] { return "x " + Text(v); })`.
    template <class Make>
        requires std::invocable<Make&>
    static void Log(Make&& make) {
        if (IsEnabled(LogLevel::Info)) Write(LogLevel::Info, make());
    }
    template <class Make>
        requires std::invocable<Make&>
    static void LogWarning(Make&& make) {
        if (IsEnabled(LogLevel::Warning)) Write(LogLevel::Warning, make());
    }
    // Whether a line of `level` would pass the filter (a cheap check before building a message).
    static bool IsEnabled(LogLevel level);

    // Lines below `level` are dropped before they reach any sink.
    static void SetFilter(LogLevel level);
    static LogLevel Filter();
    // Whether the default stderr sink prints (the headless runner keeps stdout clean for data).
    static void SetConsole(bool on);

    // Adds a sink; the returned id removes it.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
};

// Collects every log line while alive (tests).
class LogCapture {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };
    explicit LogCapture(bool silence = true);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& Lines() const { return lines_; }
    bool Contains(std::string_view fragment, LogLevel level) const;
    bool Contains(std::string_view fragment) const;
    size_t Count(LogLevel level) const;
    void Clear() { lines_.clear(); }

private:
    std::vector<Line> lines_;
    int sink_;
    bool restoreConsole_;
};

}  // namespace vessa
