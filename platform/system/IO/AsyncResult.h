#pragma once
// System::IAsyncResult and System::AsyncCallback: a transfer started by a Begin call and finished
// by its End call. The result holds the outcome until End collects it; the callback is a library
// delegate object (never script code), run when the transfer completes, on the thread that did it.

#include <cstdint>
#include <exception>
#include <functional>
#include <future>

#include "system/Object.h"
#include "system/Ref.h"

namespace System {

class IAsyncResult;

class AsyncCallback : public Object {
    SYSTEM_TYPE(AsyncCallback, Object, "System.AsyncCallback")
public:
    explicit AsyncCallback(std::function<void(IAsyncResult&)> fn) : m_fn(std::move(fn)) {}
    void Invoke(IAsyncResult& result) const {
        if (m_fn) m_fn(result);
    }

private:
    std::function<void(IAsyncResult&)> m_fn;
};

class IAsyncResult : public Object {
    SYSTEM_TYPE(IAsyncResult, Object, "System.IAsyncResult")
public:
    IAsyncResult(const Object* owner, Ref<Object> state, bool isRead)
        : m_owner(owner), m_state(std::move(state)), m_isRead(isRead) {}

    const Ref<Object>& AsyncState() const { return m_state; }
    bool CompletedSynchronously() const { return m_synchronous; }
    bool IsCompleted() const {
        return m_synchronous ||
               (m_outcome.valid() && m_outcome.wait_for(std::chrono::seconds(0)) == std::future_status::ready);
    }

    // Made anew for another transfer, as the constructor makes it: for a spent result that nothing
    // else holds, so that nothing sees it change.
    void Restart(const Object* owner, Ref<Object> state, bool isRead) {
        m_owner = owner;
        m_state = std::move(state);
        m_isRead = isRead;
        m_synchronous = false;
        m_collected = false;
        m_count = 0;
        m_failure = nullptr;
        m_outcome = {};
    }

    // For the stream that made it.
    const Object* Owner() const { return m_owner; }
    bool IsRead() const { return m_isRead; }
    // A transfer on another thread: its outcome arrives through the future.
    void SetOutcome(std::shared_future<int32_t> outcome) { m_outcome = std::move(outcome); }
    // A transfer done before Begin returned: its count, or its failure.
    void CompleteSynchronously(int32_t count, std::exception_ptr failure) {
        m_synchronous = true;
        m_count = count;
        m_failure = std::move(failure);
    }
    // Waits for the transfer and gives its count (or throws its failure); only once.
    int32_t Collect();
    // True once Collect has run: the result has nothing more to give.
    bool Spent() const { return m_collected; }

private:
    const Object* m_owner;
    Ref<Object> m_state;
    bool m_isRead;
    bool m_synchronous = false;
    bool m_collected = false;
    int32_t m_count = 0;
    std::exception_ptr m_failure;
    std::shared_future<int32_t> m_outcome;
};

}  // namespace System
