#include "engine/core/Player.h"

#include <algorithm>

#include "engine/core/Clock.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/ListGrowth.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/RunGuarded.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "system/Exception.h"

namespace VornicEngine {

Player& Player::Instance() {
    // Never destroyed: objects held to the process's end (a program-wide holder set up before the
    // Player) leave its lists of calls and routines in their destructors, after every function-local
    // static has gone.
    static Player& player = *new Player();
    return player;
}

Player::Player() {
    m_behaviours.reserve(256);
    m_routines.reserve(64);
    m_invokes.reserve(64);
}

void Player::AddUpdatePass(UpdatePass pass) {
    if (pass != nullptr && std::find(m_updatePasses.begin(), m_updatePasses.end(), pass) == m_updatePasses.end())
        m_updatePasses.push_back(pass);
}

void Player::RunStarts() {
    // Behaviours made by a Start start in this same pass.
    while (!m_startQueue.empty()) {
        m_startBatch.swap(m_startQueue);
        for (auto& b : m_startBatch) {
            b->SetKindFlag(MonoBehaviour::kStartQueued, false);
            // Disabled or deactivated since it was queued: it is queued again when enabled.
            if (b->KindFlag(MonoBehaviour::kStarted) || !b->KindFlag(MonoBehaviour::kEnableCalled) || !IsAlive(b))
                continue;
            b->SetKindFlag(MonoBehaviour::kStarted, true);
            RefreshTicking(b.Get());
            MonoBehaviour* raw = b.Get();
            RunGuarded([raw] { raw->Start(); });
        }
        m_startBatch.clear();
    }
    // A pass that started many (a scene loaded, a crowd made) leaves both queues with room for all of
    // them; the frames after it start a few at a time, so large room is given back rather than held
    // by every object ever made.
    constexpr size_t kKeptStartRoom = 1024;
    if (m_startBatch.capacity() > kKeptStartRoom) std::vector<Ref<MonoBehaviour>>().swap(m_startBatch);
    if (m_startQueue.capacity() > kKeptStartRoom) std::vector<Ref<MonoBehaviour>>().swap(m_startQueue);
}

void Player::RunUpdates(bool late) {
    if (m_callersUntidy) TidyCallers();
    // By index: behaviours added meanwhile land at the end and have not started yet. Each call may
    // add, remove or switch behaviours, so the lists are read afresh every time; one put back into
    // the passes meanwhile joins the callers' end and is called in this pass.
    // The behaviours that update first get a pass of their own before the rest.
    constexpr size_t kPrefetchAhead = 8;
    for (int pass = m_firstUpdaters > 0 ? 0 : 1; pass < 2; ++pass) {
        const bool firstPass = pass == 0;
        for (size_t k = 0; k < m_callers.size(); ++k) {
            // The behaviours lie apart in memory: ask for one a few steps ahead while this one runs
            // (only one this pass calls), its first two lines (a kind's own fields follow the base's).
            if (k + kPrefetchAhead < m_callers.size()) {
                const BehaviourSlot& ahead = m_behaviours[m_callers[k + kPrefetchAhead]];
                if (late ? ahead.late : ahead.update) {
                    __builtin_prefetch(ahead.behaviour);
                    __builtin_prefetch(reinterpret_cast<const char*>(ahead.behaviour) + 64);
                }
            }
            const BehaviourSlot& slot = m_behaviours[m_callers[k]];
            if (!slot.ticking || slot.first != firstPass || !(late ? slot.late : slot.update)) continue;
            MonoBehaviour* b = slot.behaviour;
            if (late) {
                RunGuarded([b] { b->LateUpdate(); });
            } else {
                RunGuarded([b] { b->Update(); });
            }
        }
    }
}

void Player::Relist(size_t slot) {
    BehaviourSlot& s = m_behaviours[slot];
    if (s.Calls()) {
        if (s.listed) return;
        s.listed = true;
        if (!m_callers.empty() && m_callers.back() > slot) m_callersUntidy = true;
        RoomForOneMore(m_callers);
        m_callers.push_back(static_cast<uint32_t>(slot));
    } else if (s.listed) {
        // Left where it is (a pass may be walking the list); the next tidying drops it.
        m_callersUntidy = true;
    }
}

void Player::TidyCallers() {
    m_callersUntidy = false;
    std::erase_if(m_callers, [this](uint32_t slot) {
        BehaviourSlot& s = m_behaviours[slot];
        if (s.Calls()) return false;
        s.listed = false;
        return true;
    });
    if (!std::is_sorted(m_callers.begin(), m_callers.end())) std::sort(m_callers.begin(), m_callers.end());
}

void Player::ListAllCallers() {
    m_callers.clear();
    m_callersUntidy = false;
    for (size_t i = 0; i < m_behaviours.size(); ++i) {
        BehaviourSlot& s = m_behaviours[i];
        s.listed = s.Calls();
        if (!s.listed) continue;
        RoomForOneMore(m_callers);
        m_callers.push_back(static_cast<uint32_t>(i));
    }
}

void Player::RunRoutines(bool endOfFrame) {
    s_inEndOfFrame = endOfFrame;
    if (endOfFrame) {
        if (!s_endOfFrameWaits) return;  // no routine waits for the end of a frame
        // Every routine waiting now resumes in this pass; those that pause for it again note it again.
        s_endOfFrameWaits = false;
    }
    const int32_t frame = Time::frameCount();
    // A routine lies in two places (its Coroutine and its current frame): ask for both a few steps
    // ahead. By index: a resumed routine may start more, which land at the end.
    constexpr size_t kPrefetchAhead = 12;
    // The frame's own pass also drops the routines that ended since the last one, as it reads them
    // anyway: the live ones move up in order, so the pass walks the ended ones once. Nothing else
    // reads the list while a routine runs, so the places it leaves behind the pass are not seen.
    size_t kept = 0;
    size_t i = 0;
    // A failure that is not the application's own goes on up out of a routine: the places emptied so
    // far are closed first, so the list holds no empty place when the next frame reads it.
    struct CloseGap {
        std::vector<Ref<Coroutine>>& list;
        const size_t& kept;
        const size_t& at;
        bool active;
        ~CloseGap() {
            if (!active || kept > at || at >= list.size()) return;
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(kept),
                       list.begin() + static_cast<std::ptrdiff_t>(at + 1));
            for (size_t k = kept; k < list.size(); ++k) {
                if (list[k]) list[k]->m_slot = static_cast<uint32_t>(k);
            }
        }
    } closeGap{m_routines, kept, i, !endOfFrame};
    for (; i < m_routines.size(); ++i) {
        if (i + 2 * kPrefetchAhead < m_routines.size()) __builtin_prefetch(m_routines[i + 2 * kPrefetchAhead].Get());
        if (i + kPrefetchAhead < m_routines.size()) {
            if (const Coroutine* ahead = m_routines[i + kPrefetchAhead].Get())
                __builtin_prefetch(ahead->currentFrameAddress());
        }
        Coroutine* c = m_routines[i].Get();
        // An empty place is a routine that ended and already left (stopped with its owner).
        if (!endOfFrame) {
            if (c == nullptr || c->isDone()) {
                m_routines[i].Reset();
                --m_routinesEnded;
                continue;
            }
            if (kept != i) {
                m_routines[kept] = std::move(m_routines[i]);
                c->m_slot = static_cast<uint32_t>(kept);
            }
            ++kept;
        } else if (c == nullptr) {
            continue;
        }
        if (c->ReadyToResume(endOfFrame, frame)) c->Step();
    }
    closeGap.active = false;
    if (!endOfFrame) m_routines.erase(m_routines.begin() + static_cast<std::ptrdiff_t>(kept), m_routines.end());
}

