/*
 * Spreads queued work over frames through a coroutine on the queue's own component, which runs an
 * action pass and then a routine pass. Work from other threads lands in locked lists; a pass moves
 * it to a list of its own before running anything, so neither list lock is held while an action or
 * routine runs. Actions added on the main thread take the same budget test as those in the pass
 * and may run at once.
 */
#include "app/tasks/TaskQueue.h"

#include <algorithm>
#include <exception>

#include "engine/core/Clock.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"

using VornicEngine::Routine;

namespace {

// Puts the nesting depth and the charged time right when an action ends, also by an exception.
class ActionScope {
public:
    ActionScope(int32_t& depth, float& usedTime, bool timed, float beginTime)
        : m_depth(depth), m_usedTime(usedTime), m_timed(timed), m_beginTime(beginTime) {
        ++m_depth;
    }
    ~ActionScope() {
        --m_depth;
        // Only the outermost action charges its time, because its span already contains the
        // actions nested in it; charging those too would count them twice.
        if (m_timed && m_depth == 0) m_usedTime += TaskQueue::CurrentTime() - m_beginTime;
    }
    ActionScope(const ActionScope&) = delete;
    ActionScope& operator=(const ActionScope&) = delete;

private:
    int32_t& m_depth;
    float& m_usedTime;
    bool m_timed;
    float m_beginTime;
};

template <typename T>
void RemoveNullSlots(std::vector<T>& list) {
    list.erase(std::remove_if(list.begin(), list.end(), [](const T& slot) { return !slot; }), list.end());
}

}  // namespace

void TaskQueue::TaskQueueBehaviour::Start() { StartCoroutine(Drain()); }

Routine TaskQueue::TaskQueueBehaviour::Drain() {
    co_yield nullptr;
    for (;;) {
        if (self != nullptr) {
            self->RunActionPass();
            self->RunRoutinePass();
        }
        co_yield nullptr;
    }
}

TaskQueue::TaskQueue(std::string gameObjectName) : m_gameObjectName(std::move(gameObjectName)) {}

TaskQueue::~TaskQueue() {
    // The component may outlive the queue in the scene; with the pointer cleared, Drain keeps
    // yielding without touching the queue.
    if (m_behaviour) m_behaviour->self = nullptr;
}

float TaskQueue::CurrentTime() { return static_cast<float>(VornicEngine::ClockService::RealtimeSinceStartup()); }

TaskQueue::TaskQueueBehaviour* TaskQueue::LiveBehaviour() const {
    return VornicEngine::IsAlive(m_behaviour.Get()) ? m_behaviour.Get() : nullptr;
}

template <typename T>
T TaskQueue::Limit(T TaskQueueBehaviour::*live, T TaskQueue::*own) const {
    const auto* b = LiveBehaviour();
    return b != nullptr ? b->*live : this->*own;
}
template <typename T>
void TaskQueue::SetLimit(T TaskQueueBehaviour::*live, T TaskQueue::*own, T value) {
    if (auto* b = LiveBehaviour()) {
        b->*live = value;
    } else {
        this->*own = value;
    }
}

float TaskQueue::ActionTimeLimit() const {
    return Limit(&TaskQueueBehaviour::ActionTimeLimit, &TaskQueue::m_actionTimeLimit);
}
void TaskQueue::SetActionTimeLimit(float seconds) {
    SetLimit(&TaskQueueBehaviour::ActionTimeLimit, &TaskQueue::m_actionTimeLimit, seconds);
}
int32_t TaskQueue::ActionCountLimit() const {
    return Limit(&TaskQueueBehaviour::ActionCountLimit, &TaskQueue::m_actionCountLimit);
}
void TaskQueue::SetActionCountLimit(int32_t count) {
    SetLimit(&TaskQueueBehaviour::ActionCountLimit, &TaskQueue::m_actionCountLimit, count);
}
int32_t TaskQueue::CoroutineCountLimit() const {
    return Limit(&TaskQueueBehaviour::CoroutineCountLimit, &TaskQueue::m_coroutineCountLimit);
}
void TaskQueue::SetCoroutineCountLimit(int32_t count) {
    SetLimit(&TaskQueueBehaviour::CoroutineCountLimit, &TaskQueue::m_coroutineCountLimit, count);
}

void TaskQueue::CheckInit() {
    if (m_behaviour) return;
    auto go = MakeRef<VornicEngine::GameObject>(m_gameObjectName.empty() ? "TaskQueue" : m_gameObjectName);
    m_behaviour = Ref<TaskQueueBehaviour>(go->AddComponent<TaskQueueBehaviour>());
    m_behaviour->self = this;
    // Limits set before the component existed were kept in the queue's own fields; while the
    // component lives, getters and setters use its values instead.
    m_behaviour->ActionTimeLimit = m_actionTimeLimit;
    m_behaviour->ActionCountLimit = m_actionCountLimit;
    m_behaviour->CoroutineCountLimit = m_coroutineCountLimit;
}

void TaskQueue::AddActionInMainThread(Action action) {
    CheckInit();
    // An action that fits the budget runs before this call returns, ahead of any still waiting in
    // the list. TryRunAction takes a const reference, so a refused action is intact for the move.
    if (!TryRunAction(action)) m_currentActionList.push_back(std::move(action));
}

