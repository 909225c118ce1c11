#pragma once
// A queue that spreads main-thread work over frames: actions run within a per-frame time budget and
// count budget, routines advance one step per frame, at most a given number of them. Worker
// threads hand work over through two locked lists. Each queue owns a scene object of its name whose
// component drains the queue once per frame. A limit of 0 or less means no limit.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "app/tasks/RoutineStepper.h"
#include "engine/core/Coroutine.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/NotCopied.h"
#include "engine/core/Routine.h"

class TaskQueue {
public:
    using Action = std::function<void()>;

    class TaskQueueBehaviour : public VornicEngine::MonoBehaviour {
        SYSTEM_TYPE(TaskQueueBehaviour, VornicEngine::MonoBehaviour, "TaskQueue+TaskQueueBehaviour")
        COMPONENT_COPY(TaskQueueBehaviour)
    public:
        float ActionTimeLimit = 0.0f;
        int32_t ActionCountLimit = 0;
        int32_t CoroutineCountLimit = 0;
        // The queue it drains; a copy drains none until a queue takes it.
        VornicEngine::NotCopied<TaskQueue*> self{nullptr};

    protected:
        void Start() override;

    private:
        VornicEngine::Routine Drain();
    };

    explicit TaskQueue(std::string gameObjectName = {});
    ~TaskQueue();
    TaskQueue(const TaskQueue&) = delete;
    TaskQueue& operator=(const TaskQueue&) = delete;

    float ActionTimeLimit() const;
    void SetActionTimeLimit(float seconds);
    int32_t ActionCountLimit() const;
    void SetActionCountLimit(int32_t count);
    int32_t CoroutineCountLimit() const;
    void SetCoroutineCountLimit(int32_t count);

    // Creates the queue's scene object and component on first use (main thread).
    void CheckInit();
    // Runs the action now when the budget allows, else queues it (main thread).
    void AddActionInMainThread(Action action);
    // Queues an action from a worker thread.
    void AddActionInSubThread(Action action);
    void AddCoroutineInMainThread(VornicEngine::Routine routine);
    void AddCoroutineInSubThread(VornicEngine::Routine routine);
    // Hands the routine to the engine's own runner on the queue's component, outside every budget.
    Ref<VornicEngine::Coroutine> StartCoroutine(VornicEngine::Routine routine);
    // Runs the action when the budgets allow; false when refused. What the action throws passes on,
    // with the nesting depth and the charged time put right first.
    bool TryRunAction(const Action& action);

    // Real time since start in seconds, unaffected by the time scale.
    static float CurrentTime();

    // The per-frame drain (the component calls them in this order).
    void RunActionPass();
    void RunRoutinePass();

    TaskQueueBehaviour* Behaviour() const { return m_behaviour.Get(); }
    std::size_t WaitingActionCount() const { return m_currentActionList.size(); }
    std::size_t RunningCoroutineCount() const { return m_currentCoroutineList.size(); }

private:
    // The component when it still exists.
    TaskQueueBehaviour* LiveBehaviour() const;
    // A limit lives on the component while it exists and in the queue's own field otherwise.
    template <typename T>
    T Limit(T TaskQueueBehaviour::*live, T TaskQueue::*own) const;
    // Runs the action under the given limits; false when refused.
    bool TryRunAction(const Action& action, float timeLimit, int32_t countLimit);
    template <typename T>
    void SetLimit(T TaskQueueBehaviour::*live, T TaskQueue::*own, T value);

    float m_actionTimeLimit = 0.0f;
    int32_t m_actionCountLimit = 0;
    int32_t m_coroutineCountLimit = 0;
    std::string m_gameObjectName;
    Ref<TaskQueueBehaviour> m_behaviour;  // kept, so a destroyed component is still safe to test
    std::mutex m_newActionLock;
    // Deques: an action runs in its slot while inline posts append behind it (an append moves no element).
    std::deque<Action> m_newActionList;
    std::deque<Action> m_currentActionList;
    std::size_t m_actionNext = 0;   // the next action of the pass under way
    int32_t m_actionPassDepth = 0;  // passes under way (an action may start one)
    std::mutex m_newCoroutineLock;
    std::vector<std::unique_ptr<RoutineStepper>> m_newCoroutineList;
    std::vector<std::unique_ptr<RoutineStepper>> m_currentCoroutineList;
    float m_actionUsedTime = 0.0f;
    int32_t m_actionUsedCount = 0;
    float m_runActionBeginTime = 0.0f;
    int32_t m_runActionDepth = 0;
};
