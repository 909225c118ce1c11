/*
 * Runs one entity's frame: it follows another transform if told to, ticks timers, checks regions,
 * steps behaviours, and then either records the host position or reports the distance to it.
 * Removal only marks a behaviour invalid; the sweep at the end of a behaviour pass takes it out of
 * the list. Script calls go through the table reference given to InitObjRef, between BeginMethod
 * and EndMethod. Any of them may change or destroy the entity, which is why holds, local copies
 * and a fixed order of steps recur below. Changes that concern the entity pass are announced with
 * NoteFrameChange.
 */
#include "world/entity/ECObjectComponent.h"

#include <cmath>
#include <exception>
#include <utility>

#include "bridge/LuaDLL.h"
#include "bridge/LuaState.h"
#include "bridge/wLua.h"
#include "engine/animation/Animation.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "system/Exception.h"
#include "world/entity/ECBehaviorCache.h"
#include "world/entity/ECChargeBehavior.h"
#include "world/entity/ECJumpBehavior.h"
#include "world/entity/ECMoveBehavior.h"
#include "world/entity/ECTurnBehavior.h"
#include "world/host/ECHPArcMoveBehavior.h"
#include "world/host/ECHPAutoMoveBehavior.h"
#include "world/host/ECHPJoystickMoveBehavior.h"
#include "world/host/ECHPMoveBehavior.h"

SYSTEM_TYPE_CREATABLE(ECObjectComponent);

using LuaInterface::LUA_REGISTRYINDEX;
using LuaInterface::LuaDLL;
using LuaInterface::LuaTypes;
using LuaInterface::wLua;
using VornicEngine::Debug;
using VornicEngine::Transform;

namespace {

// The skill of a charge or jump behaviour; false for the other kinds.
bool SkillOf(const ECBehavior& beh, int32_t& skill) {
    if (beh.Type() == BehaviorType::Charge) {
        skill = static_cast<const ECChargeBehavior&>(beh).Skill();
        return true;
    }
    if (beh.Type() == BehaviorType::Jump) {
        skill = static_cast<const ECJumpBehavior&>(beh).Skill();
        return true;
    }
    return false;
}

// An id of -1 stands for any charge or jump whose skill is not 0; another id must be equal.
// Invalid behaviours never match, so one waiting for the sweep is not finished again.
bool SkillMatches(const ECBehavior& beh, int32_t idSkill) {
    int32_t s = 0;
    return beh.IsValid() && SkillOf(beh, s) && (idSkill == -1 ? s != 0 : s == idSkill);
}

void LogFailure(const std::exception& e) { Debug::LogException(e); }

}  // namespace

ECObjectComponent::~ECObjectComponent() {
    ECEntityFrame::Leave(*this);
    // Behaviours that outlive their entity (held elsewhere) must not keep a link to it. The entity is
    // destroyed by now, so ECObj() already reads it as missing: the link itself is compared.
    for (const Ref<ECBehavior>& beh : m_BehaviorList)
        if (beh) LetGo(*beh);
}

void ECObjectComponent::LetGo(ECBehavior& beh) const {
    // A behaviour that another entity has taken over in the meantime keeps its new link.
    if (beh.LinkedTo(this)) beh.SetECObj(nullptr);
}

// --- Set-up and script link ---

void ECObjectComponent::InitObjRef(int32_t ObjRef, bool is_host) {
    // A second call is logged as an error but still takes effect: the former reference is released
    // and the new one replaces it.
    if (m_LuaECObject != NoRef) {
        if (lua_State* L = ScriptState()) LuaDLL::luaL_unref(L, LUA_REGISTRYINDEX, m_LuaECObject);
        Debug::LogError("set ObjRef only once");
    }
    m_LuaECObject = ObjRef;
    // Kept beside the reference because a registry number means something only in the VM that
    // issued it; ScriptState asks for the VM by this serial.
    m_luaSerial = wLua::Serial();
    IsHost = is_host;
    m_Trans = Ref<Transform>(transform());
    // Lets FrameStep skip copying the position when the entity follows its own transform.
    m_followsOwn = m_Trans.get().Get() != nullptr;
    NoteFrameChange();
}

void ECObjectComponent::Unref() {
    if (m_LuaECObject == NoRef) return;
    if (lua_State* L = ScriptState()) LuaDLL::luaL_unref(L, LUA_REGISTRYINDEX, m_LuaECObject);
    // Cleared even when the VM is gone, so a second call does nothing and BeginMethod stops at its
    // first test.
    m_LuaECObject = NoRef;
}

