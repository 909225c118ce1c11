/*
 * Converts dates to Unix milliseconds and reads the current Unix second.
 */
#include "update/cloud/Extension.h"

#include "engine/core/Clock.h"

namespace Harnfeld::JubApi::Common {

int64_t Extension::ToUnixTime(const System::DateTime& nowTime) {
    int64_t ticks = nowTime.Ticks() - System::DateTime::UnixEpochTicks;
    // Universal time is local time plus the bias (UTC+8 has a bias of -480 minutes).
    if (nowTime.Kind() == System::DateTimeKind::Local)
        ticks +=
            static_cast<int64_t>(VornicEngine::ClockService::TimeZoneBiasMinutes()) * System::DateTime::TicksPerMinute;
    // Division truncates toward zero and the remainder keeps the sign, so each direction has its
    // own test. With 10,000 ticks to a millisecond, 15,000 ticks give 1 and rest 5,000, so 2;
    // -15,000 give -2.
    const int64_t whole = ticks / System::DateTime::TicksPerMillisecond;
    const int64_t rest = ticks % System::DateTime::TicksPerMillisecond;
    if (rest >= System::DateTime::TicksPerMillisecond / 2) return whole + 1;
    if (rest <= -System::DateTime::TicksPerMillisecond / 2) return whole - 1;
    return whole;
}

int64_t Extension::UnixTimeSeconds() { return VornicEngine::ClockService::UtcNowMilliseconds() / 1000; }

}  // namespace Harnfeld::JubApi::Common
