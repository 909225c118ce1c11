/*
 * Ends the process through a replaceable function and keeps a settable flag for whether the
 * process is available, both guarded by one mutex.
 */
#include "engine/app/Process.h"

#include <csignal>
#include <mutex>
#include <unistd.h>

namespace VornicEngine {
namespace {

std::mutex s_lock;
Process::Killer s_killer;
bool s_hasCurrentProcess = true;

}  // namespace

void Process::Kill() {
    // Copied under the lock but called after its release, so a killer can itself call SetKiller
    // without deadlocking.
    Killer killer;
    {
        std::lock_guard guard(s_lock);
        killer = s_killer;
    }
    if (killer) {
        killer();
        return;
    }
    ::kill(::getpid(), SIGKILL);
    ::_exit(137);  // not reached: SIGKILL cannot be caught
}

void Process::SetKiller(Killer killer) {
    std::lock_guard guard(s_lock);
    s_killer = std::move(killer);
}

bool Process::HasCurrentProcess() {
    std::lock_guard guard(s_lock);
    return s_hasCurrentProcess;
}

void Process::SetHasCurrentProcess(bool available) {
    std::lock_guard guard(s_lock);
    s_hasCurrentProcess = available;
}

}  // namespace VornicEngine
