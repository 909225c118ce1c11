#pragma once
// ECObjectComponent: the application-side half of a scripted world entity, on its scene object.
// It holds a registry reference to the entity's script table, the entity's behaviours (at most one
// per BehaviorType, ticked in list order), its script timers and trigger regions (made on first
// use), and every frame it follows the object it is told to, runs the timers, reports region
// changes ("OnChangeRegion"), ticks the behaviours, and publishes the host's position (HostPos) or
// writes the entity table's "m_DistToHost" every half second. That frame step runs in the world's
// entity pass (ECEntityFrame), right after the engine's Update, entity after entity in creation order.
// The pass keeps a record of what the step reads every frame and does the common step from it; every
// change made here to what the record holds fills it again. IsHost and m_LastUpdateTime are set by
// InitObjRef and the frame step: the pass reads its copy of them.
//
// The behaviour list may change from inside the finish callbacks and script calls that run during
// the frame step: a behaviour added during the first pass is ticked in that pass, one that takes a
// finished behaviour's place waits for the next frame, and clearing from a callback ends the pass.
// Finished, removed and refused behaviours are unlinked in a second pass and go to the cache. A
// host move's tick tells the entity table of climbs and landings; the script may clear the list,
// remove the move or destroy the entity from there, so the entity and the ticked behaviour are held
// until the tick returns and a behaviour removed during its own tick is not finished again.
//
// Script notifications call a method of the entity table with self first, through the VM bridge's
// protected call, and leave the stack as they found it; without a VM or a table reference they do
// nothing. The host-player moves (world/host) are installed here; the overhead text plugs in
// from its own folder.

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "bridge/LuaDLL.h"
#include "engine/core/BehaviourPoolAllocator.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/NotCopied.h"
#include "engine/core/ResetOnCopy.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "system/Ref.h"
#include "world/entity/ECBehavior.h"
#include "world/entity/ECEntityFrame.h"
#include "world/entity/ECPateTextComponent.h"
#include "world/entity/ECWorldServices.h"

struct lua_State;

class ECObjectComponent : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(ECObjectComponent, VornicEngine::MonoBehaviour, "ECObjectComponent")
    COMPONENT_COPY(ECObjectComponent)