lua_State* ECObjectComponent::ScriptState() const {
    const LuaInterface::LuaState* vm = wLua::Of(m_luaSerial.get());
    return vm != nullptr ? vm->L() : nullptr;
}

void ECObjectComponent::ChangeTransObject(VornicEngine::GameObject* go) {
    // A null or destroyed object puts the entity back on its own transform.
    m_Trans = Ref<Transform>(go != nullptr && VornicEngine::IsAlive(go) ? go->transform() : transform());
    m_followsOwn = m_Trans.get().Get() != nullptr && m_Trans.get().Get() == transform();
    NoteFrameChange();
}

// --- Behaviours ---

int32_t ECObjectComponent::IndexOfType(BehaviorType type) const {
    // Validity is not looked at: an entry that was removed but not yet swept is found too, and
    // AddBehavior reuses its slot. This keeps the list at one entry for a type.
    for (size_t i = 0; i < m_BehaviorList.size(); ++i)
        if (m_BehaviorList[i]->Type() == type) return static_cast<int32_t>(i);
    return -1;
}

void ECObjectComponent::AddBehavior(const Ref<ECBehavior>& beh) {
    // The list is dereferenced without null tests everywhere else, so a null must not get in.
    if (!beh) throw System::ArgumentNullException("beh");
    // A behaviour taken from another entity's list is no longer that entity's to tick as its own.
    if (ECObjectComponent* was = beh->ECObj(); was != nullptr && was != this) {
        beh->SetECObj(this);
        was->NoteFrameChange();
    } else {
        beh->SetECObj(this);
    }
    // The cancel callback of the replaced behaviour may change the list; then look again (the
    // replaced one is invalid by then, so nothing is called twice).
    for (;;) {
        const int32_t at = IndexOfType(beh->Type());
        if (at < 0) {
            m_BehaviorList.push_back(beh);
            NoteFrameChange();
            return;
        }
        const size_t i = static_cast<size_t>(at);
        const Ref<ECBehavior> old = m_BehaviorList[i];
        // The behaviour is already installed; going on would cancel and cache the very object that
        // stays in use.
        if (old == beh) return;
        if (old->IsValid()) {
            // Marked before the callbacks run, so that a script calling RemoveBehavior from there
            // no longer finds it and cannot finish it twice.
            old->SetIsValid(false);
            // True tells the behaviour that another one replaces it; the other removals in this
            // class pass false.
            old->OnRemoved(true);
            old->InvokeFinish(BehaviorFinishState::Cancel);
            // If the callback cleared the list, for example, the slot is gone: the next round
            // finds no entry of the type and appends the new behaviour.
            if (i >= m_BehaviorList.size() || m_BehaviorList[i] != old) continue;
        }
        // The slot is overwritten before the old behaviour goes to the cache, so the list no
        // longer holds an object the cache may hand out again.
        m_BehaviorList[i] = beh;
        NoteFrameChange();
        ECBehaviorCache::Instance().CacheBehavior(old);
        return;
    }
}

ECBehavior* ECObjectComponent::GetBehavior(BehaviorType type) const {
    // An entry that is invalid but not yet swept counts as missing here, unlike in IndexOfType.
    for (const Ref<ECBehavior>& beh : m_BehaviorList)
        if (beh->IsValid() && beh->Type() == type) return beh.Get();
    return nullptr;
}

void ECObjectComponent::RemoveBehavior(BehaviorType type) {
    for (size_t i = 0; i < m_BehaviorList.size(); ++i) {
        // Held by its own reference, since the finish callback may clear the list that owns it.
        const Ref<ECBehavior> beh = m_BehaviorList[i];
        if (!beh->IsValid() || beh->Type() != type) continue;
        // The entry stays in the list, only marked. Erasing it here would shift the indexes under
        // a TickBehaviors loop that may be running further up the call stack; its sweep, or that
        // of a later pass, drops the entry.
        beh->SetIsValid(false);
        beh->OnRemoved(false);
        beh->InvokeFinish(BehaviorFinishState::Cancel);
        return;
    }
}

