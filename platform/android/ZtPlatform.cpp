/*
 * Registers two static methods that check what they are given and pass a text form of the call to
 * Record, which logs it and appends it to a list. Calls and Clear reach that list under the same
 * mutex.
 */
#include "android/ZtPlatform.h"

#include <mutex>

#include "android/AndroidJavaException.h"
#include "engine/core/Debug.h"

namespace {

std::mutex s_platformLock;
std::vector<std::string> s_calls;

void Record(const std::string& call) {
    VornicEngine::Debug::LogWarning("ZtPlatform." + call +
                                    ": the app-store SDK is not on this machine; no answer follows");
    // Taken only after logging, so code that runs on a log message can use Calls or Clear without
    // blocking on this non-recursive mutex.
    std::lock_guard<std::mutex> lock(s_platformLock);
    s_calls.push_back(call);
}

}  // namespace

AndroidJavaClass::ClassInfo ZtPlatform::Class() {
    AndroidJavaClass::ClassInfo info;
    info.staticMethods["ZtCheckNeedUpdate"] = [](const JavaArgs&) -> JavaValue {
        Record("ZtCheckNeedUpdate");
        return {};
    };
    info.staticMethods["ZtStartSaveUpdate"] = [](const JavaArgs& args) -> JavaValue {
        // The value must be held as a bool; an integer 1 is refused, as the variant does not
        // convert it.
        if (args.size() != 1 || !std::holds_alternative<bool>(args[0])) {
            throw AndroidJavaException("java.lang.IllegalArgumentException: ZtStartSaveUpdate(boolean)");
        }
        Record(std::string("ZtStartSaveUpdate(") + (std::get<bool>(args[0]) ? "true" : "false") + ")");
        return {};
    };
    return info;
}

std::vector<std::string> ZtPlatform::Calls() {
    std::lock_guard<std::mutex> lock(s_platformLock);
    return s_calls;
}

void ZtPlatform::Clear() {
    std::lock_guard<std::mutex> lock(s_platformLock);
    s_calls.clear();
}
