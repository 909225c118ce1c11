#pragma once
// VornicEngine::Process: the end of the application's own process. Kill ends it at once, as the
// platform's process kill does: no destructors, no exit handlers, no flushing (callers flush what
// must survive first). Tests install their own killer, so nothing ends the test run.

#include <functional>

namespace VornicEngine {

class Process {
public:
    using Killer = std::function<void()>;

    // Ends the process at once (SIGKILL to itself unless a killer is installed).
    static void Kill();
    // Replaces what Kill does; null restores the real kill.
    static void SetKiller(Killer killer);
    // Whether the platform hands out the application's own process (it always can on Linux;
    // tests say it cannot, to reach the callers' fallback).
    static bool HasCurrentProcess();
    static void SetHasCurrentProcess(bool available);
};

}  // namespace VornicEngine