void ECObjectComponent::ClearAllBehavior() {
    // The list is taken out first: what the Clear callbacks install stays in the new list.
    BehaviorList old = std::move(m_BehaviorList);
    // A moved-from vector is only promised to be in some valid state, so it is emptied explicitly.
    m_BehaviorList.clear();
    NoteFrameChange();
    if (wLua::L == nullptr) {
        // No script to tell: the behaviours only let go of the entity (a caller may still keep one).
        for (const Ref<ECBehavior>& beh : old) LetGo(*beh);
        return;
    }
    for (const Ref<ECBehavior>& beh : old) {
        if (!beh->IsValid()) {
            LetGo(*beh);  // ended or removed earlier in the frame: it goes to no cache
            continue;
        }
        beh->SetIsValid(false);
        beh->OnRemoved(false);
        // Clear instead of Cancel lets the callback tell the emptying of the whole list from the
        // removal of one behaviour.
        beh->InvokeFinish(BehaviorFinishState::Clear);
        // Cached only after its own callback has returned; otherwise a behaviour created in that
        // callback could be this same object, still being finished.
        ECBehaviorCache::Instance().CacheBehavior(beh);
    }
}

// Guards the gap between AddBehavior and SetData: the cancel callback of a replaced behaviour runs
// in between and may destroy the entity. The new behaviour is then invalidated instead of set up,
// and the caller must return without touching the entity.
bool ECObjectComponent::EndIfGone(ECBehavior& beh, OnBehaviorFinsh& onFinish) {
    if (beh.ECObj() != nullptr) return false;
    beh.SetIsValid(false);
    ReleaseUnreported(onFinish);
    return true;
}

void ECObjectComponent::AddMoveBehavior(BehaviorSubType eSubType, const Vector3& dest, float speed,
                                        OnBehaviorFinsh onBehaviorFinish) {
    Ref<ECMoveBehavior> beh = ECMoveBehavior::Create();
    // Installed before it is set up, because SetData reads the start position through the owner.
    // The turn, jump and charge methods below follow the same order: create, install, test the
    // owner, set data.
    AddBehavior(beh);
    if (EndIfGone(*beh, onBehaviorFinish)) return;
    beh->SetData(eSubType, dest, speed, std::move(onBehaviorFinish));
}

void ECObjectComponent::AddTurnBehavior(const Vector3& destdir, float speed, OnBehaviorFinsh onBehaviorFinish) {
    Ref<ECTurnBehavior> beh = ECTurnBehavior::Create();
    AddBehavior(beh);
    if (EndIfGone(*beh, onBehaviorFinish)) return;
    beh->SetData(destdir, speed, std::move(onBehaviorFinish));
}

void ECObjectComponent::AddJumpBehavior(int32_t idSkill, const Vector3& dest, bool bDestYNeedFix, float height,
                                        float last_time, float up_ratio, OnBehaviorFinsh onBehaviorFinish) {
    Ref<ECJumpBehavior> beh = ECJumpBehavior::Create();
    AddBehavior(beh);
    if (EndIfGone(*beh, onBehaviorFinish)) return;
    // Despite its name up_ratio is passed as the upward time in seconds: last_time 1.2 with
    // up_ratio 0.4 means 0.4 s of rise and 0.8 s of fall. A value above last_time makes SetData
    // refuse the jump.
    beh->SetData(idSkill, dest, bDestYNeedFix, height, last_time, up_ratio, std::move(onBehaviorFinish));
}

void ECObjectComponent::AddChargeBehavior(bool bHostPlayer, int32_t idSkill, BehaviorSubType eSubType,
                                          const Vector3& dest, float last_time, OnBehaviorFinsh onBehaviorFinish,
                                          float fExt, float fAboveH1, float fAboveH2, float fAboveHFinal) {
    Ref<ECChargeBehavior> beh = ECChargeBehavior::Create();
    AddBehavior(beh);
    if (EndIfGone(*beh, onBehaviorFinish)) return;
    beh->SetData(bHostPlayer, idSkill, eSubType, dest, last_time, std::move(onBehaviorFinish), fExt, fAboveH1, fAboveH2,
                 fAboveHFinal);
}

void ECObjectComponent::AddHPMoveBehavior(bool bReUse, BehaviorSubType eSubType, float freefallDur,
                                          FlyUpDown eFlyUpDown, const Vector3& dest, float speed, bool isSkillMove,
                                          OnBehaviorFinsh onBehaviorFinish, float JumpSpeedV, float JumpUpG,
                                          float JumpDownG, float JumpMaxTime, bool bFreefallVertdown) {
    // Creation and installation are one call for the host moves, which can also reuse a behaviour;
    // the owner test after it is needed just the same.
    Ref<ECHPMoveBehavior> beh = InstallForReuse<ECHPMoveBehavior>(bReUse, BehaviorType::HPMove);
    if (EndIfGone(*beh, onBehaviorFinish)) return;
    beh->SetData(eSubType, freefallDur, eFlyUpDown, dest, speed, std::move(onBehaviorFinish), isSkillMove, JumpSpeedV,
                 JumpUpG, JumpDownG, JumpMaxTime, bFreefallVertdown);
}

