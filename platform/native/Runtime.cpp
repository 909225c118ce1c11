// Runtime set-up entry points: the data path, the log callbacks, the debug-build flag and the
// main-thread task support.
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>

#include "native/Export.h"
#include "native/Runtime.h"

namespace Velmora {
namespace {

// Guards the path and both callbacks; the two flags are atomic and need no lock.
std::mutex s_runtimeLock;
std::string s_assetDataPath;
LogCallback s_logCallback = nullptr;
ExceptionCallback s_exceptionCallback = nullptr;
std::atomic<bool> s_debugBuild{false};
std::atomic<bool> s_mainThreadTasks{false};

}  // namespace

std::string AssetDataPath() {
    // Returns a copy made under the lock, so a later set-up call cannot change it in the caller's
    // hands.
    std::lock_guard guard(s_runtimeLock);
    return s_assetDataPath;
}

void Log(int32_t type, const std::string& text) {
    LogCallback cb;
    {
        // Only the pointer is fetched under the lock. The callback runs after its release, since a
        // callback that logs again would otherwise block on this non-recursive mutex.
        std::lock_guard guard(s_runtimeLock);
        cb = s_logCallback;
    }
    if (cb != nullptr) cb(type, text.c_str());
}

void LogException(const std::string& text) {
    ExceptionCallback cb;
    {
        std::lock_guard guard(s_runtimeLock);
        cb = s_exceptionCallback;
    }
    if (cb != nullptr) cb(text.c_str());
}

bool IsDebugBuild() { return s_debugBuild.load(); }

}  // namespace Velmora

using namespace Velmora;

VELMORA_API void setupAssetFILEWrapper(const char* path) {
    std::lock_guard guard(s_runtimeLock);
    s_assetDataPath = path != nullptr ? path : "";
}

VELMORA_API void exp_init_VornicLog(LogCallback callback) {
    std::lock_guard guard(s_runtimeLock);
    // Null switches logging off; a call already past the fetch in Log may still reach the previous
    // callback.
    s_logCallback = callback;
}

VELMORA_API void exp_init_VornicException(ExceptionCallback callback) {
    std::lock_guard guard(s_runtimeLock);
    s_exceptionCallback = callback;
}

VELMORA_API void exp_set_is_debugbuild(int32_t isDebug) { s_debugBuild.store(isDebug != 0); }

VELMORA_API void exp_mainThreadTaskInit() { s_mainThreadTasks.store(true); }
