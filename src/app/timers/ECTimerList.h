#pragma once
// Script timers: a script function (and optionally one parameter value), held as registry
// references, called back when its period has run out, once or again and again. The references
// belong to the VM that was running when the timer was added, known by its serial: once another VM
// runs (or none), the timer is neither called nor released, as its references mean nothing there;
// it runs out as a timer without a VM does. Timer ids are
// unique over every list of the process. Times are the engine's scaled game time; Tick reads the
// frame's time and delta from the bootstrap (the engine's time when there is none). Main thread.
// The list keeps a lower bound of its timers' end times, so a tick before it returns at once.

#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "bridge/LuaDLL.h"

namespace VornicEngine {
class GameObject;
}

class ECTimerList {
public:
    struct Timer {
        int32_t id = 0;
        float ttl = 0.0f;
        float total_played = 0.0f;
        float end_time = 0.0f;
        int32_t callback = LuaInterface::LUA_NOREF;
        int32_t cbparam = LuaInterface::LUA_NOREF;
        bool bOnce = false;
        uint64_t vmSerial = 0;  // of the VM holding the references; 0 when none ran
    };

    // "No reference": the parameter is nil.
    static constexpr int32_t NoRef = LuaInterface::LUA_NOREF;

    ECTimerList() = default;
    ~ECTimerList();
    ECTimerList(const ECTimerList&) = delete;
    ECTimerList& operator=(const ECTimerList&) = delete;

    // Throws LuaInterface::LuaException "AddTimer, cb is wrong" for a negative callback reference.
    int32_t AddTimer(float ttl, bool bOnce, int32_t cb, int32_t cbparam);
    // -1 while the list ticks, 0 for an unknown id, -2 when the cap dropped the timer, else the id.
    int32_t DelayTimer(int32_t id, float ttl, float maxDurationToRemove);
    void RemoveTimer(int32_t id);
    void ResetTimer(int32_t id, float ttl_new);
    void SetTimer(int32_t id, float fNextPlayTime);
    std::string PrintTimer(int32_t id) const;
    void Tick();
    void Clear();
    // The game time a tick runs at: the bootstrap's frame time, or the engine's without one.
    static float TickTime();
    // No timer of the list ends before this time (a lower bound): a tick at an earlier time calls
    // nothing and changes nothing.
    float NextDue() const { return m_nextDue; }

    static void RegisterTimerList(ECTimerList* timerList, VornicEngine::GameObject* owner);
    static void UnregisterTimerList(ECTimerList* timerList);
    std::string GetDebugInfo(const VornicEngine::GameObject* owner,
                             std::map<std::string, int32_t>& callbackCountMap) const;
    static std::string GetAllDebugInfo();

    static int32_t TotalCount() { return total_count; }
    const std::vector<Timer>& Timers() const { return m_List; }
    std::size_t PendingAddCount() const { return m_TempList.size(); }

private:
    // Index of the first timer with the id, or -1.
    int32_t Find(int32_t id) const;
    // The VM thread the timer's references can be used on: the running thread of its own VM while that
    // runs, else null.
    static lua_State* StateOf(const Timer& timer);
    // Releases both references and removes the record at `index`.
    void Drop(std::size_t index);
    std::string Describe(const Timer& timer, const char* prefix) const;
    // Lowers m_nextDue to `end_time` (a time that is no number: always tick).
    void NoteDue(float end_time);

    static inline int32_t _uniqueid = 1;
    static inline int32_t total_count = 0;
    // Never destroyed: a timer list released during the process's exit (with an entity that a holder
    // keeps past every other static) still leaves it.
    static inline std::map<ECTimerList*, VornicEngine::GameObject*>& s_instanceMap =
        *new std::map<ECTimerList*, VornicEngine::GameObject*>();

    std::vector<Timer> m_List;
    std::vector<Timer> m_TempList;
    std::vector<int32_t> m_TempDelList;
    bool m_bTick = false;
    // No timer ends before this time: a tick before it has nothing to call.
    float m_nextDue = std::numeric_limits<float>::infinity();
};
