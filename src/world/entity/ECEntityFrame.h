#pragma once
// ECEntityFrame: the world's pass over its entity components, once per frame, run by the engine right
// after the behaviours' Update (Player::AddUpdatePass). Each entity does its whole frame step (follow,
// timers, regions, behaviours, distance) before the next one starts, in the order the components were
// made. A component joins when it starts, ticks while it is enabled on an active object (as the
// engine's Update would) and leaves when it is destroyed. No entity steps while no world services are
// installed (ECWorldServices): before the bootstrap wakes and after it is released.
//
// The pass keeps, for each entity, a record of what its frame reads every time: the transform it
// follows, its first behaviour and its region list, when its timers are next due and when it last
// reported its distance, whether the common step fits it (it follows its own object, is not the
// host, and its one behaviour is a straight move), and, for a region list of one region, a copy of that
// region and whether the entity stands in it. For such an entity the pass does the step itself from
// the record: it tests the regions and ticks the move, and calls on the component only when a timer,
// a region change, a finished move or a distance report is due. So the common frame reads the record,
// the transform and the move of each entity (and the region list only when it holds more than one
// region or the copy tells of a change), never the component, and the pass can ask for all of them a
// few entities ahead from the records alone. Every other entity runs the component's own step. The
// component keeps its record in step on every change of what the record holds, a region change its
// own step found included (ECObjectComponent::NoteFrameChange).
//
// Scripts called from an entity's step may destroy entities, make new ones, switch them on and off or
// change their behaviours: a destroyed one leaves its record empty (skipped, and closed up after the
// pass), one that starts meanwhile is walked from the next frame, a changed one has its record
// refilled at once, and the list is read afresh after every call out of the pass.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/math/Vector2.h"
#include "world/entity/ECWorldServices.h"

class ECBehavior;
class ECObjectComponent;
namespace VornicEngine {
class Transform;
}

class ECEntityFrame {
public:
    // A component's place: its number in creation order (a copy is a new component and gets a new
    // one) and its record in the pass's list.
    class Place {
    public:
        Place() : m_order(++s_made) {}
        Place(const Place& /*other*/) : m_order(++s_made) {}
        Place& operator=(const Place&) = delete;
        // In the pass's list: started and not destroyed.
        bool Joined() const { return m_record != kNone; }

    private:
        friend class ECEntityFrame;
        static constexpr uint32_t kNone = UINT32_MAX;
        static inline uint64_t s_made = 0;
        uint64_t m_order;
        uint32_t m_record = kNone;
    };

    // At the component's first Start; nothing when it is in the list already.
    static void Join(ECObjectComponent& entity);
    // When it is destroyed; nothing when it is not in the list.
    static void Leave(ECObjectComponent& entity);
    // Fills the entity's record again from the component; nothing when it is not in the list.
    static void Refill(const ECObjectComponent& entity);
    // The position of the entity's last region check: the pass's list holds it beside the record while
    // the entity is in the list (the pass writes it there), the component's own field before and after.
    static VornicEngine::Vector2 Pos2(const ECObjectComponent& entity);
    static void SetPos2(ECObjectComponent& entity, const VornicEngine::Vector2& pos);
    // The entities in the list, in walking order (tests and tools).
    static std::vector<ECObjectComponent*> Entities();

private:
    enum Flags : uint32_t {
        kSteps = 1 << 0,       // enabled on an active object: its step runs
        kCommon = 1 << 1,      // the pass may do the step itself: follows its own object, not the host
        kTimers = 1 << 2,      // has a timer list (due at timerDue)
        kOneMove = 1 << 3,     // its only behaviour is a straight move whose owner it is
        kRegions = 1 << 4,     // has a region list (s_regions)
        kSoleRegion = 1 << 5,  // its region list holds one region, copied in `region`
    };
    // The component itself is kept beside its record (s_entities), read only where the common step
    // hands over to it, and so is its region list (s_regions), read only when it holds more than one
    // region or the record's copy of its one region tells of a change. The record is only read by the
    // pass; what the pass writes every frame (the position of the region check) stands in a list of
    // its own (s_pos2), so the records' lines are not written back to memory after every frame. The
    // record is 48 bytes: four of them fill three cache lines.
    struct Record {
        VornicEngine::Transform* trans;
        ECBehavior* first;  // the first behaviour, or null
        float timerDue;
        float lastReport;  // the component's m_LastUpdateTime
        uint32_t flags;    // Flags; 0 once it has left
        // With kSoleRegion: the list's one region and whether it is the current one, so that the
        // frame's test reads no block of the list (ECEntityRegions::GetSole).
        ECEntityRegions::Sole region;
    };
    static_assert(sizeof(void*) != 8 || sizeof(Record) == 48, "four records fill three cache lines");
    static void Run();
    // The frame step of the entity at `index`: the common step from its record, or the component's own.
    static void Step(size_t index);
    // Asks for what the entity's step reads, a few entities before its turn.
    static void Prefetch(size_t index);
    static void Fill(size_t index, const ECObjectComponent& entity);
    // Takes the copy of the region list's one region again (after a tick of the list).
    static void FillRegion(size_t index);
    // Closes up the empty records and puts late joiners back in creation order; never while the pass runs.
    static void Tidy();

    // Never destroyed, like s_entities: an entity released during the process's exit (by the scene,
    // or by a holder that outlives every other static) still leaves the pass.
    static inline std::vector<Record>& s_records = *new std::vector<Record>();
    // Beside each record, its component: null once it has left.
    static inline std::vector<ECObjectComponent*>& s_entities = *new std::vector<ECObjectComponent*>();
    // Beside each record, the position of its entity's last region check (the component's pos2 while
    // it is in the list).
    static inline std::vector<VornicEngine::Vector2>& s_pos2 = *new std::vector<VornicEngine::Vector2>();
    // Beside each record, its entity's region list, or null.
    static inline std::vector<ECEntityRegions*>& s_regions = *new std::vector<ECEntityRegions*>();
    static inline size_t s_empty = 0;
    // A component joined after one made later than it (it started late): the list is sorted again.
    static inline bool s_unsorted = false;
    static inline uint64_t s_lastOrder = 0;
    static inline bool s_running = false;
    static inline bool s_installed = false;
};
