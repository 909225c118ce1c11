/*
 * Runs Lua callbacks when their timers end; a timer holds registry references to its function and
 * parameter and the serial of the VM they belong to. Tick walks the list and makes the calls;
 * meanwhile additions and removals wait in side lists that it merges afterwards, so callbacks may
 * call AddTimer and RemoveTimer. m_nextDue is a lower bound on the end times that lets Tick return
 * early, which is why code that sets an end time outside the walk must also call NoteDue. A
 * separate registry of lists serves the debug report.
 */
#include "app/timers/ECTimerList.h"

#include <cmath>

#include "app/logging/BootstrapAccess.h"
#include "bridge/VornicDebugHelper.h"
#include "bridge/LuaDLL.h"
#include "bridge/LuaException.h"
#include "bridge/LuaState.h"
#include "bridge/wLua.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "system/Format.h"

using LuaInterface::LUA_REGISTRYINDEX;
using LuaInterface::LuaDLL;
using LuaInterface::wLua;

namespace {

// The game time at which a change made now counts.
float Now() { return VornicEngine::Time::time(); }

void Unref(lua_State* L, int32_t ref) {
    if (L != nullptr && ref >= 0) LuaDLL::luaL_unref(L, LUA_REGISTRYINDEX, ref);
}

}  // namespace

// The registry holds plain pointers and GetAllDebugInfo follows them, so the list must leave it
// before it is gone.
ECTimerList::~ECTimerList() { UnregisterTimerList(this); }

lua_State* ECTimerList::StateOf(const Timer& timer) {
    const LuaInterface::LuaState* vm = wLua::Of(timer.vmSerial);
    // Null once the timer's VM is gone; its references mean nothing to another VM, so callers then
    // skip the release or the call.
    return vm != nullptr ? vm->L() : nullptr;
}

int32_t ECTimerList::Find(int32_t id) const {
    for (std::size_t i = 0; i < m_List.size(); ++i) {
        if (m_List[i].id == id) return static_cast<int32_t>(i);
    }
    return -1;
}

void ECTimerList::Drop(std::size_t index) {
    lua_State* L = StateOf(m_List[index]);
    Unref(L, m_List[index].callback);
    Unref(L, m_List[index].cbparam);
    m_List.erase(m_List.begin() + static_cast<std::ptrdiff_t>(index));
    --total_count;
}

void ECTimerList::NoteDue(float end_time) {
    // A NaN end time counts as due in Tick, since no comparison with it is true, but for the same
    // reason it could not lower m_nextDue; minus infinity keeps Tick from returning early.
    if (std::isnan(end_time))
        m_nextDue = -std::numeric_limits<float>::infinity();
    else if (end_time < m_nextDue)
        m_nextDue = end_time;
}

int32_t ECTimerList::AddTimer(float ttl, bool bOnce, int32_t cb, int32_t cbparam) {
    if (cb < 0) throw LuaInterface::LuaException("AddTimer, cb is wrong");
    Timer timer;
    timer.id = _uniqueid++;
    timer.ttl = ttl;
    timer.end_time = Now() + ttl;
    timer.callback = cb;
    timer.cbparam = cbparam;
    timer.bOnce = bOnce;
    timer.vmSerial = wLua::Serial();
    NoteDue(timer.end_time);
    if (m_bTick) {
        // Kept apart during a tick, so the walk does not reach a timer added by a callback, even
        // one with a ttl of 0. It is counted in total_count when merged.
        m_TempList.push_back(timer);
    } else {
        m_List.push_back(timer);
        ++total_count;
    }
    return timer.id;
}

int32_t ECTimerList::DelayTimer(int32_t id, float ttl, float maxDurationToRemove) {
    if (m_bTick) return -1;
    const int32_t index = Find(id);
    if (index < 0) return 0;
    Timer& timer = m_List[static_cast<std::size_t>(index)];
    if (maxDurationToRemove >= 0.0f) {
        // With a cap of 10, a timer that has played 10 seconds is removed and -2 returned; after 8
        // seconds a ttl of 5 is cut to 2. A negative cap switches both off.
        if (timer.total_played > 0.0f && timer.total_played >= maxDurationToRemove) {
            Drop(static_cast<std::size_t>(index));
            return -2;
        }
        if (timer.total_played + ttl > maxDurationToRemove) ttl = maxDurationToRemove - timer.total_played;
    }
    timer.end_time = Now() + ttl;
    NoteDue(timer.end_time);
    return id;
}

