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

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Behaviour.h"
#include "engine/Coroutine.h"
#include "engine/Routine.h"

namespace VornicEngine {

class RenderTexture;

class MonoBehaviour : public Behaviour {
    SYSTEM_TYPE(MonoBehaviour, Behaviour, "VornicEngine.MonoBehaviour")
public:
    MonoBehaviour();
    // A copy has not woken, is not registered with the Player, and runs no routines or delayed calls.
    MonoBehaviour(const MonoBehaviour& other);
    ~MonoBehaviour() override;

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
    void StopCoroutine(Coroutine* routine);
    void StopCoroutine(const Ref<Coroutine>& routine) { StopCoroutine(routine.Get()); }
    void StopAllCoroutines();

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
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
    void RoutineEnded() { --m_routineCount; }

    bool m_awoken = false;
    bool m_enableCalled = false;
    bool m_started = false;
    bool m_startQueued = false;
    bool m_registered = false;
    // The slot in the Player's list of behaviours.
    size_t m_slot = 0;
    int32_t m_routineCount = 0;
    int32_t m_invokeCount = 0;
    // The Player's indices by owner: this behaviour's running routines, oldest first (linked through
    // the routines), and its latest delayed call (linked through the Player's list of calls).
    Coroutine* m_firstRoutine = nullptr;
    Coroutine* m_lastRoutine = nullptr;
    uint32_t m_lastInvoke = UINT32_MAX;
};

}  // namespace VornicEngine
