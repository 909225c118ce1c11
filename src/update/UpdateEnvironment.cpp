/*
 * Keeps the one installed environment in an atomic pointer without owning it. The installer must
 * keep the object alive while it is installed, and Current must not be called before Install.
 */
#include "update/UpdateEnvironment.h"

#include <atomic>

#include "system/Exception.h"

namespace {
std::atomic<UpdateEnvironment*> s_environment{nullptr};
}

UpdateEnvironment& UpdateEnvironment::Current() {
    UpdateEnvironment* environment = s_environment.load();
    if (environment == nullptr) {
        throw System::InvalidOperationException("the updater's environment is not installed");
    }
    return *environment;
}

void UpdateEnvironment::Install(UpdateEnvironment* environment) { s_environment.store(environment); }

bool UpdateEnvironment::IsInstalled() { return s_environment.load() != nullptr; }