void Player::Bind(PendingInvoke& entry, uint32_t retirements) {
    const MessageHandlers::Call* found = entry.owner->messages().Find(entry.method.str());
    entry.handler = found;
    entry.call = found != nullptr ? found->method() : nullptr;
    entry.receiver = found != nullptr ? found->receiver() : nullptr;
    entry.handlersAsOf = retirements;
}

void Player::RunInvokes() {
    const double now = Time::timeAsDouble();
    if (now < m_invokesDueFrom) return;
    // The bound is found again over the calls that stay (in `dueFrom`); calls that handlers add
    // meanwhile lower the member themselves.
    m_invokesDueFrom = std::numeric_limits<double>::infinity();
    double dueFrom = m_invokesDueFrom;
    // A due call reads its entry and then what its handler reads: the receiver of a method (its
    // owner), or the closure's line and whatever the closure reads (usually its owner). Ask for those
    // a few calls ahead; the entries themselves come in order.
    constexpr size_t kPrefetchAhead = 8;
    for (size_t i = 0; i < m_invokes.size(); ++i) {
        // Read again after every call: a handler may replace or remove handlers anywhere.
        const uint32_t retirements = MessageHandlers::Retirements();
        if (i + kPrefetchAhead < m_invokes.size()) {
            const PendingInvoke& ahead = m_invokes[i + kPrefetchAhead];
            if (ahead.owner != nullptr && ahead.due <= now && ahead.ownerActive) {
                if (ahead.call != nullptr) {
                    __builtin_prefetch(ahead.receiver);
                } else {
                    __builtin_prefetch(ahead.owner);
                    __builtin_prefetch(ahead.handler);
                }
            }
        }
        PendingInvoke& entry = m_invokes[i];
        MonoBehaviour* owner = entry.owner;
        if (owner == nullptr) continue;
        // A call waits while its object is inactive, and is due again in the next frame.
        if (entry.due > now || !entry.ownerActive) {
            dueFrom = std::min(dueFrom, entry.due);
            continue;
        }
        if (entry.handler == nullptr || entry.handlersAsOf != retirements) Bind(entry, retirements);
        const MessageHandlers::Call* found = entry.handler;
        const MessageHandlers::Method method = entry.call;
        Component* receiver = entry.receiver;
        if (entry.repeatRate > 0.0f) {
            entry.due += entry.repeatRate;
            dueFrom = std::min(dueFrom, entry.due);
        } else {
            entry.owner = nullptr;
            --owner->Extra().invokeCount;
            ++m_cancelledInvokes;
        }
        if (found == nullptr) {
            Debug::LogError("Trying to Invoke method: " + owner->GetType().Name() + "." + entry.method.str() +
                            " couldn't be called.");
            continue;
        }
        // `entry` may move from here on: the handler may schedule more calls.
        if (method != nullptr) {
            RunGuarded([method, receiver] { method(*receiver, nullptr); });
        } else {
            RunGuarded([found] { (*found)(nullptr); });
        }
    }
    m_invokesDueFrom = std::min(m_invokesDueFrom, dueFrom);
}

