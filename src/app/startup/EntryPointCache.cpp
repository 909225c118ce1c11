/*
 * Answers whether a resume just happened, even before the frame update has recorded the gap
 * itself.
 */
#include "app/startup/EntryPointCache.h"

#include "engine/core/Clock.h"

double EntryPointCache::Now() { return static_cast<double>(VornicEngine::ClockService::TickCount64()) / 1000.0; }

bool EntryPointCache::IsJustResumed() {
    const double now = Now();
    return now - m_lastResumeTime < kResumeGapSeconds || now - m_lastUpdateTime > kResumeGapSeconds;
}
