#pragma once
// AssetTaskQueueLink: serves the asset library's task-queue interface (AssetUtility::AssetTaskQueue)
// with the app framework's TaskQueue. The start-up calls Install() once before the asset manager or
// the bundle loader is used.
#include "app/tasks/TaskQueue.h"
#include "assets/AssetTaskQueue.h"

class AssetTaskQueueLink final : public AssetUtility::AssetTaskQueue {
public:
    explicit AssetTaskQueueLink(const std::string& name) : m_name(name), m_queue(std::make_unique<TaskQueue>(name)) {}

    static void Install() {
        AssetUtility::AssetTaskQueue::InstallFactory(
            [](const std::string& name) { return std::make_unique<AssetTaskQueueLink>(name); });
    }

    // A queue whose scene object the engine destroyed (a full reset) is made anew with its settings.
    void CheckInit() override {
        if (m_queue->Behaviour() && !VornicEngine::IsAlive(m_queue->Behaviour())) {
            auto fresh = std::make_unique<TaskQueue>(m_name);
            fresh->SetActionTimeLimit(m_queue->ActionTimeLimit());
            fresh->SetActionCountLimit(m_queue->ActionCountLimit());
            fresh->SetCoroutineCountLimit(m_queue->CoroutineCountLimit());
            m_queue = std::move(fresh);
        }
        m_queue->CheckInit();
    }
    void AddActionInMainThread(Action action) override { m_queue->AddActionInMainThread(std::move(action)); }
    void AddActionInSubThread(Action action) override { m_queue->AddActionInSubThread(std::move(action)); }
    void AddCoroutineInMainThread(VornicEngine::Routine routine) override {
        m_queue->AddCoroutineInMainThread(std::move(routine));
    }
    void AddCoroutineInSubThread(VornicEngine::Routine routine) override {
        m_queue->AddCoroutineInSubThread(std::move(routine));
    }
    void StartCoroutine(VornicEngine::Routine routine) override { m_queue->StartCoroutine(std::move(routine)); }
    float ActionTimeLimit() const override { return m_queue->ActionTimeLimit(); }
    void SetActionTimeLimit(float seconds) override { m_queue->SetActionTimeLimit(seconds); }
    void SetActionCountLimit(int32_t count) override { m_queue->SetActionCountLimit(count); }

    TaskQueue& Queue() { return *m_queue; }

private:
    std::string m_name;
    std::unique_ptr<TaskQueue> m_queue;
};
