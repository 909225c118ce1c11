#pragma once
// The client's time service: the offset between the game server's clock and the device clock,
// server time in seconds since 1970, movement time stamps, week boundaries in server time, the
// device's time-zone bias (universal time = local time + bias, in minutes) and the cool-down table.
// Every clock reads VornicEngine::ClockService. Main thread only.

#include <cstdint>
#include <map>

#include "content/CoolDownClock.h"
#include "content/CoolDownItem.h"
#include "system/DateTime.h"
#include "system/Ref.h"

class ECTimeManager : public CoolDownClock {
public:
    ECTimeManager();

    // Whole seconds since 1970 (universal time), truncated toward zero.
    static int64_t GetSecondsFromEpochL();
    static double GetSecondsFromEpoch();
    static double GetMillisecondsFromEpoch();
    // Since the universal time at static initialisation.
    static double GetSecondsFromStart();
    static double GetMillisecondsFromStart();
    static void SetChallengeServerTime(int64_t nTime);
    static int64_t GetChallengeServerTime();

    static inline int64_t ChallengeTimeError = 0;
    static inline uint8_t MoveStampSn = 0;
    static inline double ServerDeltaTime = 0.0;

    // The server's time-stamp command (31): server time, then shutdown time stamp.
    void OnCmd_ServerTimeStamp(double dRecvTime, int32_t time, int32_t shutdown_timestamp);
    void SetServerTime(int32_t iSeverTime, double dRecvTime);
    // The client keeps no shutdown time.
    void SetServerShutDownTime(int32_t /*shutdownTime*/, double /*dRecvTime*/) {}
    int32_t GetTimeError() const { return m_iTimeError; }
    // The server's current time for the whole client.
    int32_t GetServerGMTTime() const override;
    // 1970-01-01 marked as local time plus the stamp's seconds: its calendar fields are those of
    // the stamp in universal time, with no time-zone conversion.
    static System::DateTime GetTimeStampDateTime(int32_t iTimeStamp);
    // The stamp of a movement command: 0 before the first time stamp.
    int32_t GetSeverTimeStampDelta() const;
    // Seconds from 1970 of the given day (1 Monday .. 7 Sunday), hour and minute of the current
    // server week; converted from device local time to universal time when asked.
    int32_t GetServerTimeThisWeek(int32_t dayofweek, int32_t hour, int32_t minute, bool bToUniversalTime) const;
    void SetTimeZoneBias(int32_t biasInMinutes) { m_iTimeZoneBias = biasInMinutes; }
    int32_t GetTimeZoneBias() const { return m_iTimeZoneBias; }
    // The engine's global time scale.
    static float TimeScale();
    static void SetTimeScale(float scale);

    void SetCoolDownData(int32_t cdidx, float curtime, float maxtime);
    // The entry, or null.
    Ref<CoolDownItem> GetCoolDownData(int32_t idx) const override;
    // Counts every running cool-down down by the frame's delta; always true.
    bool Tick(float fDeltaTime);

private:
    double m_dRecvTime = 0.0;
    int32_t m_iServerTime = 0;
    int32_t m_iTimeError = 0;
    int32_t m_iTimeZoneBias = 0;
    std::map<int32_t, Ref<CoolDownItem>> CoolDownMap;
};
