/*
 * Carries a log message from the logging thread to standard error and to two sets of handlers.
 * LogMessage echoes the text, runs the threaded handlers on the spot, then either runs the
 * main-thread handlers directly or queues a copy for them. DeliverQueuedMessages empties that
 * queue and has to be called on the main thread, because it runs the handlers on its caller's
 * thread. The echo flag, main thread id and queue live in one shared state, guarded by an atomic
 * and two separate mutexes.
 */
#include "engine/Debug.h"

#include <atomic>
#include <cstdio>
#include <vector>
#include <mutex>
#include <thread>

#include "engine/Application.h"
#include "system/Exception.h"

namespace VornicEngine {
namespace {

struct QueuedMessage {
    std::string condition;
    std::string stackTrace;
    LogType type;
};

struct LogState {
    std::atomic<bool> echo{true};
    std::mutex mainThreadLock;
    std::thread::id mainThread = std::this_thread::get_id();
    std::mutex queueLock;
    std::vector<QueuedMessage> queue;
};

// Built on the first call, so a static initializer elsewhere can log before this file's own
// statics have run.
LogState& State() {
    static LogState state;
    return state;
}

// Bound at load time, so the thread that starts the program is the main thread by default.
[[maybe_unused]] const bool s_bound = (State(), true);

void Echo(LogType type, std::string_view condition, std::string_view stackTrace) {
    std::string line;
    line.reserve(condition.size() + stackTrace.size() + 16);
    line += '[';
    line += LogTypeName(type);
    line += "] ";
    line += condition;
    line += '\n';
    if (!stackTrace.empty()) {
        line += stackTrace;
        if (stackTrace.back() != '\n') line += '\n';
    }
    // One write per message, so lines of different threads do not interleave.
    std::fwrite(line.data(), 1, line.size(), stderr);
}

// A failing handler must not take the log down with it, nor may it log (that would recurse): its
// failure goes to standard error alone.
void Dispatch(Application::LogCallback& handlers, const std::string& condition, const std::string& stackTrace,
              LogType type) {
    try {
        handlers.Invoke(condition, stackTrace, type);
    } catch (const std::exception& e) {
        Echo(LogType::Exception, std::string("log handler failed: ") + e.what(), {});
    }
}

}  // namespace

void Debug::LogMessage(LogType type, std::string_view condition, std::string_view stackTrace) {
    auto& state = State();
    // Owned copies are needed because a queued message outlives the views passed in.
    const std::string conditionText(condition);
    const std::string traceText(stackTrace);
    if (state.echo.load(std::memory_order_relaxed)) Echo(type, condition, stackTrace);
    Dispatch(Application::logMessageReceivedThreaded(), conditionText, traceText, type);
    if (IsMainThread()) {
        Dispatch(Application::logMessageReceived(), conditionText, traceText, type);
    } else {
        std::lock_guard guard(state.queueLock);
        state.queue.push_back({conditionText, traceText, type});
    }
}

void Debug::LogException(const std::exception& e) {
    // A System::Exception renders its own type name. Others get a generic prefix:
    // std::runtime_error("disk full") is logged as "System.Exception: disk full".
    if (auto* ex = dynamic_cast<const System::Exception*>(&e)) {
        LogMessage(LogType::Exception, ex->ToString());
    } else {
        LogMessage(LogType::Exception, std::string("System.Exception: ") + e.what());
    }
}

void Debug::LogCurrentException() {
    try {
        // Rethrowing is how the current exception regains its type here; with none being handled,
        // this statement ends the program through std::terminate.
        throw;
    } catch (const std::exception& e) {
        LogException(e);
    } catch (...) {
        LogMessage(LogType::Exception, "System.Exception: unknown exception");
    }
}

void Debug::SetEchoToStandardError(bool on) { State().echo.store(on); }
bool Debug::EchoToStandardError() { return State().echo.load(); }

void Debug::SetMainThread() {
    auto& state = State();
    std::lock_guard guard(state.mainThreadLock);
    state.mainThread = std::this_thread::get_id();
}

bool Debug::IsMainThread() {
    auto& state = State();
    std::lock_guard guard(state.mainThreadLock);
    return state.mainThread == std::this_thread::get_id();
}

void Debug::DeliverQueuedMessages() {
    auto& state = State();
    std::vector<QueuedMessage> pending;
    {
        std::lock_guard guard(state.queueLock);
        if (state.queue.empty()) return;
        // Taking the whole batch frees the lock before any handler runs, so a slow handler does
        // not block logging threads and one that calls DiscardQueuedMessages does not deadlock.
        // Messages queued meanwhile wait for the next call.
        pending.swap(state.queue);
    }
    for (const auto& message : pending) {
        Dispatch(Application::logMessageReceived(), message.condition, message.stackTrace, message.type);
    }
}

void Debug::DiscardQueuedMessages() {
    auto& state = State();
    std::lock_guard guard(state.queueLock);
    state.queue.clear();
}

bool Debug::isDebugBuild() {
#ifdef NDEBUG
    return false;
#else
    return true;
#endif
}

}  // namespace VornicEngine
