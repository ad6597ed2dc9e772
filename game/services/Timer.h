#pragma once
// The network-corrected wall clock: an offset (Unix seconds minus real time since start-up) taken
// from the device clock, and from the SDK's network time once it answers.
#include <cstdint>
#include <functional>

#include "engine/core/SystemClock.h"
#include "framework/utils/MonoSingleton.h"

namespace Harrowdale {

class TimerImpl : public BrindleUtils::MonoSingleton<TimerImpl> {
public:
    double OffsetSec = 0;

    void Init() override;
    vessa::DateTime Now() const;
    vessa::DateTime Today() const { return Now().Date(); }
    int64_t UnixTimeMilliseconds() const;
    int64_t UnixTimeSeconds() const;
    void Initialize(std::function<void()> success, std::function<void()> fail);

private:
    void TakeDeviceClock();
};

class Timer {
public:
    static TimerImpl& Impl() { return TimerImpl::Instance(); }
    static vessa::DateTime Now() { return Impl().Now(); }
    static vessa::DateTime Today() { return Impl().Today(); }
    static vessa::DateTime NextDay() { return Today().AddDays(1); }
    static int64_t UnixTimeMilliseconds() { return Impl().UnixTimeMilliseconds(); }
    static int64_t UnixTimeSeconds() { return Impl().UnixTimeSeconds(); }
    static vessa::DateTime FromUnixTimeMilliseconds(int64_t ms) { return vessa::DateTime::FromUnixMilliseconds(ms); }
    static vessa::DateTime FromUnixTimeSeconds(int64_t s) { return vessa::DateTime::FromUnixMilliseconds(s * 1000); }
    static void Initialize(std::function<void()> success, std::function<void()> fail) {
        Impl().Initialize(std::move(success), std::move(fail));
    }
};

}  // namespace Harrowdale
