#pragma once
// A counter that fires its handler after a period of time or after a number of ticks, once (then
// it pauses) or again and again.

#include <cstdint>
#include <functional>

class ECCounter {
public:
    using Handler = std::function<void()>;

    static ECCounter WithPeriod(float periodSeconds);
    static ECCounter WithTicks(int32_t totalTicks);

    void SetPause(bool bPause) { m_bPause = bPause; }
    void SetLoop(bool bLoop) { m_bLoop = bLoop; }
    bool IsPaused() const { return m_bPause; }

    // Advances by the elapsed time (period counter) or by one tick (tick counter); true when it fired.
    bool Tick(float deltaTime);
    // Adds `iCount` ticks; true when the total was reached and it fired.
    bool IncCounter(int32_t iCount);
    // Period, elapsed time, total and current tick all 0: the counter is inert until rebuilt.
    void Reset();
    // Elapsed time and current tick 0, not paused.
    void Restart();

    Handler EventTrigger;

private:
    bool Fire();

    float m_fPeriodTime = 0.0f;
    float m_fElapsedTime = 0.0f;
    int32_t m_iTotalTick = 0;
    int32_t m_iCurTick = 0;
    bool m_bPause = false;
    bool m_bLoop = false;
};
