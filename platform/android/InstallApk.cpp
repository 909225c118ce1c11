/*
 * Registers a static "install" that checks its argument, logs a warning and appends the path to a
 * file-local list, which Installed and Clear reach under the same mutex.
 */
#include "android/InstallApk.h"

#include <mutex>

#include "android/AndroidJavaException.h"
#include "engine/core/Debug.h"

namespace {
std::mutex s_installLock;
std::vector<std::string> s_installed;
}  // namespace

AndroidJavaClass::ClassInfo InstallApk::Class() {
    AndroidJavaClass::ClassInfo info;
    info.staticMethods["install"] = [](const JavaArgs& args) -> JavaValue {
        // The count is tested first, so args[0] is not touched when the list is empty.
        if (args.size() != 1 || !std::holds_alternative<std::string>(args[0])) {
            throw AndroidJavaException("java.lang.IllegalArgumentException: install(String path)");
        }
        const std::string& path = std::get<std::string>(args[0]);
        VornicEngine::Debug::LogWarning("InstallApk.install: " + path + " (no installer is started on this machine)");
        std::lock_guard<std::mutex> lock(s_installLock);
        s_installed.push_back(path);
        return {};
    };
    return info;
}

std::vector<std::string> InstallApk::Installed() {
    std::lock_guard<std::mutex> lock(s_installLock);
    // The copy is made before the guard releases the lock, so the caller holds a snapshot that
    // later installs do not change.
    return s_installed;
}

void InstallApk::Clear() {
    std::lock_guard<std::mutex> lock(s_installLock);
    s_installed.clear();
}