public:
    // A copy is a new, unlinked entity component: the table reference, behaviours, timers, regions
    // and the followed object belong to the original's entity.

    using Vector3 = VornicEngine::Vector3;

    static constexpr int32_t NoRef = LuaInterface::LUA_NOREF;

    ECObjectComponent() = default;
    ~ECObjectComponent() override;

    // Set-up and script link.
    // Stores the table reference and the host flag and follows the own object. A second call
    // releases the old reference, logs "set ObjRef only once" as an error and keeps the new one.
    // The reference belongs to the VM running now: once another runs, the entity neither uses nor
    // releases it.
    void InitObjRef(int32_t ObjRef, bool is_host);
    void Unref();
    // Follows go from now on; null or destroyed means the own object.
    void ChangeTransObject(VornicEngine::GameObject* go);

    // Behaviours.
    void AddBehavior(const Ref<ECBehavior>& beh);
    // The first valid behaviour of the type, or null.
    ECBehavior* GetBehavior(BehaviorType type) const;
    void RemoveBehavior(BehaviorType type);
    void ClearAllBehavior();
    void AddMoveBehavior(BehaviorSubType eSubType, const Vector3& dest, float speed, OnBehaviorFinsh onBehaviorFinish);
    void AddTurnBehavior(const Vector3& destdir, float speed, OnBehaviorFinsh onBehaviorFinish);
    void AddJumpBehavior(int32_t idSkill, const Vector3& dest, bool bDestYNeedFix, float height, float last_time,
                         float up_ratio, OnBehaviorFinsh onBehaviorFinish);
    void AddChargeBehavior(bool bHostPlayer, int32_t idSkill, BehaviorSubType eSubType, const Vector3& dest,
                           float last_time, OnBehaviorFinsh onBehaviorFinish, float fExt, float fAboveH1,
                           float fAboveH2, float fAboveHFinal);
    // The host-move installers' reuse rule: with bReUse and a behaviour of `type` in the list that
    // is a T, that one gets OnRemoved(true) and is returned to be set up again in place (its old
    // finish callback is not called); otherwise T::Create() is installed with AddBehavior (which
    // cancels a predecessor of the type) and returned. The caller then runs its SetData.
    template <typename T>
    Ref<T> InstallForReuse(bool bReUse, BehaviorType type) {
        if (bReUse) {
            if (auto* same = dynamic_cast<T*>(GetBehavior(type))) {
                Ref<T> beh(same);
                beh->OnRemoved(true);
                return beh;
            }
        }
        Ref<T> beh = T::Create();
        AddBehavior(beh);
        return beh;
    }
    // The host player's moves, installed by the reuse rule above; the arguments go unchanged to
    // the move's SetData.
    void AddHPMoveBehavior(bool bReUse, BehaviorSubType eSubType, float freefallDur, FlyUpDown eFlyUpDown,
                           const Vector3& dest, float speed, bool isSkillMove, OnBehaviorFinsh onBehaviorFinish,
                           float JumpSpeedV, float JumpUpG, float JumpDownG, float JumpMaxTime, bool bFreefallVertdown);
    // Changes the running move to a destination (no report); nothing when there is none.
    void ChangeHPMoveBehParam(BehaviorSubType eSubType, float freefallDur, FlyUpDown eFlyUpDown, const Vector3& dest,
                              float speed, bool isSkillMove, bool bFreefallVertdown);
    void AddHPJoystickMoveBehavior(bool bReUse, BehaviorSubType eSubType, float freefallDur, FlyUpDown eFlyUpDown,
                                   float speed, bool isSkillMove, OnBehaviorFinsh onBehaviorFinish, float JumpSpeedV,
                                   float JumpUpG, float JumpDownG, float JumpMaxTime);
    void AddHPArcMoveBehavior(bool bReUse, BehaviorSubType eSubType, const Vector3& dest, const Vector3& o, float speed,
                              OnBehaviorFinsh onBehaviorFinish);
    // Replans the running arc move at the new speed; nothing when there is none.
    void ChangeHPArcMoveSpeed(float speed);
    void AddHPAutoMoveBehavior(bool bReUse, BehaviorSubType eSubType, float freefallDur, FlyUpDown eFlyUpDown,
                               const Vector3& dest, float speed, OnBehaviorFinsh onBehaviorFinish, float JumpSpeedV,
                               float JumpUpG, float JumpDownG, float JumpMaxTime);
    // 0 when the running jump (charge) took the new target, 1 when there is none.
    int32_t ChangeJumpTargetPos(const Vector3& dest);
    int32_t ChangeChargeTargetPos(const Vector3& dest);
    // Skill -1: any charge or jump whose skill is not 0; otherwise that skill.
    bool FindChargeBehavior(int32_t idSkill) const;
    void RemoveChargeBehavior(int32_t idSkill, bool bDragToDest);
    // The behaviours in tick order (tests and tools). The list is read by every entity every frame:
    // its block lies in the behaviour pool, beside the other entities' lists and behaviours.
    using BehaviorList = std::vector<Ref<ECBehavior>, VornicEngine::BehaviourPoolAllocator<Ref<ECBehavior>>>;
    const BehaviorList& Behaviors() const { return m_BehaviorList; }

    // Timers (the app's timer list, made on first use).
    int32_t AddTimer(float ttl, bool bOnce, int32_t cb, int32_t cbparam);
    int32_t DelayTimer(int32_t id, float ttl, float maxDurationToRemove);
    void RemoveTimer(int32_t id);
    void ResetTimer(int32_t id, float ttl_new);
    std::string PrintTimer(int32_t id) const;

    // Regions.
    void AddRegion(int32_t id, float l, float t, float r, float b);
    void ClearRegions();

    // Script notifications.
    void OnClick();
    void SetObjStartFreefall(float fGndHei, bool bVertDown);
    void SetObjStopFreefall(bool bMoveEnd);
    void SetObjStopJump(bool bMoveEnd);
    void SetObjAnimFlyUpDown(float fDirY, bool bReplayAnim);

    int32_t LuaECObject() const { return m_LuaECObject; }
    // The transform the entity follows and reports (the own one unless changed), or null.
    VornicEngine::Transform* Trans() const { return VornicEngine::IsAlive(m_Trans) ? m_Trans.Get() : nullptr; }
    // (x, z) of the position used by the last region check.
    VornicEngine::Vector2 Pos2() const { return ECEntityFrame::Pos2(*this); }

    // Overhead texts: with EnableHudText set, the first request adds the overhead-text component to
    // this object; the text form passes the text on, the colour form only makes sure it exists.
    void SetHudTextString(const std::string& text, const std::string& fontName, int32_t fontSize, float lifeTime,
                          const Vector3& velocity, float fGravity, bool canOverlapped);
    void SetHudTextString(const std::string& content, uint32_t color, float delay);
    ECPateTextComponent* PateText() const;

    static inline bool EnableHudText = true;
    static inline Vector3 HostPos{};
    static inline bool m_isQuiting = false;

protected:
    // The frame step runs in the world's entity pass (ECEntityFrame), not in the engine's Update: the
    // component joins the pass at its Start and ticks while enabled on an active object.
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnApplicationQuit() override { m_isQuiting = true; }

