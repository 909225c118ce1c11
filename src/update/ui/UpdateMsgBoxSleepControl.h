#pragma once
// UpdateMsgBoxSleepControl: keeps the screen on for a while after an update box appears, then lets
// the device sleep by its system setting while the box waits for an answer. Its requests go to the
// application's sleep-timeout arbiter and are removed when the box goes. Main thread.

#include <cstdint>
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Routine.h"

class UpdateMsgBoxSleepControl : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(UpdateMsgBoxSleepControl, VornicEngine::MonoBehaviour, "UpdateMsgBoxSleepControl")
    COMPONENT_COPY(UpdateMsgBoxSleepControl)
public:
    static constexpr int32_t kNeverSleep = -1;
    static constexpr int32_t kSystemSetting = -2;

    // Never sleep at `wakePriority` for `wakeTime` seconds, then the system setting at `sleepPriority`.
    static UpdateMsgBoxSleepControl* AddSleepControl(VornicEngine::GameObject* gameObj, int32_t wakeTime,
                                                     int32_t wakePriority, int32_t sleepPriority);
    static UpdateMsgBoxSleepControl* AddSleepControl(VornicEngine::GameObject* gameObj, int32_t wakeTime,
                                                     int32_t wakePriority) {
        return AddSleepControl(gameObj, wakeTime, wakePriority, wakePriority);
    }
    static VornicEngine::Routine DelayCall(float waitTime, std::function<void()> action);

    int32_t wakeSleepId() const { return m_wakeSleepId; }
    int32_t sleepSleepId() const { return m_sleepSleepId; }

protected:
    void OnDestroy() override;

private:
    int32_t m_wakeSleepId = 0;
    int32_t m_sleepSleepId = 0;
};