void ECTimerList::RemoveTimer(int32_t id) {
    if (m_bTick) {
        m_TempDelList.push_back(id);
        return;
    }
    const int32_t index = Find(id);
    if (index >= 0) Drop(static_cast<std::size_t>(index));
}

void ECTimerList::ResetTimer(int32_t id, float ttl_new) {
    const int32_t index = Find(id);
    if (index < 0) return;
    Timer& timer = m_List[static_cast<std::size_t>(index)];
    // A negative ttl_new keeps the present interval and just starts it afresh.
    if (ttl_new >= 0.0f) timer.ttl = ttl_new;
    timer.total_played = 0.0f;
    timer.end_time = Now() + timer.ttl;
    NoteDue(timer.end_time);
}

void ECTimerList::SetTimer(int32_t id, float fNextPlayTime) {
    const int32_t index = Find(id);
    if (index < 0) return;
    Timer& timer = m_List[static_cast<std::size_t>(index)];
    timer.end_time = Now() + fNextPlayTime;
    NoteDue(timer.end_time);
}

std::string ECTimerList::Describe(const Timer& timer, const char* prefix) const {
    std::string cb;
    if (StateOf(timer) != nullptr) cb = wLua::L->GetRegistryFunctionInfo(timer.callback).value_or("");
    return System::Format::String(
        std::string(prefix) + "{0}, ttl {1}, end_time {2}, total_played {3}, once {4}, cb: {5}", timer.id, timer.ttl,
        timer.end_time, timer.total_played, timer.bOnce, cb);
}

std::string ECTimerList::PrintTimer(int32_t id) const {
    const int32_t index = Find(id);
    return index < 0 ? std::string() : Describe(m_List[static_cast<std::size_t>(index)], "--- TimerID: ");
}

float ECTimerList::TickTime() {
    const BootstrapAccess* bootstrap = BootstrapAccess::Current();
    return bootstrap != nullptr ? bootstrap->CurTime() : VornicEngine::Time::time();
}

