/*
 * Keeps one process-wide factory and makes every named queue through it. InstallFactory must
 * therefore run before the first Make, and a later install replaces the factory for queues made
 * afterwards.
 */
#include "assets/AssetTaskQueue.h"

#include "system/Exception.h"

namespace AssetUtility {

namespace {
AssetTaskQueue::Factory& InstalledFactory() {
    static AssetTaskQueue::Factory factory;
    return factory;
}
}  // namespace

void AssetTaskQueue::InstallFactory(Factory factory) { InstalledFactory() = std::move(factory); }

std::unique_ptr<AssetTaskQueue> AssetTaskQueue::Make(const std::string& name) {
    if (!InstalledFactory()) {
        throw System::InvalidOperationException(
            "no task queue factory installed; the app installs one at start (queue " + name + ")");
    }
    return InstalledFactory()(name);
}

}  // namespace AssetUtility