void ECObjectComponent::ChangeHPMoveBehParam(BehaviorSubType eSubType, float freefallDur, FlyUpDown eFlyUpDown,
                                             const Vector3& dest, float speed, bool isSkillMove,
                                             bool bFreefallVertdown) {
    // Without a valid host move the change is dropped; no behaviour is created for it.
    if (auto* beh = dynamic_cast<ECHPMoveBehavior*>(GetBehavior(BehaviorType::HPMove)))
        beh->ChangeParam(eSubType, freefallDur, eFlyUpDown, dest, speed, isSkillMove, bFreefallVertdown);
}

void ECObjectComponent::AddHPJoystickMoveBehavior(bool bReUse, BehaviorSubType eSubType, float freefallDur,
                                                  FlyUpDown eFlyUpDown, float speed, bool isSkillMove,
                                                  OnBehaviorFinsh onBehaviorFinish, float JumpSpeedV, float JumpUpG,
                                                  float JumpDownG, float JumpMaxTime) {
    Ref<ECHPJoystickMoveBehavior> beh = InstallForReuse<ECHPJoystickMoveBehavior>(bReUse, BehaviorType::HPJoystickMove);
    if (EndIfGone(*beh, onBehaviorFinish)) return;
    beh->SetData(eSubType, freefallDur, eFlyUpDown, speed, std::move(onBehaviorFinish), isSkillMove, JumpSpeedV,
                 JumpUpG, JumpDownG, JumpMaxTime);
}

void ECObjectComponent::AddHPArcMoveBehavior(bool bReUse, BehaviorSubType eSubType, const Vector3& dest,
                                             const Vector3& o, float speed, OnBehaviorFinsh onBehaviorFinish) {
    Ref<ECHPArcMoveBehavior> beh = InstallForReuse<ECHPArcMoveBehavior>(bReUse, BehaviorType::HPArcMove);
    if (EndIfGone(*beh, onBehaviorFinish)) return;
    beh->SetData(eSubType, dest, o, speed, std::move(onBehaviorFinish));
}

void ECObjectComponent::ChangeHPArcMoveSpeed(float speed) {
    if (auto* beh = dynamic_cast<ECHPArcMoveBehavior*>(GetBehavior(BehaviorType::HPArcMove))) beh->ChangeSpeed(speed);
}

void ECObjectComponent::AddHPAutoMoveBehavior(bool bReUse, BehaviorSubType eSubType, float freefallDur,
                                              FlyUpDown eFlyUpDown, const Vector3& dest, float speed,
                                              OnBehaviorFinsh onBehaviorFinish, float JumpSpeedV, float JumpUpG,
                                              float JumpDownG, float JumpMaxTime) {
    Ref<ECHPAutoMoveBehavior> beh = InstallForReuse<ECHPAutoMoveBehavior>(bReUse, BehaviorType::HPAutoMove);
    if (EndIfGone(*beh, onBehaviorFinish)) return;
    beh->SetData(eSubType, freefallDur, eFlyUpDown, dest, speed, std::move(onBehaviorFinish), JumpSpeedV, JumpUpG,
                 JumpDownG, JumpMaxTime);
}

int32_t ECObjectComponent::ChangeJumpTargetPos(const Vector3& dest) {
    ECBehavior* beh = GetBehavior(BehaviorType::Jump);
    // The result is 1 when no valid jump is running and 0 when the target was passed on;
    // ChangeChargeTargetPos answers in the same way.
    if (beh == nullptr) return 1;
    // The cast relies on the type Jump belonging to ECJumpBehavior alone.
    static_cast<ECJumpBehavior*>(beh)->ChangeTargetPos(dest);
    return 0;
}

int32_t ECObjectComponent::ChangeChargeTargetPos(const Vector3& dest) {
    ECBehavior* beh = GetBehavior(BehaviorType::Charge);
    if (beh == nullptr) return 1;
    static_cast<ECChargeBehavior*>(beh)->ChangeTargetPos(dest);
    return 0;
}

