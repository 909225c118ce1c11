#pragma once
// AssetUtility::AssetTaskQueue: what the bundle loader and the asset manager need of a budgeted task
// queue ("ResourceLoader", "AsyncFinishLoading"). The queue itself lives with the app framework
// (src/app/tasks/TaskQueue), which sits above this library; the app installs a factory that makes its
// queues behind this interface (src/app/startup/AssetTaskQueueLink). Without one, Make throws, so nothing
// is silently dropped.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Routine.h"

namespace AssetUtility {

class AssetTaskQueue {
public:
    using Action = std::function<void()>;
    using Factory = std::function<std::unique_ptr<AssetTaskQueue>(const std::string& name)>;

    virtual ~AssetTaskQueue() = default;

    // Creates the queue's scene object on first use (main thread).
    virtual void CheckInit() = 0;
    // Runs the action now when the budget allows, else queues it (main thread).
    virtual void AddActionInMainThread(Action action) = 0;
    // Queues an action from a worker thread; it runs in a later drain on the main thread.
    virtual void AddActionInSubThread(Action action) = 0;
    virtual void AddCoroutineInMainThread(VornicEngine::Routine routine) = 0;
    virtual void AddCoroutineInSubThread(VornicEngine::Routine routine) = 0;
    // Hands the routine to the engine's runner on the queue's component, outside every budget.
    virtual void StartCoroutine(VornicEngine::Routine routine) = 0;
    virtual float ActionTimeLimit() const = 0;
    virtual void SetActionTimeLimit(float seconds) = 0;
    virtual void SetActionCountLimit(int32_t count) = 0;

    static void InstallFactory(Factory factory);
    // A new queue of that name. Throws System::InvalidOperationException when no factory is installed.
    static std::unique_ptr<AssetTaskQueue> Make(const std::string& name);
};

}  // namespace AssetUtility
