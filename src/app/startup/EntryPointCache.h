#pragma once
// EntryPointCache: the last frame-update time and the last detected resume, in seconds of the
// 64-bit monotonic tick clock of the clock service, so a wrap of the 32-bit tick count can neither
// fake nor hide a resume.
class EntryPointCache {
public:
    // Seconds a frame gap must exceed to count as a resume, and how long IsJustResumed holds after one.
    static constexpr double kResumeGapSeconds = 4.0;

    static double LastUpdateTime() { return m_lastUpdateTime; }
    static void SetLastUpdateTime(double value) { m_lastUpdateTime = value; }
    static double LastResumeTime() { return m_lastResumeTime; }
    static void SetLastResumeTime(double value) { m_lastResumeTime = value; }

    // The tick clock now, in seconds.
    static double Now();
    // Less than 4 seconds since the last resume, or more than 4 seconds since the last frame.
    static bool IsJustResumed();

private:
    static inline double m_lastUpdateTime = 0.0;
    static inline double m_lastResumeTime = 0.0;
};
