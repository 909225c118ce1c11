#include "engine/core/Debug.h"

#include <atomic>
#include <cstdio>
#include <vector>
#include <mutex>
#include <thread>

#include "engine/core/Application.h"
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

LogState& State() {
    static LogState state;
    return state;
}

// Bound at load time, so the thread that starts the program is the main thread by default.
[[maybe_unused]] const bool s_bound = (State(), true);

// What is logged in place of a message when memory runs out while it is built or delivered: made
// before it is needed, so logging it takes no new memory.
const std::string& OutOfMemoryText() {
    static const std::string text(Debug::kOutOfMemoryText);
    return text;
}
[[maybe_unused]] const bool s_outOfMemoryTextMade = (OutOfMemoryText(), true);

void EchoOutOfMemory() {
    std::fputs("[Error] ", stderr);
    std::fwrite(Debug::kOutOfMemoryText.data(), 1, Debug::kOutOfMemoryText.size(), stderr);
    std::fputc('\n', stderr);
}

void Echo(LogType type, std::string_view condition, std::string_view stackTrace) try {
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
} catch (const std::bad_alloc&) {
    EchoOutOfMemory();
}

// A failing handler must not take the log down with it, nor may it log (that would recurse): its
// failure goes to standard error alone.
void Dispatch(Application::LogCallback& handlers, const std::string& condition, const std::string& stackTrace,
              LogType type) {
    try {
        handlers.Invoke(condition, stackTrace, type);
    } catch (const std::bad_alloc&) {
        throw;  // the caller logs the out-of-memory text in its place
    } catch (const std::exception& e) {
        Echo(LogType::Exception, std::string("log handler failed: ") + e.what(), {});
    }
}

}  // namespace

bool Debug::LogMessage(LogType type, std::string_view condition, std::string_view stackTrace) try {
    auto& state = State();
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
    return true;
} catch (const std::bad_alloc&) {
    LogOutOfMemory();
    return false;
}

void Debug::LogOutOfMemory() noexcept {
    EchoOutOfMemory();
    // The handlers get the prepared text; one that needs memory to take it drops it (standard error has it).
    const std::string& text = OutOfMemoryText();
    static const std::string noTrace;
    try {
        Application::logMessageReceivedThreaded().Invoke(text, noTrace, LogType::Error);
        if (IsMainThread()) Application::logMessageReceived().Invoke(text, noTrace, LogType::Error);
    } catch (const std::exception&) {}
}

void Debug::LogException(const std::exception& e) {
    LogBuilt(LogType::Exception, [&e] {
        if (auto* ex = dynamic_cast<const System::Exception*>(&e)) return ex->ToString();
        if (dynamic_cast<const std::bad_alloc*>(&e) != nullptr) return std::string(kOutOfMemoryText);
        return std::string("System.Exception: ") + e.what();
    });
}

void Debug::LogCurrentException() {
    try {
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
