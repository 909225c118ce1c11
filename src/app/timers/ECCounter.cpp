/*
 * Counts seconds or ticks toward a total and, on reaching it, calls the handler, zeroes the
 * progress and pauses unless looping. A positive period makes Tick count time; otherwise it counts
 * ticks.
 */
#include "app/timers/ECCounter.h"

ECCounter ECCounter::WithPeriod(float periodSeconds) {
    ECCounter counter;
    counter.m_fPeriodTime = periodSeconds;
    return counter;
}

ECCounter ECCounter::WithTicks(int32_t totalTicks) {
    ECCounter counter;
    counter.m_iTotalTick = totalTicks;
    return counter;
}

bool ECCounter::Tick(float deltaTime) {
    if ((m_fPeriodTime == 0.0f && m_iTotalTick == 0) || m_bPause) return false;
    if (m_fPeriodTime > 0.0f) {
        m_fElapsedTime += deltaTime;
    } else if (m_iTotalTick > 0) {
        ++m_iCurTick;
    }
    // The first test keeps a tick counter, whose period and elapsed time are both 0, from passing
    // as done on 0 >= 0.
    const bool periodDone = m_fElapsedTime > 0.0f && m_fElapsedTime >= m_fPeriodTime;
    const bool ticksDone = m_iTotalTick >= 1 && m_iCurTick >= m_iTotalTick;
    return (periodDone || ticksDone) && Fire();
}

bool ECCounter::IncCounter(int32_t iCount) {
    if (m_iTotalTick == 0 || m_bPause) return false;
    m_iCurTick += iCount;
    return m_iCurTick >= m_iTotalTick && Fire();
}

bool ECCounter::Fire() {
    if (EventTrigger) EventTrigger();
    // Overshoot is dropped: a period of 1.0 reached at 1.3 starts again from 0, not from 0.3.
    m_fElapsedTime = 0.0f;
    m_iCurTick = 0;
    if (!m_bLoop) m_bPause = true;
    return true;
}

void ECCounter::Reset() {
    m_fPeriodTime = 0.0f;
    m_fElapsedTime = 0.0f;
    m_iTotalTick = 0;
    m_iCurTick = 0;
}

void ECCounter::Restart() {
    m_fElapsedTime = 0.0f;
    m_iCurTick = 0;
    m_bPause = false;
}
