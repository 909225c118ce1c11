#include "world/entity/ECEntityFrame.h"

#include <algorithm>
#include <exception>
#include <numeric>
#include <type_traits>

#include "engine/core/Debug.h"
#include "engine/core/Player.h"
#include "world/entity/ECMoveBehavior.h"
#include "world/entity/ECObjectComponent.h"

using VornicEngine::Transform;

void ECEntityFrame::Join(ECObjectComponent& entity) {
    Place& place = entity.m_framePlace;
    if (place.m_record != Place::kNone) return;
    if (!s_installed) {
        VornicEngine::Player::Instance().AddUpdatePass(&ECEntityFrame::Run);
        s_installed = true;
    }
    if (place.m_order < s_lastOrder) s_unsorted = true;
    s_lastOrder = std::max(s_lastOrder, place.m_order);
    place.m_record = static_cast<uint32_t>(s_records.size());
    s_entities.push_back(&entity);
    s_pos2.push_back(entity.pos2);
    s_regions.push_back(nullptr);
    s_records.emplace_back();
    Fill(place.m_record, entity);
}

void ECEntityFrame::Leave(ECObjectComponent& entity) {
    Place& place = entity.m_framePlace;
    if (place.m_record == Place::kNone) return;
    entity.pos2 = s_pos2[place.m_record];
    s_records[place.m_record] = Record{};
    s_entities[place.m_record] = nullptr;
    s_regions[place.m_record] = nullptr;
    place.m_record = Place::kNone;
    ++s_empty;
}

void ECEntityFrame::Refill(const ECObjectComponent& entity) {
    const Place& place = entity.m_framePlace;
    if (place.m_record != Place::kNone) Fill(place.m_record, entity);
}

VornicEngine::Vector2 ECEntityFrame::Pos2(const ECObjectComponent& entity) {
    const Place& place = entity.m_framePlace;
    return place.m_record != Place::kNone ? s_pos2[place.m_record] : entity.pos2.get();
}

void ECEntityFrame::SetPos2(ECObjectComponent& entity, const VornicEngine::Vector2& pos) {
    const Place& place = entity.m_framePlace;
    if (place.m_record != Place::kNone)
        s_pos2[place.m_record] = pos;
    else
        entity.pos2 = pos;
}

void ECEntityFrame::Fill(size_t index, const ECObjectComponent& entity) {
    Record& record = s_records[index];
    record.trans = entity.m_Trans.get().Get();
    record.first = entity.m_BehaviorList.empty() ? nullptr : entity.m_BehaviorList.front().Get();
    s_regions[index] = entity.m_Regions.get().get();
    record.timerDue = entity.m_timerDue;
    record.lastReport = entity.m_LastUpdateTime;
    uint32_t flags = 0;
    if (entity.m_frameTicking) flags |= kSteps;
    if (entity.m_followsOwn && !entity.IsHost) flags |= kCommon;
    if (entity.m_TimerList) flags |= kTimers;
    if (s_regions[index] != nullptr) flags |= kRegions;
    // The move's type names its class; the pass ticks it for its owner only.
    if (entity.m_BehaviorList.size() == 1 && record.first->Type() == BehaviorType::Move &&
        record.first->ECObj() == &entity)
        flags |= kOneMove;
    record.flags = flags;
    FillRegion(index);
}

void ECEntityFrame::FillRegion(size_t index) {
    Record& record = s_records[index];
    if (s_regions[index] != nullptr && s_regions[index]->GetSole(record.region))
        record.flags |= kSoleRegion;
    else
        record.flags &= ~uint32_t{kSoleRegion};
}

std::vector<ECObjectComponent*> ECEntityFrame::Entities() {
    if (!s_running) Tidy();
    std::vector<ECObjectComponent*> out;
    for (ECObjectComponent* e : s_entities)
        if (e != nullptr) out.push_back(e);
    return out;
}

void ECEntityFrame::Tidy() {
    if (s_empty == 0 && !s_unsorted) return;
    // The same rule as the engine's lists: the empty records are closed up once they are as many as the
    // live ones, so a trickle of destroyed entities costs no pass over all of them.
    if (!s_unsorted && s_empty * 2 < s_records.size()) return;
    // The four lists beside each other, each put in the same order.
    const auto forEachList = [](auto&& apply) {
        apply(s_entities);
        apply(s_records);
        apply(s_pos2);
        apply(s_regions);
    };
    size_t kept = 0;
    for (size_t i = 0; i < s_records.size(); ++i) {
        if (s_entities[i] == nullptr) continue;
        forEachList([&](auto& list) { list[kept] = list[i]; });
        ++kept;
    }
    forEachList([&](auto& list) { list.resize(kept); });
    if (s_unsorted) {
        std::vector<size_t> order(kept);
        std::iota(order.begin(), order.end(), size_t{0});
        std::stable_sort(order.begin(), order.end(), [](size_t a, size_t b) {
            return s_entities[a]->m_framePlace.m_order < s_entities[b]->m_framePlace.m_order;
        });
        forEachList([&](auto& list) {
            std::remove_reference_t<decltype(list)> sorted;
            sorted.reserve(kept);
            for (size_t i : order) sorted.push_back(list[i]);
            list = std::move(sorted);
        });
    }
    for (size_t i = 0; i < kept; ++i) s_entities[i]->m_framePlace.m_record = static_cast<uint32_t>(i);
    s_empty = 0;
    s_unsorted = false;
}

