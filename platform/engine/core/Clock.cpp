#include "engine/core/Clock.h"

#include <chrono>
#include <ctime>

namespace VornicEngine {

int64_t SystemClock::MonotonicNanoseconds() const {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

int64_t SystemClock::UtcNowMilliseconds() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

int32_t SystemClock::TimeZoneBiasMinutes() const {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_gmtoff is seconds east of UTC; the bias is its negation in minutes.
    return static_cast<int32_t>(-local.tm_gmtoff / 60);
}

int32_t SystemClock::TimeZoneBiasMinutesAtLocal(int64_t localSeconds) const {
    // The local calendar fields, normalised by the zone's rules for that date (tm_isdst -1: the
    // rules decide whether daylight saving time applies).
    const std::time_t asUtc = static_cast<std::time_t>(localSeconds);
    std::tm fields{};
    gmtime_r(&asUtc, &fields);
    fields.tm_isdst = -1;
    const std::time_t universal = std::mktime(&fields);
    if (universal == static_cast<std::time_t>(-1)) return TimeZoneBiasMinutes();
    std::tm local{};
    localtime_r(&universal, &local);
    return static_cast<int32_t>(-local.tm_gmtoff / 60);
}

int32_t ManualClock::TimeZoneBiasMinutesAtLocal(int64_t localSeconds) const {
    std::lock_guard guard(m_dstLock);
    return localSeconds >= m_dstFrom && localSeconds < m_dstTo ? m_dstBias : m_bias.load();
}

void ManualClock::SetDaylightSaving(int64_t fromLocal, int64_t toLocal, int32_t bias) {
    std::lock_guard guard(m_dstLock);
    m_dstFrom = fromLocal;
    m_dstTo = toLocal;
    m_dstBias = bias;
}

void ManualClock::AdvanceSeconds(double seconds) { AdvanceNanoseconds(static_cast<int64_t>(seconds * 1e9)); }

void ManualClock::AdvanceNanoseconds(int64_t ns) {
    m_monoNs.fetch_add(ns);
    m_utcMs.fetch_add(ns / 1'000'000);
}

namespace {

// Never destroyed: threads that outlive the static destructors at exit (a client's network or
// logging thread finishing up) may still read the time.
const SystemClock& TheSystemClock() {
    static const SystemClock* const clock = new SystemClock();
    return *clock;
}

std::atomic<const Clock*> s_clock{nullptr};
std::atomic<int64_t> s_originNs{TheSystemClock().MonotonicNanoseconds()};

}  // namespace

const Clock& ClockService::Current() {
    const Clock* clock = s_clock.load(std::memory_order_acquire);
    return clock != nullptr ? *clock : TheSystemClock();
}

void ClockService::Install(const Clock* clock) {
    s_clock.store(clock, std::memory_order_release);
    s_originNs.store(Current().MonotonicNanoseconds());
}

double ClockService::RealtimeSinceStartup() {
    return static_cast<double>(Current().MonotonicNanoseconds() - s_originNs.load()) / 1e9;
}

int64_t ClockService::TickCount64() { return (Current().MonotonicNanoseconds() - s_originNs.load()) / 1'000'000; }

int32_t ClockService::TickCount() { return static_cast<int32_t>(static_cast<uint32_t>(TickCount64())); }

}  // namespace VornicEngine
