#pragma once
// The device's wall clock: UTC now and the local time zone's offset from UTC, both settable in
// tests (Engine::Reset returns to the system's). And a small date-time value of a wall clock.
#include <cstdint>
#include <optional>

namespace vessa {

class SystemClock {
public:
    // Unix milliseconds now.
    static int64_t UtcNowMilliseconds();
    // Local time minus UTC, in seconds, at the given instant (the zone's rules, daylight saving
    // included), or the fixed offset a test set.
    static int32_t LocalOffsetSecondsAt(int64_t utcMilliseconds);
    static int32_t LocalOffsetSeconds() { return LocalOffsetSecondsAt(UtcNowMilliseconds()); }
    // Real seconds since start-up from a monotonic clock: it never goes backwards and runs at
    // the speed of real time whatever the frame clock does (headless runs step frames faster).
    static double RealSecondsSinceStartup();

    // Tests: a fixed UTC time (advanced only by Advance) and a fixed local offset. Advance also
    // moves the real clock on by the same amount, from then on fixed too.
    static void SetUtcNow(int64_t utcMilliseconds);
    static void Advance(int64_t milliseconds);
    static void SetLocalOffset(int32_t seconds);
    static void UseSystem();
};

enum class DateTimeKind : int32_t { Unspecified = 0, Utc = 1, Local = 2 };

// A wall-clock reading: milliseconds since 1970-01-01 00:00 of its own clock, and whether that
// clock is UTC or local time.
struct DateTime {
    int64_t wallMilliseconds = 0;
    DateTimeKind kind = DateTimeKind::Unspecified;

    static DateTime FromUnixMilliseconds(int64_t ms) { return {ms, DateTimeKind::Utc}; }
    static DateTime Make(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                         DateTimeKind kind = DateTimeKind::Unspecified);
    static DateTime UtcNow() { return FromUnixMilliseconds(SystemClock::UtcNowMilliseconds()); }
    static DateTime Now() { return UtcNow().ToLocalTime(); }

    // Unix milliseconds of the instant; a reading that is not UTC is taken as local time.
    int64_t ToUnixMilliseconds() const;
    DateTime ToLocalTime() const;
    DateTime ToUniversalTime() const { return FromUnixMilliseconds(ToUnixMilliseconds()); }
    DateTime Date() const;  // the same day at 00:00
    DateTime AddDays(int days) const { return {wallMilliseconds + int64_t(days) * 86400000, kind}; }
    DateTime AddSeconds(double s) const { return {wallMilliseconds + int64_t(s * 1000.0), kind}; }

    int year() const;
    int month() const;
    int day() const;
    int hour() const;
    int minute() const;
    int second() const;
    int millisecond() const;

    friend bool operator==(const DateTime& a, const DateTime& b) = default;
};

}  // namespace vessa
