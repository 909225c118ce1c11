#pragma once
// VornicEngine::Debug: the engine log. Every message goes, on the logging thread, to the threaded
// log handlers (Application::logMessageReceivedThreaded) and to standard error in a readable form
// ("[Warning] text"); then to the main-thread handlers (Application::logMessageReceived): at once
// when logged on the main thread, otherwise queued and delivered by the Player at the start of the
// next frame.

#include <exception>
#include <new>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/LogType.h"
#include "system/Format.h"

namespace VornicEngine {

class Debug {
public:
    static void Log(std::string_view message) { LogMessage(LogType::Log, message); }
    static void LogWarning(std::string_view message) { LogMessage(LogType::Warning, message); }
    static void LogError(std::string_view message) { LogMessage(LogType::Error, message); }
    static void LogAssertion(std::string_view message) { LogMessage(LogType::Assert, message); }
    // The condition is the exception's full text ("System.IO.IOException: ..."); C++ exceptions
    // carry no stack trace, so the trace is empty.
    static void LogException(const std::exception& e);
    // Logs the exception being handled; call it inside a catch block.
    static void LogCurrentException();

    // Logging never throws std::bad_alloc: when memory runs out while a message is built or handed to
    // the handlers, the out-of-memory text, made before it is needed, is logged as an error instead
    // (and written to standard error without new memory).
    static constexpr std::string_view kOutOfMemoryText = "out of memory: a log message was dropped";
    static void LogOutOfMemory() noexcept;
    // Logs the text `build()` makes; when making it runs out of memory, the out-of-memory text.
    template <typename Build>
    static void LogBuilt(LogType type, Build&& build) {
        try {
            LogMessage(type, std::forward<Build>(build)());
        } catch (const std::bad_alloc&) {
            LogOutOfMemory();
        }
    }

    // Composite formatting through System::Format ("{0}", "{1:x02}", "{0,5}"); a bad format throws
    // System::FormatException.
    template <typename... Args>
    static void LogFormat(std::string_view format, const Args&... args) {
        LogMessage(LogType::Log, System::Format::String(format, args...));
    }
    template <typename... Args>
    static void LogWarningFormat(std::string_view format, const Args&... args) {
        LogMessage(LogType::Warning, System::Format::String(format, args...));
    }
    template <typename... Args>
    static void LogErrorFormat(std::string_view format, const Args&... args) {
        LogMessage(LogType::Error, System::Format::String(format, args...));
    }

    // The one entry all the others use. False when memory ran out and the out-of-memory text was
    // logged in the message's place.
    static bool LogMessage(LogType type, std::string_view condition, std::string_view stackTrace = {});

    // Standard-error echo, on by default; tests may turn it off.
    // True when the engine runs a debug build (compiled without NDEBUG).
    static bool isDebugBuild();

    static void SetEchoToStandardError(bool on);
    static bool EchoToStandardError();

    // The main thread is the one that loaded the engine unless SetMainThread names another.
    static void SetMainThread();
    static bool IsMainThread();
    // Delivers the messages other threads logged since the last call to the main-thread handlers.
    static void DeliverQueuedMessages();
    // Drops undelivered messages (used when the engine is reset).
    static void DiscardQueuedMessages();
};

}  // namespace VornicEngine