bool ECObjectComponent::FindChargeBehavior(int32_t idSkill) const {
    // Jumps are found as well as charges, since SkillMatches accepts both kinds.
    for (const Ref<ECBehavior>& beh : m_BehaviorList)
        if (SkillMatches(*beh, idSkill)) return true;
    return false;
}

void ECObjectComponent::RemoveChargeBehavior(int32_t idSkill, bool bDragToDest) {
    // The size is read again at each step because a finish callback may shorten or extend the
    // list.
    for (size_t i = 0; i < m_BehaviorList.size(); ++i) {
        const Ref<ECBehavior> beh = m_BehaviorList[i];
        if (!SkillMatches(*beh, idSkill)) continue;
        // Moved while the behaviour is still valid and before its callback, so that the script
        // already sees the entity at the destination.
        if (bDragToDest) beh->DragToDestPos();
        beh->SetIsValid(false);
        beh->OnRemoved(false);
        beh->InvokeFinish(BehaviorFinishState::Cancel);
        // A given skill ends at its first match, while -1 goes on through the rest of the list.
        if (idSkill != -1) return;
    }
}

// The parameters let FrameStep continue a pass that was partly done elsewhere: from skips entries
// already dealt with, and anyInvalid asks for a sweep even if this loop meets no invalid entry.
// The hold in self belongs to the caller and so outlasts this method.
void ECObjectComponent::TickBehaviors(float dt, Ref<ECObjectComponent>& self, size_t from, bool anyInvalid) {
    // First pass: the size is read at every step, so behaviours appended by a callback are ticked
    // in this pass. A host move's tick tells the entity table of landings and climbs, and the
    // script may clear the list, remove the move or destroy the entity from there: the entity and
    // the ticked behaviour are held until the tick returns, and a behaviour removed during its own
    // tick is not finished. A kind whose tick calls no script is ticked without those holds; the
    // entity is held before its finish runs the callback.
    for (size_t i = from; i < m_BehaviorList.size(); ++i) {
        ECBehavior* plain = m_BehaviorList[i].Get();
        if (plain->IsValid() && plain->TicksWithoutScripts()) {
            bool finished = false;
            {
                // The commonest kind, a straight move, is called directly (its type names its class).
                const ECBehavior::TickScope scope(*plain);
                finished = plain->Type() == BehaviorType::Move ? static_cast<ECMoveBehavior*>(plain)->Tick(dt)
                                                               : plain->Tick(dt);
            }
            if (!finished) continue;
            if (!self) self = Ref<ECObjectComponent>(this);
            // Noted before the callback runs, because the behaviour is swept afterwards whatever
            // the script does.
            anyInvalid = true;
            FinishBehavior(plain);
            continue;
        }
        if (!self) self = Ref<ECObjectComponent>(this);
        const Ref<ECBehavior> ticked = m_BehaviorList[i];
        if (!ticked->IsValid()) {
            anyInvalid = true;
            continue;
        }
        bool finished = false;
        bool removed = false;
        {
            const ECBehavior::TickScope scope(*ticked);
            finished = ticked->Tick(dt);
            removed = !ticked->IsValid();
        }
        // Whoever removed it during the tick has already run its callback with Cancel or Clear;
        // reporting Success as well would call the script twice.
        if (removed) {
            anyInvalid = true;
            continue;
        }
        if (!finished) continue;
        anyInvalid = true;
        FinishBehavior(ticked.Get());
    }
    // An entry invalidated behind the loop by a ticking script may stay for now; the next pass
    // meets it as invalid and sweeps it.
    if (anyInvalid) SweepBehaviors();
}

void ECObjectComponent::FinishBehavior(ECBehavior* finished) {
    // The callback may clear the list, so the behaviour is kept alive here until its finish has
    // returned.
    const Ref<ECBehavior> beh(finished);
    beh->SetIsValid(false);
    beh->OnRemoved(false);
    beh->InvokeFinish(BehaviorFinishState::Success);
}

void ECObjectComponent::SweepBehaviors() {
    // Second pass: unlink the invalid ones, then hand them to the cache (which calls no script).
    std::vector<Ref<ECBehavior>> done;
    size_t kept = 0;
    // Closes the gaps in place and keeps the order. With A, an invalid B and C, A stays at 0, B
    // goes to done, C moves from 2 to 1 and the list is cut to 2 entries. The index test avoids
    // moving an entry onto itself.
    for (size_t i = 0; i < m_BehaviorList.size(); ++i) {
        if (!m_BehaviorList[i]->IsValid())
            done.push_back(std::move(m_BehaviorList[i]));
        else if (kept++ != i)
            m_BehaviorList[kept - 1] = std::move(m_BehaviorList[i]);
    }
    m_BehaviorList.resize(kept);
    NoteFrameChange();
    for (const Ref<ECBehavior>& beh : done) ECBehaviorCache::Instance().CacheBehavior(beh);
}