// Inline, always: out of line the compiler may find it has no effect (a prefetch changes nothing it
// models) and drop the call.
[[gnu::always_inline]] inline void ECEntityFrame::Prefetch(size_t index) {
    const Record& record = s_records[index];
    // The transform's life state, flags, position and parent lie in its bytes 24 to 64 (Transform.h):
    // one line or two. The region list is one small block, read only when the record holds no copy
    // of its region.
    if (record.trans != nullptr) {
        __builtin_prefetch(reinterpret_cast<const char*>(record.trans) + 24);
        __builtin_prefetch(reinterpret_cast<const char*>(record.trans) + 63);
    }
    if (record.first != nullptr) record.first->PrefetchTick();
    if ((record.flags & (kRegions | kSoleRegion)) == kRegions) __builtin_prefetch(s_regions[index]);
}

// Inline in the pass: it runs for every entity.
[[gnu::always_inline]] inline void ECEntityFrame::Step(size_t index) {
    Record& record = s_records[index];
    // Read only where the step hands over to the component.
    const auto entity = [index]() -> ECObjectComponent& { return *s_entities[index]; };
    using Resume = ECObjectComponent::Resume;
    if ((record.flags & kCommon) == 0) return entity().FrameStep(Resume::Start);
    // The component's step in the same order, up to the first thing that calls a script (or changes
    // the entity): from there on the component does the rest. Nothing before that point calls out, so
    // the record stays as it was read, and so do the frame's times, read once.
    try {
        const ECWorldServices::FrameTimes times = ECWorldServices::Times();
        if ((record.flags & kTimers) != 0 && !(times.timerTime < record.timerDue))
            return entity().FrameStep(Resume::Start);
        Transform* t = record.trans;
        if (!VornicEngine::IsAlive(t)) return entity().FrameStep(Resume::Start);
        if ((record.flags & kRegions) != 0) {
            const VornicEngine::Vector3 p = t->position();
            s_pos2[index] = VornicEngine::Vector2(p.x, p.z);
            // The copy of a sole region tells whether the list's tick would report a change; the list
            // itself ticks (and the copy is taken again) only when it would.
            const bool sole = (record.flags & kSoleRegion) != 0;
            if (!sole || record.region.Contains(p.x, p.z) != record.region.current) {
                const bool changed = s_regions[index]->Tick(p.x, p.z);
                if (sole) FillRegion(index);
                if (changed) return entity().FrameStep(Resume::RegionChanged);
            }
        }
        if (record.first != nullptr) {
            if ((record.flags & kOneMove) == 0 || !record.first->IsValid())
                return entity().FrameStep(Resume::Behaviours);
            auto* move = static_cast<ECMoveBehavior*>(record.first);
            bool finished = false;
            {
                const ECBehavior::TickScope scope(*move);
                finished = move->TickForOwner(times.deltaTime);
            }
            if (finished) return entity().FrameStep(Resume::MoveFinished);
        }
        if (times.curTime > record.lastReport + 0.5f) return entity().FrameStep(Resume::Report);
    } catch (const std::exception& e) {
        VornicEngine::Debug::LogException(e);
    }
}

void ECEntityFrame::Run() {
    Tidy();
    // The entities' frame runs on the bootstrap's frame time and timers: once the bootstrap is gone
    // (released, or not yet woken) there is nothing to step them on, and none is stepped. They stay
    // in the list, to step again if services are installed anew.
    if (!ECWorldServices::Installed()) return;
    s_running = true;
    struct Done {
        ~Done() { s_running = false; }
    } done;
    // What each entity's step reads lies apart from its record: ask for it a few entities ahead while
    // this one steps. Entities that join meanwhile land at the end and wait for the next frame (none
    // can, as the engine starts behaviours only before its Update pass; the bound is read once all the
    // same). A step may call scripts that join, leave or change entities: the list is indexed afresh.
    constexpr size_t kAhead = 8;
    const size_t count = s_records.size();
    for (size_t i = 0; i < count; ++i) {
        if (i + kAhead < count) Prefetch(i + kAhead);
        if ((s_records[i].flags & kSteps) != 0) Step(i);
    }
}