void TaskQueue::AddActionInSubThread(Action action) {
    CheckInit();
    std::lock_guard guard(m_newActionLock);
    m_newActionList.push_back(std::move(action));
}

void TaskQueue::AddCoroutineInMainThread(Routine routine) {
    CheckInit();
    // A routine goes through the locked list even on the main thread, so one added by a running
    // routine does not change the list that RunRoutinePass is walking.
    auto stepper = std::make_unique<RoutineStepper>(std::move(routine));
    std::lock_guard guard(m_newCoroutineLock);
    m_newCoroutineList.push_back(std::move(stepper));
}

void TaskQueue::AddCoroutineInSubThread(Routine routine) { AddCoroutineInMainThread(std::move(routine)); }

Ref<VornicEngine::Coroutine> TaskQueue::StartCoroutine(Routine routine) {
    CheckInit();
    return m_behaviour->StartCoroutine(std::move(routine));
}

bool TaskQueue::TryRunAction(const Action& action) {
    // One test of the component's life serves both limits.
    if (const auto* b = LiveBehaviour()) return TryRunAction(action, b->ActionTimeLimit, b->ActionCountLimit);
    return TryRunAction(action, m_actionTimeLimit, m_actionCountLimit);
}

bool TaskQueue::TryRunAction(const Action& action, float timeLimit, int32_t countLimit) {
    const bool timed = timeLimit > 0.0f;
    float beginTime = 0.0f;
    if (timed) {
        const float t = CurrentTime();
        if (m_runActionDepth == 0) {
            // The test comes before the start, so an action begun within the limit runs to its end
            // even if it overshoots.
            if (m_actionUsedTime >= timeLimit) return false;
            m_runActionBeginTime = t;
        } else if (t + m_actionUsedTime - m_runActionBeginTime >= timeLimit) {
            // Inside another action the outermost one's running time is not charged yet and is
            // added here. With a limit of 0.010, 0.004 used and an outermost start at 2.000, a
            // nested action at 2.005 counts 0.009 and runs, while one at 2.007 counts 0.011 and is
            // refused.
            return false;
        }
        beginTime = t;
    }
    if (countLimit >= 1 && m_actionUsedCount >= countLimit) return false;
    // Counted before the run, so actions nested in this one already see it, and one that throws
    // stays counted.
    ++m_actionUsedCount;
    const ActionScope scope(m_runActionDepth, m_actionUsedTime, timed, beginTime);
    if (action) action();
    return true;
}

void TaskQueue::RunActionPass() {
    {
        std::lock_guard guard(m_newActionLock);
        if (m_currentActionList.empty()) {
            // The swap happens only when the list is empty, so it does not move the slot of a
            // listed action that is still running.
            m_currentActionList.swap(m_newActionList);
        } else {
            for (auto& action : m_newActionList) m_currentActionList.push_back(std::move(action));
            m_newActionList.clear();
        }
    }
    // Indexing (not iterators): actions posted inline during the walk are appended and reached. Each
    // action runs in its own slot (appending to a deque moves no element). The walk's position is the
    // queue's, so a pass started by an action goes on behind it; the actions that ran form the front of
    // the list and the outermost pass drops them together.
    ++m_actionPassDepth;
    struct PassEnd {
        TaskQueue& q;
        ~PassEnd() {
            // Only the outermost pass erases: an inner one would destroy the action that started
            // it while that is still running.
            if (--q.m_actionPassDepth > 0) return;
            q.m_currentActionList.erase(q.m_currentActionList.begin(),
                                        q.m_currentActionList.begin() + static_cast<std::ptrdiff_t>(q.m_actionNext));
            q.m_actionNext = 0;
        }
    } end{*this};
    while (m_actionNext < m_currentActionList.size()) {
        const std::size_t i = m_actionNext++;
        try {
            if (!TryRunAction(m_currentActionList[i])) {
                m_actionNext = i;  // refused: it did not run and waits for the next pass
                break;
            }
        } catch (const std::exception& e) {
            VornicEngine::Debug::LogException(e);  // the action counts as run; the drain goes on
        }
    }
    // Cleared at the end of the pass rather than the start, so actions run directly before the
    // next pass use up part of that pass's budget.
    m_actionUsedTime = 0.0f;
    m_actionUsedCount = 0;
}

void TaskQueue::RunRoutinePass() {
    {
        std::lock_guard guard(m_newCoroutineLock);
        for (auto& routine : m_newCoroutineList) m_currentCoroutineList.push_back(std::move(routine));
        m_newCoroutineList.clear();
    }
    std::size_t n = m_currentCoroutineList.size();
    const int32_t limit = CoroutineCountLimit();
    // Just the first n routines advance; the rest wait until earlier ones end. With a limit of 2
    // and five routines, the third gets its first step in the pass after one of the first two
    // finishes.
    if (limit >= 1 && static_cast<std::size_t>(limit) < n) n = static_cast<std::size_t>(limit);
    for (std::size_t i = 0; i < n; ++i) {
        bool more = false;
        try {
            more = m_currentCoroutineList[i]->Step();
        } catch (const std::exception& e) {
            VornicEngine::Debug::LogException(e);  // the routine ends; the others go on
        }
        if (!more) m_currentCoroutineList[i].reset();
    }
    RemoveNullSlots(m_currentCoroutineList);
}
