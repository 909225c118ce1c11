/*
 * Turns each way a routine can wait into a record in its coroutine promise. The yield_value and
 * await_suspend functions end in Pause, which notes the kind of wait, its deadline and the frame
 * phase of the pause, for whoever resumes routines to test. Nested routines are linked both ways,
 * so a wait can be followed down to the child and back to its parent.
 */
#include "engine/core/Routine.h"

#include "engine/core/Clock.h"
#include "engine/core/Player.h"
#include "engine/core/Time.h"
#include "system/Exception.h"

namespace VornicEngine {

void Routine::promise_type::Pause(WaitKind kind, double until) noexcept {
    waitKind = kind;
    waitUntil = until;
    waitFrame = Time::frameCount();
    waitInEndOfFrame = Player::InEndOfFramePhase();
    if (kind == WaitKind::EndOfFrame) Player::NoteEndOfFrameWait();
}

std::suspend_always Routine::promise_type::yield_value(std::nullptr_t) noexcept {
    Pause(WaitKind::NextFrame, 0.0);
    return {};
}

std::suspend_always Routine::promise_type::yield_value(WaitForSeconds wait) noexcept {
    // The deadline is absolute: at scaled time 10.0, a wait of 0.5 ends at 10.5.
    Pause(WaitKind::Seconds, Time::timeAsDouble() + static_cast<double>(wait.seconds));
    return {};
}

std::suspend_always Routine::promise_type::yield_value(WaitForSecondsRealtime wait) noexcept {
    Pause(WaitKind::RealtimeSeconds, ClockService::RealtimeSinceStartup() + static_cast<double>(wait.seconds));
    return {};
}

std::suspend_always Routine::promise_type::yield_value(WaitForEndOfFrame) noexcept {
    Pause(WaitKind::EndOfFrame, 0.0);
    return {};
}

void Routine::promise_type::NestedAwaiter::await_suspend(Handle awaiting) noexcept {
    auto& promise = awaiting.promise();
    promise.Pause(WaitKind::Nested, 0.0);
    promise.child = &nested;
    // Only links the two; the nested routine, suspended since its creation, is not started here.
    nested.m_handle.promise().parent = awaiting;
}

void Routine::promise_type::NestedAwaiter::await_resume() {
    if (!nested.m_handle) return;
    auto& promise = nested.m_handle.promise();
    // The nested routine dies with this awaiter, so the parent's pointer to it must go first.
    if (promise.parent) promise.parent.promise().child = nullptr;
    if (promise.exception) std::rethrow_exception(promise.exception);
}

Routine::promise_type::OperationAwaiter Routine::promise_type::await_transform(const Ref<AsyncOperation>& operation) {
    // Checked here because await_ready dereferences the operation.
    if (!operation) throw System::ArgumentNullException("a routine awaited a null asynchronous operation");
    return OperationAwaiter{operation};
}

void Routine::promise_type::OperationAwaiter::await_suspend(Handle awaiting) noexcept {
    auto& promise = awaiting.promise();
    promise.Pause(WaitKind::Operation, 0.0);
    promise.waitOperation = operation;
}

void Routine::Destroy() noexcept {
    if (m_handle) std::exchange(m_handle, {}).destroy();
}

}  // namespace VornicEngine
