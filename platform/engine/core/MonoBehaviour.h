#pragma once
// VornicEngine::MonoBehaviour: a behaviour with the per-frame calls. The engine calls, in order:
// Awake (once, when the object is first active), OnEnable (each time it becomes active and
// enabled), Start (once, before its first Update), Update and LateUpdate (each frame while active
// and enabled), OnDisable (each time it stops being active and enabled) and OnDestroy (once, if it
// was awake). OnApplicationPause and OnApplicationQuit come from the Player. A failure thrown by any
// of them is logged and the frame goes on.
//
// The render hooks come from the camera renders (Camera.h): OnWillRenderObject (a camera is about
// to draw this object's renderer), OnPreRender and OnPostRender (this object's camera renders),
// OnRenderImage (this object's camera post-processes its image: a behaviour that has an image step
// says so with rendersImage), OnBecameVisible and OnBecameInvisible (the object's renderer
// started or stopped being seen).
//
// Delayed calls (Invoke) and messages use the names registered with RegisterMessage. Routines
// started here stop when the object is deactivated or destroyed, not when the behaviour is only
// disabled.

#include <cstddef>
#include <cstdint>
#include <new>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/BehaviourPool.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Routine.h"

namespace VornicEngine {

class RenderTexture;

class MonoBehaviour : public Behaviour {
    SYSTEM_TYPE(MonoBehaviour, Behaviour, "VornicEngine.MonoBehaviour")
public:
    MonoBehaviour();
    // A copy has not woken, is not registered with the Player, and runs no routines or delayed calls.
    MonoBehaviour(const MonoBehaviour& other);
    ~MonoBehaviour() override;

    // Behaviours are made in the behaviour pool (BehaviourPool.h), close together for the frame's
    // passes, each kind in its lane when its maker names it (AddComponent); over-aligned kinds come
    // from the allocator.
    static void* operator new(std::size_t size) { return BehaviourPool::TakeHintedLane(size); }
    static constexpr bool kTakesALane = true;
    static void operator delete(void* memory, std::size_t size) noexcept { BehaviourPool::Give(memory, size); }
    static void* operator new(std::size_t size, std::align_val_t alignment) { return ::operator new(size, alignment); }
    static void operator delete(void* memory, std::size_t, std::align_val_t alignment) noexcept {
        ::operator delete(memory, alignment);
    }

    // Calls the named handler after `delaySeconds` of scaled game time (a disabled behaviour still
    // gets it; on an inactive object it waits until the object is active). An unknown name is
    // logged as an error and nothing is scheduled.
    void Invoke(std::string_view method, float delaySeconds);
    // Then every `repeatRate` seconds; the rate must be positive.
    void InvokeRepeating(std::string_view method, float delaySeconds, float repeatRate);
    void CancelInvoke();
    void CancelInvoke(std::string_view method);
    bool IsInvoking() const;
    bool IsInvoking(std::string_view method) const;

    // Runs the routine to its first pause now. On an inactive object nothing runs: the failure is
    // logged and the result is null.
    Ref<Coroutine> StartCoroutine(Routine routine);
    // The same, under a name that StopCoroutine(name) finds.
    Ref<Coroutine> StartCoroutine(std::string_view name, Routine routine);
    void StopCoroutine(Coroutine* routine);
    void StopCoroutine(const Ref<Coroutine>& routine) { StopCoroutine(routine.Get()); }
    // Stops every running routine of this behaviour started under `name`.
    void StopCoroutine(std::string_view name);
    void StopAllCoroutines();

    // False while the behaviour has left the per-frame passes (SetupdatesEnabled).
    bool updatesEnabled() const { return !KindFlag(kUpdatesOff); }

protected:
    // The extra record, then its first routine, then that routine's frame (see Object).
    void PrefetchTearDown(int step) const override;

    // Takes the behaviour out of the Update and LateUpdate passes (false) or puts it back (true), at
    // once and at no cost per frame while it is out: a behaviour with nothing to do until something
    // changes leaves, and whatever changes it puts it back. The other calls (Start, OnEnable,
    // OnDisable, routines, delayed calls, messages) come as before. Safe from inside a pass, for
    // itself or any other: one put back during a pass is called in that pass if the pass has not
    // called it yet.
    void SetupdatesEnabled(bool enabled);
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    // True for a behaviour whose Update and LateUpdate run before every other behaviour's in the
    // frame (in the order they were registered among themselves): the UI input camera's event pass,
    // whose results the game's touch input reads in the same frame. Asked once, when it registers.
    virtual bool UpdatesFirst() const { return false; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnWillRenderObject() {}
    virtual void OnPreRender() {}
    virtual void OnPostRender() {}
    virtual void OnBecameVisible() {}
    virtual void OnBecameInvisible() {}
    // True for a behaviour whose OnRenderImage post-processes its camera's image.
    virtual bool rendersImage() const { return false; }
    // Draws `source` into `destination` (null: the camera's final target).
    virtual void OnRenderImage(RenderTexture* /*source*/, RenderTexture* /*destination*/) {}

    void InternalActivate() override;
    void InternalDeactivate() override;
    void InternalDestroy() override;
    void InternalEnabledChanged() override;

private:
    friend class Player;
    friend class Coroutine;
    friend class Camera;

    void DoEnable();
    void DoDisable();
    void RoutineEnded() { --Extra().routineCount; }

    // The life flags, among Component's kind flags (Behaviour's enabled flag is the first). The slot in
    // the Player's list of behaviours is Component's kind slot. Running routines and pending delayed
    // calls are linked from the extra record (ObjectExtra), which a behaviour makes with its first one.
    static constexpr uint8_t kAwoken = 1 << 1;
    static constexpr uint8_t kEnableCalled = 1 << 2;
    static constexpr uint8_t kStarted = 1 << 3;
    static constexpr uint8_t kStartQueued = 1 << 4;
    static constexpr uint8_t kRegistered = 1 << 5;
    // Out of the per-frame passes (SetupdatesEnabled(false)).
    static constexpr uint8_t kUpdatesOff = 1 << 6;
};

}  // namespace VornicEngine
