#pragma once
// ECBehavior: one movement of an entity (a move, turn, jump, charge or a host-player move), ticked
// by its entity component every frame until it reports that it has finished. The component is the
// only caller of Tick, OnRemoved and DragToDestPos. Behaviours are recycled through
// ECBehaviorCache, so a class's SetData sets everything its next motion needs.
//
// The owner is a back link: the component clears it when it lets go of the behaviour (the cache, or
// its own destruction), and Owner() reads a destroyed owner as missing.

#include "engine/core/MadeInBehaviourPool.h"
#include "engine/core/Object.h"
#include "system/Object.h"
#include "world/entity/BehaviorType.h"

class ECObjectComponent;
namespace VornicEngine {
class Transform;
}

// Behaviours are made in the engine's behaviour pool, so the behaviours of one kind, made entity after
// entity, lie close together for the components' frame.
class ECBehavior : public System::Object, public VornicEngine::MadeInBehaviourPool {
    SYSTEM_TYPE(ECBehavior, System::Object, "ECBehavior")
public:
    // The owner, or null when there is none or it has been destroyed (inline, in ECObjectComponent.h:
    // the moves ask for it every frame).
    inline ECObjectComponent* ECObj() const;
    // Subclasses extend it to cache what they need of the owner; they call this one first.
    virtual void SetECObj(ECObjectComponent* obj) { m_ECObj = obj; }
    // The link points at `owner`, alive or not (an owner being destroyed reads as missing in ECObj()).
    bool LinkedTo(const ECObjectComponent* owner) const { return m_ECObj == owner; }

    BehaviorType Type() const { return m_Type; }
    const OnBehaviorFinsh& OnFinish() const { return m_onFinish; }
    bool IsValid() const { return m_valid; }
    void SetIsValid(bool valid) { m_valid = valid; }
    BehaviorSubType SubType() const { return m_eSubType; }
    void SetSubType(BehaviorSubType subType) { m_eSubType = subType; }
    FlyUpDown FlyDir() const { return m_eFlyUpDown; }

    // Advances by dt seconds; true when the behaviour has finished.
    virtual bool Tick(float dt) = 0;
    // The behaviour leaves the list: finished, removed or cleared (false), or replaced (true).
    virtual void OnRemoved(bool /*replace*/) {}
    // Puts the entity at once at the behaviour's destination.
    virtual void DragToDestPos() {}

    // Calls the finish callback, if any, with `state`. The callback is moved out of its field
    // first, so one that sets this behaviour up again keeps the callback it installs.
    void InvokeFinish(BehaviorFinishState state);

    // Set by the owner while Tick runs. A behaviour handed to the cache meanwhile (its entity's
    // list was cleared by a script the tick told) stays invalid and out of the cache until the
    // tick returns, so it is neither made valid again nor given to a new move under its own tick.
    bool IsTicking() const { return m_ticking; }
    // The owner's guard around one Tick.
    class TickScope {
    public:
        explicit TickScope(ECBehavior& beh) : m_beh(beh) { m_beh.m_ticking = true; }
        ~TickScope() {
            m_beh.m_ticking = false;
            if (m_beh.m_cacheAfterTick) m_beh.CacheAfterItsTick();
        }
        TickScope(const TickScope&) = delete;
        TickScope& operator=(const TickScope&) = delete;

    private:
        ECBehavior& m_beh;
    };
    // The cache's note that it is to take the behaviour once its tick returns.
    void CacheAfterTick() { m_cacheAfterTick = true; }
    // True for a kind whose Tick calls no script and no callback (it only moves its transform): the
    // owner then ticks it without holding it or itself, and holds both only when it finishes.
    bool TicksWithoutScripts() const { return m_ticksWithoutScripts; }
    // Asks for what a tick reads: the flags below and the 48 bytes after them, where a kind's own
    // per-frame fields lie (a move's destination, speed, direction, distance and transform). Inline,
    // always: out of line the compiler may find it has no effect and drop the call.
    [[gnu::always_inline]] void PrefetchTick() const {
        __builtin_prefetch(&m_valid);
        __builtin_prefetch(reinterpret_cast<const char*>(&m_valid) + 47);
    }

protected:
    explicit ECBehavior(BehaviorType type, bool ticksWithoutScripts = false)
        : m_Type(type), m_ticksWithoutScripts(ticksWithoutScripts) {}
    // The cache takes it now that its tick has returned (TickScope).
    void CacheAfterItsTick();
    // A set-up's callback: one the behaviour still holds (never called: a reused or recycled
    // behaviour's) is released first.
    void SetOnFinish(OnBehaviorFinsh onFinish) {
        ReleaseUnreported(m_onFinish);
        m_onFinish = std::move(onFinish);
    }
    // The owner's own scene object's transform, or null when the owner is missing.
    VornicEngine::Transform* OwnerTransform() const;

    ECObjectComponent* m_ECObj = nullptr;
    BehaviorType m_Type = BehaviorType::Invalid;
    OnBehaviorFinsh m_onFinish;
    BehaviorSubType m_eSubType = BehaviorSubType::None;
    FlyUpDown m_eFlyUpDown = FlyUpDown::None;
    bool m_valid = true;
    bool m_ticking = false;
    bool m_cacheAfterTick = false;
    bool m_ticksWithoutScripts = false;
};
