// The bootstrap's two global script-timer lists: one ticked in the frame, one in the late frame.
#include "app/startup/EntryPoint.h"

void EntryPoint::Start() {
    ECTimerList::RegisterTimerList(&m_TimerList, gameObject());
    ECTimerList::RegisterTimerList(&m_LateTimerList, gameObject());
}

void EntryPoint::TickTimers(bool late) { (late ? m_LateTimerList : m_TimerList).Tick(); }

// A timer on the late list ticks after the script's LateTickGame, one on the other list before the
// game instance's tick.
int32_t EntryPoint::AddTimer(float ttl, bool bOnce, int32_t cb, int32_t cbparam, bool bLateUpdate) {
    return (bLateUpdate ? m_LateTimerList : m_TimerList).AddTimer(ttl, bOnce, cb, cbparam);
}

// Callers give only an id, not the list it belongs to, so this and the two methods below address
// both lists.
void EntryPoint::RemoveTimer(int32_t id) {
    m_TimerList.RemoveTimer(id);
    m_LateTimerList.RemoveTimer(id);
}

void EntryPoint::ResetTimer(int32_t id) {
    m_TimerList.ResetTimer(id, -1.0f);
    m_LateTimerList.ResetTimer(id, -1.0f);
}

void EntryPoint::SetTimer(int32_t id, float fNextPlayTime) {
    m_TimerList.SetTimer(id, fNextPlayTime);
    m_LateTimerList.SetTimer(id, fNextPlayTime);
}