void Player::RunDestroys() {
    if (m_destroys.empty()) return;
    const double now = Time::timeAsDouble();
    bool any = false;
    // By index: OnDestroy may ask for more destroys, which are due in this same pass. The objects lie
    // apart in memory, and what a tear-down reads hangs off them a few links deep (object, its
    // behaviour, the behaviour's record, its routine, the routine's frame): ask for an object's first
    // line well ahead, and for each next link a few objects later, once the memory that names it
    // has had time to arrive.
    constexpr size_t kPrefetchApart = 4;
    constexpr int kPrefetchSteps = 4;
    for (size_t i = 0; i < m_destroys.size(); ++i) {
        const size_t firstLineAt = i + (kPrefetchSteps + 1) * kPrefetchApart;
        if (firstLineAt < m_destroys.size()) __builtin_prefetch(m_destroys[firstLineAt].object.Get());
        for (int step = 0; step < kPrefetchSteps; ++step) {
            const size_t at = i + static_cast<size_t>(kPrefetchSteps - step) * kPrefetchApart;
            if (at >= m_destroys.size()) continue;
            if (const Object* ahead = m_destroys[at].object.Get()) ahead->PrefetchTearDown(step);
        }
        if (!m_destroys[i].object || m_destroys[i].due > now) continue;
        Ref<Object> obj = std::move(m_destroys[i].object);
        any = true;
        obj->MarkDestroyed();
    }
    if (any) std::erase_if(m_destroys, [](const PendingDestroy& d) { return !d.object; });
}

