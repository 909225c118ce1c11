/*
 * Loads the native library once and looks up its entry points by name.
 */
#include "system/NativeLibrary.h"

#include <dlfcn.h>

#include <cstdlib>
#include <mutex>

#include "system/Exception.h"

namespace NativeLibrary {
namespace {

void* LoadHandle() {
    static std::once_flag once;
    static void* handle = nullptr;
    static std::string error;
    // Runs a single time, even with several threads. A failed load is not tried again; the kept
    // error text is thrown on later calls too.
    std::call_once(once, [] {
        const std::string path = LibraryPath();
        handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (handle == nullptr) {
            // The text must be read right away, as a later dl call can replace it.
            const char* why = dlerror();
            error = why != nullptr ? why : "unknown error";
        }
    });
    if (handle == nullptr) {
        throw System::DllNotFoundException("Unable to load DLL '" + std::string(DLL_NAME) + "': " + error);
    }
    return handle;
}

}  // namespace

std::string LibraryPath() {
    // An empty variable counts as unset.
    if (const char* env = std::getenv("GAME_CLIENT_NATIVE_LIB"); env != nullptr && *env != '\0') return env;
    return "lib" + std::string(DLL_NAME) + ".so";
}

void* Resolve(const char* name) {
    void* handle = LoadHandle();
    dlerror();
    void* address = dlsym(handle, name);
    if (address == nullptr) {
        throw System::EntryPointNotFoundException("Unable to find an entry point named '" + std::string(name) +
                                                  "' in DLL '" + DLL_NAME + "'.");
    }
    return address;
}

bool HasEntryPoint(const char* name) {
    try {
        return dlsym(LoadHandle(), name) != nullptr;
    } catch (const System::Exception&) {
        // A library that cannot be loaded counts as one without the entry point.
        return false;
    }
}

}  // namespace NativeLibrary