void ECTimerList::Tick() {
    if (m_List.empty()) return;
    const float curTime = TickTime();
    // Nothing ends before m_nextDue: the rest would call nothing and change nothing.
    if (curTime < m_nextDue) return;
    const BootstrapAccess* bootstrap = BootstrapAccess::Current();
    const float deltaTime = bootstrap != nullptr ? bootstrap->DeltaTime() : VornicEngine::Time::deltaTime();
    m_bTick = true;
    struct TickEnd {
        bool& flag;
        ~TickEnd() { flag = false; }
    } tickEnd{m_bTick};

    // The count is read afresh every round: a callback may remove timers or clear the list.
    for (std::size_t i = 0; i < m_List.size();) {
        // A copy, because a callback that clears the list destroys the element.
        const Timer due = m_List[i];
        if (due.end_time > curTime) {
            ++i;
            continue;
        }
        // A callback may close the VM or start another one: the timer's own VM is checked for each call.
        if (lua_State* L = StateOf(due); L != nullptr) {
            LuaDLL::lua_checkstack(L, 5);
            LuaDLL::lua_rawgeti(L, LUA_REGISTRYINDEX, due.callback);
            LuaDLL::lua_pushvalue(L, -1);  // the lower copy stays for error reporting
            if (VornicDebugHelper::DebugBuildFlag) {
                LuaDLL::lua_pushvalue(L, -1);
                wLua::L->GetFunctionInfo();
            }
            if (due.cbparam == NoRef) {
                LuaDLL::lua_pushnil(L);
            } else {
                LuaDLL::lua_rawgeti(L, LUA_REGISTRYINDEX, due.cbparam);
            }
            if (wLua::L->PCallWithFunctionInfo(1, 0)) {
                LuaDLL::lua_pop(L, 1);
            } else {
                // The stack holds the function with the error above it. The description uses up
                // the copy pushed here, which leaves the error on top again, and the last pop
                // removes both.
                LuaDLL::lua_pushvalue(L, -2);
                const std::string description = wLua::L->GetFunctionInfo().value_or("");
                const std::string error = LuaDLL::lua_tostring(L, -1).value_or("");
                LuaDLL::lua_pop(L, 2);
                VornicEngine::Debug::LogError("@TimerFunc:" + description + "@@@@@@@@@" + error);
            }
        }
        // The callback may have changed the list: find the timer again where it was.
        if (i >= m_List.size() || m_List[i].id != due.id) {
            const int32_t moved = Find(due.id);
            if (moved < 0) continue;  // removed or cleared meanwhile: the slot holds the next one
            i = static_cast<std::size_t>(moved);
        }
        if (due.bOnce) {
            Drop(i);
            continue;
        }
        Timer& now = m_List[i];
        // A total that differs from the copy means the callback called ResetTimer, and its fresh 0
        // is kept instead of being overwritten.
        if (now.total_played == due.total_played) now.total_played = due.total_played + deltaTime;
        // Counted from this tick, not from the missed end: a timer with ttl 1 due at 10.0 and
        // served at 10.3 ends next at 11.3. The ttl comes from the list, so one changed by the
        // callback already applies.
        now.end_time = curTime + now.ttl;
        ++i;
    }
    // Must come before the removals below: with the flag still set, RemoveTimer would just queue
    // the ids again.
    m_bTick = false;

    if (!m_TempList.empty()) {
        total_count += static_cast<int32_t>(m_TempList.size());
        m_List.insert(m_List.end(), m_TempList.begin(), m_TempList.end());
        m_TempList.clear();
    }
    if (!m_TempDelList.empty()) {
        const std::vector<int32_t> removed = std::move(m_TempDelList);
        m_TempDelList.clear();
        // Done after the merge, so a timer added and removed within one tick is found. Ids that
        // are already gone are ignored.
        for (int32_t id : removed) RemoveTimer(id);
    }
    // NoteDue can only lower the bound, so it is rebuilt from scratch; otherwise an end time
    // already past would remain and Tick would walk the list on every call.
    m_nextDue = std::numeric_limits<float>::infinity();
    for (const Timer& timer : m_List) NoteDue(timer.end_time);
}

void ECTimerList::Clear() {
    if (m_List.empty()) return;
    total_count -= static_cast<int32_t>(m_List.size());
    for (const Timer& timer : m_List) {
        lua_State* L = StateOf(timer);
        Unref(L, timer.callback);
        Unref(L, timer.cbparam);
    }
    m_List.clear();
}

void ECTimerList::RegisterTimerList(ECTimerList* timerList, VornicEngine::GameObject* owner) {
    s_instanceMap[timerList] = owner;
}

void ECTimerList::UnregisterTimerList(ECTimerList* timerList) { s_instanceMap.erase(timerList); }

std::string ECTimerList::GetDebugInfo(const VornicEngine::GameObject* owner,
                                      std::map<std::string, int32_t>& callbackCountMap) const {
    std::string text = VornicDebugHelper::FormatGameObjectPath(owner) + ": \n";
    for (const Timer& timer : m_List) {
        text += Describe(timer, "  id: ") + "\n";
        std::string cb;
        if (StateOf(timer) != nullptr) cb = wLua::L->GetRegistryFunctionInfo(timer.callback).value_or("");
        // The map is shared by all lists of one report. Timers whose VM is gone are counted under
        // the empty description.
        ++callbackCountMap[cb];
    }
    return text;
}

std::string ECTimerList::GetAllDebugInfo() {
    std::map<std::string, int32_t> counts;
    std::string text;
    for (const auto& [list, owner] : s_instanceMap) {
        if (VornicEngine::IsAlive(owner)) text += list->GetDebugInfo(owner, counts);
    }
    text += "------------------------------\n";
    text += "-- duplicated callbacks: \n";
    for (const auto& [description, count] : counts) {
        // The counts run across lists, so a callback with the same description in two lists shows
        // as 2.
        if (count >= 2) text += "  " + description + " = " + std::to_string(count) + "\n";
    }
    return text;
}
