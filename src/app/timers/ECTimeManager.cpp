/*
 * Keeps server time as an offset to the device clock: a received stamp sets the offset, and a
 * later query adds the current device seconds to it, so both sides must read the same clock. The
 * challenge server time has an offset of its own, with the opposite sign. The week calculation
 * builds on the resulting server time. The cool-down table is separate and is counted down by
 * Tick.
 */
#include "app/timers/ECTimeManager.h"

#include <algorithm>

#include "engine/core/Clock.h"
#include "engine/core/Time.h"

using VornicEngine::ClockService;

namespace {

constexpr int64_t kSecondsPerDay = 86400;

const double s_startMilliseconds = static_cast<double>(ClockService::UtcNowMilliseconds());

// Days since 1970-01-01 of a time in seconds, rounded toward minus infinity.
int64_t DaysOf(int64_t seconds) {
    // For -1 this gives -(0 / 86400) - 1 = -1 and for -86401 it gives -2; plain division would put
    // -1 in day 0.
    return seconds >= 0 ? seconds / kSecondsPerDay : -((-seconds - 1) / kSecondsPerDay) - 1;
}

}  // namespace

ECTimeManager::ECTimeManager() : m_iTimeZoneBias(ClockService::TimeZoneBiasMinutes()) {}

int64_t ECTimeManager::GetSecondsFromEpochL() { return ClockService::UtcNowMilliseconds() / 1000; }
double ECTimeManager::GetSecondsFromEpoch() { return GetMillisecondsFromEpoch() / 1000.0; }
double ECTimeManager::GetMillisecondsFromEpoch() { return static_cast<double>(ClockService::UtcNowMilliseconds()); }
double ECTimeManager::GetSecondsFromStart() { return GetMillisecondsFromStart() / 1000.0; }
double ECTimeManager::GetMillisecondsFromStart() { return GetMillisecondsFromEpoch() - s_startMilliseconds; }

void ECTimeManager::SetChallengeServerTime(int64_t nTime) { ChallengeTimeError = GetSecondsFromEpochL() - nTime; }
int64_t ECTimeManager::GetChallengeServerTime() { return GetSecondsFromEpochL() - ChallengeTimeError; }

void ECTimeManager::OnCmd_ServerTimeStamp(double dRecvTime, int32_t time, int32_t shutdown_timestamp) {
    SetServerTime(time, dRecvTime);
    if (shutdown_timestamp != 0) SetServerShutDownTime(shutdown_timestamp, dRecvTime);
}

void ECTimeManager::SetServerTime(int32_t iSeverTime, double dRecvTime) {
    double sinceReceipt = 0.5;
    // A receipt time of 0 means unknown, and the stamp then counts as received now.
    if (dRecvTime != 0.0) {
        m_dRecvTime = dRecvTime;
        sinceReceipt = (GetMillisecondsFromEpoch() - dRecvTime) * 0.001 + 0.5;
    } else {
        m_dRecvTime = GetMillisecondsFromEpoch();
    }
    m_iServerTime = iSeverTime;
    // A stamp of 5000 received at 998.6 s and handled at 1000.6 s gives 2.5 - 1000.6, cut to -998,
    // so the offset is 4002 and the server clock reads 4002 + 1000 = 5002.
    m_iTimeError = iSeverTime + static_cast<int32_t>(sinceReceipt - GetSecondsFromEpoch());
}

int32_t ECTimeManager::GetServerGMTTime() const { return m_iTimeError + static_cast<int32_t>(GetSecondsFromEpoch()); }

System::DateTime ECTimeManager::GetTimeStampDateTime(int32_t iTimeStamp) {
    static const System::DateTime s_localEpoch(1970, 1, 1, 0, 0, 0, 0, System::DateTimeKind::Local);
    return s_localEpoch.AddSeconds(iTimeStamp);
}

float ECTimeManager::TimeScale() { return VornicEngine::Time::timeScale(); }
void ECTimeManager::SetTimeScale(float scale) { VornicEngine::Time::SettimeScale(scale); }

int32_t ECTimeManager::GetSeverTimeStampDelta() const {
    if (m_dRecvTime == 0.0) return 0;
    return m_iServerTime + static_cast<int32_t>((GetMillisecondsFromEpoch() - m_dRecvTime) / 1000.0);
}

int32_t ECTimeManager::GetServerTimeThisWeek(int32_t dayofweek, int32_t hour, int32_t minute,
                                             bool bToUniversalTime) const {
    const int64_t now = GetServerGMTTime();
    const int64_t days = DaysOf(now);
    // 1970-01-01 was a Thursday: weekday numbers run Sunday 0 .. Saturday 6.
    const int64_t weekday = ((days + 4) % 7 + 7) % 7;
    // Weeks begin on Monday, so Sunday is six days in. For 1000000000, day 11574 is a Sunday and
    // the week starts on day 11568, at 999475200.
    const int64_t sinceMonday = weekday == 0 ? 6 : weekday - 1;
    int64_t result = (days - sinceMonday) * kSecondsPerDay;
    result += (static_cast<int64_t>(dayofweek) - 1) * kSecondsPerDay + static_cast<int64_t>(hour) * 3600 +
              static_cast<int64_t>(minute) * 60;
    // Local time to universal time: universal = local + the bias the zone's rules give for that date.
    if (bToUniversalTime)
        result += static_cast<int64_t>(ClockService::Current().TimeZoneBiasMinutesAtLocal(result)) * 60;
    return static_cast<int32_t>(result);
}

void ECTimeManager::SetCoolDownData(int32_t cdidx, float curtime, float maxtime) {
    Ref<CoolDownItem>& item = CoolDownMap[cdidx];
    // Indexing creates a null entry for a new index; it is filled here because Tick dereferences
    // the items without a test. An existing item is updated in place, so a caller holding it sees
    // the new values.
    if (!item) item = MakeRef<CoolDownItem>();
    // std::clamp needs an upper bound not below the lower one, hence the floor of 0 for a negative
    // maxtime.
    item->CurTime = std::clamp(curtime, 0.0f, std::max(maxtime, 0.0f));
    item->MaxTime = maxtime;
}

Ref<CoolDownItem> ECTimeManager::GetCoolDownData(int32_t idx) const {
    const auto it = CoolDownMap.find(idx);
    return it != CoolDownMap.end() ? it->second : Ref<CoolDownItem>();
}

bool ECTimeManager::Tick(float fDeltaTime) {
    for (auto& [index, item] : CoolDownMap) {
        if (item->CurTime > 0.0f) item->CurTime = std::max(item->CurTime - fDeltaTime, 0.0f);
    }
    return true;
}
