#include "world/entity/ECEntityFrame.h"

#include <algorithm>

#include "engine/Player.h"
#include "world/entity/ECObjectComponent.h"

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
    s_records.push_back({&entity, place.m_order});
}

void ECEntityFrame::Leave(ECObjectComponent& entity) {
    Place& place = entity.m_framePlace;
    if (place.m_record == Place::kNone) return;
    s_records[place.m_record].entity = nullptr;
    place.m_record = Place::kNone;
    ++s_empty;
}

std::vector<ECObjectComponent*> ECEntityFrame::Entities() {
    if (!s_running) Tidy();
    std::vector<ECObjectComponent*> out;
    for (const Record& r : s_records)
        if (r.entity != nullptr) out.push_back(r.entity);
    return out;
}

void ECEntityFrame::Tidy() {
    if (s_empty == 0 && !s_unsorted) return;
    // The same rule as the engine's lists: the empty records are closed up once they are as many as the
    // live ones, so a trickle of destroyed entities costs no pass over all of them.
    if (!s_unsorted && s_empty * 2 < s_records.size()) return;
    std::erase_if(s_records, [](const Record& r) { return r.entity == nullptr; });
    if (s_unsorted)
        std::stable_sort(s_records.begin(), s_records.end(),
                         [](const Record& a, const Record& b) { return a.order < b.order; });
    for (size_t i = 0; i < s_records.size(); ++i) s_records[i].entity->m_framePlace.m_record = static_cast<uint32_t>(i);
    s_empty = 0;
    s_unsorted = false;
}

void ECEntityFrame::Run() {
    Tidy();
    s_running = true;
    struct Done {
        ~Done() { s_running = false; }
    } done;
    // The components lie apart from their records: ask for one a few entities ahead while this one
    // steps. Entities that join meanwhile land at the end and wait for the next frame (none can, as
    // the engine starts behaviours only before its Update pass; the bound is read once all the same).
    constexpr size_t kAhead = 8;
    const size_t count = s_records.size();
    for (size_t i = 0; i < count; ++i) {
        if (i + kAhead < count) {
            if (const ECObjectComponent* ahead = s_records[i + kAhead].entity) ahead->PrefetchSelf();
        }
        ECObjectComponent* entity = s_records[i].entity;
        if (entity != nullptr && entity->m_frameTicking) entity->FrameStep();
    }
}