private:
    friend class ECEntityFrame;
    // True when the entity was destroyed while `beh` was being added (the replaced behaviour's Cancel
    // callback did it): `beh` is left invalid and never set up, and `onFinish`, never to be called,
    // is released.
    bool EndIfGone(ECBehavior& beh, OnBehaviorFinsh& onFinish);
    // Where the frame step starts: at the beginning, or where the entity pass, having done the common
    // step up to there from its record, hands over (a region change to report, the behaviours to tick,
    // the one move finished in the pass's tick, the distance report due).
    enum class Resume { Start, RegionChanged, Behaviours, MoveFinished, Report };
    // One frame: follow, timers, regions, behaviours, then the host position or the distance report.
    void FrameStep(Resume from);
    // The entity pass's record is filled again (what it holds has changed).
    void NoteFrameChange() const { ECEntityFrame::Refill(*this); }
    void TickTimers();
    // Each holds the entity in `self` (when not held yet) before it calls a script.
    // Tells the entity table of its new region ("OnChangeRegion").
    void ReportRegionChange(Ref<ECObjectComponent>& self);
    // From the behaviour at `from` on; anyInvalid: one before it has finished in this pass.
    void TickBehaviors(float dt, Ref<ECObjectComponent>& self, size_t from = 0, bool anyInvalid = false);
    // A behaviour whose Tick reported the end: invalid, OnRemoved(false), then its callback.
    void FinishBehavior(ECBehavior* finished);
    // The second pass: the invalid behaviours leave the list for the cache.
    void SweepBehaviors();
    // A behaviour leaving the list for no cache drops its link to this entity, if it still has it.
    void LetGo(ECBehavior& beh) const;
    void ReportDistance();
    // Pushes the entity table, its method `name` and the table again (self); false, with nothing
    // pushed, without a VM, a reference or a table.
    lua_State* BeginMethod(const char* name) const;
    // The running thread of the VM the table reference belongs to while that VM runs, else null.
    lua_State* ScriptState() const;
    // Calls with self and nArgs more arguments and pops the table.
    void EndMethod(lua_State* L, int32_t nArgs) const;
    // The index of the first behaviour of `type` (valid or not), or -1.
    int32_t IndexOfType(BehaviorType type) const;

    void NoteTimerChange();
    // The overhead-text component, added on first use.
    ECPateTextComponent& EnsurePateText();

    // What the component's own frame step reads comes first, right after the behaviour's own fields,
    // in 80 bytes, so that it lies in the component's first two cache lines (the common step reads
    // the entity pass's record instead). The members that start
    // empty are ResetOnCopy (a NotCopied would keep a pointer beside each for an initial value they
    // never have).
    VornicEngine::ResetOnCopy<Ref<VornicEngine::Transform>> m_Trans;
    VornicEngine::ResetOnCopy<std::unique_ptr<ECEntityRegions>> m_Regions;
    VornicEngine::ResetOnCopy<BehaviorList> m_BehaviorList;
    VornicEngine::ResetOnCopy<std::unique_ptr<ECEntityTimers>> m_TimerList;
    // No timer of the list is due before this time on the timer clock (the list's own bound, read
    // after every change made here and after every tick), so most frames skip the list.
    VornicEngine::NotCopied<float> m_timerDue{-std::numeric_limits<float>::infinity()};

public:
    VornicEngine::NotCopied<float> m_LastUpdateTime{-1000.0f};

private:
    VornicEngine::ResetOnCopy<VornicEngine::Vector2> pos2;
    // m_Trans is the own transform: there is nothing to follow.
    VornicEngine::NotCopied<bool> m_followsOwn{false};

public:
    VornicEngine::NotCopied<bool> IsHost{false};

private:
    // Started, and enabled on an active object: the entity pass runs its frame step.
    VornicEngine::NotCopied<bool> m_frameTicking{false};
    VornicEngine::NotCopied<bool> m_tickingTimers{false};
    VornicEngine::NotCopied<int32_t> m_LuaECObject{NoRef};
    VornicEngine::NotCopied<uint64_t> m_luaSerial{0};  // of the VM holding m_LuaECObject
    // A timer list dropped while it ticked, released after its tick.
    VornicEngine::ResetOnCopy<std::unique_ptr<ECEntityTimers>> m_retiredTimers;
    VornicEngine::ResetOnCopy<Ref<ECPateTextComponent>> m_ptc;
    ECEntityFrame::Place m_framePlace;
};

inline ECObjectComponent* ECBehavior::ECObj() const { return VornicEngine::IsAlive(m_ECObj) ? m_ECObj : nullptr; }
