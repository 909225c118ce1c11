#pragma once
// FennickAgent: the publisher's crash reporter, as the client calls it: a debug-mode switch, the
// start with the application id of the publisher's service, the exception handler, a log hook
// that passes every engine log message on, and the user id and scene number a report carries.
//
// What it really does on Linux: the exception handler catches the fatal signals (SIGSEGV, SIGBUS,
// SIGFPE, SIGILL, SIGABRT) and writes a short crash note (signal, app id, process id, time) to the
// "crash" folder of the persistent data path, using only async-signal-safe calls, and then hands
// the signal to whatever handled it before (the default action ends the process). Nothing is sent
// anywhere: this machine has no publisher service, so the reports stay on disk. The log hook is a
// handler on the engine's main-thread log event. Every call is recorded for inspection.
//
// Main thread only, except the signal handler itself.

#include <cstdint>
#include <string>

#include "engine/core/Application.h"

class FennickAgent {
public:
    using LogHandler = VornicEngine::Application::LogCallback::Handler;

    static inline const char* const CrashFolder = "crash";

    static void ConfigDebugMode(bool debug);
    // Starts the reporter for `appId`; an empty id throws ArgumentException.
    static void InitWithAppId(const std::string& appId);
    // Installs the fatal-signal handler writing under <persistent data path>/crash, creating the
    // folder (a note keeps at most the first 128 bytes of the app id). Throws InvalidOperationException before InitWithAppId, IOException when the folder
    // cannot be made or its path is too long for the handler's fixed buffer. A second call keeps
    // the handler and the folder of the first.
    static void EnableExceptionHandler();

    // The log hook: `handler` receives every engine log message (condition, stack trace, kind) on
    // the main thread. The id removes it again.
    static int32_t RegisterLogCallback(LogHandler handler);
    static void UnregisterLogCallback(int32_t id);

    // The user and the current scene number that a report would carry.
    static void SetUserId(const std::string& userId);
    static void SetScene(int32_t scene);

    // What the client has asked of it.
    static bool DebugMode();
    static bool IsInitialised();
    static const std::string& AppId();
    static bool ExceptionHandlerEnabled();
    static const std::string& UserId();
    static int32_t Scene();
    // The folder crash notes go to; empty until the handler is on.
    static const std::string& CrashDirectory();
    static int32_t LogCallbackCount();

    // Back to the state of a new process: the signal handlers that were there before are put
    // back, the log hooks removed and the records cleared.
    static void Reset();
};