namespace {

// Closing the gaps of a list once they are as many as its live entries keeps each entry's share of
// the work constant: a trickle of short routines or calls among many long ones pays no pass over all
// of them every frame. A few gaps are always left for the next pass.
bool WorthClosing(size_t gaps, size_t entries) { return gaps > 16 && gaps * 2 >= entries; }

}  // namespace

void Player::Compact() {
    // Closing the behaviours' gaps tells every one kept its new slot: it waits for enough gaps too, so a
    // behaviour destroyed among many costs no pass over all of them.
    if (WorthClosing(m_holes, m_behaviours.size())) DropRemovedBehaviours();
    if (WorthClosing(m_cancelledInvokes, m_invokes.size())) CompactInvokes();
    if (WorthClosing(m_routinesEnded, m_routines.size())) DropEndedRoutines();
}

void Player::DropEndedRoutines() {
    // Routines stopped with their owners left their places empty; the others are read to learn
    // whether they ended: ask for one a few steps ahead. An ended one is released as it is read; the
    // rest move up in order.
    constexpr size_t kPrefetchAhead = 8;
    size_t kept = 0;
    for (size_t i = 0; i < m_routines.size(); ++i) {
        if (i + kPrefetchAhead < m_routines.size()) __builtin_prefetch(m_routines[i + kPrefetchAhead].Get());
        Coroutine* c = m_routines[i].Get();
        if (c == nullptr) continue;
        if (c->isDone()) {
            m_routines[i].Reset();
        } else if (kept++ != i) {
            m_routines[kept - 1] = std::move(m_routines[i]);
            c->m_slot = static_cast<uint32_t>(kept - 1);
        }
    }
    m_routines.erase(m_routines.begin() + static_cast<std::ptrdiff_t>(kept), m_routines.end());
    m_routinesEnded = 0;
}

void Player::ReleaseGraveyard() {
    // Releasing an object writes its count of holders, and the buried ones lie apart: ask for one
    // well ahead (a release that frees nothing takes a few nanoseconds, a line from memory a hundred).
    // By index: a release may bury more, which go in this same pass.
    constexpr size_t kPrefetchAhead = 24;
    for (size_t i = 0; i < m_graveyard.size(); ++i) {
        if (i + kPrefetchAhead < m_graveyard.size()) __builtin_prefetch(m_graveyard[i + kPrefetchAhead].Get(), 1);
        m_graveyard[i].Reset();
    }
    m_graveyard.clear();
}

void Player::CompactInvokes() {
    // With every call gone (a scene torn down), the entries are only released: no pass looks for ones to keep.
    if (m_cancelledInvokes == m_invokes.size()) {
        m_invokes.clear();
        m_cancelledInvokes = 0;
        return;
    }
    std::erase_if(m_invokes, [](const PendingInvoke& e) { return e.owner == nullptr; });
    m_cancelledInvokes = 0;
    for (PendingInvoke& e : m_invokes) e.owner->Extra().lastInvoke = UINT32_MAX;
    for (size_t i = 0; i < m_invokes.size(); ++i) {
        PendingInvoke& e = m_invokes[i];
        ObjectExtra& extra = e.owner->Extra();
        e.previousOfOwner = extra.lastInvoke;
        extra.lastInvoke = static_cast<uint32_t>(i);
    }
}

void Player::DropRemovedBehaviours() {
    if (m_holes == m_behaviours.size()) {
        m_behaviours.clear();  // every one went: no slot is read
    } else {
        std::erase_if(m_behaviours, [](const BehaviourSlot& s) { return s.behaviour == nullptr; });
    }
    for (size_t i = 0; i < m_behaviours.size(); ++i) m_behaviours[i].behaviour->m_kindSlot = static_cast<uint32_t>(i);
    m_holes = 0;
    // The slots moved: the callers' list is made again from them.
    ListAllCallers();
}

void Player::ScheduleDestroy(Object* obj, float delaySeconds) {
    const double delay = delaySeconds > 0.0f ? static_cast<double>(delaySeconds) : 0.0;
    m_destroys.push_back({Ref<Object>(obj), Time::timeAsDouble() + delay});
}

