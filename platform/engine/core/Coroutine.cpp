#include "engine/core/Coroutine.h"

#include "engine/core/Clock.h"
#include "engine/core/Debug.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Player.h"
#include "engine/core/Time.h"

#include <mutex>
#include <string>
#include <unordered_map>

namespace VornicEngine {

Coroutine::Coroutine(MonoBehaviour* owner, Routine routine)
    : m_current(routine.handle()), m_owner(owner), m_root(std::move(routine)) {
    if (!m_current) m_finished = true;
}

namespace {

// The names of the routines started under one, by routine. Any thread may release a routine, so the
// table is locked; routines without a name never reach it.
struct RoutineNames {
    std::mutex lock;
    std::unordered_map<const Coroutine*, std::string> names;
};

RoutineNames& Names() {
    static RoutineNames* const s_names = new RoutineNames();  // never destroyed: routines go at exit too
    return *s_names;
}

}  // namespace

Coroutine::~Coroutine() {
    if (!m_named) return;
    RoutineNames& table = Names();
    std::lock_guard guard(table.lock);
    table.names.erase(this);
}

const std::string& Coroutine::name() const {
    static const std::string* const s_none = new std::string();  // never destroyed: read at exit too
    if (!m_named) return *s_none;
    RoutineNames& table = Names();
    std::lock_guard guard(table.lock);
    // The table's nodes never move: the text stays where it is while the routine lives.
    return table.names.at(this);
}

void Coroutine::SetName(std::string_view name) {
    if (name.empty() || m_named) return;
    RoutineNames& table = Names();
    std::lock_guard guard(table.lock);
    table.names.emplace(this, std::string(name));
    m_named = true;
}

void Coroutine::Stop() {
    if (m_finished) return;
    ReleaseOwner();
    if (m_running) {
        m_stopRequested = true;
        return;
    }
    Finish();
}

void Coroutine::Finish() {
    m_finished = true;
    ++Player::Instance().m_routinesEnded;
    m_current = {};
    m_root = Routine();  // destroys the root frame, which destroys the nested ones it owns
    ReleaseOwner();
}

void Coroutine::ReleaseOwner() {
    if (m_owner != nullptr) {
        UnlinkFromOwner();
        m_owner->RoutineEnded();
        m_owner = nullptr;
    }
}

void Coroutine::LinkToOwner() {
    ObjectExtra& links = m_owner->Extra();
    m_prevOfOwner = links.lastRoutine;
    m_nextOfOwner = nullptr;
    if (m_prevOfOwner != nullptr) {
        m_prevOfOwner->m_nextOfOwner = this;
    } else {
        links.firstRoutine = this;
    }
    links.lastRoutine = this;
}

void Coroutine::UnlinkFromOwner() {
    ObjectExtra& links = m_owner->Extra();
    if (m_prevOfOwner != nullptr) {
        m_prevOfOwner->m_nextOfOwner = m_nextOfOwner;
    } else if (links.firstRoutine == this) {
        links.firstRoutine = m_nextOfOwner;
    }
    if (m_nextOfOwner != nullptr) {
        m_nextOfOwner->m_prevOfOwner = m_prevOfOwner;
    } else if (links.lastRoutine == this) {
        links.lastRoutine = m_prevOfOwner;
    }
    m_prevOfOwner = nullptr;
    m_nextOfOwner = nullptr;
}

bool Coroutine::WaitOver(const Routine::promise_type& p) {
    switch (p.waitKind) {
        case Routine::WaitKind::NextFrame:
            return true;
        case Routine::WaitKind::Seconds:
            return Time::timeAsDouble() >= p.waitUntil;
        case Routine::WaitKind::RealtimeSeconds:
            return ClockService::RealtimeSinceStartup() >= p.waitUntil;
        case Routine::WaitKind::Operation:
            return !p.waitOperation || p.waitOperation->isDone();
        case Routine::WaitKind::None:
            return true;
        case Routine::WaitKind::Nested:
        case Routine::WaitKind::EndOfFrame:
            return false;
    }
    return false;
}

void Coroutine::Step() {
    // The caller holds a reference (the Player's list, or StartCoroutine's result) while this runs.
    if (m_finished || m_running) return;
    m_running = true;
    for (;;) {
        Routine::Handle h = m_current;
        auto& promise = h.promise();
        promise.waitKind = Routine::WaitKind::None;
        promise.waitOperation.Reset();
        h.resume();
        if (m_stopRequested) break;
        if (h.done()) {
            if (!promise.parent) {
                if (promise.exception) {
                    try {
                        std::rethrow_exception(promise.exception);
                    } catch (const std::exception& e) {
                        Debug::LogException(e);
                    } catch (...) {
                        // Not the application's own failure (a script error passing through): it goes on up.
                        m_running = false;
                        Finish();
                        throw;
                    }
                }
                break;
            }
            // A nested routine ended: the one awaiting it goes on now (and sees its exception).
            m_current = promise.parent;
            continue;
        }
        if (promise.waitKind == Routine::WaitKind::Nested && promise.child != nullptr) {
            // Awaiting a nested routine: it runs to its first pause at once.
            m_current = promise.child->handle();
            continue;
        }
        m_running = false;
        return;
    }
    m_running = false;
    Finish();
}

}  // namespace VornicEngine