// --- Timers ---

int32_t ECObjectComponent::AddTimer(float ttl, bool bOnce, int32_t cb, int32_t cbparam) {
    // Made at the first timer, so an entity without timers has no list to tick.
    if (!m_TimerList) m_TimerList = ECWorldServices::Current().MakeTimerList(gameObject());
    const int32_t id = m_TimerList->AddTimer(ttl, bOnce, cb, cbparam);
    NoteTimerChange();
    return id;
}

void ECObjectComponent::NoteTimerChange() {
    // A copy of the earliest due time, so that FrameStep decides with one comparison whether the
    // list needs a tick. A timer that became due earlier without this refresh would fire late.
    if (m_TimerList) m_timerDue = m_TimerList->NextDue();
    NoteFrameChange();
}

int32_t ECObjectComponent::DelayTimer(int32_t id, float ttl, float maxDurationToRemove) {
    if (!m_TimerList) return 0;
    const int32_t result = m_TimerList->DelayTimer(id, ttl, maxDurationToRemove);
    NoteTimerChange();
    return result;
}

void ECObjectComponent::RemoveTimer(int32_t id) {
    // The due time is left alone: a removal can only make the copy too early, which costs one tick
    // of the list, and that tick refreshes it.
    if (m_TimerList) m_TimerList->RemoveTimer(id);
}

void ECObjectComponent::ResetTimer(int32_t id, float ttl_new) {
    if (!m_TimerList) return;
    m_TimerList->ResetTimer(id, ttl_new);
    NoteTimerChange();
}

std::string ECObjectComponent::PrintTimer(int32_t id) const {
    return m_TimerList ? m_TimerList->PrintTimer(id) : std::string();
}

// --- Regions ---

void ECObjectComponent::AddRegion(int32_t id, float l, float t, float r, float b) {
    // Made at the first region; FrameStep skips the whole region test while there is no list.
    if (!m_Regions) m_Regions = ECWorldServices::Current().MakeRegionList();
    m_Regions->AddRegion(id, l, t, r, b);
    NoteFrameChange();
}

void ECObjectComponent::ClearRegions() {
    m_Regions.reset();
    NoteFrameChange();
}

// --- Script notifications ---

lua_State* ECObjectComponent::BeginMethod(const char* name) const {
    if (m_LuaECObject == NoRef) return nullptr;
    lua_State* L = ScriptState();
    if (L == nullptr) return nullptr;
    LuaDLL::lua_rawgeti(L, LUA_REGISTRYINDEX, m_LuaECObject);
    // The table check leaves the stack as it was found, so a null result needs no EndMethod.
    if (LuaDLL::lua_type(L, -1) != LuaTypes::LUA_TTABLE) {
        LuaDLL::lua_pop(L, 1);
        Debug::LogError(std::string("entity script object is not a table; \"") + name + "\" not called");
        return nullptr;
    }
    // On return the stack holds the script table, the function and the table again as self. The
    // caller pushes its arguments on top and must then call EndMethod with their number.
    LuaDLL::lua_getfield(L, -1, name);
    LuaDLL::lua_pushvalue(L, -2);
    return L;
}

void ECObjectComponent::EndMethod(lua_State* L, int32_t nArgs) const {
    // One more than nArgs, for self: OnStopJump with two arguments calls with 3. The call uses up
    // the function and its arguments, and the pop below removes the table that BeginMethod left
    // underneath.
    wLua::L->Call(nArgs + 1);
    LuaDLL::lua_pop(L, 1);
}

// --- Overhead texts ---

ECPateTextComponent* ECObjectComponent::PateText() const {
    // The component can be destroyed apart from the entity, so a dead one is read as missing and
    // EnsurePateText adds another.
    return VornicEngine::IsAlive(m_ptc) ? m_ptc.Get() : nullptr;
}

ECPateTextComponent& ECObjectComponent::EnsurePateText() {
    if (PateText() == nullptr) m_ptc = Ref<ECPateTextComponent>(gameObject()->AddComponent<ECPateTextComponent>());
    return *m_ptc.Get();
}