void Player::Register(MonoBehaviour* behaviour) {
    if (behaviour->KindFlag(MonoBehaviour::kRegistered)) return;
    behaviour->SetKindFlag(MonoBehaviour::kRegistered, true);
    behaviour->m_kindSlot = static_cast<uint32_t>(m_behaviours.size());
    const bool first = behaviour->UpdatesFirst();
    BehaviourSlot slot{behaviour, false, first};
#if defined(__GNUC__) && !defined(__clang__)
    // GCC gives the method a virtual call would reach (its bound member function extension); compared
    // with the default's address, that tells whether the class has its own. Elsewhere every
    // behaviour is called.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpmf-conversions"
    using Hook = void (*)(MonoBehaviour*);
    slot.update =
        reinterpret_cast<Hook>(behaviour->*(&MonoBehaviour::Update)) != reinterpret_cast<Hook>(&MonoBehaviour::Update);
    slot.late = reinterpret_cast<Hook>(behaviour->*(&MonoBehaviour::LateUpdate)) !=
                reinterpret_cast<Hook>(&MonoBehaviour::LateUpdate);
#pragma GCC diagnostic pop
#endif
    RoomForOneMore(m_behaviours);
    m_behaviours.push_back(slot);
    if (first) ++m_firstUpdaters;
    RefreshTicking(behaviour);
}

void Player::Unregister(MonoBehaviour* behaviour) {
    if (!behaviour->KindFlag(MonoBehaviour::kRegistered)) return;
    behaviour->SetKindFlag(MonoBehaviour::kRegistered, false);
    const size_t slot = behaviour->m_kindSlot;
    if (slot < m_behaviours.size() && m_behaviours[slot].behaviour == behaviour) {
        if (m_behaviours[slot].first) --m_firstUpdaters;
        // A listed slot stays listed until the list is tidied or made again: `listed` is kept.
        const bool listed = m_behaviours[slot].listed;
        m_behaviours[slot] = {nullptr, false};
        m_behaviours[slot].listed = listed;
        if (listed) m_callersUntidy = true;
        ++m_holes;
    }
}

void Player::RefreshTicking(const MonoBehaviour* behaviour) {
    if (!behaviour->KindFlag(MonoBehaviour::kRegistered)) return;
    const size_t slot = behaviour->m_kindSlot;
    if (slot < m_behaviours.size() && m_behaviours[slot].behaviour == behaviour) {
        m_behaviours[slot].ticking = behaviour->KindFlag(MonoBehaviour::kStarted) &&
                                     behaviour->KindFlag(MonoBehaviour::kEnableCalled) &&
                                     !behaviour->KindFlag(MonoBehaviour::kUpdatesOff);
        Relist(slot);
    }
}

void Player::QueueStart(MonoBehaviour* behaviour) {
    if (behaviour->KindFlag(MonoBehaviour::kStartQueued)) return;
    behaviour->SetKindFlag(MonoBehaviour::kStartQueued, true);
    m_startQueue.emplace_back(behaviour);
}

Ref<Coroutine> Player::AddRoutine(MonoBehaviour* owner, Routine routine, std::string_view name) {
    auto coroutine = MakeRef<Coroutine>(owner, std::move(routine));
    coroutine->SetName(name);
    if (coroutine->isDone()) {
        coroutine->m_owner = nullptr;
        return coroutine;
    }
    ++owner->Extra().routineCount;
    coroutine->LinkToOwner();
    RoomForOneMore(m_routines);
    coroutine->m_slot = static_cast<uint32_t>(m_routines.size());
    m_routines.push_back(coroutine);
    coroutine->Step();
    return coroutine;
}

void Player::StopRoutines(MonoBehaviour* owner) {
    // Oldest first; each stop takes the routine off the owner's links. The one stopped is held
    // meanwhile (the list may drop its reference while its frames are destroyed). One that ended
    // leaves its place in the list now, while its memory is at hand, rather than in a later pass
    // over every routine (a tear-down of many objects would read each routine again); the place
    // stays empty until the list is compacted. A running one ends when it next pauses.
    ObjectExtra* extra = owner->FindExtra();
    if (extra == nullptr) return;
    while (Coroutine* first = extra->firstRoutine) {
        const Ref<Coroutine> hold(first);
        first->Stop();
        if (first->isDone() && first->m_slot < m_routines.size() && m_routines[first->m_slot].Get() == first)
            m_routines[first->m_slot].Reset();
    }
}

