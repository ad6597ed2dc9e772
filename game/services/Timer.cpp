#include "game/services/Timer.h"
#include "engine/core/ComponentRegistration.h"

#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "sdk/core/OstraSdk.h"

namespace Harrowdale {

void TimerImpl::Init() {
    vessa::Object::DontDestroyOnLoad(&figment());
    TakeDeviceClock();
}

void TimerImpl::TakeDeviceClock() {
    const double seconds = std::trunc(double(vessa::SystemClock::UtcNowMilliseconds()) / 1000.0);
    OffsetSec = seconds - vessa::Time::realtimeSinceStartupAsDouble();
}

int64_t TimerImpl::UnixTimeMilliseconds() const {
    return static_cast<int64_t>((OffsetSec + vessa::Time::realtimeSinceStartupAsDouble()) * 1000.0);
}

int64_t TimerImpl::UnixTimeSeconds() const {
    return static_cast<int64_t>(OffsetSec + vessa::Time::realtimeSinceStartupAsDouble());
}

vessa::DateTime TimerImpl::Now() const {
    return vessa::DateTime::FromUnixMilliseconds(UnixTimeMilliseconds()).ToLocalTime();
}

void TimerImpl::Initialize(std::function<void()> success, std::function<void()> fail) {
    TakeDeviceClock();
    vessa::Ref<TimerImpl> self(this);
    Ostra::OstraSdk::Instance()->GetNTP(
        [self, success](int64_t t) {
            if (TimerImpl* timer = self.get()) timer->OffsetSec = double(t) - vessa::Time::realtimeSinceStartupAsDouble();
            if (success) success();
            vessa::Debug::Log("时间戳：" + std::to_string(t));
        },
        [self, fail](const std::string&) {
            if (TimerImpl* timer = self.get()) timer->TakeDeviceClock();
            if (fail) fail();
        });
}

}  // namespace Harrowdale

VESSA_COMPONENT(Harrowdale::TimerImpl, "Harrowdale.TimerImpl")
