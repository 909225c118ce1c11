// The device entry points: the platform's quit hint and the crash test.
#include <signal.h>

#include <cstdint>

#include "native/Export.h"
#include "native/Runtime.h"

namespace {

using Velmora::kLogMessage;

}  // namespace

// The quit hint a phone shows as a short notice after the first back press. A headless Linux
// machine has no notice area, so the hint goes to the application's log as a message.
VELMORA_API void showQuitTips() { Velmora::Log(kLogMessage, "Press back again to quit"); }

// Crashes the process with a real SIGSEGV, so that the crash reporter's signal handler records it
// exactly as it records a fault. Never returns: should a handler return and let the signal go
// past, the default action is restored and the signal sent again.
VELMORA_API void exp_simu_crash() {
    Velmora::Log(kLogMessage, "exp_simu_crash: raising SIGSEGV");
    ::raise(SIGSEGV);
    ::signal(SIGSEGV, SIG_DFL);
    ::raise(SIGSEGV);
    for (;;) ::pause();
}