void ECObjectComponent::SetHudTextString(const std::string& text, const std::string& fontName, int32_t fontSize,
                                         float lifeTime, const Vector3& velocity, float fGravity, bool canOverlapped) {
    // Tested first, so that no text component is added while texts are switched off.
    if (!EnableHudText) return;
    EnsurePateText().SetHudTextString2(text, fontName, fontSize, lifeTime, velocity, fGravity, canOverlapped);
}

void ECObjectComponent::SetHudTextString(const std::string& /*content*/, uint32_t /*color*/, float /*delay*/) {
    if (EnableHudText) EnsurePateText();
}

void ECObjectComponent::OnClick() {
    if (lua_State* L = BeginMethod("OnClick")) EndMethod(L, 0);
}

void ECObjectComponent::SetObjStartFreefall(float fGndHei, bool bVertDown) {
    if (lua_State* L = BeginMethod("OnStartFreefall")) {
        LuaDLL::lua_pushnumber(L, fGndHei);
        LuaDLL::lua_pushboolean(L, bVertDown);
        EndMethod(L, 2);
    }
}

void ECObjectComponent::SetObjStopFreefall(bool bMoveEnd) {
    if (lua_State* L = BeginMethod("OnStopFreefall")) {
        LuaDLL::lua_pushinteger(L, 100);
        LuaDLL::lua_pushboolean(L, bMoveEnd);
        EndMethod(L, 2);
    }
}

void ECObjectComponent::SetObjStopJump(bool bMoveEnd) {
    if (lua_State* L = BeginMethod("OnStopJump")) {
        LuaDLL::lua_pushinteger(L, 100);
        LuaDLL::lua_pushboolean(L, bMoveEnd);
        EndMethod(L, 2);
    }
}

void ECObjectComponent::SetObjAnimFlyUpDown(float fDirY, bool bReplayAnim) {
    if (lua_State* L = BeginMethod("SetAnimFlyUpDown")) {
        LuaDLL::lua_pushnumber(L, fDirY);
        LuaDLL::lua_pushboolean(L, bReplayAnim);
        EndMethod(L, 2);
    }
}

void ECObjectComponent::ReportDistance() {
    if (m_LuaECObject == NoRef || ScriptState() == nullptr) return;
    const Transform* t = Trans();
    if (t == nullptr) return;
    const Vector3 p = t->position();
    const float dx = p.x - HostPos.x;
    const float dz = p.z - HostPos.z;
    // Distance on the ground, without the height: 3 in x and 4 in z give 5 whatever y is. The
    // squares are formed in double, which cannot overflow for finite floats.
    const double dist = std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dz) * dz);
    lua_State* L = wLua::L->L();
    LuaDLL::lua_rawgeti(L, LUA_REGISTRYINDEX, m_LuaECObject);
    if (LuaDLL::lua_type(L, -1) == LuaTypes::LUA_TTABLE) {
        LuaDLL::lua_pushnumber(L, dist);
        // The number is written into a field of the script object, so the script can read it later
        // without being called now.
        LuaDLL::lua_setfield(L, -2, "m_DistToHost");
    }
    LuaDLL::lua_pop(L, 1);
}

// --- Engine entries ---