void Player::AddInvoke(MonoBehaviour* owner, std::string_view method, float delay, float repeatRate) {
    const double wait = delay > 0.0f ? static_cast<double>(delay) : 0.0;
    ObjectExtra& extra = owner->Extra();
    if (extra.invokeCount == 0) extra.lastInvoke = UINT32_MAX;  // nothing of an older chain is its own
    const double due = Time::timeAsDouble() + wait;
    RoomForOneMore(m_invokes);
    PendingInvoke entry{.owner = owner, .method = ObjectName(method), .due = due, .repeatRate = repeatRate};
    entry.previousOfOwner = extra.lastInvoke;
    entry.ownerActive = owner->gameObject() != nullptr && owner->gameObject()->activeInHierarchy();
    m_invokes.push_back(std::move(entry));
    m_invokesDueFrom = std::min(m_invokesDueFrom, due);
    extra.lastInvoke = static_cast<uint32_t>(m_invokes.size() - 1);
    ++extra.invokeCount;
}

void Player::CancelInvokes(MonoBehaviour* owner, const std::string_view* method) {
    ObjectExtra* extra = owner->FindExtra();
    if (extra == nullptr || extra->invokeCount == 0) return;
    // Only the owner's chain is walked; entries that fired or were cancelled stay in it until the list
    // is compacted, with no owner.
    for (uint32_t i = extra->lastInvoke; i < m_invokes.size() && extra->invokeCount > 0;
         i = m_invokes[i].previousOfOwner) {
        PendingInvoke& entry = m_invokes[i];
        if (entry.owner != owner || (method != nullptr && entry.method.str() != *method)) continue;
        entry.owner = nullptr;
        --extra->invokeCount;
        ++m_cancelledInvokes;
    }
}

void Player::RefreshInvokes(const Component* component) {
    const ObjectExtra* extra = component->FindExtra();
    if (extra == nullptr || extra->invokeCount == 0) return;
    const GameObject* go = component->gameObject();
    const bool active = go != nullptr && go->activeInHierarchy();
    std::vector<PendingInvoke>& invokes = Instance().m_invokes;
    for (uint32_t i = extra->lastInvoke; i < invokes.size(); i = invokes[i].previousOfOwner) {
        PendingInvoke& entry = invokes[i];
        if (entry.owner == component) entry.ownerActive = active;
    }
}

bool Player::HasInvoke(const MonoBehaviour* owner, const std::string_view* method) const {
    const ObjectExtra* extra = owner->FindExtra();
    if (extra == nullptr || extra->invokeCount == 0) return false;
    if (method == nullptr) return true;
    for (uint32_t i = extra->lastInvoke; i < m_invokes.size(); i = m_invokes[i].previousOfOwner) {
        const PendingInvoke& e = m_invokes[i];
        if (e.owner == owner && e.method.str() == *method) return true;
    }
    return false;
}

void Player::SendApplicationPause(bool paused) {
    for (size_t i = 0; i < m_behaviours.size(); ++i) {
        MonoBehaviour* b = m_behaviours[i].behaviour;
        if (b == nullptr || !b->KindFlag(MonoBehaviour::kAwoken) || b->gameObject() == nullptr ||
            !b->gameObject()->activeInHierarchy())
            continue;
        RunGuarded([b, paused] { b->OnApplicationPause(paused); });
    }
}

void Player::SendApplicationQuit() {
    for (size_t i = 0; i < m_behaviours.size(); ++i) {
        MonoBehaviour* b = m_behaviours[i].behaviour;
        if (b == nullptr || !b->KindFlag(MonoBehaviour::kAwoken)) continue;
        RunGuarded([b] { b->OnApplicationQuit(); });
    }
}

}  // namespace VornicEngine
