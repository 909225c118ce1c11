#pragma once
// VornicEngine::Routine: a step-wise routine written as a C++20 coroutine. A function returning
// Routine pauses with
//     co_yield nullptr;                          // until the next frame
//     co_yield WaitForSeconds{0.5f};             // half a second of scaled game time
//     co_yield WaitForSecondsRealtime{0.5f};     // half a second of real time
//     co_yield WaitForEndOfFrame{};              // until the end of this frame
//     co_await OtherRoutine(...);                // until a nested routine has finished
//     co_await operation;                        // until a Ref<AsyncOperation> is done
// MonoBehaviour::StartCoroutine runs it to its first pause at once; the Player resumes it each frame
// whose condition holds. A routine never resumes in the frame phase in which it paused. Results
// come back through a holder the caller passes in (ReturnTuple).

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <type_traits>
#include <utility>

#include "engine/core/AsyncOperation.h"
#include "engine/core/BehaviourPool.h"
#include "system/Ref.h"

namespace VornicEngine {

struct WaitForSeconds {
    float seconds = 0.0f;
};
struct WaitForSecondsRealtime {
    float seconds = 0.0f;
};
struct WaitForEndOfFrame {};

class Routine {
public:
    enum class WaitKind : uint8_t { None, NextFrame, Seconds, RealtimeSeconds, EndOfFrame, Nested, Operation };

    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    Routine() noexcept = default;
    Routine(Routine&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Destroy();
            m_handle = std::exchange(other.m_handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Destroy(); }

    bool valid() const noexcept { return static_cast<bool>(m_handle); }
    bool done() const noexcept { return !m_handle || m_handle.done(); }
    Handle handle() const noexcept { return m_handle; }

private:
    explicit Routine(Handle handle) noexcept : m_handle(handle) {}
    void Destroy() noexcept;

    Handle m_handle;
};

struct Routine::promise_type {
    WaitKind waitKind = WaitKind::None;
    // The scaled or real time the wait ends, for the two timed kinds.
    double waitUntil = 0.0;
    Ref<AsyncOperation> waitOperation;
    // The frame, and whether its end-of-frame phase, in which the routine paused.
    int32_t waitFrame = 0;
    bool waitInEndOfFrame = false;
    // The routine this one awaits, owned here; and the routine awaiting this one.
    Routine* child = nullptr;
    Handle parent;
    std::exception_ptr exception;

    // The frames come from the engine's pool, beside the other routines' frames (a frame pass
    // resumes them one after another).
    static void* operator new(std::size_t size) { return BehaviourPool::Take(size); }
    static void operator delete(void* memory, std::size_t size) noexcept { BehaviourPool::Give(memory, size); }

    Routine get_return_object() noexcept { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { exception = std::current_exception(); }

    std::suspend_always yield_value(std::nullptr_t) noexcept;
    std::suspend_always yield_value(WaitForSeconds wait) noexcept;
    std::suspend_always yield_value(WaitForSecondsRealtime wait) noexcept;
    std::suspend_always yield_value(WaitForEndOfFrame) noexcept;

    struct NestedAwaiter {
        Routine nested;
        bool await_ready() const noexcept { return !nested.m_handle || nested.m_handle.done(); }
        void await_suspend(Handle awaiting) noexcept;
        // Passes on what the nested routine threw.
        void await_resume();
    };
    NestedAwaiter await_transform(Routine&& nested) noexcept { return NestedAwaiter{std::move(nested)}; }

    struct OperationAwaiter {
        Ref<AsyncOperation> operation;
        bool await_ready() const { return operation->isDone(); }
        void await_suspend(Handle awaiting) noexcept;
        void await_resume() const noexcept {}
    };
    OperationAwaiter await_transform(const Ref<AsyncOperation>& operation);
    template <typename T>
    requires std::is_base_of_v<AsyncOperation, T> OperationAwaiter await_transform(const Ref<T>& operation) {
        return await_transform(Ref<AsyncOperation>(operation));
    }

private:
    void Pause(WaitKind kind, double until) noexcept;
};

}  // namespace VornicEngine
