#include "engine/core/MonoBehaviour.h"

#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/core/RunGuarded.h"
#include "system/Exception.h"

namespace VornicEngine {

MonoBehaviour::MonoBehaviour() = default;
// The life flags, the Player's slot and the counts keep their initial values.
MonoBehaviour::MonoBehaviour(const MonoBehaviour& other) : Behaviour(other) {}
MonoBehaviour::~MonoBehaviour() {
    // A behaviour released with calls still pending (given them on no object, or once destroyed)
    // takes them with it: the list of calls keeps no pointer to freed memory.
    const ObjectExtra* extra = FindExtra();
    if (extra != nullptr && extra->invokeCount > 0) CancelInvoke();
}

void MonoBehaviour::InternalActivate() {
    if (!KindFlag(kAwoken)) {
        SetKindFlag(kAwoken, true);
        RunGuarded([this] { Awake(); });
        // Awake may have deactivated or destroyed its own object.
        if (IsBeingDestroyed() || !isActiveAndEnabled()) return;
    }
    if (enabled() && !KindFlag(kEnableCalled)) DoEnable();
}

void MonoBehaviour::DoEnable() {
    SetKindFlag(kEnableCalled, true);
    Player::Instance().RefreshTicking(this);
    RunGuarded([this] { OnEnable(); });
    if (!KindFlag(kStarted) && KindFlag(kEnableCalled)) Player::Instance().QueueStart(this);
}

void MonoBehaviour::DoDisable() {
    SetKindFlag(kEnableCalled, false);
    Player::Instance().RefreshTicking(this);
    RunGuarded([this] { OnDisable(); });
}

void MonoBehaviour::InternalDeactivate() {
    if (KindFlag(kEnableCalled)) DoDisable();
    StopAllCoroutines();
}

void MonoBehaviour::InternalEnabledChanged() {
    if (!KindFlag(kAwoken)) return;
    if (enabled() && !KindFlag(kEnableCalled)) {
        DoEnable();
    } else if (!enabled() && KindFlag(kEnableCalled)) {
        DoDisable();
    }
}

void MonoBehaviour::PrefetchTearDown(int step) const {
    const ObjectExtra* extra = FindExtra();
    if (extra == nullptr) return;
    if (step == 0) {
        __builtin_prefetch(extra, 1);
    } else if (const Coroutine* routine = extra->firstRoutine) {
        if (step == 1) {
            // The routine's line (its tear-down reads all of it).
            __builtin_prefetch(routine, 1);
        }
        if (step == 2) __builtin_prefetch(routine->currentFrameAddress(), 1);
    }
}

void MonoBehaviour::InternalDestroy() {
    if (KindFlag(kEnableCalled)) DoDisable();
    if (KindFlag(kAwoken)) RunGuarded([this] { OnDestroy(); });
    // Whatever OnDestroy started goes too.
    StopAllCoroutines();
    CancelInvoke();
    Player::Instance().Unregister(this);
}

void MonoBehaviour::Invoke(std::string_view method, float delaySeconds) {
    if (messages().Find(method) == nullptr) {
        Debug::LogError("Trying to Invoke method: " + GetType().Name() + "." + std::string(method) +
                        " couldn't be called.");
        return;
    }
    Player::Instance().AddInvoke(this, method, delaySeconds, 0.0f);
}

void MonoBehaviour::InvokeRepeating(std::string_view method, float delaySeconds, float repeatRate) {
    if (!(repeatRate > 0.0f)) {
        throw System::ArgumentOutOfRangeException("InvokeRepeating needs a positive repeat rate, got " +
                                                  std::to_string(repeatRate));
    }
    if (messages().Find(method) == nullptr) {
        Debug::LogError("Trying to Invoke method: " + GetType().Name() + "." + std::string(method) +
                        " couldn't be called.");
        return;
    }
    Player::Instance().AddInvoke(this, method, delaySeconds, repeatRate);
}

void MonoBehaviour::SetupdatesEnabled(bool enabled) {
    if (enabled == updatesEnabled()) return;
    SetKindFlag(kUpdatesOff, !enabled);
    Player::Instance().RefreshTicking(this);
}

void MonoBehaviour::CancelInvoke() { Player::Instance().CancelInvokes(this, nullptr); }
void MonoBehaviour::CancelInvoke(std::string_view method) { Player::Instance().CancelInvokes(this, &method); }
bool MonoBehaviour::IsInvoking() const { return Player::Instance().HasInvoke(this, nullptr); }
bool MonoBehaviour::IsInvoking(std::string_view method) const { return Player::Instance().HasInvoke(this, &method); }

Ref<Coroutine> MonoBehaviour::StartCoroutine(Routine routine) {
    // A disabled behaviour may start routines; an inactive or dying object may not.
    if (IsBeingDestroyed() || !IsAlive(this) || gameObject() == nullptr || !gameObject()->activeInHierarchy()) {
        Debug::LogError("Coroutine couldn't be started because the game object '" + name() + "' is inactive!");
        return nullptr;
    }
    return Player::Instance().AddRoutine(this, std::move(routine));
}

Ref<Coroutine> MonoBehaviour::StartCoroutine(std::string_view name, Routine routine) {
    // Named before it first runs, so a routine that stops its own name at once is found.
    if (IsBeingDestroyed() || !IsAlive(this) || gameObject() == nullptr || !gameObject()->activeInHierarchy()) {
        return StartCoroutine(std::move(routine));
    }
    return Player::Instance().AddRoutine(this, std::move(routine), name);
}

void MonoBehaviour::StopCoroutine(std::string_view name) {
    // Oldest first; a stop unlinks the routine, so the walk keeps the next one before stopping.
    const ObjectExtra* extra = FindExtra();
    if (extra == nullptr || name.empty()) return;
    std::vector<Ref<Coroutine>> named;
    for (Coroutine* c = extra->firstRoutine; c != nullptr; c = c->m_nextOfOwner) {
        if (c->name() == name) named.emplace_back(c);
    }
    for (const Ref<Coroutine>& c : named) c->Stop();
}

void MonoBehaviour::StopCoroutine(Coroutine* routine) {
    if (routine != nullptr && routine->owner() == this) routine->Stop();
}

void MonoBehaviour::StopAllCoroutines() {
    const ObjectExtra* extra = FindExtra();
    if (extra != nullptr && extra->routineCount > 0) Player::Instance().StopRoutines(this);
}

}  // namespace VornicEngine
