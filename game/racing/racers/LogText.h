#pragma once
// Numbers and flags as the racers write them in their log lines.
#include <charconv>
#include <string>

namespace Ferno::Harrowdale::LogText {

// The shortest text that reads back to the same value.
inline std::string Num(double v) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}
inline std::string Num(float v) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}
inline const char* Bool(bool b) { return b ? "True" : "False"; }

}  // namespace Ferno::Harrowdale::LogText
