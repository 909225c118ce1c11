#pragma once
// VornicEngine::Coroutine: a started routine, as StartCoroutine returns it. It drives the routine and
// the nested routines it awaits (the deepest one runs; when it ends, the one awaiting it resumes at
// once), and StopCoroutine ends it. The Player keeps every running one.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/BehaviourPool.h"
#include "engine/core/Routine.h"
#include "system/Object.h"

namespace VornicEngine {

class MonoBehaviour;

class Coroutine final : public System::Object {
    SYSTEM_TYPE(Coroutine, System::Object, "VornicEngine.Coroutine")
public:
    Coroutine(MonoBehaviour* owner, Routine routine);
    ~Coroutine() override;
    // From the engine's pool, beside the other running routines (a frame pass reads each of them).
    static void* operator new(std::size_t size) { return BehaviourPool::Take(size); }
    static void operator delete(void* memory, std::size_t size) noexcept { BehaviourPool::Give(memory, size); }

    bool isDone() const { return m_finished; }
    MonoBehaviour* owner() const { return m_owner; }
    // The name it was started under; empty when started without one.
    const std::string& name() const;

    // The routine's frames are destroyed (at once, or as soon as it pauses when it is running).
    void Stop();

private:
    friend class Player;
    friend class MonoBehaviour;

    // Runs the current routine until it pauses or the whole chain ends.
    void Step();
    // Whether the current pause is over, in the ordinary or the end-of-frame phase of frame
    // `frame` (the current one). The two pauses nearly every routine makes are decided here; the
    // timed and awaiting ones in WaitOver.
    bool ReadyToResume(bool endOfFramePhase, int32_t frame) const {
        if (m_finished || m_running || !m_current) return false;
        const auto& p = m_current.promise();
        if (p.waitKind == Routine::WaitKind::EndOfFrame) {
            return endOfFramePhase && !(p.waitFrame == frame && p.waitInEndOfFrame);
        }
        if (endOfFramePhase || p.waitFrame >= frame) return false;
        return p.waitKind == Routine::WaitKind::NextFrame || WaitOver(p);
    }
    // The routine's address of its current frame, for prefetching ahead of the pass.
    const void* currentFrameAddress() const { return m_current.address(); }
    static bool WaitOver(const Routine::promise_type& promise);
    void Finish();
    // Forgets the owner (and tells it), so a stopped routine never reaches a destroyed behaviour.
    void ReleaseOwner();

    // Links its owner's routines, in the order they started, so stopping them all visits only these.
    void LinkToOwner();
    void UnlinkFromOwner();

    // What the frame's pass reads of every routine (whether it runs, and the frame it resumes) stands
    // first, in the line the pass asks for ahead, with the base's count; the rest is read when the
    // routine starts, stops or ends.
    bool m_running = false;
    bool m_stopRequested = false;
    bool m_finished = false;
    // Started under a name. Few routines are: the names stand in a table of their own, so that a
    // routine is one cache line.
    bool m_named = false;
    // Its place in the Player's list of routines (kept as the list moves it), so that a routine
    // stopped with its owner leaves the list at once, while its memory is at hand.
    uint32_t m_slot = UINT32_MAX;
    Routine::Handle m_current;
    MonoBehaviour* m_owner;
    Coroutine* m_prevOfOwner = nullptr;
    Coroutine* m_nextOfOwner = nullptr;
    Routine m_root;

    // Gives it a name (none for an empty one); once, as it starts.
    void SetName(std::string_view name);
};
static_assert(sizeof(void*) != 8 || sizeof(Coroutine) <= 64, "a Coroutine grew past a cache line");

}  // namespace VornicEngine
