/*
 * Reads the system's clocks unless an override is set, and converts between millisecond counts and
 * calendar dates. The three overrides are independent, and the engine's reset hook clears them
 * together. DateTime does its calendar arithmetic on its own wall reading and asks SystemClock for
 * an offset only when it changes between UTC and local time.
 */
#include "engine/core/SystemClock.h"

#include <chrono>
#include <ctime>

#include "engine/core/Engine.h"

namespace vessa {
namespace {

struct ClockOverride {
    std::optional<int64_t> utcNow;
    std::optional<int32_t> offset;
    std::optional<double> realSeconds;
};
ClockOverride& Override() {
    static ClockOverride o;
    return o;
}
[[maybe_unused]] const int g_resetHook = Engine::AddHook(Hook::Reset, [] { SystemClock::UseSystem(); });

constexpr int64_t kDayMs = 86400000;
const std::chrono::steady_clock::time_point g_start = std::chrono::steady_clock::now();

// Rounds towards minus infinity where C++ division rounds towards zero: FloorDiv(-1, 1000) is -1,
// not 0. Times before 1970 depend on it.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Days since 1970-01-01 of a civil date, and back (proleptic Gregorian).
int64_t DaysFromCivil(int64_t y, int m, int d) {
    // Years are counted from March, so a leap day comes last and January and February belong to
    // the year before. For 1970-01-01: y = 1969, era = 4, yoe = 369, doy = 306, doe = 135080, and
    // 4 * 146097 + 135080 - 719468 = 0.
    y -= m <= 2;
    const int64_t era = FloorDiv(y, 400);
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}
void CivilFromDays(int64_t z, int& y, int& m, int& d) {
    z += 719468;
    const int64_t era = FloorDiv(z, 146097);
    const int64_t doe = z - era * 146097;
    // Takes the leap days out before dividing by 365. Day 0 has doe = 135080, so (135080 - 92 + 3
    // - 0) / 365 = 369, then doy = 306 and mp = 10, which is January 1 of 1600 + 369 + 1 = 1970.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    d = int(doy - (153 * mp + 2) / 5 + 1);
    m = int(mp < 10 ? mp + 3 : mp - 9);
    y = int(yoe + era * 400 + (m <= 2));
}

}  // namespace

int64_t SystemClock::UtcNowMilliseconds() {
    if (Override().utcNow) return *Override().utcNow;
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

double SystemClock::RealSecondsSinceStartup() {
    if (Override().realSeconds) return *Override().realSeconds;
    using namespace std::chrono;
    return duration<double>(steady_clock::now() - g_start).count();
}

int32_t SystemClock::LocalOffsetSecondsAt(int64_t utcMilliseconds) {
    if (Override().offset) return *Override().offset;
    std::time_t t = static_cast<std::time_t>(FloorDiv(utcMilliseconds, 1000));
    std::tm local{};
    if (!localtime_r(&t, &local)) return 0;
    return static_cast<int32_t>(local.tm_gmtoff);
}

void SystemClock::SetUtcNow(int64_t utcMilliseconds) { Override().utcNow = utcMilliseconds; }
void SystemClock::Advance(int64_t milliseconds) {
    // Both lines read the current value, real or overridden, and store it moved on, so the two
    // clocks stand still afterwards even if neither was set before.
    Override().realSeconds = RealSecondsSinceStartup() + double(milliseconds) / 1000.0;
    Override().utcNow = UtcNowMilliseconds() + milliseconds;
}
void SystemClock::SetLocalOffset(int32_t seconds) { Override().offset = seconds; }
void SystemClock::UseSystem() { Override() = {}; }

DateTime DateTime::Make(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind) {
    int64_t ms = DaysFromCivil(year, month, day) * kDayMs + (int64_t(hour) * 3600 + minute * 60 + second) * 1000;
    return {ms, kind};
}

int64_t DateTime::ToUnixMilliseconds() const {
    if (kind == DateTimeKind::Utc) return wallMilliseconds;
    // The offset that applies at the instant this local reading names.
    int64_t guess = wallMilliseconds - int64_t(SystemClock::LocalOffsetSecondsAt(wallMilliseconds)) * 1000;
    return wallMilliseconds - int64_t(SystemClock::LocalOffsetSecondsAt(guess)) * 1000;
}

DateTime DateTime::ToLocalTime() const {
    // An Unspecified reading is converted here as if it were UTC, whereas ToUnixMilliseconds takes
    // it as local.
    if (kind == DateTimeKind::Local) return *this;
    int64_t utc = wallMilliseconds;
    return {utc + int64_t(SystemClock::LocalOffsetSecondsAt(utc)) * 1000, DateTimeKind::Local};
}

DateTime DateTime::Date() const { return {FloorDiv(wallMilliseconds, kDayMs) * kDayMs, kind}; }

int DateTime::year() const {
    int y, m, d;
    CivilFromDays(FloorDiv(wallMilliseconds, kDayMs), y, m, d);
    return y;
}
int DateTime::month() const {
    int y, m, d;
    CivilFromDays(FloorDiv(wallMilliseconds, kDayMs), y, m, d);
    return m;
}
int DateTime::day() const {
    int y, m, d;
    CivilFromDays(FloorDiv(wallMilliseconds, kDayMs), y, m, d);
    return d;
}
// Subtracting the floored day leaves a remainder that is never negative: -1 ms reads as hour 23,
// and the getters below give 59, 59 and 999 in the same way.
int DateTime::hour() const { return int((wallMilliseconds - FloorDiv(wallMilliseconds, kDayMs) * kDayMs) / 3600000); }
int DateTime::minute() const { return int((wallMilliseconds - FloorDiv(wallMilliseconds, 3600000) * 3600000) / 60000); }
int DateTime::second() const { return int((wallMilliseconds - FloorDiv(wallMilliseconds, 60000) * 60000) / 1000); }
int DateTime::millisecond() const { return int(wallMilliseconds - FloorDiv(wallMilliseconds, 1000) * 1000); }

}  // namespace vessa
