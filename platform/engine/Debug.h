#pragma once
// VornicEngine::Debug: the engine log. Every message goes, on the logging thread, to the threaded
// log handlers (Application::logMessageReceivedThreaded) and to standard error in a readable form
// ("[Warning] text"); then to the main-thread handlers (Application::logMessageReceived): at once
// when logged on the main thread, otherwise queued and delivered by the Player at the start of the
// next frame.

#include <exception>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/LogType.h"
#include "system/Object.h"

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

    // "{0}", "{1}", ... replaced by the arguments' text; "{{" and "}}" stand for braces. A format
    // item's own format ("{0:x02}") is not applied here. A bad item throws FormatException.
    template <typename... Args>
    static void LogFormat(std::string_view format, const Args&... args) {
        LogMessage(LogType::Log, FormatItems(format, {ArgumentText(args)...}));
    }
    template <typename... Args>
    static void LogWarningFormat(std::string_view format, const Args&... args) {
        LogMessage(LogType::Warning, FormatItems(format, {ArgumentText(args)...}));
    }
    template <typename... Args>
    static void LogErrorFormat(std::string_view format, const Args&... args) {
        LogMessage(LogType::Error, FormatItems(format, {ArgumentText(args)...}));
    }

    // The one entry all the others use.
    static void LogMessage(LogType type, std::string_view condition, std::string_view stackTrace = {});

    // Standard-error echo, on by default; tests may turn it off.
    static void SetEchoToStandardError(bool on);
    static bool EchoToStandardError();

    // The main thread is the one that loaded the engine unless SetMainThread names another.
    static void SetMainThread();
    static bool IsMainThread();
    // Delivers the messages other threads logged since the last call to the main-thread handlers.
    static void DeliverQueuedMessages();
    // Drops undelivered messages (used when the engine is reset).
    static void DiscardQueuedMessages();

    static std::string FormatItems(std::string_view format, const std::vector<std::string>& args);

private:
    static std::string ArgumentText(std::string_view s) { return std::string(s); }
    static std::string ArgumentText(const char* s) { return s != nullptr ? s : ""; }
    static std::string ArgumentText(const std::string& s) { return s; }
    static std::string ArgumentText(bool b) { return b ? "True" : "False"; }
    static std::string ArgumentText(char c) { return std::string(1, c); }
    static std::string ArgumentText(double v);
    static std::string ArgumentText(const System::Object* o) { return o != nullptr ? o->ToString() : ""; }
    template <typename T>
        requires std::is_integral_v<T>
    static std::string ArgumentText(T v) {
        return std::to_string(v);
    }
    template <typename T>
        requires std::is_floating_point_v<T>
    static std::string ArgumentText(T v) {
        return ArgumentText(static_cast<double>(v));
    }
    template <typename T>
        requires requires(const T& t) { t.Get()->ToString(); }
    static std::string ArgumentText(const T& ref) {
        return ref.Get() != nullptr ? ref.Get()->ToString() : "";
    }
};

}  // namespace VornicEngine
