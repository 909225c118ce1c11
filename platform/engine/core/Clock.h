#pragma once
// The one injectable clock service. Every clock of the client reads from here: real time since
// start, the 32-bit tick count, UTC now and the time-zone bias. Scaled game time and the frame
// count are kept by VornicEngine::Time, which the Player advances from this clock (or by a fixed
// delta in tests). Tests install a ManualClock and never sleep.
//
// Wrap-prone counters (the 32-bit tick count) are derived from the 64-bit monotonic clock; code
// that compares ticks uses TickCount64().

#include <atomic>
#include <cstdint>
#include <mutex>

namespace VornicEngine {

class Clock {
public:
    virtual ~Clock() = default;
    // Monotonic time in nanoseconds from an arbitrary origin; never goes back.
    virtual int64_t MonotonicNanoseconds() const = 0;
    // Milliseconds since 1970-01-01T00:00:00Z.
    virtual int64_t UtcNowMilliseconds() const = 0;
    // Minutes such that universal time = local time + bias (UTC+8 gives -480).
    virtual int32_t TimeZoneBiasMinutes() const = 0;
    // The bias the zone's rules give at a local wall-clock time (seconds since 1970-01-01T00:00
    // local), which differs from today's where daylight saving time starts or ends in between.
    virtual int32_t TimeZoneBiasMinutesAtLocal(int64_t localSeconds) const = 0;
};

// The operating system's clocks.
class SystemClock final : public Clock {
public:
    int64_t MonotonicNanoseconds() const override;
    int64_t UtcNowMilliseconds() const override;
    int32_t TimeZoneBiasMinutes() const override;
    int32_t TimeZoneBiasMinutesAtLocal(int64_t localSeconds) const override;
};

// A clock that moves only when told to. Thread-safe.
class ManualClock final : public Clock {
public:
    explicit ManualClock(int64_t utcNowMilliseconds = 1'700'000'000'000, int32_t biasMinutes = 0)
        : m_utcMs(utcNowMilliseconds), m_bias(biasMinutes) {}

    int64_t MonotonicNanoseconds() const override { return m_monoNs.load(); }
    int64_t UtcNowMilliseconds() const override { return m_utcMs.load(); }
    int32_t TimeZoneBiasMinutes() const override { return m_bias.load(); }
    // The bias of the daylight-saving period when `localSeconds` lies in it, else the bias.
    int32_t TimeZoneBiasMinutesAtLocal(int64_t localSeconds) const override;

    // Moves both the monotonic clock and UTC forward.
    void AdvanceSeconds(double seconds);
    void AdvanceNanoseconds(int64_t ns);
    void SetUtcNowMilliseconds(int64_t ms) { m_utcMs.store(ms); }
    void SetTimeZoneBiasMinutes(int32_t bias) { m_bias.store(bias); }
    // A daylight-saving period [fromLocal, toLocal) of local wall-clock seconds with its own bias;
    // the bias of "now" (TimeZoneBiasMinutes) stays what SetTimeZoneBiasMinutes gives.
    void SetDaylightSaving(int64_t fromLocal, int64_t toLocal, int32_t bias);

private:
    std::atomic<int64_t> m_monoNs{0};
    std::atomic<int64_t> m_utcMs;
    std::atomic<int32_t> m_bias;
    mutable std::mutex m_dstLock;
    int64_t m_dstFrom = 0, m_dstTo = 0;
    int32_t m_dstBias = 0;
};

class ClockService {
public:
    // The clock in use; the system clock unless a test installed another.
    static const Clock& Current();
    // Installs `clock` (not owned; null restores the system clock) and restarts the start-up origin.
    static void Install(const Clock* clock);

    // Seconds since the clock service started (or since the last Install).
    static double RealtimeSinceStartup();
    // Milliseconds since start, 64-bit: never wraps.
    static int64_t TickCount64();
    // The 32-bit tick count that wraps after about 24.8 days, as the platform's own; for
    // display and for peers only, never for comparisons.
    static int32_t TickCount();
    static int64_t UtcNowMilliseconds() { return Current().UtcNowMilliseconds(); }
    static int32_t TimeZoneBiasMinutes() { return Current().TimeZoneBiasMinutes(); }

    // RAII installer for tests.
    class Scope {
    public:
        explicit Scope(const Clock& clock) { Install(&clock); }
        ~Scope() { Install(nullptr); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
    };
};

}  // namespace VornicEngine