void ECObjectComponent::FrameStep(Resume from) {
    // A script called from the timers, regions or behaviours may destroy the entity: it is held
    // from the first such call until the step returns (the common frame takes no hold).
    Ref<ECObjectComponent> self;
    const auto hold = [&] {
        if (!self) self = Ref<ECObjectComponent>(this);
    };
    // An exception ends this step only: the remaining parts are skipped and logged, and the entity
    // goes on with its next frame.
    try {
        // The caller may have done the first parts of the step itself. Start runs everything,
        // RegionChanged enters at the region report, MoveFinished at the end of the single move,
        // and Report goes straight to the host position or distance.
        bool regionChanged = from == Resume::RegionChanged;
        if (from == Resume::Start) {
            // Following the own transform is no move: the common case reads nothing more.
            const Transform* followed = Trans();
            if (!m_followsOwn) {
                Transform* own = transform();
                // Brings the own object to the followed position before regions and behaviours
                // look at it; the rotation is not copied.
                if (followed != nullptr && followed != own) own->Setposition(followed->position());
            }

            // The same test as the list's own (a time that is no number ticks).
            if (m_TimerList && !(ECWorldServices::Times().timerTime < m_timerDue)) {
                // Taken before the timers run, since a timer callback may destroy the entity.
                hold();
                TickTimers();
            }

            if (m_Regions) {
                // A timer's script may have changed or destroyed the followed object.
                const Transform* t = self ? Trans() : followed;
                // The own transform stands in when the followed one is gone.
                const Vector3 p = t != nullptr ? t->position() : transform()->position();
                ECEntityFrame::SetPos2(*this, VornicEngine::Vector2(p.x, p.z));
                regionChanged = m_Regions->Tick(p.x, p.z);
                // The pass's copy of a sole region says which one is current.
                if (regionChanged) NoteFrameChange();
            }
        }
        if (regionChanged) ReportRegionChange(self);

        if (from == Resume::MoveFinished) {
            // The pass ticked the one move, and nothing has run since: finish it, then tick what its
            // callback appends.
            hold();
            FinishBehavior(m_BehaviorList.front().Get());
            // Entry 0 has just been finished, so the pass starts at 1, and the sweep is asked for
            // because that entry is now invalid.
            TickBehaviors(ECWorldServices::Times().deltaTime, self, 1, true);
        } else if (from != Resume::Report && !m_BehaviorList.empty()) {
            TickBehaviors(ECWorldServices::Times().deltaTime, self);
        }

        if (IsHost) {
            // Shared by the entities: the others measure their distance from the position the host
            // stored in its latest step.
            if (const Transform* t = Trans()) HostPos = t->position();
        } else {
            const float now = ECWorldServices::Times().curTime;
            // Limits the report to about two a second: after one at 10.0 a frame at 10.4 is silent
            // and one at 10.6 reports. The time is stored first, so a failing report is not tried
            // again in the next frame.
            if (now > m_LastUpdateTime + 0.5f) {
                m_LastUpdateTime = now;
                NoteFrameChange();
                ReportDistance();
            }
        }
    } catch (const std::exception& e) {
        LogFailure(e);
    }
}

void ECObjectComponent::TickTimers() {
    // While this flag is set, OnDestroy parks the list in m_retiredTimers instead of deleting it
    // under its own running Tick.
    m_tickingTimers = true;
    // A destructor does the clean-up so that it also happens when a timer callback throws.
    struct Done {
        ECObjectComponent& c;
        ~Done() {
            c.m_tickingTimers = false;
            c.m_retiredTimers.reset();
        }
    } done{*this};
    m_TimerList->Tick();
    // A callback may have destroyed the entity and so emptied m_TimerList; NoteTimerChange tests
    // for that.
    NoteTimerChange();
}

void ECObjectComponent::ReportRegionChange(Ref<ECObjectComponent>& self) {
    // The script told of the change may destroy the entity.
    if (!self) self = Ref<ECObjectComponent>(this);
    // Read before the script is called, because its callback may clear the regions and with them
    // this list.
    const int32_t region = m_Regions->CurRegion();
    if (lua_State* L = BeginMethod("OnChangeRegion")) {
        LuaDLL::lua_pushinteger(L, region);
        EndMethod(L, 1);
    }
}

void ECObjectComponent::Start() {
    // The engine starts only a behaviour that is enabled on an active object.
    m_frameTicking = true;
    ECEntityFrame::Join(*this);
}

void ECObjectComponent::OnEnable() {
    // Ticking resumes at once only for a component that has already joined the frame; one that has
    // not been started waits for Start.
    m_frameTicking = m_framePlace.Joined();
    NoteFrameChange();
    if (gameObject() == nullptr) return;
    if (auto* anim = gameObject()->GetComponentInChildren<VornicEngine::Animation>()) anim->Play();
}

void ECObjectComponent::OnDisable() {
    // The place in the entity frame is kept, so enabling the component again needs no new Join.
    m_frameTicking = false;
    NoteFrameChange();
}

void ECObjectComponent::OnDestroy() {
    // Left first, so that the entity is out of the pass before the clean-up below calls scripts.
    ECEntityFrame::Leave(*this);
    // While quitting, no callback is run and no script reference is given back.
    if (m_isQuiting) return;
    try {
        // Cleared before Unref, so that the Clear callbacks run while the entity still holds its
        // script object.
        ClearAllBehavior();
        Unref();
        if (m_TimerList) {
            m_TimerList->Clear();
            // Dropping the list takes it out of the timer lists' map; one that is ticking now is
            // dropped when its tick returns.
            if (m_tickingTimers)
                m_retiredTimers = std::move(m_TimerList);
            else
                m_TimerList.reset();
        }
    } catch (const std::exception& e) {
        LogFailure(e);
    }
}
