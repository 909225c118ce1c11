#pragma once
// VornicEngine::Player: runs the engine one frame at a time, on the main thread. A frame:
//   1. time advances (a fixed delta from tests, the real clock from the executable);
//   2. log messages queued by other threads reach the main-thread handlers;
//   3. injected input is applied (Down/Up edges hold for this frame);
//   4. pending scene loads complete;
//   5. Start of every behaviour that is active and enabled and has not started (behaviours made
//      during Update get Awake and OnEnable at once and Start in the next frame);
//   6. Update, then the update passes of the layers above (AddUpdatePass);  7. routines whose pause is over;  8. due delayed calls (Invoke);
//   8b. animations advance and send the clip events their playing states passed (Animation);
//   9. LateUpdate;  9b. the cameras render (Camera::RenderAll: recorded, nothing is drawn);
//   10. routines waiting for the end of the frame;
//   11. deferred destroys that are due (OnDisable, then OnDestroy, children first).
// Behaviours are called in the order they were added; a pass skips the behaviours whose class keeps
// the default (empty) Update or LateUpdate, and never visits those that left the passes
// (MonoBehaviour::SetupdatesEnabled). A failure inside any call is logged and the frame goes on. Steady-state frames allocate nothing while no camera renders.

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/MessageHandlers.h"
#include "engine/core/ObjectName.h"
#include "system/Ref.h"

namespace VornicEngine {

class Component;
class MonoBehaviour;
class Object;

class Player {
public:
    static Player& Instance();

    // One frame with `unscaledDeltaSeconds` of time. Step, StepRealtime and Reset reach every floor
    // of the engine, so they are defined on the top one (engine/app/PlayerFrame.cpp).
    void Step(float unscaledDeltaSeconds);
    // One frame with the real time since the previous real-time step (0 for the first).
    void StepRealtime();

    // A pass of a layer above the engine over objects it keeps in a list of its own (the world's
    // entities, in their creation order), run in every frame right after the behaviours' Update, the
    // passes in the order added. Adding the same pass again does nothing; a failure it throws is
    // logged and the frame goes on.
    using UpdatePass = void (*)();
    void AddUpdatePass(UpdatePass pass);

    // Sends OnApplicationPause(paused) to every awake behaviour on an active object.
    void SendApplicationPause(bool paused);
    // Sends OnApplicationQuit to every awake behaviour.
    void SendApplicationQuit();

    // Destroys every object at once (with their OnDisable/OnDestroy), drops routines, delayed calls
    // and pending destroys, and resets time, input, screen, application settings and the scenes.
    // Tests call it between cases; the executable at exit.
    void Reset();

    bool InFrame() const { return m_inFrame; }
    // Static, so a routine pausing reads it without going through Instance().
    static bool InEndOfFramePhase() { return s_inEndOfFrame; }
    // A routine paused until the end of a frame: the frame's end-of-frame pass looks at the routines
    // only when one did since the last pass.
    static void NoteEndOfFrameWait() { s_endOfFrameWaits = true; }
    size_t behaviourCount() const { return m_behaviours.size() - m_holes; }
    // The routines and delayed calls still running (ended ones wait in their lists for a compaction).
    size_t routineCount() const { return m_routines.size() - m_routinesEnded; }
    size_t invokeCount() const { return m_invokes.size() - m_cancelledInvokes; }
    // The heap the per-object lists hold (behaviour list and start queues), spare room included: they
    // keep it from one frame to the next and through Reset, so a count of memory per object reads it.
    size_t listBytes() const {
        return m_behaviours.capacity() * sizeof(BehaviourSlot) + m_callers.capacity() * sizeof(uint32_t) +
               (m_startQueue.capacity() + m_startBatch.capacity()) * sizeof(Ref<MonoBehaviour>);
    }

private:
    friend class Object;
    friend class MonoBehaviour;
    friend class GameObject;
    friend class Component;
    friend class SceneManager;
    friend class Coroutine;

