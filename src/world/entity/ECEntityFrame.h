#pragma once
// ECEntityFrame: the world's pass over its entity components, once per frame, run by the engine right
// after the behaviours' Update (Player::AddUpdatePass). Each entity does its whole frame step (follow,
// timers, regions, behaviours, distance) before the next one starts, in the order the components were
// made. A component joins when it starts, ticks while it is enabled on an active object (as the
// engine's Update would) and leaves when it is destroyed.
//
// The pass walks a list of plain records, so it can ask for each entity's component a few entities
// ahead and, a step later, for what the component points to (the transform it follows, its region
// list and behaviours), where the engine's dispatch finds each of them only when it gets there.
//
// Scripts called from an entity's step may destroy entities, make new ones or switch them on and off:
// a destroyed one leaves its record empty (skipped, and closed up after the pass), one that starts
// meanwhile is walked from the next frame, and the list is read afresh at every step.

#include <cstddef>
#include <cstdint>
#include <vector>

class ECObjectComponent;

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
    // The entities in the list, in walking order (tests and tools).
    static std::vector<ECObjectComponent*> Entities();

private:
    struct Record {
        ECObjectComponent* entity;  // null once it has left
        uint64_t order;
    };
    static void Run();
    // Closes up the empty records and puts late joiners back in creation order; never while the pass runs.
    static void Tidy();

    static inline std::vector<Record> s_records;
    static inline size_t s_empty = 0;
    // A component joined after one made later than it (it started late): the list is sorted again.
    static inline bool s_unsorted = false;
    static inline uint64_t s_lastOrder = 0;
    static inline bool s_running = false;
    static inline bool s_installed = false;
};