    struct PendingDestroy {
        Ref<Object> object;
        double due;
    };
    // One pending delayed call, in one cache line: a due call reads only its entry and what its handler
    // itself reads (a registered method's receiver, or the closure).
    struct PendingInvoke {
        MonoBehaviour* owner;  // null once cancelled
        // For a registered method, the method and its receiver, copied from `handler` when it is found,
        // so the call reads no handler; null for a closure (`handler` is called).
        MessageHandlers::Method call = nullptr;
        Component* receiver = nullptr;
        // The handler last found for `method`, kept while no handler anywhere has been replaced or
        // removed since (`handlersAsOf`): the frame reads neither the owner's registry nor its record.
        const MessageHandlers::Call* handler = nullptr;
        ObjectName method;
        double due;
        float repeatRate;  // 0 for a single call
        // The owner's call added before this one (its index in the list), UINT32_MAX for none: each
        // owner's calls form a chain from the owner's record (lastInvoke), rebuilt when the list is
        // compacted.
        uint32_t previousOfOwner = UINT32_MAX;
        // MessageHandlers::Retirements() when `handler` was found.
        uint32_t handlersAsOf = 0;
        // The owner is on an object that is active in the hierarchy: kept by the object as its
        // activity or the owner's object changes (RefreshInvokes), so the frame reads no object.
        bool ownerActive = false;
    };
    static_assert(sizeof(void*) != 8 || sizeof(PendingInvoke) <= 64, "a pending delayed call grew past a cache line");
    // One entry of the behaviour list. `ticking` mirrors "started, enabled and not out of the passes"
    // of the behaviour, so the Update and LateUpdate passes read only the lists and touch a
    // behaviour only to call it. `update` and `late` say whether its class has an Update or a
    // LateUpdate of its own: the default ones do nothing, so a pass skips the behaviours that keep
    // them, as the engine calls only the per-frame methods a script defines. `listed`: the slot is
    // in the list of callers (m_callers).
    struct BehaviourSlot {
        MonoBehaviour* behaviour;  // null where one was removed this frame
        bool ticking;
        bool first = false;  // UpdatesFirst(): runs in the frame's first pass
        bool update = true;
        bool late = true;
        bool listed = false;
        // A pass would call it.
        bool Calls() const { return ticking && (update || late); }
    };

    Player();

    void ScheduleDestroy(Object* obj, float delaySeconds);
    void Register(MonoBehaviour* behaviour);
    void Unregister(MonoBehaviour* behaviour);
    void QueueStart(MonoBehaviour* behaviour);
    // The behaviour's started or enable-called flag changed.
    void RefreshTicking(const MonoBehaviour* behaviour);
    Ref<Coroutine> AddRoutine(MonoBehaviour* owner, Routine routine, std::string_view name = {});
    void StopRoutines(MonoBehaviour* owner);
    void AddInvoke(MonoBehaviour* owner, std::string_view method, float delay, float repeatRate);
    // Cancels the owner's calls of `method` (all of them when `method` is null).
    void CancelInvokes(MonoBehaviour* owner, const std::string_view* method);
    bool HasInvoke(const MonoBehaviour* owner, const std::string_view* method) const;
    // The component's object changed, or its activity in the hierarchy did: its pending calls take
    // the new state (a call waits while its owner is on no object or on an inactive one). Static: a
    // component without calls, the usual case, costs no look-up of the Player.
    static void RefreshInvokes(const Component* component);
    // Finds the handler the entry's name stands for now, and keeps it in the entry.
    static void Bind(PendingInvoke& entry, uint32_t retirements);
    // Keeps a torn-down object's memory until the frame ends.
    void Bury(Ref<System::Object> object) { m_graveyard.push_back(std::move(object)); }

    void RunStarts();
    void RunUpdates(bool late);
    void RunRoutines(bool endOfFrame);
    void RunInvokes();
    void RunDestroys();
    void Compact();
    // Drops the cancelled and finished delayed calls and links each owner's remaining ones again.
    void CompactInvokes();
    void DropEndedRoutines();
    void ReleaseGraveyard();
    void DropRemovedBehaviours();
    // Puts the slot in the list of callers when a pass would call it (and marks the list for
    // tidying when it no longer would).
    void Relist(size_t slot);
    // Drops the entries of the callers' list that no pass would call and puts it in slot order.
    void TidyCallers();
    void ListAllCallers();

    std::vector<BehaviourSlot> m_behaviours;
    size_t m_holes = 0;
    // The slots the passes may call (started, enabled, in the passes, with an Update or LateUpdate
    // of their own), so that a frame costs nothing for the behaviours that left the passes. In slot
    // order once tidied; entries that stopped being callers stay until the next tidying.
    std::vector<uint32_t> m_callers;
    bool m_callersUntidy = false;
    // Registered behaviours that update first.
    size_t m_firstUpdaters = 0;
    std::vector<Ref<MonoBehaviour>> m_startQueue;
    std::vector<Ref<MonoBehaviour>> m_startBatch;
    std::vector<UpdatePass> m_updatePasses;
    std::vector<Ref<Coroutine>> m_routines;
    // Finished ones still in the list (a routine stopped with its owner leaves an empty place).
    size_t m_routinesEnded = 0;
    std::vector<PendingInvoke> m_invokes;
    size_t m_cancelledInvokes = 0;
    // No pending call is due before this time: a frame before it skips the list of calls.
    double m_invokesDueFrom = std::numeric_limits<double>::infinity();
    std::vector<PendingDestroy> m_destroys;
    std::vector<Ref<System::Object>> m_graveyard;
    bool m_inFrame = false;
    static inline bool s_inEndOfFrame = false;
    static inline bool s_endOfFrameWaits = false;
    double m_lastRealtime = -1.0;
};

}  // namespace VornicEngine
